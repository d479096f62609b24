#pragma once
// DummyCamera: a placeholder camera for editing a scene, which removes itself at run time. On
// creation, unless its camera is the main one (Engine::Camera::Main), the camera's object is
// destroyed (at the end of the frame).

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

#include "platform/camera/camera.h"

namespace Quillon::Capture {

class DummyCamera : public Engine::Component {
 public:
  Engine::Camera* GetCamera() const { return _camera.Get(); }
  /// The placeholder (unset: the camera on this object, taken on creation).
  void SetCamera(Engine::Camera* camera) { _camera = camera; }

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::Camera> _camera;
};

}  // namespace Quillon::Capture
