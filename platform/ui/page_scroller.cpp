/*
 * Lays pages edge to edge inside a content rectangle and slides that rectangle so that one page
 * fills the viewport. The position lives in _scroll, counted in pages, and ApplyScroll turns it
 * into an offset, so a resized viewport keeps its page. A drag writes _scroll directly; its
 * release goes through GoToPage, which sets _target and leaves the glide to OnFrame. The current
 * page changes as soon as a target is chosen, not when the glide arrives.
 */
#include "platform/ui/page_scroller.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/rect_transform_utility.h"

namespace Engine {

void PageScroller::OnCreated() {
  RectTransform::Of(gameObject());
}

void PageScroller::SetContent(RectTransform* content) {
  _content = content;
  Layout();
}

void PageScroller::SetOrientation(ScrollAxis axis) {
  _orientation = axis;
  Layout();
}

void PageScroller::SetSnapSpeed(float speed) {
  // Written as a negated comparison so that NaN, for which speed > 0 is false, is refused too.
  if (!(speed > 0.0f))
    throw std::invalid_argument("PageScroller.SetSnapSpeed: the speed must be positive (got " +
                                std::to_string(speed) + ")");
  _snapSpeed = speed;
}

void PageScroller::SetPages(const std::vector<RectTransform*>& pages) {
  _pages.clear();
  for (RectTransform* page : pages) {
    // Skipped nulls leave no gap: {A, null, B} makes B page 1. A page destroyed later does keep
    // its slot, so the others hold their indices.
    if (page == nullptr) continue;
    if (RectTransform* content = _content.Get(); content != nullptr && page->ParentRect() != content)
      page->transform().SetParent(&content->transform(), false);
    _pages.emplace_back(page);
  }
  // An empty list gives last = 0, which keeps the clamp's bounds in order and takes scroll, target
  // and current page back to 0.
  int last = std::max(0, PageCount() - 1);
  _scroll = std::clamp(_scroll, 0.0f, static_cast<float>(last));
  _target = std::min(_target, last);
  Layout();
  // Comes last so that listeners find the new pages already laid out.
  SetCurrent(std::min(_currentPage, last));
}

RectTransform* PageScroller::Page(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return _pages[static_cast<std::size_t>(index)].Get();
}

void PageScroller::GoToPage(int page, bool instant) {
  if (_pages.empty()) return;
  _target = std::clamp(page, 0, PageCount() - 1);
  if (instant) {
    _scroll = static_cast<float>(_target);
    _snapping = false;
    ApplyScroll();
  } else {
    _snapping = true;
  }
  SetCurrent(_target);
}

void PageScroller::SetCurrent(int page) {
  if (page == _currentPage) return;
  _currentPage = page;
  _onPageChanged.Invoke(page);
}

float PageScroller::PageSize() const {
  return RectTransform::Of(gameObject()).Size()[Axis()];
}

void PageScroller::Layout() {
  RectTransform& viewport = RectTransform::Of(gameObject());
  _laidOutSize = viewport.Size();
  RectTransform* content = _content.Get();
  if (content == nullptr) return;
  bool horizontal = _orientation == ScrollAxis::Horizontal;
  Vector2 size = _laidOutSize;
  auto count = static_cast<float>(_pages.size());
  // Horizontal: everything hangs from the left edge, full height. Vertical: from the top, full width.
  Vector2 anchorMin = horizontal ? Vector2{0.0f, 0.0f} : Vector2{0.0f, 1.0f};
  Vector2 anchorMax = horizontal ? Vector2{0.0f, 1.0f} : Vector2{1.0f, 1.0f};
  Vector2 pivot = horizontal ? Vector2{0.0f, 0.5f} : Vector2{0.5f, 1.0f};
  content->SetAnchors(anchorMin, anchorMax);
  content->SetPivot(pivot);
  content->SetSizeDelta(horizontal ? Vector2{size.x * count, 0.0f} : Vector2{0.0f, size.y * count});
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    RectTransform* page = _pages[i].Get();
    if (page == nullptr) continue;
    auto at = static_cast<float>(i);
    page->SetAnchors(anchorMin, anchorMax);
    page->SetPivot(pivot);
    page->SetSizeDelta(horizontal ? Vector2{size.x, 0.0f} : Vector2{0.0f, size.y});
    page->SetAnchoredPosition(horizontal ? Vector2{at * size.x, 0.0f} : Vector2{0.0f, -at * size.y});
  }
  ApplyScroll();
}

void PageScroller::ApplyScroll() {
  RectTransform* content = _content.Get();
  if (content == nullptr) return;
  // In a viewport 300 wide, a _scroll of 1.5 gives 450: the content moves to x = -450 and shows
  // half of page 1 and half of page 2.
  float offset = _scroll * PageSize();
  content->SetAnchoredPosition(_orientation == ScrollAxis::Horizontal ? Vector2{-offset, 0.0f}
                                                                      : Vector2{0.0f, offset});
}

void PageScroller::OnFrame() {
  if (RectTransform::Of(gameObject()).Size() != _laidOutSize) Layout();
  if (!_snapping || _dragging) return;
  // The cap stops a long frame from overshooting: at speed 12, a frame of 1/60 s covers 0.2 of the
  // remaining way, but one of 0.1 s would cover 1.2.
  float step = std::min(1.0f, _snapSpeed * world().Clocks().UnscaledDeltaTime());
  _scroll += (static_cast<float>(_target) - _scroll) * step;
  // A step below 1 covers only a share of the way, so the glide would creep on; within half a unit
  // it lands exactly and ends.
  if (std::abs(static_cast<float>(_target) - _scroll) * PageSize() < 0.5f) {
    _scroll = static_cast<float>(_target);
    _snapping = false;
  }
  ApplyScroll();
}

// Measured in the viewport, which stays put, rather than in the content, which the drag itself
// moves.
bool PageScroller::PointerToLocal(Vector2 screen, Vector2& local) const {
  const RectTransform& viewport = RectTransform::Of(gameObject());
  Canvas* canvas = viewport.GetCanvas();
  return canvas != nullptr && RectTransformUtility::ScreenPointToLocalPointInRectangle(
                                  viewport, screen, canvas->EventCamera(), local);
}

void PageScroller::OnBeginDrag(const PointerEventData& data) {
  _dragging = true;
  _snapping = false;
  _dragStartScroll = _scroll;
  // The content follows the finger from where the press began, so the drag threshold is not lost.
  if (!PointerToLocal(data.pressPosition, _dragStartLocal)) _dragging = false;
}

void PageScroller::OnDrag(const PointerEventData& data) {
  float size = PageSize();
  Vector2 now{0.0f};
  // Without pages the clamp below would get an upper bound of -1, under its lower one; a zero size
  // would be divided by.
  if (!_dragging || _pages.empty() || size <= 0.0f || !PointerToLocal(data.position, now)) return;
  // In a viewport 300 wide, dragging 90 to the left from page 1 gives moved = -90 and a scroll of
  // 1.3.
  float moved = (now - _dragStartLocal)[Axis()];
  // Dragging left (or up) brings the following pages into view.
  _scroll = _dragStartScroll + (_orientation == ScrollAxis::Horizontal ? -moved : moved) / size;
  _scroll = std::clamp(_scroll, 0.0f, static_cast<float>(PageCount() - 1));
  ApplyScroll();
}

void PageScroller::OnEndDrag(const PointerEventData& data) {
  (void)data;
  if (!_dragging) return;
  _dragging = false;
  // Halves round up: 1.3 returns to page 1, 1.5 goes on to page 2.
  GoToPage(static_cast<int>(std::lround(_scroll)));
}

}  // namespace Engine
