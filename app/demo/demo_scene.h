#pragma once
// The desktop's demo scene, shown until the game registers its boot scene: a green ground, a few
// lit shapes, a road ribbon, sparkles, a floating damage number, fog and a sky, and a user interface
// with a title, a progress ring, a clipped panel and a button with a label.
//
// Its colours are fixed so the screenshot test can recognise it: the ground is kDemoGroundColor,
// the road kDemoRoadColor and the button kDemoButtonColor.

#include "platform/rendering/color.h"

namespace Engine {
class World;
}

namespace App {

inline constexpr const char* kDemoSceneName = "DesktopDemo";
inline constexpr Engine::Color kDemoGroundColor{0.30f, 0.62f, 0.28f, 1.0f};
inline constexpr Engine::Color kDemoRoadColor{0.90f, 0.78f, 0.52f, 1.0f};
inline constexpr Engine::Color kDemoButtonColor{0.95f, 0.45f, 0.10f, 1.0f};

struct DemoOptions {
  /// Capsules marching over the ground in rows, each with a kinematic capsule body, for measuring
  /// the renderer and the physics (0: none).
  int stressCapsules = 0;
};

/// Registers the demo scene under kDemoSceneName, built with `options`.
void RegisterDemoScene(const DemoOptions& options);

/// The demo's camera, lights, render settings and scene objects.
void BuildDemoWorld(Engine::World& world, const DemoOptions& options);
/// The demo's user interface.
void BuildDemoUi(Engine::World& world);

}  // namespace App
