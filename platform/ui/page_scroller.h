#pragma once
// PageScroller: a scroll view that shows one page at a time and snaps to pages.
//
// The scroller's own rectangle is the viewport (give it a RectMask to clip, and a raycast target
// graphic, possibly transparent, so drags anywhere on it reach the scroller). Its content rectangle
// holds the pages side by side, each the size of the viewport: left to right when Horizontal, top to
// bottom when Vertical. A drag moves the content with the pointer, no further than the first and the
// last page; on release the scroller glides to the nearest page, in real time, and that page becomes
// the current one. Buttons on the pages still take taps; a press that turns into a drag goes to the
// scroller instead (see PointerEvents).

#include <vector>

#include "platform/core/enum_names.h"
#include "platform/scene/component.h"
#include "platform/shared/callback_list.h"
#include "platform/ui/pointer_handlers.h"

namespace Engine {

class RectTransform;

QUILLON_ENUM(ScrollAxis, Horizontal, Vertical);

class PageScroller : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  /// The rectangle that holds the pages; the scroller sizes and moves it.
  RectTransform* Content() const { return _content.Get(); }
  void SetContent(RectTransform* content);
  ScrollAxis Orientation() const { return _orientation; }
  void SetOrientation(ScrollAxis axis);

  /// Takes `pages` as its pages, in order: each is moved under the content (when elsewhere) and laid
  /// out there. The current page is kept when it still exists, else it becomes the last one.
  void SetPages(const std::vector<RectTransform*>& pages);
  int PageCount() const { return static_cast<int>(_pages.size()); }
  /// The page at `index`, or null when out of range or destroyed.
  RectTransform* Page(int index) const;
  int CurrentPage() const { return _currentPage; }
  /// Makes `page` (clamped to the pages there are) current and glides there, or jumps with
  /// `instant`; OnPageChanged runs when the current page changes. Nothing happens without pages.
  void GoToPage(int page, bool instant = false);
  void NextPage() { GoToPage(_currentPage + 1); }
  void PreviousPage() { GoToPage(_currentPage - 1); }
  /// Run with the new current page.
  CallbackList<int>& OnPageChanged() { return _onPageChanged; }

  /// How quickly a glide closes in on its page: the share of the remaining way covered per second
  /// at the start (default 12). Must be positive.
  float SnapSpeed() const { return _snapSpeed; }
  void SetSnapSpeed(float speed);
  bool IsDragging() const { return _dragging; }
  bool IsSnapping() const { return _snapping; }
  /// How far the content is scrolled, in pages (0: page 0 in view; 1.5: halfway to page 2).
  float ScrollPosition() const { return _scroll; }

  void OnBeginDrag(const PointerEventData& data) override;
  void OnDrag(const PointerEventData& data) override;
  void OnEndDrag(const PointerEventData& data) override;

 protected:
  void OnCreated() override;
  void OnFrame() override;

 private:
  int Axis() const { return _orientation == ScrollAxis::Horizontal ? 0 : 1; }
  float PageSize() const;
  void Layout();
  void ApplyScroll();
  void SetCurrent(int page);
  bool PointerToLocal(Vector2 screen, Vector2& local) const;

  Ref<RectTransform> _content;
  ScrollAxis _orientation = ScrollAxis::Horizontal;
  std::vector<Ref<RectTransform>> _pages;
  int _currentPage = 0;
  float _scroll = 0.0f;
  int _target = 0;
  bool _dragging = false;
  float _dragStartScroll = 0.0f;
  Vector2 _dragStartLocal{0.0f};
  bool _snapping = false;
  float _snapSpeed = 12.0f;
  Vector2 _laidOutSize{-1.0f};
  CallbackList<int> _onPageChanged;
};

}  // namespace Engine
