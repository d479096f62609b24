#pragma once
// AIConfig: tuning of the roaming enemies.

#include "framework/config/object_config.h"
#include "platform/rendering/material.h"
#include "platform/resources/assets.h"
#include "platform/scene/template.h"

namespace Bramble::Enemies {

class AIConfig : public Configuration::ObjectConfig<AIConfig> {
 public:
  /// Seconds between two path calculations.
  float updatePathTime = 0.0f;

  float UpdatePathTime() const { return updatePathTime; }
  /// Distance under which a path corner counts as reached.
  float NextPathToleraste() const { return _nextPathToleraste; }
  /// The blood effect's template.
  const Engine::Template& BloodTemplate() const { return _bloodTemplate; }
  /// Reach of an attack, in units.
  float DistanceToAttack() const { return _distanceToAttack; }
  /// Seconds between two attacks (stored in milliseconds).
  float DelayBetweenAttacks() const {
    return static_cast<float>(_delayBetweenAttacksImMiliceconds) / 1000.0f;
  }
  /// The material a dead enemy is drawn with; unset leaves its look.
  const Engine::AssetRef<Engine::Material>& DeathMaterial() const { return _deathMaterial; }
  /// Seconds a dead enemy lies as a corpse before it is removed or starts to sink.
  float CorpseTime() const { return _corpseTime; }
  /// Height a sinking corpse moves down to before it is removed.
  float DisposeYPoint() const { return _disposeYPoint; }
  /// Speed of a ragdoll's centre body under which the corpse counts as at rest.
  float MINVelocity() const { return _minVelocity; }
  /// Seconds a corpse takes to sink (stored in milliseconds).
  float DisposeTime() const { return static_cast<float>(_disposeTimeInMilisecond) / 1000.0f; }
  /// Seconds from death to the skill effect (stored in milliseconds).
  float StartSkillVFXDelay() const { return static_cast<float>(_startSkillVFXDelayInMilisecond) / 1000.0f; }
  // The ranged enemies' spell (`_rangeEnemySpell`) comes with the weapon module.

 private:
  float _nextPathToleraste = 0.1f;
  Engine::Template _bloodTemplate;
  float _distanceToAttack = 2.0f;
  int _delayBetweenAttacksImMiliceconds = 0;
  Engine::AssetRef<Engine::Material> _deathMaterial;
  float _corpseTime = 0.0f;
  float _disposeYPoint = 0.0f;
  float _minVelocity = 0.1f;
  int _disposeTimeInMilisecond = 0;
  int _startSkillVFXDelayInMilisecond = 0;

 public:
  /// Times 0 to 3600 s (the millisecond ones 0 to 3,600,000 ms), distances and the speed 0 to 1000.
  void Validate() const override {
    Engine::CheckRange("updatePathTime", updatePathTime, 0.0f, 3600.0f);
    Engine::CheckRange("_nextPathToleraste", _nextPathToleraste, 0.0f, 1000.0f);
    Engine::CheckRange("_distanceToAttack", _distanceToAttack, 0.0f, 1000.0f);
    Engine::CheckRange("_delayBetweenAttacksImMiliceconds", _delayBetweenAttacksImMiliceconds, 0, 3'600'000);
    Engine::CheckRange("_corpseTime", _corpseTime, 0.0f, 3600.0f);
    Engine::CheckRange("_disposeYPoint", _disposeYPoint, -1000.0f, 1000.0f);
    Engine::CheckRange("_minVelocity", _minVelocity, 0.0f, 1000.0f);
    Engine::CheckRange("_disposeTimeInMilisecond", _disposeTimeInMilisecond, 0, 3'600'000);
    Engine::CheckRange("_startSkillVFXDelayInMilisecond", _startSkillVFXDelayInMilisecond, 0, 3'600'000);
  }

  QUILLON_CONFIG(AIConfig, updatePathTime, _nextPathToleraste, _bloodTemplate, _distanceToAttack,
                 _delayBetweenAttacksImMiliceconds, _deathMaterial, _corpseTime, _disposeYPoint, _minVelocity,
                 _disposeTimeInMilisecond, _startSkillVFXDelayInMilisecond)
};

}  // namespace Bramble::Enemies
