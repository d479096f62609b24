/*
 * Records each loader screen in a process-wide slot at creation, so Instance() answers the newest
 * one.
 */
#include "ui/screens/loader_screen.h"

#include "platform/core/process_state.h"

namespace Core::UI::Screens {

namespace {
struct InstanceSlot {
  Engine::Ref<LoaderScreen> instance;
};
}  // namespace

Engine::Ref<LoaderScreen> LoaderScreen::Instance() {
  return Engine::ProcessState<InstanceSlot>().instance;
}

void LoaderScreen::OnCreated() {
  Engine::ProcessState<InstanceSlot>().instance = this;
}

}  // namespace Core::UI::Screens
