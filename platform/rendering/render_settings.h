#pragma once
// RenderSettings: the scene-wide look of a world: distance fog, the sky, the ambient light.
//
// One per world, created on first use (World::System<RenderSettings>() or RenderSettings::Current()).
// Level additions and visual themes change it; the front-end reads it every frame. Each change bumps
// Version(), so a reader can tell whether anything changed since it last looked.
//
// Fog with mode Linear (the default) goes from none at FogStartDistance() to full FogColor() at
// FogEndDistance(); the exponential modes use FogDensity() instead and ignore the distances.
// A camera with a Skybox component draws that sky instead of Skybox() here.

#include <cstdint>
#include <memory>

#include "platform/core/enum_names.h"
#include "platform/rendering/color.h"
#include "platform/rendering/material.h"
#include "platform/scene/engine_system.h"

namespace Engine {

QUILLON_ENUM(FogMode, Linear, Exponential, ExponentialSquared);

class RenderSettings : public EngineSystem {
 public:
  explicit RenderSettings(World&) {}

  /// The settings of the running world.
  static RenderSettings& Current();

  bool Fog() const { return _fog; }
  void SetFog(bool enabled) { Change(_fog, enabled); }
  Color FogColor() const { return _fogColor; }
  void SetFogColor(Color color) { Change(_fogColor, color); }
  Engine::FogMode FogMode() const { return _fogMode; }
  void SetFogMode(Engine::FogMode mode) { Change(_fogMode, mode); }
  float FogStartDistance() const { return _fogStart; }
  void SetFogStartDistance(float distance) { Change(_fogStart, distance); }
  float FogEndDistance() const { return _fogEnd; }
  void SetFogEndDistance(float distance) { Change(_fogEnd, distance); }
  float FogDensity() const { return _fogDensity; }
  /// Throws for a negative density.
  void SetFogDensity(float density);

  /// The sky material drawn behind the scene; null: the cameras clear to their background colour.
  const std::shared_ptr<SkyMaterial>& Skybox() const { return _skybox; }
  void SetSkybox(std::shared_ptr<SkyMaterial> sky);

  /// Light that reaches every surface from all sides.
  Color AmbientLight() const { return _ambient; }
  void SetAmbientLight(Color color) { Change(_ambient, color); }

  /// Bumped by every change.
  std::uint64_t Version() const { return _version; }

  /// How much fog covers a point `distance` away from the camera: 0 (none) to 1 (only fog);
  /// 0 while fog is off. The front-end's shaders follow the same formula.
  float FogFactor(float distance) const;

 private:
  template <class T>
  void Change(T& field, const T& value) {
    field = value;
    ++_version;
  }

  bool _fog = false;
  Color _fogColor = Color::Gray();
  Engine::FogMode _fogMode = Engine::FogMode::Linear;
  float _fogStart = 0.0f;
  float _fogEnd = 300.0f;
  float _fogDensity = 0.01f;
  std::shared_ptr<SkyMaterial> _skybox;
  Color _ambient{0.21f, 0.23f, 0.26f, 1.0f};
  std::uint64_t _version = 1;
};

}  // namespace Engine
