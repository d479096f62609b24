#pragma once
// ShotTracer: what a shot looks like — a streak that flies from the gun to its target in a moment and
// is gone. It is visual only (the hit is dealt when the gun fires). It comes from the level's
// ObjectSource and goes back to it when it arrives.

#include "platform/math/math.h"
#include "platform/scene/component.h"
#include "platform/scene/template.h"

namespace Quillon::Towers {

class ShotTracer : public Engine::Component {
 public:
  /// Takes a tracer from `t` at `from` and sends it to `to` over `seconds` (scaled time).
  static void Fire(Engine::World& world, const Engine::Template& t, Engine::Vector3 from, Engine::Vector3 to,
                   float seconds);

  /// Flies from `from` to `to` over `seconds`, facing the way it goes.
  void Launch(Engine::Vector3 from, Engine::Vector3 to, float seconds);

 protected:
  void OnFrame() override;

 private:
  Engine::Vector3 _from{0.0f};
  Engine::Vector3 _to{0.0f};
  float _duration = 0.0f;
  float _elapsed = 0.0f;
  bool _flying = false;
};

}  // namespace Quillon::Towers
