/*
 * Both accessors go through one process-wide CurrentLevelState, so a read returns the last index
 * set, stored without a range check.
 */
#include "framework/core/current_level.h"

#include "platform/core/process_state.h"

namespace Main::Levels {

namespace {
struct CurrentLevelState {
  int index = 0;
};
}  // namespace

int CurrentLevel::Index() {
  return Engine::ProcessState<CurrentLevelState>().index;
}

void CurrentLevel::SetIndex(int index) {
  Engine::ProcessState<CurrentLevelState>().index = index;
}

}  // namespace Main::Levels
