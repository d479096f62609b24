#pragma once
// Actions on scene objects: spawn a template, switch an object on or off, destroy objects, queue an
// animation.

#include <string>
#include <vector>

#include "platform/routines/routine.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "toolkit/triggers/actions/action_base.h"

namespace Engine {
class Animator;
class GameObject;
}  // namespace Engine

namespace Utils::Triggers::Actions {

/// Instantiates its template at the action's world position and rotation; a temporary copy is
/// destroyed TemporaryLifespan seconds later; with attach-to-self it becomes a child of the action's
/// object (keeping its world pose).
class SpawnTemplateAction : public ActionBase {
 public:
  bool IsTemporary = false;
  /// Seconds a temporary copy lives.
  float TemporaryLifespan = 0.0f;

  const Engine::Template& Template() const { return _template; }
  void SetTemplate(Engine::Template t) { _template = std::move(t); }
  bool AttachToSelf() const { return _attachToSelf; }
  void SetAttachToSelf(bool attach) { _attachToSelf = attach; }
  /// The copy made by the last Fire, or null.
  Engine::GameObject* LastSpawned() const { return _lastSpawned.Get(); }
  /// Throws std::invalid_argument when the template is unset.
  void Fire() override;

 private:
  Engine::Template _template;
  bool _attachToSelf = false;
  Engine::Ref<Engine::GameObject> _lastSpawned;
};

/// Sets an object's active state (nothing once the object is gone: a scene torn down may destroy it
/// before a trigger fires on the way out).
class SetActiveAction : public ActionBase {
 public:
  void SetObject(Engine::GameObject* object) { _object = object; }
  void SetValue(bool value) { _value = value; }
  void Fire() override;

 private:
  Engine::Ref<Engine::GameObject> _object;
  bool _value = false;
};

/// Destroys one object (at the end of the frame; nothing once it is gone).
class DestroyObjectAction : public ActionBase {
 public:
  void SetObject(Engine::GameObject* object) { _object = object; }
  void Fire() override;

 private:
  Engine::Ref<Engine::GameObject> _object;
};

/// Destroys every object of its array (those that still exist).
class DestroyObjectsAction : public ActionBase {
 public:
  void SetObjects(std::vector<Engine::Ref<Engine::GameObject>> objects) { _objects = std::move(objects); }
  void Fire() override;

 private:
  std::vector<Engine::Ref<Engine::GameObject>> _objects;
};

/// Plays the named animator state once the current one has finished its pass (the queue of a legacy
/// animation player, on the engine's animator: the change is immediate, without a cross-fade). A
/// Fire while a change is queued adds nothing.
class QueueAnimationAction : public ActionBase {
 public:
  void SetAnimation(Engine::Animator* animator);
  void SetAnimationName(std::string name);
  void Fire() override;

 private:
  Engine::Routine PlayAfterCurrent();

  Engine::Ref<Engine::Animator> _animation;
  std::string _animationName;
  int _animationId = 0;
  Engine::RoutineHandle _queued;
};

}  // namespace Utils::Triggers::Actions
