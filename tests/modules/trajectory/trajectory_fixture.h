#pragma once
// Shared pieces of the trajectory tests: a configuration, a ground and walls, one physics step a frame.

#include <memory>
#include <string>

#include "modules/trajectory/trajectory_config.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"
#include "tests/support/engine_test.h"

namespace Testing {

/// Frames of one physics step each.
inline constexpr float kPhysicsFrame = 0.02f;

class TrajectoryTest : public EngineTest {
 protected:
  /// A configuration with `json` over the defaults.
  static void Configure(const std::string& json) {
    auto config = std::make_shared<Misc::Trajectory::TrajectoryConfig>();
    config->ReadFields(Engine::ParseJson(json, "test"));
    Misc::Trajectory::TrajectoryConfig::OverrideInstance(config);
  }
  Engine::PhysicsWorld& physics() { return world().System<Engine::PhysicsWorld>(); }
  /// A static box centred at `center`.
  Engine::GameObject& Block(const char* name, Engine::Vector3 center, Engine::Vector3 size) {
    Engine::GameObject& object = world().CreateObject(name);
    object.transform().SetPosition(center);
    object.AddComponent<Engine::BoxCollider>(size);
    return object;
  }
  /// The ground: the top face at height 0.
  Engine::GameObject& Ground() { return Block("Ground", {0, -0.5f, 0}, {200, 1, 200}); }
  /// A ball of `radius` that falls and bounces like a thrown grenade.
  static Engine::Template BallTemplate(float radius = 0.1f) {
    return Engine::Template("Ball", [radius](Engine::GameObject& root) {
      root.AddComponent<Engine::SphereCollider>(radius);
      root.AddComponent<Engine::Rigidbody>();
    });
  }
};

}  // namespace Testing
