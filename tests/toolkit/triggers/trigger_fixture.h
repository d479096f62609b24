#pragma once
// Shared pieces of the trigger and action tests: an action that records its firings.

#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "tests/support/engine_test.h"
#include "toolkit/triggers/actions/action_base.h"

namespace Testing {

/// Writes its object's name into a journal each time it fires.
class RecordAction : public Utils::Triggers::Actions::ActionBase {
 public:
  std::vector<std::string>* journal = nullptr;
  void Fire() override { journal->push_back(gameObject().Name()); }
};

class TriggerTest : public EngineTest {
 protected:
  /// A recording action on a new object named `name`.
  RecordAction& Recorder(const std::string& name) {
    auto& action = world().CreateObject(name).AddComponent<RecordAction>();
    action.journal = &fired;
    return action;
  }
  template <class T>
  T& Add(const std::string& name = "Action") {
    return world().CreateObject(name).AddComponent<T>();
  }

  std::vector<std::string> fired;
};

}  // namespace Testing
