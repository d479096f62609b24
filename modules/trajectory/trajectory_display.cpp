/*
 * Turns a predictor's result into placed marker objects. OnCreated builds a pool of hidden markers
 * and both predictors; ShowTrajectory runs the chosen one, hands out markers in pool order along
 * its points, hides the unused ones and places the landing marker. OnDisabled destroys the
 * markers. The forwarding component at the end holds no markers and just filters targets by
 * distance.
 */
#include "modules/trajectory/trajectory_display.h"

#include "modules/trajectory/physic/physic_calculation.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/scene/world.h"

namespace Misc::Trajectory {

TrajectoryDisplay::TrajectoryDisplay(Settings settings) : _settings(std::move(settings)) {}
// Defined here because the header only forward-declares PhysicCalculation, and unique_ptr needs
// the complete type to delete it.
TrajectoryDisplay::~TrajectoryDisplay() = default;

Engine::GameObject& TrajectoryDisplay::MakeMarker(const Engine::Template& t) {
  Engine::GameObject& marker = world().Instantiate(t, &transform());
  // A marker must neither fall nor be met by the predictors' casts.
  for (auto* collider : marker.GetComponentsInChildren<Engine::Collider>(true)) collider->SetEnabled(false);
  for (auto* body : marker.GetComponentsInChildren<Engine::Rigidbody>(true)) body->SetEnabled(false);
  // Stays hidden until ShowTrajectory has a point for it.
  marker.SetActive(false);
  return marker;
}

void TrajectoryDisplay::OnCreated() {
  const TrajectoryConfig& config = TrajectoryConfig::Instance();
  if (_settings.bulletTemplate)
    for (int i = 0; i < config.ObjectsCount(); ++i)
      _instances.emplace_back(&MakeMarker(_settings.bulletTemplate));
  if (config.RigballCollisionTemplate())
    _rigballTargetInstance = &MakeMarker(config.RigballCollisionTemplate());
  if (_settings.target) _settings.target->SetActive(false);
  // Both predictors exist from the start, so SetUsePhysicMode can switch between two runs without
  // building anything.
  _physicCalculation = std::make_unique<Physic::PhysicCalculation>(config, world());
  _math = std::make_unique<MathCalculation>(config, world().System<Engine::PhysicsWorld>());
}

void TrajectoryDisplay::OnDisabled() {
  for (const auto& marker : _instances)
    if (marker) world().Destroy(*marker);
  _instances.clear();
  if (_rigballTargetInstance) world().Destroy(*_rigballTargetInstance);
  _rigballTargetInstance = nullptr;
}

void TrajectoryDisplay::EnableTrajectory() {
  if (_settings.target) _settings.target->SetActive(true);
}

void TrajectoryDisplay::DisableTrajectory() {
  // The markers are hidden, not destroyed, so the next ShowTrajectory can use the same pool.
  for (const auto& marker : _instances)
    if (marker) marker->SetActive(false);
  if (_rigballTargetInstance) _rigballTargetInstance->SetActive(false);
  if (_settings.target) _settings.target->SetActive(false);
}

void TrajectoryDisplay::UpdateTrajectory(Engine::Vector3) {
  ShowTrajectory();
}

bool TrajectoryDisplay::IsMarkerPoint(int k) const {
  const int each = TrajectoryConfig::Instance().EmitBallEachSimulationStep();
  if (each < 0) return true;
  // Zero is handled before the modulo, which would otherwise divide by zero. With 5, points 0, 5,
  // 10 and so on get a marker.
  if (each == 0) return k == 0;
  return k % each == 0;
}

void TrajectoryDisplay::ShowTrajectory() {
  if (!_math) return;  // not created yet
  TrajectoryCalculationBase& predictor = _settings.usePhysicMode
                                             ? static_cast<TrajectoryCalculationBase&>(*_physicCalculation)
                                             : static_cast<TrajectoryCalculationBase&>(*_math);
  const Result& result = predictor.ShowTrajectory(_settings.bulletTemplate, transform().Position(),
                                                  _settings.velocity, _settings.angularVelocity);
  // Points into the predictor's own result, so its contents change when that predictor runs again.
  _last = &result;
  const Engine::AnimationCurve& size = TrajectoryConfig::Instance().SizeByDistance();
  // Divisor for the size lookup; with an empty pool the loop skips each point before it gets to
  // divide.
  const float markers = static_cast<float>(_instances.size());
  std::size_t used = 0;
  for (int k = 0; k < static_cast<int>(result.Points.size()); ++k) {
    // With index 6 the points 0 to 6 are drawn and the loop ends at 7. An empty index sets no
    // limit.
    if (result.SecondCollisionPointIndex && *result.SecondCollisionPointIndex < k) break;
    if (!IsMarkerPoint(k) || used >= _instances.size()) continue;
    // The slot is used up even when its object is gone, so that point stays without a marker.
    Engine::GameObject* marker = _instances[used++].Get();
    if (marker == nullptr) continue;
    marker->SetActive(true);
    marker->transform().SetPosition(result.Points[k]);
    marker->transform().SetLocalScale(Engine::Vector3(size.Evaluate(static_cast<float>(k) / markers)));
  }
  // Hides markers that an earlier, longer preview may have left visible.
  for (std::size_t i = used; i < _instances.size(); ++i)
    if (_instances[i]) _instances[i]->SetActive(false);
  if (Engine::GameObject* landing = _rigballTargetInstance.Get()) {
    landing->SetActive(result.FirstCollisionPoint.has_value());
    if (result.FirstCollisionPoint) landing->transform().SetPosition(*result.FirstCollisionPoint);
  }
}

void TrajectoryDisplay::UpdateTrajectoryBalls(Engine::Vector3 origin, Engine::Vector3 direction) {
  const float dt = TrajectoryConfig::Instance().TrajectorySimulationToleraste();
  const Engine::Vector3 g = world().System<Engine::PhysicsWorld>().Gravity();
  // Only positions change here: a hidden marker stays hidden and scales are kept. With a step of
  // 0.02, marker 10 has t = 0.2; an upward direction of 5 and gravity of -10 put it 1 - 0.2 = 0.8
  // above the origin.
  for (std::size_t i = 0; i < _instances.size(); ++i) {
    const float t = static_cast<float>(i) * dt;
    if (_instances[i]) _instances[i]->transform().SetPosition(origin + direction * t + 0.5f * g * t * t);
  }
}

void TrajectoryCallOptimazed::EnableTrajectory() {
  _xLastPos = Engine::Vector3(0.0f);
  _xyLastPos = Engine::Vector3(0.0f);
  if (_attachedTrajectory) _attachedTrajectory->EnableTrajectory();
}

void TrajectoryCallOptimazed::DisableTrajectory() {
  if (_attachedTrajectory) _attachedTrajectory->DisableTrajectory();
}

void TrajectoryCallOptimazed::UpdateTrajectory(Engine::Vector3 target) {
  // Measured from the last forwarded target, so small moves add up: at a tolerance of 0.1, steps
  // of 0.04 along a line are skipped at 0.04 and 0.08 and forwarded at 0.12.
  if (Engine::Distance(target, _xLastPos) <= TrajectoryConfig::Instance().StartCalculateToleraste()) return;
  _xLastPos = target;
  _xyLastPos = target;
  if (_attachedTrajectory) _attachedTrajectory->UpdateTrajectory(target);
}

}  // namespace Misc::Trajectory
