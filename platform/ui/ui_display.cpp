#include "platform/ui/ui_display.h"

#include <algorithm>
#include <string>
#include <tuple>

#include "platform/camera/screen.h"
#include "platform/scene/detail/scene_versions.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace Engine {

namespace {

struct Placed {
  UIDrawItem item;
  bool overlay = false;
  int sortingOrder = 0;
  std::size_t canvasIndex = 0;
  std::size_t drawIndex = 0;
};

/// Depth first through `object`: its graphics in component order, then its children in order.
void Walk(GameObject& object, Canvas& root, std::size_t canvasIndex, std::size_t& drawIndex,
          std::vector<Placed>& out) {
  if (!object.ActiveInHierarchy()) return;
  for (const auto& c : object.Components()) {
    auto* graphic = dynamic_cast<Graphic*>(c.get());
    if (graphic == nullptr || !graphic->Enabled()) continue;
    Canvas* own = graphic->GetCanvas();
    out.push_back({{graphic, &root},
                   root.IsOverlay(),
                   own != nullptr ? own->EffectiveSortingOrder() : 0,
                   canvasIndex,
                   drawIndex++});
  }
  for (Transform* child : object.transform().Children())
    Walk(child->gameObject(), root, canvasIndex, drawIndex, out);
}

}  // namespace

UIDisplay::UIDisplay(World& world) : _world(world) {
  world.System<Screen>();
  world.AddReparentListener(*this);
}

UIDisplay::~UIDisplay() {
  _world.RemoveReparentListener(*this);
}

UIDisplay& UIDisplay::Of(World& world) {
  return world.System<UIDisplay>();
}

void UIDisplay::Register(Canvas& canvas) {
  _canvases.emplace_back(&canvas);
  MarkCanvasesChanged();
}

void UIDisplay::Register(RectTransform& rect) {
  rect._display = this;
  // The rectangles below it have a parent rectangle now.
  MarkChanged(rect);
}

void UIDisplay::OnReparented(GameObject& object) {
  // Below the object, parent rectangles and the sizes above them may have changed, and so may which
  // canvases are roots; above and beside it nothing did.
  MarkSubtree(object);
}

void UIDisplay::MarkChanged(RectTransform& rect) {
  if (rect._layoutQueued) return;
  rect._layoutQueued = true;
  MarkSubtree(rect.gameObject());
}

void UIDisplay::MarkSubtree(GameObject& object) {
  _changed.emplace_back(&object);
}

Vector2 UIDisplay::ScreenSize() const {
  return _world.System<Screen>().Size();
}

Vector2 UIDisplay::MeasureText(const Text& text) const {
  if (_measurer) return _measurer(text);
  std::size_t lines = 1;
  std::size_t longest = 0;
  std::size_t current = 0;
  for (char c : text.GetText()) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Count code points, not the continuation bytes of UTF-8.
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) longest = std::max(longest, ++current);
  }
  auto size = static_cast<float>(text.FontSize());
  return {0.5f * size * static_cast<float>(longest), 1.2f * size * static_cast<float>(lines)};
}

void UIDisplay::UpdateLayout() {
  // Destroyed canvases leave empty entries, closed once they are half the list.
  if (_goneCanvases > 0 && 2 * _goneCanvases >= _canvases.size()) {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    _goneCanvases = 0;
  }
  if (_screenCanvasesVersion != _canvasesVersion) {
    _screenCanvases.clear();
    for (const auto& ref : _canvases)
      if (Canvas* canvas = ref.Get();
          canvas != nullptr && canvas->RenderMode() != CanvasRenderMode::WorldSpace)
        _screenCanvases.emplace_back(canvas);
    _screenCanvasesVersion = _canvasesVersion;
  }
  // Index loops: a camera's ray function is outside code and could create UI objects meanwhile.
  for (std::size_t i = 0; i < _screenCanvases.size(); ++i)
    if (Canvas* canvas = _screenCanvases[i].Get(); canvas != nullptr && canvas->DrivesItsRect())
      canvas->ApplyRoot();
  // A rectangle's anchor reference depends only on the sizes above it, which Sync never changes,
  // so the order of these walks does not matter. A sync that re-places a root canvas may mark more,
  // which this loop reaches too.
  for (std::size_t i = 0; i < _changed.size(); ++i) {
    GameObject* object = _changed[i].Get();
    if (object == nullptr) continue;
    if (auto* rect = object->GetComponent<RectTransform>()) rect->_layoutQueued = false;
    SyncSubtree(*object);
  }
  _changed.clear();
}

void UIDisplay::SyncSubtree(GameObject& object) {
  if (auto* rect = object.GetComponent<RectTransform>()) {
    ++_layoutSyncs;
    rect->Sync();
  }
  const auto& children = object.transform().Children();
  for (std::size_t i = 0; i < children.size(); ++i) SyncSubtree(children[i]->gameObject());
}

bool UIDisplay::DrawOrderCurrent() const {
  return _drawOrderStructure == Detail::StructureVersion() && _drawOrderCanvasesVersion == _canvasesVersion;
}

const std::vector<UIDrawItem>& UIDisplay::DrawOrder() const {
  if (DrawOrderCurrent()) return _drawOrder;
  std::vector<Placed> placed;
  for (std::size_t i = 0; i < _canvases.size(); ++i) {
    Canvas* canvas = _canvases[i].Get();
    if (canvas == nullptr || !canvas->IsActiveAndEnabled() || !canvas->IsRootCanvas()) continue;
    std::size_t drawIndex = 0;
    Walk(canvas->gameObject(), *canvas, i, drawIndex, placed);
  }
  auto key = [](const Placed& p) {
    return std::make_tuple(p.overlay, p.sortingOrder, p.canvasIndex, p.drawIndex);
  };
  std::stable_sort(placed.begin(), placed.end(),
                   [&](const Placed& a, const Placed& b) { return key(a) < key(b); });
  _drawOrder.clear();
  _drawOrder.reserve(placed.size());
  for (const auto& p : placed) _drawOrder.push_back(p.item);
  _drawOrderStructure = Detail::StructureVersion();
  _drawOrderCanvasesVersion = _canvasesVersion;
  return _drawOrder;
}

std::vector<Canvas*> UIDisplay::Canvases() const {
  std::vector<Canvas*> out;
  for (const auto& canvas : _canvases)
    if (Canvas* c = canvas.Get()) out.push_back(c);
  return out;
}

}  // namespace Engine
