#pragma once
// Tab groups: a row of tab buttons, each paired by position with a panel shown while its tab is
// selected. The tabs paint themselves with the group's idle and active colours and report pointer
// enter, exit, selection and deselection to their callback lists. A group either always has one tab
// selected or may have none (a second click on the selected tab then closes its panel). Panels show
// and hide through their show/hide provider.

#include <functional>
#include <memory>
#include <vector>

#include "platform/rendering/color.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/pointer_handlers.h"
#include "ui/screens/root_provider.h"

namespace Engine {
class Image;
}

namespace Main::UI::TabSystem {

class TabGroup;

/// Callbacks set by the scene, run in order.
using CallbackList = std::vector<std::function<void()>>;

/// A panel of a group: Show and Hide go through its provider (none: nothing happens).
class TabGroupElement : public Engine::Component {
 public:
  std::shared_ptr<Toolkit::Providers::Root::RootProvider> _root;

  void Show();
  void Hide();
};

class TabButton : public Engine::Component,
                  public Engine::IPointerEnterHandler,
                  public Engine::IPointerExitHandler,
                  public Engine::IPointerClickHandler {
 public:
  int Index = 0;
  /// The tab's background; looked up on its own object on first use when not set.
  Engine::Ref<Engine::Image> _background;
  CallbackList _onTabEnter, _onTabExit, _onTabSelected, _onTabDeselected;

  /// Stores the group and the index and paints the idle colour.
  void Init(TabGroup& group, int index);
  /// Active colour, selected, then _onTabSelected.
  void Select();
  /// Idle colour, not selected, then _onTabDeselected.
  void Deselect();
  bool IsSelected() const { return _isSelected; }
  TabGroup* Group() const { return _tabGroup.Get(); }

  void OnPointerEnter(const Engine::PointerEventData& data) override;
  void OnPointerExit(const Engine::PointerEventData& data) override;
  void OnPointerClick(const Engine::PointerEventData& data) override;

 private:
  void Paint(const Engine::Color& color);

  bool _isSelected = false;
  Engine::Ref<TabGroup> _tabGroup;
};

class TabGroup : public Engine::Component {
 public:
  std::vector<Engine::Ref<TabButton>> _tabButtons;
  /// Panel i belongs to tab i; the two lists have the same length.
  std::vector<Engine::Ref<TabGroupElement>> _elements;
  Engine::Color _tabIdleColor{1.0f, 1.0f, 1.0f, 1.0f};
  Engine::Color _tabActiveColor{1.0f, 0.0f, 0.0f, 1.0f};
  bool _isCanBeInactive = false;

  /// Replaces both lists (for groups built by code) and introduces the tabs to the group.
  void Init(std::vector<Engine::Ref<TabButton>> buttons, std::vector<Engine::Ref<TabGroupElement>> panels);
  /// Selects `button` (see the file comment); none deselects everything.
  void OnTabSelected(TabButton* button);
  /// The tab after the selected one (tab 0 when none), wrapping to the first after the last.
  void ShowNextTab();
  /// The tab before the selected one (the last when none or at tab 0).
  void ShowPreviousTab();
  /// A panel closed by its own button: its tab, when selected, is deselected and the selection cleared.
  void OnPanelClosed(const TabGroupElement* panel);

  TabButton* ActiveTab() const { return _activeTab.Get(); }
  TabButton* LastSelectedTab() const { return _lastSelectedTab.Get(); }

 protected:
  void OnCreated() override;
  void OnEnabled() override;
  void OnFirstFrame() override;

 private:
  void InitButtons();
  int ActiveIndex() const;

  Engine::Ref<TabButton> _activeTab;
  Engine::Ref<TabButton> _lastSelectedTab;
};

}  // namespace Main::UI::TabSystem
