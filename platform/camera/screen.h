#pragma once
// Screen: the size and density of the display the world is shown on.
//
// One per world, created on first use (World::System<Screen>() or Screen::Current()). The desktop
// front-end sets it from its window; a headless world keeps the default, a portrait phone screen of
// 1080 × 1920 pixels. Screen coordinates are pixels from the bottom-left corner.

#include "platform/math/math.h"
#include "platform/scene/engine_system.h"

namespace Engine {

class Screen : public EngineSystem {
 public:
  static constexpr int kDefaultWidth = 1080;
  static constexpr int kDefaultHeight = 1920;
  static constexpr float kDefaultDpi = 420.0f;

  explicit Screen(World&) {}

  /// The screen of the running world.
  static Screen& Current();

  int Width() const { return _width; }
  int Height() const { return _height; }
  Vector2 Size() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }
  /// Throws unless both sides are at least one pixel.
  void SetResolution(int width, int height);
  /// Pixels per inch.
  float Dpi() const { return _dpi; }
  /// Throws unless the density is greater than 0.
  void SetDpi(float dpi);

 private:
  int _width = kDefaultWidth;
  int _height = kDefaultHeight;
  float _dpi = kDefaultDpi;
};

}  // namespace Engine
