#pragma once
// PageToggles: a row of toggles, one per page of a PageScroller, that shows and selects the page.
//
// Its toggles are the Toggle components of its object's direct children, in child order: toggle i
// stands for page i. They share the ToggleGroup on this object (added when missing). When the
// scroller's page changes, that page's toggle is turned on (silently); turning a toggle on sends the
// scroller to its page. After replacing the children, call Refresh() so the toggles are read again.

#include <vector>

#include "platform/scene/component.h"

namespace Engine {

class PageScroller;
class Toggle;
class ToggleGroup;

class PageToggles : public Component {
 public:
  PageScroller* Scroller() const { return _scroller.Get(); }
  void SetScroller(PageScroller* scroller);
  /// Reads the toggles from the children again and shows the scroller's current page.
  void Refresh();
  /// The toggles read by the last Refresh that still exist.
  std::vector<Toggle*> Toggles() const;
  ToggleGroup& Group();

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void ShowPage(int page);
  void Listen(bool listen);

  Ref<PageScroller> _scroller;
  std::vector<Ref<Toggle>> _toggles;
  bool _listening = false;
};

}  // namespace Engine
