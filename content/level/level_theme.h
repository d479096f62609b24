#pragma once
// LevelTheme: sets the selected visual theme's sky, fog, camera background and road colours while
// its level exists: when it is created and whenever the selection changes. A visual that is not a
// ThemeVisual changes nothing; a road colour with alpha 0 gives back the level's own.

#include <memory>

#include "meta/skins/visual_data.h"
#include "platform/rendering/color.h"
#include "platform/rendering/line_renderer.h"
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
    /// The road's edge and surface lines, with the level's own colours.
    Engine::Ref<Engine::LineRenderer> roadEdge;
    Engine::Ref<Engine::LineRenderer> roadSurface;
    Engine::Color levelEdge{};
    Engine::Color levelSurface{};
  };

  explicit LevelTheme(Settings settings) : _settings(std::move(settings)) {}
  /// Takes the road's lines, built after the scenery, and colours them for the selected theme.
  void SetRoad(Engine::LineRenderer* edge, Engine::LineRenderer* surface);

 protected:
  void OnCreated() override;
  void OnDestroyed() override;

 private:
  void Apply(const std::shared_ptr<Main::Meta::Skins::VisualData>& visual);

  Settings _settings;
};

}  // namespace Content::Level
