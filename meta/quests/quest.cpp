/*
 * Cuts the asset name after its last slash; without one it stays whole.
 */
#include "meta/quests/quest.h"

namespace Main::Meta::Quests {

std::string Quest::AssetName() const {
  const std::string& name = Name();
  const auto slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace Main::Meta::Quests
