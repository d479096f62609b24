#pragma once
// CrossPop: the appearance of the cancel cross. Each time its object is activated it pops in (from
// 1.5 times its size down to its size over the first 0.15 s) and fades out over Duration() seconds of
// scaled time, then deactivates its object.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas_group.h"

namespace Content::Templates {

class CrossPop : public Engine::Component {
 public:
  /// The group whose alpha fades (found on this object when unset).
  void SetGroup(Engine::CanvasGroup* group) { _group = group; }
  float Duration() const { return _duration; }
  /// Seconds; at least 0.2.
  void SetDuration(float seconds);
  /// Seconds since the object was last activated.
  float Elapsed() const { return _elapsed; }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFrame() override;

 private:
  void Show(float elapsed);

  Engine::Ref<Engine::CanvasGroup> _group;
  float _duration = 0.6f;
  float _elapsed = 0.0f;
};

}  // namespace Content::Templates
