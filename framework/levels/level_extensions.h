#pragma once
// The additions a level can carry: a background object, distance fog and a sky.
//
// In a level asset each is one entry of "AdditionsData":
//   {"ExtensionData": {"$type": "Background", "Template": "MountainsBackground"}}
//   {"ExtensionData": {"$type": "Fog", "IsEnable": true, "Color": "#B0C4DE", "StartDistance": 20,
//   "EndDistance": 90}}
//   {"ExtensionData": {"$type": "Skybox", "Material": "Skies/Evening"}}
// They act on the running world (Engine::World::Current()).

#include "framework/levels/level_data.h"
#include "platform/rendering/color.h"
#include "platform/rendering/material.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Main::Levels {

/// An object built from `Template` beside the level, destroyed when the next level is built.
class Background : public ILevelExtensionData {
 public:
  Engine::Template Template;

  /// Instantiates `Template` at the scene's root and remembers the object. Throws
  /// std::invalid_argument when no template is set.
  void Apply() override;
  /// Destroys the object Apply made (at the end of the frame), if it still exists.
  void Clear() override;
  /// The object Apply made; empty before and once it is destroyed.
  const Engine::Ref<Engine::GameObject>& Instance() const { return _instance; }

  QUILLON_SERIALIZABLE(Background, ILevelExtensionData, Template)

 private:
  Engine::Ref<Engine::GameObject> _instance;
};

/// The scene's distance fog while the level is played.
class Fog : public ILevelExtensionData {
 public:
  bool IsEnable = false;
  Engine::Color Color = Engine::Color::Gray();
  float StartDistance = 0.0f;
  float EndDistance = 300.0f;

  /// Sets the scene's fog: enabled flag, colour, start and end distance.
  void Apply() override;
  /// Nothing: the next level's fog, or none, stays as it was set.
  void Clear() override {}

  /// Both distances 0 to 100,000 units.
  void Validate() const override {
    Engine::CheckRange("StartDistance", StartDistance, 0.0f, 100'000.0f);
    Engine::CheckRange("EndDistance", EndDistance, 0.0f, 100'000.0f);
  }

  QUILLON_SERIALIZABLE(Fog, ILevelExtensionData, IsEnable, Color, StartDistance, EndDistance)
};

/// The sky drawn behind the level.
class Skybox : public ILevelExtensionData {
 public:
  /// The sky; unset clears the sky (the cameras draw their background colour).
  Engine::AssetRef<Engine::SkyMaterial> Material;

  /// When the main camera carries its own sky (an Engine::Skybox component, which the renderer draws
  /// instead of the scene's), sets that component's material; otherwise sets the scene's sky.
  /// Throws Engine::AssetError when `Material` names no sky material.
  void Apply() override;
  /// Nothing.
  void Clear() override {}

  QUILLON_SERIALIZABLE(Skybox, ILevelExtensionData, Material)
};

}  // namespace Main::Levels
