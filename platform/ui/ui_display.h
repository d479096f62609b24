#pragma once
// UIDisplay: how the user interface meets the display — text measuring, the draw order and the
// layout pass.
//
// The screen's size is the world's Screen (platform/camera/screen.h); canvases follow it. The
// front-end tells UIDisplay how to measure text (text layout belongs to its fonts); headless worlds
// keep a rough measure of half the font size per character and 1.2 font sizes per line.
// Every frame it syncs the canvases and rectangles (see rect_transform.h): at the start of the frame,
// so pointer dispatch sees this frame's layout, and after the frame's callbacks, so what the
// front-end draws is current. A pass places the root canvases, then syncs only the rectangles whose
// anchor reference may have moved since the last pass: the subtree of an object that got a new
// parent (the world tells the display), of a rectangle that was added or whose anchors, pivot or
// size changed (a root canvas's rectangle too), and the children of a rectangle that was removed.
// Nothing else moves an anchor reference; a destroyed object takes its subtree with it. The draw
// order is kept until the tree's structure (components, activity, parents, sibling order, enabled
// flags) or a canvas's sorting changes.

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/math/math.h"
#include "platform/scene/engine_system.h"
#include "platform/scene/ref.h"
#include "platform/scene/world.h"

namespace Engine {

class Canvas;
class Graphic;
class RectTransform;
class Text;

/// One graphic to draw, and the root canvas it draws on.
struct UIDrawItem {
  Graphic* graphic = nullptr;
  Canvas* canvas = nullptr;
};

class UIDisplay : public EngineSystem, public ReparentListener {
 public:
  using TextMeasurer = std::function<Vector2(const Text&)>;

  explicit UIDisplay(World& world);
  ~UIDisplay() override;
  UIDisplay(const UIDisplay&) = delete;
  UIDisplay& operator=(const UIDisplay&) = delete;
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

  /// Places every root canvas, then syncs the rectangles that may have moved (see the top).
  void UpdateLayout();
  /// How many rectangle syncs the layout passes have made so far.
  std::uint64_t LayoutSyncs() const { return _layoutSyncs; }
  /// Canvases that exist (enabled or not), in the order they were created.
  std::vector<Canvas*> Canvases() const;
  /// Every graphic to draw now, first to last (later ones on top; see canvas.h for the order):
  /// enabled graphics on active objects under active, enabled canvases. Pointer dispatch walks the
  /// same list from the top. Pointers are valid until objects are next created or destroyed; the
  /// list itself until the tree next changes.
  const std::vector<UIDrawItem>& DrawOrder() const;

 private:
  friend class Canvas;
  friend class RectTransform;
  void Register(Canvas& canvas);
  void Register(RectTransform& rect);
  void OnReparented(GameObject& object) override;
  /// `rect`'s anchors, pivot or size changed, or it is new: the next pass syncs its subtree.
  void MarkChanged(RectTransform& rect);
  /// The next pass syncs `object` and everything below it.
  void MarkSubtree(GameObject& object);
  /// A canvas is being destroyed: its entry goes in a later pass.
  void CanvasGone() { ++_goneCanvases; }
  /// Syncs every rectangle on `object` and below it.
  void SyncSubtree(GameObject& object);
  /// A canvas's render mode, sorting or camera changed, or a canvas came or went.
  static void MarkCanvasesChanged() { ++_canvasesVersion; }
  /// Whether the draw order built last still holds.
  bool DrawOrderCurrent() const;

  /// What a canvas's place in the draw order depends on.
  static inline std::uint64_t _canvasesVersion = 1;

  World& _world;
  TextMeasurer _measurer;
  std::vector<Ref<Canvas>> _canvases;
  std::size_t _goneCanvases = 0;  // destroyed canvases whose entries may still be in _canvases
  // The canvases that are not in world space, the only ones that may place their own rectangle on the
  // screen (a world-space one never does), as of _screenCanvasesVersion of _canvasesVersion.
  std::vector<Ref<Canvas>> _screenCanvases;
  std::uint64_t _screenCanvasesVersion = 0;
  // The objects whose subtrees the next pass syncs; a rectangle is in the list at most once for its
  // own change (RectTransform::_layoutQueued), a reparented object once for each new parent.
  std::vector<Ref<GameObject>> _changed;
  std::uint64_t _layoutSyncs = 0;
  mutable std::vector<UIDrawItem> _drawOrder;
  mutable std::uint64_t _drawOrderStructure = 0;        // Detail::StructureVersion() it was built at
  mutable std::uint64_t _drawOrderCanvasesVersion = 0;  // _canvasesVersion it was built at
};

}  // namespace Engine
