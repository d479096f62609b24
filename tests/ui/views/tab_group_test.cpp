// Tab groups: the first tab on the first frame, wrap-around next and previous, a group that may be
// empty closing its panel on a second click, and the callbacks a selection and the pointer run.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "tests/support/engine_test.h"
#include "ui/views/tab_group.h"

namespace {

using Main::UI::TabSystem::TabButton;
using Main::UI::TabSystem::TabGroup;
using Main::UI::TabSystem::TabGroupElement;

// Builds tab groups in code and drives them by next and previous, by direct selection, by closing
// panels and by pointer events. `MakeGroup` pairs each button with the panel of the same number
// and makes every button write its callbacks into the shared `events` list, so the order across
// tabs can be compared. A group picks its first tab only once a frame has run, which is why the
// tests call `RunFrames` before looking. `Active` reports the selected tab and `Shown` the open
// panel, and the two are checked side by side.
class TabGroupTest : public Testing::EngineTest {
 protected:
  /// A group of `count` tabs with panels shown by activation, built by code.
  TabGroup& MakeGroup(int count, bool canBeInactive) {
    TabGroup* made = nullptr;
    world().Construct([&] {
      Engine::GameObject& root = world().CreateObject("Tabs");
      TabGroup& group = root.AddComponent<TabGroup>();
      group._isCanBeInactive = canBeInactive;
      std::vector<Engine::Ref<TabButton>> buttons;
      std::vector<Engine::Ref<TabGroupElement>> panels;
      for (int i = 0; i < count; ++i) {
        Engine::GameObject& tab = world().CreateObject("Tab" + std::to_string(i), &root.transform());
        tab.AddComponent<Engine::Image>();
        auto& button = tab.AddComponent<TabButton>();
        // `i` is captured by value so that each callback keeps its own tab number after the loop
        // has moved on. `this` is needed to reach `events`, so the callbacks must not run once the
        // fixture is gone.
        button._onTabSelected.push_back([this, i] { events.push_back("select " + std::to_string(i)); });
        button._onTabDeselected.push_back([this, i] { events.push_back("deselect " + std::to_string(i)); });
        button._onTabEnter.push_back([this, i] { events.push_back("enter " + std::to_string(i)); });
        button._onTabExit.push_back([this, i] { events.push_back("exit " + std::to_string(i)); });
        buttons.emplace_back(&button);
        Engine::GameObject& panel = world().CreateObject("Panel" + std::to_string(i), &root.transform());
        auto& element = panel.AddComponent<TabGroupElement>();
        element._root = std::make_shared<Toolkit::Providers::Root::TransformRoot>(&panel);
        panels.emplace_back(&element);
      }
      // Button and panel are matched by position, so both lists are filled in the same pass of the
      // loop.
      group.Init(std::move(buttons), std::move(panels));
      made = &group;
    });
    return *made;
  }
  static int Shown(const TabGroup& group) {
    int shown = -1;
    // The first active panel sets the index and a second one turns it into -2, which further
    // panels leave as it is. A comparison with one index thus also fails when an old panel was
    // left open.
    for (std::size_t i = 0; i < group._elements.size(); ++i)
      if (group._elements[i]->gameObject().ActiveSelf()) shown = shown == -1 ? static_cast<int>(i) : -2;
    return shown;  // -1 none, -2 several
  }
  // Turns "no tab selected" into -1, the same value `Shown` gives for no open panel.
  static int Active(const TabGroup& group) {
    return group.ActiveTab() != nullptr ? group.ActiveTab()->Index : -1;
  }

  std::vector<std::string> events;
};

TEST_F(TabGroupTest, FirstTabOnTheFirstFrameAndNextAndPreviousWrapAround) {
  TabGroup& group = MakeGroup(3, false);
  RunFrames(1);
  EXPECT_EQ(Active(group), 0);
  EXPECT_EQ(Shown(group), 0);
  EXPECT_EQ(group._tabButtons[0]->GetComponent<Engine::Image>()->GetColor(), group._tabActiveColor);
  EXPECT_EQ(group._tabButtons[1]->GetComponent<Engine::Image>()->GetColor(), group._tabIdleColor);
  // Going back from tab 0 wraps to the last of the three, 2. The next step wraps to 0 again, and
  // the one after it is an ordinary step to 1.
  group.ShowPreviousTab();
  EXPECT_EQ(Active(group), 2);
  EXPECT_EQ(Shown(group), 2);
  group.ShowNextTab();
  EXPECT_EQ(Active(group), 0) << "next after the last is the first";
  group.ShowNextTab();
  EXPECT_EQ(Active(group), 1);

  // With a single tab, next and previous both wrap onto the tab itself. It has to stay selected
  // with its panel open and not be toggled shut.
  TabGroup& single = MakeGroup(1, false);
  RunFrames(1);
  single.ShowNextTab();
  single.ShowPreviousTab();
  EXPECT_EQ(Active(single), 0);
  EXPECT_EQ(Shown(single), 0);
  // With no tabs there is no index to wrap, so both calls have to leave the selection null.
  TabGroup& none = MakeGroup(0, false);
  RunFrames(1);
  none.ShowNextTab();
  none.ShowPreviousTab();
  EXPECT_EQ(none.ActiveTab(), nullptr);
}

TEST_F(TabGroupTest, AGroupThatMayBeEmptyClosesThePanelOnASecondClick) {
  TabGroup& group = MakeGroup(2, true);
  RunFrames(1);
  EXPECT_EQ(Active(group), -1) << "nothing selected by itself";
  group.OnTabSelected(group._tabButtons[1].Get());
  EXPECT_EQ(Shown(group), 1);
  // The same button selects, clears and selects again: the second call closes panel 1 and the
  // third, below, reopens it, so clearing leaves the tab usable.
  group.OnTabSelected(group._tabButtons[1].Get());
  EXPECT_EQ(Active(group), -1);
  EXPECT_EQ(Shown(group), -1);
  group.OnTabSelected(group._tabButtons[1].Get());
  EXPECT_EQ(Active(group), 1);
  EXPECT_EQ(Shown(group), 1);

  // A closing panel clears the selection only if it belongs to the selected tab. Panel 0 is not
  // the open one, so tab 1 stays selected. Panel 1 is, so its closing leaves none.
  group.OnPanelClosed(group._elements[0].Get());
  EXPECT_EQ(Active(group), 1) << "another tab's panel";
  group.OnPanelClosed(group._elements[1].Get());
  EXPECT_EQ(Active(group), -1);
}

TEST_F(TabGroupTest, SelectionAndPointerCallbacks) {
  TabGroup& group = MakeGroup(2, false);
  RunFrames(1);
  // The first frame has already selected tab 0 and run callbacks, so the list is emptied to hold
  // only what the pointer causes.
  events.clear();
  TabButton& first = *group._tabButtons[0];
  first.OnPointerEnter({});
  first.OnPointerExit({});
  EXPECT_EQ(events, std::vector<std::string>{"enter 0"}) << "exit on the selected tab runs nothing";
  events.clear();
  first.OnPointerClick({});
  // Tab 1 gets a deselect although it was not selected, so a deselect callback has to cope with
  // running on a tab that is already idle.
  EXPECT_EQ(events, (std::vector<std::string>{"deselect 0", "select 0", "deselect 1"}))
      << "a click on the selected tab deselects and selects it again";
  // Tab 1 is not the selected one, so its exit callback does run, even without an enter before it.
  group._tabButtons[1]->OnPointerExit({});
  EXPECT_EQ(events.back(), "exit 1");
}

}  // namespace
