/*
 * Holds one callback in process state for every switcher; setting a hook replaces the previous
 * one.
 */
#include "gameplay/capture/visual_switcher.h"

#include "platform/core/process_state.h"

namespace Quillon::Capture {

namespace {
struct Hook {
  std::function<void()> nextVisual;
};
}  // namespace

void VisualSwitcher::SwitchVisual() {
  // Calling an empty std::function throws, so the hook is tested first.
  if (const auto& next = Engine::ProcessState<Hook>().nextVisual) next();
}

void VisualSwitcher::SetNextVisualHook(std::function<void()> nextVisual) {
  Engine::ProcessState<Hook>().nextVisual = std::move(nextVisual);
}

bool VisualSwitcher::HasNextVisualHook() {
  return static_cast<bool>(Engine::ProcessState<Hook>().nextVisual);
}

}  // namespace Quillon::Capture
