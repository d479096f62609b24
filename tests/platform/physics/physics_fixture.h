#pragma once
// PhysicsTest: an engine test with helpers that build physics objects and record their callbacks.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/component.h"
#include "tests/support/engine_test.h"

namespace Testing {

enum class BodyKind { None, Kinematic, Dynamic };

/// Writes every trigger and collision callback of its object as "Event:OtherName" into a journal.
class PhysicsRecorder : public Engine::Component {
 public:
  explicit PhysicsRecorder(std::vector<std::string>* journal) : _journal(journal) {}
  /// The last solid contact report received (copied).
  Engine::Collision lastCollision;

 protected:
  void OnTriggerEnter(Engine::Collider& other) override { Note("TriggerEnter", other); }
  void OnTriggerStay(Engine::Collider& other) override { Note("TriggerStay", other); }
  void OnTriggerExit(Engine::Collider& other) override { Note("TriggerExit", other); }
  void OnCollisionEnter(const Engine::Collision& c) override {
    Note("CollisionEnter", *c.collider);
    lastCollision = c;
  }
  void OnCollisionStay(const Engine::Collision& c) override {
    Note("CollisionStay", *c.collider);
    lastCollision = c;
  }
  void OnCollisionExit(const Engine::Collision& c) override { Note("CollisionExit", *c.collider); }

 private:
  void Note(const char* event, Engine::Collider& other) {
    _journal->push_back(std::string(event) + ":" + other.gameObject().Name());
  }
  std::vector<std::string>* _journal;
};

class PhysicsTest : public EngineTest {
 protected:
  Engine::PhysicsWorld& physics() { return world().System<Engine::PhysicsWorld>(); }

  Engine::GameObject& Object(const std::string& name, Engine::Vector3 position, int layer = 0) {
    auto& o = world().CreateObject(name);
    o.transform().SetPosition(position);
    o.SetLayer(layer);
    return o;
  }
  Engine::Rigidbody* AddBody(Engine::GameObject& o, BodyKind kind) {
    if (kind == BodyKind::None) return nullptr;
    auto& body = o.AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(kind == BodyKind::Kinematic);
    return &body;
  }
  /// A static box of `size` whose top face is at y = 0, on `layer`.
  Engine::GameObject& Ground(int layer = 0, Engine::Vector3 size = {40.0f, 1.0f, 40.0f}) {
    auto& o = Object("Ground", {0.0f, -size.y / 2, 0.0f}, layer);
    o.AddComponent<Engine::BoxCollider>(size);
    return o;
  }
  Engine::GameObject& Box(const std::string& name, Engine::Vector3 position, Engine::Vector3 size,
                          int layer = 0, BodyKind kind = BodyKind::None) {
    auto& o = Object(name, position, layer);
    o.AddComponent<Engine::BoxCollider>(size);
    AddBody(o, kind);
    return o;
  }
  Engine::GameObject& Ball(const std::string& name, Engine::Vector3 position, float radius, int layer = 0,
                           BodyKind kind = BodyKind::None) {
    auto& o = Object(name, position, layer);
    o.AddComponent<Engine::SphereCollider>(radius);
    AddBody(o, kind);
    return o;
  }
  /// A capsule standing along y: radius 0.5, height 2, centred at `position`.
  Engine::GameObject& Capsule(const std::string& name, Engine::Vector3 position, int layer = 0,
                              BodyKind kind = BodyKind::None) {
    auto& o = Object(name, position, layer);
    o.AddComponent<Engine::CapsuleCollider>(0.5f, 2.0f);
    AddBody(o, kind);
    return o;
  }
  /// Runs `steps` fixed steps of 0.02 s through whole frames.
  void Steps(int steps) { RunFrames(steps, 0.02f); }
};

}  // namespace Testing
