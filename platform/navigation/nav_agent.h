#pragma once
// NavAgent: moves its object over the walkable surfaces.
//
// Two ways to move:
//   Move(offset)           at once, by a relative offset; the agent stops at the walkable area's
//                          edges and slides along them, so it never leaves the surface.
//   SetDestination(point)  the agent plans a path (CalculatePath) and the navigation system steers it
//                          along the corners every frame: it speeds up by Acceleration() to Speed(),
//                          slows down before the end (AutoBraking()) and stops StoppingDistance()
//                          short of it. It plans again when an obstacle or the surface changes.
// Its position is the point on the surface under it; the object stands BaseOffset() above that.
// With UpdatePosition() off the agent keeps its own position (NextPosition()) and leaves the
// transform alone; with UpdateRotation() off it never turns the object; with UpdateUpAxis() off a
// turn keeps the object's pitch and roll instead of standing it upright.
// Move, SetDestination and CalculatePath need the agent enabled on an active object, and Move needs a
// surface in the world: they throw std::logic_error otherwise. Without a surface, SetDestination and
// CalculatePath answer false.

#include "platform/math/math.h"
#include "platform/navigation/nav_path.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {

class NavSurface;
class NavigationSystem;

class NavAgent : public Component {
 public:
  /// Top speed in units per second. Throws for a negative or non-finite speed.
  float Speed() const { return _speed; }
  void SetSpeed(float speed);
  /// Units per second squared. Throws unless greater than 0.
  float Acceleration() const { return _acceleration; }
  void SetAcceleration(float acceleration);
  /// Degrees per second. Throws for a negative value.
  float AngularSpeed() const { return _angularSpeed; }
  void SetAngularSpeed(float degreesPerSecond);
  float StoppingDistance() const { return _stoppingDistance; }
  void SetStoppingDistance(float distance);
  bool AutoBraking() const { return _autoBraking; }
  void SetAutoBraking(bool brake) { _autoBraking = brake; }
  /// Height of the object above the surface.
  float BaseOffset() const { return _baseOffset; }
  void SetBaseOffset(float offset) { _baseOffset = offset; }

  bool UpdatePosition() const { return _updatePosition; }
  /// Turning it off keeps the agent's position where the object is; turning it on moves the object to
  /// the agent's position.
  void SetUpdatePosition(bool update);
  bool UpdateRotation() const { return _updateRotation; }
  void SetUpdateRotation(bool update) { _updateRotation = update; }
  bool UpdateUpAxis() const { return _updateUpAxis; }
  void SetUpdateUpAxis(bool update) { _updateUpAxis = update; }

  /// While stopped the agent keeps its path but does not follow it.
  bool IsStopped() const { return _isStopped; }
  void SetIsStopped(bool stopped);
  /// Movement of the last steering step, in units per second.
  Vector3 Velocity() const { return _velocity; }

  /// The agent's position on the surface (the object's position less BaseOffset() while
  /// UpdatePosition() is on).
  Vector3 NextPosition() const;
  /// Places the agent at the surface point nearest to `position` (and the object with it while
  /// UpdatePosition() is on).
  void SetNextPosition(Vector3 position);
  /// Puts the agent at the surface point nearest to `position` and drops its path. False when the
  /// world has no surface.
  bool Warp(Vector3 position);

  /// Moves by `offset` (its height is ignored) within the walkable area. Throws std::invalid_argument
  /// for a non-finite offset.
  void Move(Vector3 offset);
  /// Plans a path to `target` and starts following it. False when no path can be made.
  bool SetDestination(Vector3 target);
  /// The end of the path being followed (the target brought onto the surface).
  Vector3 Destination() const { return _destination; }
  /// A path from the agent's position to `target`, without following it.
  bool CalculatePath(Vector3 target, NavPath& path);
  /// Follows `path` from its second corner on; false for an invalid or empty path.
  bool SetPath(const NavPath& path);
  /// Whether the agent has a path it has not finished.
  bool HasPath() const { return _hasPath; }
  /// The path being followed.
  const NavPath& Path() const { return _path; }
  NavPathStatus PathStatus() const { return _path.status; }
  /// Distance left along the path; 0 without a path.
  float RemainingDistance() const;
  /// Drops the path; the agent stays where it is.
  void ResetPath();

 protected:
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  friend class NavigationSystem;
  /// One steering step of `dt` seconds; the navigation system makes one every frame.
  void Steer(float dt);
  void Require(const char* operation) const;
  NavigationSystem& Navigation();
  void Follow(const NavPath& path, NavSurface& surface, bool replans);
  void Arrive();
  /// The agent's position as it stands, before it is brought onto a surface.
  Vector3 RawPosition() const;
  void Place(Vector3 surfacePoint);
  void Turn(Vector3 direction, float dt);

  float _speed = 3.5f;
  float _acceleration = 8.0f;
  float _angularSpeed = 120.0f;
  float _stoppingDistance = 0.0f;
  bool _autoBraking = true;
  float _baseOffset = 0.0f;
  bool _updatePosition = true;
  bool _updateRotation = true;
  bool _updateUpAxis = true;
  bool _isStopped = false;

  Vector3 _position{0.0f};  // own position while UpdatePosition() is off
  Vector3 _velocity{0.0f};
  float _currentSpeed = 0.0f;
  NavPath _path;
  std::size_t _nextCorner = 0;
  bool _hasPath = false;
  Vector3 _destination{0.0f};
  Vector3 _requested{0.0f};  // the target as asked, for planning again
  bool _replans = false;     // the path came from SetDestination, so it may be planned again
  Ref<NavSurface> _pathSurface;
  std::uint64_t _pathVersion = 0;
  std::uint32_t _navPlace = ~std::uint32_t{0};  // its place in the navigation system's list
  NavigationSystem* _navigation = nullptr;
};

}  // namespace Engine
