/*
 * Drags, taps and steps a three-page scroller and checks the page it settles on, the events it
 * sends and the dots that mirror it. The fixture builds the scroller from its viewport, a content
 * rectangle and three buttons, and logs clicks and page changes into two vectors that the tests
 * clear before the part they measure. Input takes effect when frames run, so presses and releases
 * are separated by a frame, and a glide is given a full second to finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/page_scroller.h"
#include "platform/ui/page_toggles.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector2;
using Testing::EngineTest;

class PageScrollerTest : public EngineTest {
 protected:
  // A 1000 x 2000 screen; the viewport is 800 x 600 in the middle (x 100 to 900, y 700 to 1300) and
  // each of the three pages is one big button.
  Engine::Canvas& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  Engine::RectTransform& viewport =
      Testing::Place(world(), "Viewport", canvas.rectTransform(), {0, 0}, {800, 600});
  // The members above build on one another (canvas, then viewport, then scroller), so their order
  // of declaration matters.
  Engine::PageScroller& scroller = viewport.gameObject().AddComponent<Engine::PageScroller>();
  std::vector<std::string> clicks;
  std::vector<int> pageChanges;

  PageScrollerTest() {
    viewport.gameObject().AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    viewport.gameObject().AddComponent<Engine::RectMask>();
    Engine::RectTransform& content = Engine::CreateUIObject(world(), "Content", &viewport);
    scroller.SetContent(&content);
    std::vector<Engine::RectTransform*> pages;
    for (int i = 0; i < 3; ++i) {
      // Made under the canvas at a token size; `Stretch` then ties the size to the parent, and
      // `SetPages` is handed the finished rectangles.
      auto& button = Testing::MakeButton(world(), "Page " + std::to_string(i), canvas.rectTransform(), {0, 0},
                                         {10, 10}, clicks);
      button.rectTransform().Stretch();
      pages.push_back(&button.rectTransform());
    }
    scroller.SetPages(pages);
    // Added after `SetPages`, so nothing reported during the setup can land in `pageChanges`.
    scroller.OnPageChanged().AddListener([this](int page) { pageChanges.push_back(page); });
  }
};

TEST_F(PageScrollerTest, ADragSnapsToTheNearestPage) {
  const struct {
    const char* name;
    int startPage;
    // In pixels, against pages 800 wide. -500 is 0.625 of a page and rounds to page 1, -300 is
    // 0.375 and falls back to 0; 700 back from page 2 gives 1.125, so page 1. Results beyond the
    // first or last page are held at it.
    float dragX;
    int page;
  } cases[] = {
      {"more than half a page forwards", 0, -500, 1}, {"less than half a page stays", 0, -300, 0},
      {"well into the third page", 0, -1300, 2},      {"back from the last page", 2, 700, 1},
      {"past the first page stops at it", 0, 400, 0}, {"past the last page stops at it", 2, -900, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Jumps without gliding. It can report a page change itself, which is why the logs are cleared
    // after it and not before.
    scroller.GoToPage(c.startPage, true);
    pageChanges.clear();
    clicks.clear();
    Drag({500, 1000}, {500 + c.dragX, 1000}, 10);
    // Gives the snap time to end; the checks below want the scroller at rest on a whole page.
    RunFor(1.0f);
    EXPECT_EQ(scroller.CurrentPage(), c.page);
    EXPECT_FLOAT_EQ(scroller.ScrollPosition(), static_cast<float>(c.page));
    EXPECT_FALSE(scroller.IsSnapping());
    EXPECT_FLOAT_EQ(scroller.Content()->AnchoredPosition().x, -800.0f * c.page);
    // A change is reported once, with the final page, and not at all if the drag ends on the page
    // it began on. Going from 0 to 2 gives just {2}.
    EXPECT_EQ(pageChanges, c.page == c.startPage ? std::vector<int>{} : std::vector<int>{c.page});
    EXPECT_TRUE(clicks.empty()) << "a drag is not a tap on the page under it";
  }
}

TEST_F(PageScrollerTest, OnlyThePageInViewTakesTaps) {
  scroller.GoToPage(1, true);
  RunFrames(1);
  PointerDown({500, 1000});
  RunFrames(1);
  PointerUp();
  RunFrames(1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Page 1"}));
  // Page 2 lies just right of the viewport; the mask keeps it from being tapped there.
  clicks.clear();
  // With page 1 in view, page 2 starts at x = 900, so this point is 50 pixels into it and still on
  // the screen.
  PointerDown({950, 1000});
  RunFrames(1);
  PointerUp();
  RunFrames(1);
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PageScrollerTest, PageTogglesShowAndSelectTheCurrentPage) {
  Engine::RectTransform& bar =
      Testing::Place(world(), "Pagination", canvas.rectTransform(), {0, -500}, {300, 100});
  for (int i = 0; i < 3; ++i) {
    // The dots' centres are at x = 400, 500 and 600 on the screen, all at y = 500.
    Engine::RectTransform& dot = Testing::Place(world(), "Dot", bar, {-100.0f + 100 * i, 0}, {50, 50});
    dot.gameObject().AddComponent<Engine::Image>();
    dot.gameObject().AddComponent<Engine::Toggle>();
  }
  auto& toggles = bar.gameObject().AddComponent<Engine::PageToggles>();
  toggles.SetScroller(&scroller);
  // Asks for the toggles anew on every call, so it keeps working after the dots have been
  // replaced.
  auto onStates = [&] {
    std::vector<bool> on;
    for (Engine::Toggle* t : toggles.Toggles()) on.push_back(t->IsOn());
    return on;
  };
  EXPECT_EQ(onStates(), (std::vector<bool>{true, false, false}));

  scroller.GoToPage(2);
  // No frame has run since `GoToPage`, so the dots show the page being headed for and don't wait
  // for the glide.
  EXPECT_EQ(onStates(), (std::vector<bool>{false, false, true}));

  // Tapping the middle dot (screen 500, 500) glides to page 1.
  PointerDown({500, 500});
  RunFrames(1);
  PointerUp();
  RunFor(1.0f);
  EXPECT_EQ(scroller.CurrentPage(), 1);
  EXPECT_FLOAT_EQ(scroller.ScrollPosition(), 1);
  EXPECT_EQ(onStates(), (std::vector<bool>{false, true, false}));

  // Rebuilt dots are read again on Refresh.
  for (Engine::Transform* child : std::vector<Engine::Transform*>(bar.transform().Children()))
    world().DestroyImmediate(child->gameObject());
  // Fewer dots than pages: the scroller still has three and stays on page 1, so the second dot
  // must be on.
  for (int i = 0; i < 2; ++i)
    Testing::Place(world(), "Dot", bar, {0, 0}, {50, 50}).gameObject().AddComponent<Engine::Toggle>();
  toggles.Refresh();
  EXPECT_EQ(onStates(), (std::vector<bool>{false, true}));
}

}  // namespace
