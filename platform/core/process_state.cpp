#include "platform/core/process_state.h"

#include <vector>

namespace Engine {

namespace {
std::vector<std::function<void()>>& Resets() {
  static std::vector<std::function<void()>> resets;
  return resets;
}
}  // namespace

void RegisterProcessState(std::function<void()> reset) {
  Resets().push_back(std::move(reset));
}

void ResetProcessState() {
  // Index walk: a reset may touch state that registers itself for the first time.
  for (std::size_t i = 0; i < Resets().size(); ++i) Resets()[i]();
}

}  // namespace Engine
