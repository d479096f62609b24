/*
 * Moves an agent along a path of corner points on a walkable surface. SetDestination and SetPath
 * hand a path to Follow, and each Steer call then spends one time step on it: it replans if the
 * surface changed, picks a speed, walks the corners, slides along the surface and turns the
 * object. The position lives in the transform or in _position, depending on _updatePosition, and
 * RawPosition and Place hide which. _hasPath tells whether there is still somewhere to go; Arrive
 * clears it but keeps the stored corners, whereas ResetPath drops them too.
 */
#include "platform/navigation/nav_agent.h"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

#include "platform/navigation/nav_surface.h"
#include "platform/navigation/navigation_system.h"
#include "platform/scene/world.h"

namespace Engine {

namespace {
// Path lengths and headings are measured on the ground plane, so height differences do not count
// as distance.
Vector3 Flat(Vector3 v) {
  return {v.x, 0.0f, v.z};
}
bool Finite(Vector3 v) {
  return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

// Settings -----------------------------------------------------------------------------------------

void NavAgent::SetSpeed(float speed) {
  // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
  if (!(speed >= 0.0f) || !std::isfinite(speed))
    throw std::invalid_argument(
        fmt::format("NavAgent.SetSpeed: the speed must be a number of 0 or more (got {})", speed));
  _speed = speed;
}

void NavAgent::SetAcceleration(float acceleration) {
  // Zero is refused because Steer builds speed up from rest by acceleration times time, and the
  // agent would never start.
  if (!(acceleration > 0.0f) || !std::isfinite(acceleration))
    throw std::invalid_argument(fmt::format(
        "NavAgent.SetAcceleration: the acceleration must be greater than 0 (got {})", acceleration));
  _acceleration = acceleration;
}

void NavAgent::SetAngularSpeed(float degreesPerSecond) {
  // Infinity is accepted here, unlike in the other setters, and makes Turn reach the wanted
  // rotation in a single step.
  if (!(degreesPerSecond >= 0.0f))
    throw std::invalid_argument(fmt::format(
        "NavAgent.SetAngularSpeed: the angular speed must not be negative (got {})", degreesPerSecond));
  _angularSpeed = degreesPerSecond;
}

void NavAgent::SetStoppingDistance(float distance) {
  if (!(distance >= 0.0f) || !std::isfinite(distance))
    throw std::invalid_argument(
        fmt::format("NavAgent.SetStoppingDistance: the distance must not be negative (got {})", distance));
  _stoppingDistance = distance;
}

void NavAgent::SetUpdatePosition(bool update) {
  // Switching hands the position from one store to the other, so the value is copied before the
  // flag flips. Setting the same value again must do nothing, or an old _position could overwrite
  // a transform moved from outside.
  if (update == _updatePosition) return;
  if (update)
    transform().SetPosition(_position + Axis::Up * _baseOffset);
  else
    _position = transform().Position() - Axis::Up * _baseOffset;
  _updatePosition = update;
}

// The path is kept, so clearing the flag resumes the journey, accelerating from rest.
void NavAgent::SetIsStopped(bool stopped) {
  _isStopped = stopped;
  if (stopped) {
    _velocity = Vector3{0.0f};
    _currentSpeed = 0.0f;
  }
}

// Position -----------------------------------------------------------------------------------------

Vector3 NavAgent::RawPosition() const {
  // The transform sits _baseOffset above the surface point: with an offset of 0.5 and a transform
  // at height 2 the agent stands at 1.5. Place adds the same offset back.
  return _updatePosition ? transform().Position() - Axis::Up * _baseOffset : _position;
}

Vector3 NavAgent::NextPosition() const {
  return RawPosition();
}

void NavAgent::Place(Vector3 surfacePoint) {
  _position = surfacePoint;
  if (_updatePosition) transform().SetPosition(surfacePoint + Axis::Up * _baseOffset);
}

// Unlike Warp this keeps the path and the speed, so Steer carries on from the new place. Without a
// surface the position is taken as given.
void NavAgent::SetNextPosition(Vector3 position) {
  NavSurface* surface = Navigation().SurfaceAt(position);
  Vector3 onSurface = position;
  if (surface != nullptr) surface->ClosestPoint(position, onSurface);
  Place(onSurface);
}

bool NavAgent::Warp(Vector3 position) {
  NavSurface* surface = Navigation().SurfaceAt(position);
  Vector3 onSurface;
  // Checked before anything changes, so a failed warp leaves the agent where it was, still
  // following its path.
  if (surface == nullptr || !surface->ClosestPoint(position, onSurface)) return false;
  ResetPath();
  _velocity = Vector3{0.0f};
  _currentSpeed = 0.0f;
  Place(onSurface);
  return true;
}

void NavAgent::Require(const char* operation) const {
  if (!IsActiveAndEnabled())
    throw std::logic_error(
        fmt::format("NavAgent.{}: the agent is not enabled on an active object (got \"{}\")", operation,
                    gameObject().Name()));
}

void NavAgent::Move(Vector3 offset) {
  Require("Move");
  if (!Finite(offset))
    throw std::invalid_argument(fmt::format("NavAgent.Move: the offset is not finite (got {}, {}, {})",
                                            offset.x, offset.y, offset.z));
  NavSurface* surface = Navigation().SurfaceAt(RawPosition());
  if (surface == nullptr)
    throw std::logic_error(fmt::format(
        "NavAgent.Move: there is no walkable surface under the agent (got \"{}\")", gameObject().Name()));
  // The surface decides where the offset really ends. Path and speed stay as they are.
  Place(surface->Slide(RawPosition(), offset));
}

// Paths --------------------------------------------------------------------------------------------

bool NavAgent::CalculatePath(Vector3 target, NavPath& path) {
  // Only fills the caller's `path`; the one being followed is untouched.
  Require("CalculatePath");
  return Navigation().CalculatePath(RawPosition(), target, path);
}

void NavAgent::Follow(const NavPath& path, NavSurface& surface, bool replans) {
  _path = path;
  // Corner 0 is where the path starts, so the first one to head for is 1. A path with fewer than
  // two corners has nowhere to go and counts as arrived at once.
  _nextCorner = 1;
  _hasPath = path.corners.size() >= 2;
  _destination = path.corners.empty() ? RawPosition() : path.corners.back();
  _pathSurface = &surface;
  // Stored with the surface so that Steer can tell when the ground has changed since planning.
  _pathVersion = surface.Version();
  _replans = replans;
  if (!_hasPath) Arrive();
}

bool NavAgent::SetDestination(Vector3 target) {
  Require("SetDestination");
  if (!Finite(target))
    throw std::invalid_argument(fmt::format(
        "NavAgent.SetDestination: the target is not finite (got {}, {}, {})", target.x, target.y, target.z));
  auto& navigation = Navigation();
  NavSurface* surface = navigation.SurfaceAt(RawPosition());
  NavPath path;
  // On failure the earlier path, if there is one, stays in force.
  if (surface == nullptr || !navigation.CalculatePath(RawPosition(), target, path)) return false;
  // Replanning aims at this original target, not at the last corner of the path found for it.
  _requested = target;
  Follow(path, *surface, true);
  return true;
}

bool NavAgent::SetPath(const NavPath& path) {
  if (path.corners.empty() || path.status == NavPathStatus::PathInvalid) return false;
  // The surface is looked up at the start of the path, not at the agent. Such a path is followed
  // as given and never replanned, since the caller's target is not known here.
  NavSurface* surface = Navigation().SurfaceAt(path.corners.front());
  if (surface == nullptr) return false;
  Follow(path, *surface, false);
  return true;
}

// Measured from the agent through the corners still ahead: at the origin with (3, 0, 0) and (3, 0,
// 4) to go it gives 3 + 4 = 7. The stopping distance is not taken off.
float NavAgent::RemainingDistance() const {
  if (!_hasPath) return 0.0f;
  Vector3 from = Flat(RawPosition());
  float total = 0.0f;
  for (std::size_t i = _nextCorner; i < _path.corners.size(); ++i) {
    Vector3 corner = Flat(_path.corners[i]);
    total += Distance(from, corner);
    from = corner;
  }
  return total;
}

void NavAgent::ResetPath() {
  _path.Clear();
  _hasPath = false;
  _nextCorner = 0;
  _replans = false;
  _pathSurface = nullptr;
}

// Leaves _velocity alone, so the last step of a journey still reports its motion until the next
// Steer zeroes it.
void NavAgent::Arrive() {
  _hasPath = false;
  _currentSpeed = 0.0f;
}

// Steering -----------------------------------------------------------------------------------------

void NavAgent::Steer(float dt) {
  if (!_hasPath || _isStopped) {
    _velocity = Vector3{0.0f};
    return;
  }
  // The velocity below is a distance divided by dt, so a step without time changes nothing.
  if (dt <= 0.0f) return;
  auto& navigation = Navigation();
  NavSurface* surface = navigation.SurfaceAt(RawPosition());
  if (surface == nullptr) {
    ResetPath();
    _velocity = Vector3{0.0f};
    return;
  }
  // The ground or an obstacle changed since the path was made: plan again from here.
  if (_replans && (surface != _pathSurface.Get() || surface->Version() != _pathVersion)) {
    NavPath path;
    if (!navigation.CalculatePath(RawPosition(), _requested, path)) {
      ResetPath();
      return;
    }
    Follow(path, *surface, true);
    // The new path may be too short to follow, in which case Follow has already arrived. Otherwise
    // _currentSpeed carries over and replanning does not halt the agent.
    if (!_hasPath) return;
  }

  Vector3 position;
  surface->ClosestPoint(RawPosition(), position);
  const float left = RemainingDistance() - _stoppingDistance;
  if (left <= 1e-4f) {
    _velocity = Vector3{0.0f};
    Arrive();
    return;
  }
  float wanted = _speed;
  // The highest speed from which constant braking still stops within `left`: with an acceleration
  // of 8 and 1 unit left it is sqrt(16) = 4.
  if (_autoBraking) wanted = std::min(wanted, std::sqrt(2.0f * _acceleration * left));
  _currentSpeed = MoveTowards(_currentSpeed, wanted, _acceleration * dt);
  // Capped so that a long time step cannot run past the stopping point.
  float travel = std::min(_currentSpeed * dt, left);

  // Walk the corners by `travel`, then make that one move on the surface.
  Vector3 goal = position;
  // Corners are used up by distance. With a travel of 5 and segments of 3 and 4, the first corner
  // is passed and the goal ends 2 along the second segment.
  std::size_t corner = _nextCorner;
  while (travel > 1e-7f && corner < _path.corners.size()) {
    Vector3 segment = Flat(_path.corners[corner] - goal);
    float length = glm::length(segment);
    if (length <= travel) {
      goal = _path.corners[corner];
      travel -= length;
      ++corner;
    } else {
      // The segment is longer than the remaining travel here, so its length cannot be zero.
      goal += segment / length * travel;
      travel = 0.0f;
    }
  }
  while (corner < _path.corners.size() && Distance(Flat(goal), Flat(_path.corners[corner])) < 1e-5f) ++corner;

  Vector3 reached = surface->Slide(position, goal - position);
  // Taken from the point actually reached, so an agent held back by an edge reports its real,
  // lower speed, and Turn faces the way it really moved.
  _velocity = (reached - position) / dt;
  _nextCorner = corner;
  Place(reached);
  Turn(_velocity, dt);
  // Has to follow Place and the new _nextCorner, because RemainingDistance reads both.
  if (_nextCorner >= _path.corners.size() || RemainingDistance() <= _stoppingDistance + 1e-4f) Arrive();
}

void NavAgent::Turn(Vector3 direction, float dt) {
  if (!_updateRotation) return;
  Vector3 flat = Flat(direction);
  // Without motion there is no heading, and LookRotation would answer identity and swing the agent
  // round to it.
  if (glm::length(flat) < 1e-5f) return;
  Quaternion current = transform().Rotation();
  Quaternion wanted =
      _updateUpAxis ? LookRotation(flat) : Utils::QuaternionExtensions::LookRotationY(current, flat);
  // At 120 degrees per second and a step of 0.05 seconds the turn is at most 6 degrees. With
  // _updateUpAxis the target rotation is upright; without it the current pitch and roll are kept.
  transform().SetRotation(RotateTowards(current, wanted, _angularSpeed * dt));
}

// Lifecycle ----------------------------------------------------------------------------------------

NavigationSystem& NavAgent::Navigation() {
  // The world's systems outlive its objects, so the system found once stays.
  if (_navigation == nullptr) _navigation = &world().System<NavigationSystem>();
  return *_navigation;
}

void NavAgent::OnEnabled() {
  // The object may have been moved while the agent was disabled, so its own copy of the position
  // is refreshed before it joins the system.
  if (!_updatePosition) _position = transform().Position() - Axis::Up * _baseOffset;
  Navigation().Add(*this);
}

// The path is dropped here, so an agent enabled again stands still until it is given a new
// destination or path.
void NavAgent::OnDisabled() {
  ResetPath();
  _velocity = Vector3{0.0f};
  _currentSpeed = 0.0f;
  Navigation().Remove(*this);
}

}  // namespace Engine
