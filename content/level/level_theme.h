#pragma once
// LevelTheme: sets the selected visual theme's sky, fog and camera background while its level
// exists: when it is created and whenever the selection changes. A visual that is not a
// ThemeVisual changes nothing.

#include <memory>

#include "meta/skins/visual_data.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class Camera;
}
namespace Main::Meta::Skins {
class SkyboxHandler;
}

namespace Content::Level {

class LevelTheme : public Engine::Component {
 public:
  struct Settings {
    Engine::Ref<Engine::Camera> camera;
    Engine::Ref<Main::Meta::Skins::SkyboxHandler> sky;
  };

  explicit LevelTheme(Settings settings) : _settings(std::move(settings)) {}

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Apply(const std::shared_ptr<Main::Meta::Skins::VisualData>& visual);

  Settings _settings;
};

}  // namespace Content::Level
