#pragma once
// UIDisplay: how the user interface meets the display — text measuring, the draw order and the
// layout pass.
//
// The screen's size is the world's Screen (platform/camera/screen.h); canvases follow it. The
// front-end tells UIDisplay how to measure text (text layout belongs to its fonts); headless worlds
// keep a rough measure of half the font size per character and 1.2 font sizes per line.
// Every frame it syncs the canvases and rectangles (see rect_transform.h): at the start of the frame,
// so pointer dispatch sees this frame's layout, and after the frame's callbacks, so what the
// front-end draws is current.

#include <functional>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"

namespace Engine {

class Canvas;
class Graphic;
class RectTransform;
class Text;
class World;

/// One graphic to draw, and the root canvas it draws on.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UIDisplay : public EngineSystem {
 public:
  using TextMeasurer = std::function<Vector2(const Text&)>;

  explicit UIDisplay(World& world);
  /// The display of `world`, created on first use.
  static UIDisplay& Of(World& world);

  int Order() const override { return 100; }
  void BeginFrame() override { UpdateLayout(); }
  void LateUpdate() override { UpdateLayout(); }

  /// The world's screen size in pixels.
  Vector2 ScreenSize() const;

  /// The front-end's text measure (null: the rough default).
  void SetTextMeasurer(TextMeasurer measurer) { _measurer = std::move(measurer); }
  /// The size `text` needs to show its whole string, in its canvas units.
  Vector2 MeasureText(const Text& text) const;

  /// Places every root canvas, then syncs every rectangle.
  void UpdateLayout();
  /// Canvases that exist (enabled or not), in the order they were created.
  std::vector<Canvas*> Canvases() const;
  /// Every graphic to draw now, first to last (later ones on top; see canvas.h for the order):
  /// enabled graphics on active objects under active, enabled canvases. Pointer dispatch walks the
  /// same list from the top. Pointers are valid until objects are next created or destroyed.
  std::vector<UIDrawItem> DrawOrder() const;

 private:
  friend class Canvas;
  friend class RectTransform;
  void Register(Canvas& canvas);
  void Register(RectTransform& rect);

  World& _world;
  TextMeasurer _measurer;
  std::vector<Ref<Canvas>> _canvases;
  std::vector<Ref<RectTransform>> _rects;
};

}  // namespace Engine
