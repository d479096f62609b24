#include "framework/events/event_key.h"

#include <functional>
#include <set>

namespace Tessel::EventBus::Detail {

std::string_view NumberKey(int value) {
  // Not process state: the text of a number never changes, so the texts are shared by every run of
  // the tests. A set's nodes stay where they are, so the views handed out stay valid.
  static std::set<std::string, std::less<>> numbers;
  return *numbers.insert(std::to_string(value)).first;
}

}  // namespace Tessel::EventBus::Detail
