/*
 * Turns one pointer sample per frame into enter, exit, press, click and drag calls on scene
 * objects. BeginFrame reads the input, finds the topmost graphic that catches the point, then
 * works through press, release, hover and drag; a quick tap can pass through press and release in
 * one frame. The pressing object, the drag target and the hovered chain outlast the frame as Refs,
 * because handlers may destroy objects. Data builds a fresh snapshot for each step, since the step
 * before may have changed that state.
 */
#include "platform/ui/pointer_events.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"
#include "platform/ui/ui_display.h"

namespace Engine {

namespace {

/// The first object at or above `start` with an active, enabled component implementing I.
template <class I>
GameObject* FindHandler(GameObject* start) {
  for (GameObject* o = start; o != nullptr;
       o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
    for (const auto& c : o->Components())
      if (c->IsActiveAndEnabled() && dynamic_cast<I*>(c.get()) != nullptr) return o;
  return nullptr;
}

/// Calls `call` on every active, enabled component of `object` implementing I.
template <class I, class F>
void Execute(GameObject* object, const char* where, F&& call) {
  if (object == nullptr) return;
  // Targets are gathered as Refs first: a handler may add, remove or destroy components, which
  // would upset a walk over the live list. Each is checked again just before its call, so a
  // component disabled by an earlier handler gets nothing.
  std::vector<Ref<Component>> targets;
  for (const auto& c : object->Components())
    if (dynamic_cast<I*>(c.get()) != nullptr) targets.emplace_back(c.get());
  for (const auto& target : targets) {
    Component* c = target.Get();
    if (c == nullptr || !c->IsActiveAndEnabled()) continue;
    Guard(where, [&] { call(*dynamic_cast<I*>(c)); });
  }
}

/// The first handler at or above `start`, which gets the event; null when there is none.
template <class I, class F>
GameObject* ExecuteHierarchy(GameObject* start, const char* where, F&& call) {
  GameObject* handler = FindHandler<I>(start);
  Execute<I>(handler, where, std::forward<F>(call));
  return handler;
}

bool InsideMasks(const GameObject& object, Vector2 screen, const UICamera& camera) {
  // Starts at the object itself, so a mask on the graphic's own object clips it as well; disabled
  // masks are passed over.
  for (const Transform* t = &object.transform(); t != nullptr; t = t->Parent())
    for (RectMask* mask : t->gameObject().GetComponents<RectMask>())
      if (mask->Enabled() && !mask->ContainsScreenPoint(screen, camera)) return false;
  return true;
}

bool Catches(const Graphic& graphic, Vector2 screen, const UICamera& camera) {
  if (!graphic.RaycastTarget()) return false;
  const GameObject& object = graphic.gameObject();
  if (!CanvasGroup::Effective(object).blocksRaycasts) return false;
  Vector2 local{0.0f};
  const RectTransform& rect = graphic.rectTransform();
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  if (!rect.LocalRect().Contains(local) || !graphic.RaycastContains(local)) return false;
  return InsideMasks(object, screen, camera);
}

}  // namespace

// One frame's pointer, mouse or touch alike. `present` says whether the position counts this
// frame, `hover` whether the pointer can be over objects without being pressed.
struct PointerEvents::Sample {
  bool present = false;
  Vector2 position{0.0f};
  bool down = false;
  bool up = false;
  bool held = false;
  bool hover = false;
  bool touch = false;
};

PointerEvents::PointerEvents(World& world) : _world(world) {
  UIDisplay::Of(world);
}

PointerEvents& PointerEvents::Of(World& world) {
  return world.System<PointerEvents>();
}

std::vector<UIRaycastHit> PointerEvents::RaycastAll(Vector2 screen) {
  UIDisplay& display = UIDisplay::Of(_world);
  display.UpdateLayout();
  std::vector<UIDrawItem> order = display.DrawOrder();
  std::vector<UIRaycastHit> hits;
  // Walked backwards: what is drawn last lies on top, so it comes first in the result.
  for (auto it = order.rbegin(); it != order.rend(); ++it) {
    Canvas& canvas = *it->canvas;
    if (canvas.RenderMode() == CanvasRenderMode::WorldSpace && !canvas.WorldCamera()) continue;
    if (Catches(*it->graphic, screen, canvas.EventCamera()))
      hits.push_back({it->graphic, &it->graphic->gameObject(), &canvas});
  }
  return hits;
}

GameObject* PointerEvents::Raycast(Vector2 screen) {
  auto hits = RaycastAll(screen);
  return hits.empty() ? nullptr : hits.front().object;
}

bool PointerEvents::IsPointerOverUI(Vector2 screen) {
  return Raycast(screen) != nullptr;
}

PointerEvents::Sample PointerEvents::ReadPointer() const {
  const Input& input = _world.InputState();
  Sample s;
  if (input.TouchCount() > 0) {
    const Touch& touch = input.GetTouch(0);
    s.present = true;
    s.position = touch.position;
    s.down = touch.phase == TouchPhase::Began;
    s.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
    // A touch that ends this frame is still present, so the release has a position, but it is no
    // longer held.
    s.held = !s.up;
    s.touch = true;
    return s;
  }
  s.position = Vector2(input.MousePosition());
  s.down = input.GetMouseButtonDown(0);
  s.up = input.GetMouseButtonUp(0);
  s.held = input.GetMouseButton(0);
  s.hover = !input.TouchSupported();
  s.present = s.hover || s.down || s.up || s.held;
  return s;
}

PointerEventData PointerEvents::Data(const Sample& s, Vector2 delta) const {
  PointerEventData data;
  data.position = s.position;
  data.delta = delta;
  data.pressPosition = _pressPosition;
  data.pointerCurrent = _current.Get();
  data.pointerPress = _press.Get();
  data.dragging = _dragging;
  data.touch = s.touch;
  return data;
}

void PointerEvents::BeginFrame() {
  Sample s = ReadPointer();
  GameObject* hit = s.present ? Raycast(s.position) : nullptr;
  _current = hit;
  _overUI = hit != nullptr;
  // The first frame of a new contact has no delta: a finger lifted at x = 50 and, after a frame
  // without a pointer, put down at x = 400 reports 0, not 350.
  Vector2 delta = _hadPosition && s.present ? s.position - _lastPosition : Vector2{0.0f};
  _lastPosition = s.position;
  _hadPosition = s.present;

  if (s.down && !_pressed) {
    _pressPosition = s.position;
    UpdateHover(hit, Data(s, delta));
    Press(Data(s, delta));
  }
  // A missing hold counts as a release too, so a press whose up was not reported, such as a touch
  // that vanishes, cannot stay stuck.
  bool released = _pressed && (s.up || !s.held);
  if (released) {
    Release(Data(s, delta));
    // A lifted finger is over nothing, so the exits follow the pointer up and the click.
    if (!s.hover) UpdateHover(nullptr, Data(s, delta));
  }
  // Handlers may have destroyed the hit object meanwhile: read it through its reference again.
  if (!released) UpdateHover(s.hover || _pressed ? _current.Get() : nullptr, Data(s, delta));
  if (_pressed) ProcessDrag(Data(s, delta), delta);
}

void PointerEvents::Press(const PointerEventData& data) {
  GameObject* hit = data.pointerCurrent;
  _pressed = true;
  _eligibleForClick = true;
  _dragging = false;
  GameObject* pressed = ExecuteHierarchy<IPointerDownHandler>(
      hit, "PointerEvents (pointer down)", [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
  if (pressed == nullptr) pressed = FindHandler<IPointerClickHandler>(hit);
  _press = pressed;
  // Searched for separately from the press, so a button can hold the press while a scroller around
  // it waits as the drag target.
  _drag = FindHandler<IDragHandler>(hit);
}

void PointerEvents::Release(PointerEventData data) {
  GameObject* press = _press.Get();
  data.pointerPress = press;
  Execute<IPointerUpHandler>(press, "PointerEvents (pointer up)",
                             [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
  // Both must be the same object: if a label inside a button handles pointer down but not clicks,
  // the label holds the press while the button is the nearest click handler, and no click is sent.
  if (press != nullptr && _eligibleForClick &&
      press == FindHandler<IPointerClickHandler>(data.pointerCurrent))
    Execute<IPointerClickHandler>(press, "PointerEvents (click)",
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
  if (_dragging)
    Execute<IEndDragHandler>(_drag.Get(), "PointerEvents (end drag)",
                             [&](IEndDragHandler& h) { h.OnEndDrag(data); });
  _pressed = false;
  _eligibleForClick = false;
  _dragging = false;
  _press = nullptr;
  _drag = nullptr;
}

void PointerEvents::UpdateHover(GameObject* hit, const PointerEventData& data) {
  std::vector<Ref<GameObject>> chain;
  for (GameObject* o = hit; o != nullptr;
       o = o->transform().Parent() ? &o->transform().Parent()->gameObject() : nullptr)
    chain.emplace_back(o);
  auto contains = [](const std::vector<Ref<GameObject>>& list, GameObject* o) {
    return std::any_of(list.begin(), list.end(), [o](const Ref<GameObject>& r) { return r.Get() == o; });
  };
  std::vector<Ref<GameObject>> previous = std::move(_hovered);
  _hovered = chain;
  // Only the difference is reported: moving from an icon to a label in the same button exits the
  // icon and enters the label, while the button, being in both chains, hears nothing.
  for (const auto& old : previous)
    if (GameObject* o = old.Get(); o != nullptr && !contains(chain, o))
      Execute<IPointerExitHandler>(o, "PointerEvents (pointer exit)",
                                   [&](IPointerExitHandler& h) { h.OnPointerExit(data); });
  for (const auto& now : chain)
    if (GameObject* o = now.Get(); o != nullptr && !contains(previous, o))
      Execute<IPointerEnterHandler>(o, "PointerEvents (pointer enter)",
                                    [&](IPointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void PointerEvents::ProcessDrag(PointerEventData data, Vector2 delta) {
  GameObject* drag = _drag.Get();
  if (drag == nullptr) return;
  bool began = false;
  // This is the straight distance from the press point, not the path travelled: from (100, 100) to
  // (106, 108) is 10, which just reaches the default threshold.
  if (!_dragging && glm::length(data.position - _pressPosition) >= _dragThreshold) {
    _dragging = true;
    began = true;
    data.dragging = true;
    Execute<IBeginDragHandler>(drag, "PointerEvents (begin drag)",
                               [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
  }
  if (!_dragging) return;
  // The drag target takes over: the other object gets its pointer up now, and clearing _press
  // keeps Release from sending a second one. An object that is both keeps the press and may still
  // be clicked.
  if (GameObject* press = _press.Get(); press != nullptr && press != drag) {
    Execute<IPointerUpHandler>(press, "PointerEvents (pointer up)",
                               [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    _eligibleForClick = false;
    _press = nullptr;
    data.pointerPress = nullptr;
  }
  // The first drag follows the begin at once, even if the pointer stood still this frame. _drag is
  // read again because the handlers above may have destroyed it.
  if (began || delta != Vector2{0.0f})
    Execute<IDragHandler>(_drag.Get(), "PointerEvents (drag)", [&](IDragHandler& h) { h.OnDrag(data); });
}

}  // namespace Engine
