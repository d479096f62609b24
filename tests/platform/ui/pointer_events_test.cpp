/*
 * Feeds mouse and touch input to a canvas and checks which objects receive which events, and in
 * what order. Buttons report their clicks by name to one vector, while `Recorder` components write
 * every event they get to a shared log. Input is set first and handled when a frame runs, so a
 * press, a move and a release are given frames of their own. The tests cover layering, canvas
 * groups, the contest between taps and drags, hovering, and handlers that change the pressed
 * object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween_shortcuts.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/pointer_events.h"
#include "platform/ui/text.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Vector2;
using Testing::EngineTest;

/// Writes "<object> <event>" to a shared log for each pointer event of the interfaces it takes.
template <class... Handlers>
class Recorder : public Engine::Component, public Handlers... {
 public:
  // Not owned. It must be set before the first event arrives, as `Note` uses it without a check.
  std::vector<std::string>* log = nullptr;
  // These methods are left without `override` because a given recorder takes just some of the
  // interfaces. Where the interface is a base the method implements it; elsewhere it is an
  // ordinary method that the interface can't reach, so `TapRecorder` logs no drags.
  void OnPointerDown(const Engine::PointerEventData&) { Note("down"); }
  void OnPointerUp(const Engine::PointerEventData&) { Note("up"); }
  void OnPointerClick(const Engine::PointerEventData&) { Note("click"); }
  void OnPointerEnter(const Engine::PointerEventData&) { Note("enter"); }
  void OnPointerExit(const Engine::PointerEventData&) { Note("exit"); }
  void OnBeginDrag(const Engine::PointerEventData&) { Note("begin drag"); }
  void OnDrag(const Engine::PointerEventData&) { Note("drag"); }
  void OnEndDrag(const Engine::PointerEventData&) { Note("end drag"); }

 private:
  void Note(const char* event) { log->push_back(gameObject().Name() + " " + event); }
};
using TapRecorder =
    Recorder<Engine::IPointerDownHandler, Engine::IPointerUpHandler, Engine::IPointerClickHandler>;
using DragRecorder = Recorder<Engine::IPointerEnterHandler, Engine::IPointerExitHandler,
                              Engine::IBeginDragHandler, Engine::IDragHandler, Engine::IEndDragHandler>;
using FullRecorder =
    Recorder<Engine::IPointerDownHandler, Engine::IPointerUpHandler, Engine::IPointerClickHandler,
             Engine::IPointerEnterHandler, Engine::IPointerExitHandler, Engine::IBeginDragHandler,
             Engine::IDragHandler, Engine::IEndDragHandler>;

class PointerEventsTest : public EngineTest {
 protected:
  // A 1000 x 2000 screen; canvas units are pixels and (0, 0) is the screen centre (500, 1000).
  Engine::Canvas& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  // Uses `canvas`, so it has to be declared after it.
  Engine::RectTransform& root = canvas.rectTransform();
  std::vector<std::string> clicks;

  // The frame in between makes the press and the release two separate steps for the event system.
  void Tap(Vector2 screen) {
    PointerDown(screen);
    RunFrames(1);
    PointerUp();
    RunFrames(1);
  }
  // Replaces the touch list with a single touch and runs one frame, so a row of calls plays as one
  // finger going through its phases.
  void Touch(Vector2 screen, Engine::TouchPhase phase) {
    input().SetTouches({Engine::Touch{0, screen, Vector2{0.0f}, phase}});
    RunFrames(1);
  }
  Engine::PointerEvents& pointer() { return Engine::PointerEvents::Of(world()); }
};

TEST_F(PointerEventsTest, ATapReachesTheTopmostTargetUnderThePointerOnly) {
  // Drawn bottom to top: "Back" fills the middle, "Front" (a later sibling) covers part of it and
  // carries a label; a second canvas with a higher sorting order, made first, has "Top" over Front's
  // right edge.
  auto& topCanvas = world().CreateObject("TopCanvas").AddComponent<Engine::Canvas>();
  topCanvas.SetSortingOrder(1);
  // Covers x 600 to 700 on the screen, inside Front's 300 to 700. At (650, 1000) all three buttons
  // overlap, and the sorting order set above has to decide.
  Testing::MakeButton(world(), "Top", topCanvas.rectTransform(), {150, 0}, {100, 100}, clicks);
  // Covers x 100 to 900, so (150, 1000) lies on this button and clear of Front.
  Testing::MakeButton(world(), "Back", root, {0, 0}, {800, 800}, clicks);
  auto& front = Testing::MakeButton(world(), "Front", root, {0, 0}, {400, 400}, clicks);
  // Covers x 350 to 450, which puts the tap at (400, 1000) on the text. The label has no click
  // handler here, so the click must go to its parent.
  Testing::Place(world(), "Label", front.rectTransform(), {-100, 0}, {100, 50})
      .gameObject()
      .AddComponent<Engine::Text>()
      .SetText("Go");

  const struct {
    const char* name;
    Vector2 screen;
    std::vector<std::string> clicks;
  } cases[] = {
      {"the later sibling covers the earlier one", {500, 1100}, {"Front"}},
      {"outside the front button the back one gets it", {150, 1000}, {"Back"}},
      {"a label on a button passes the tap up to the button", {400, 1000}, {"Front"}},
      {"a higher sorting order draws on top, whatever was made first", {650, 1000}, {"Top"}},
      {"nothing under the pointer, nothing clicked", {950, 1950}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clicks.clear();
    Tap(c.screen);
    EXPECT_EQ(clicks, c.clicks);
  }
  ExpectNoErrors();
}

TEST_F(PointerEventsTest, CanvasGroupsDecideWhetherTheTapStopsAndWhetherItClicks) {
  // Lies under the whole panel, so a tap the groups let through still has a button to click.
  Testing::MakeButton(world(), "Below", root, {0, 0}, {600, 600}, clicks);
  Engine::RectTransform& panel = Testing::Place(world(), "Panel", root, {0, 0}, {600, 600});
  auto& group = panel.gameObject().AddComponent<Engine::CanvasGroup>();
  // A second group between the panel and the button; telling it to ignore its parents cuts the
  // button off from the outer group's settings.
  auto& inner = Testing::Place(world(), "Inner", panel, {0, 0}, {600, 600})
                    .gameObject()
                    .AddComponent<Engine::CanvasGroup>();
  auto& popup =
      Testing::MakeButton(world(), "Popup", *inner.gameObject().GetComponent<Engine::RectTransform>(), {0, 0},
                          {400, 400}, clicks);

  const struct {
    const char* name;
    float alpha;
    // Separate from `alpha`: an invisible group still stops taps as long as this is true.
    bool blocks;
    bool interactable;
    bool innerIgnoresParents;
    bool buttonInteractable;
    std::vector<std::string> clicks;
    // True even where the tap passes through the group, since it then meets Below, which is UI as
    // well.
    bool overUI;
  } cases[] = {
      {"an opaque group takes the tap", 1, true, true, false, true, {"Popup"}, true},
      {"alpha 0 without blocking lets the tap through", 0, false, true, false, true, {"Below"}, true},
      {"alpha 0 alone still blocks", 0, true, true, false, true, {"Popup"}, true},
      {"not interactable: blocked, nothing clicked", 1, true, false, false, true, {}, true},
      {"a group ignoring its parents is interactable again", 1, true, false, true, true, {"Popup"}, true},
      {"a button that is not interactable blocks without clicking", 1, true, true, false, false, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case sets all five switches, so nothing carries over from the case before.
    group.SetAlpha(c.alpha);
    group.SetBlocksRaycasts(c.blocks);
    group.SetInteractable(c.interactable);
    inner.SetIgnoreParentGroups(c.innerIgnoresParents);
    popup.SetInteractable(c.buttonInteractable);
    clicks.clear();
    PointerDown({500, 1000});
    RunFrames(1);
    // Asked while the pointer is still down, before the release is sent.
    EXPECT_EQ(pointer().IsPointerOverUI(), c.overUI);
    PointerUp();
    RunFrames(1);
    EXPECT_EQ(clicks, c.clicks);
  }
  // The panel and the button below it cover x 200 to 800, so (20, 20) is over nothing.
  EXPECT_FALSE(pointer().IsPointerOverUI({20, 20}));
}

TEST_F(PointerEventsTest, EventsComeInOrderAndADragTakesThePressFromAnotherObject) {
  // "List" takes drags only, like a scroller; "Item" takes everything; "Tile" takes taps, like a button.
  std::vector<std::string> log;
  // A generic lambda, because each set of interfaces makes `Recorder` a different type. All of
  // them share one log, which is what makes the order between objects visible.
  auto record = [&](Engine::RectTransform& rect, auto* recorder) {
    rect.gameObject().AddComponent<Engine::Image>();
    recorder->log = &log;
  };
  Engine::RectTransform& list = Testing::Place(world(), "List", root, {0, 0}, {600, 600});
  record(list, &list.gameObject().AddComponent<DragRecorder>());
  Engine::RectTransform& item = Testing::Place(world(), "Item", list, {0, 0}, {200, 200});
  record(item, &item.gameObject().AddComponent<FullRecorder>());
  // Covers x 650 to 750 and y 1150 to 1250. The drag from 700 to 680 therefore never leaves the
  // tile, yet it gets no click, because the drag went to the list.
  Engine::RectTransform& tile = Testing::Place(world(), "Tile", list, {200, 200}, {100, 100});
  record(tile, &tile.gameObject().AddComponent<TapRecorder>());

  using Phase = Engine::TouchPhase;
  const struct {
    const char* name;
    // One frame per entry. A move of 6 pixels still counts as a tap, while 20 and 30 pixels start
    // a drag.
    std::vector<std::pair<Vector2, Phase>> touches;
    // Enter and exit go from the inner object outwards, Item before List. Objects without a
    // handler leave no line: the tile never logs an enter, and the list never logs a down.
    std::vector<std::string> log;
  } cases[] = {
      {"a tap: enter and exit come with the touch",
       {{{500, 1000}, Phase::Began}, {{500, 1000}, Phase::Ended}},
       {"Item enter", "List enter", "Item down", "Item up", "Item click", "Item exit", "List exit"}},
      {"a short move below the drag threshold is still a tap",
       {{{500, 1000}, Phase::Began}, {{506, 1000}, Phase::Moved}, {{506, 1000}, Phase::Ended}},
       {"Item enter", "List enter", "Item down", "Item up", "Item click", "Item exit", "List exit"}},
      {"an object that drags itself keeps its press and clicks if released over it",
       {{{500, 1000}, Phase::Began}, {{530, 1000}, Phase::Moved}, {{530, 1000}, Phase::Ended}},
       {"Item enter", "List enter", "Item down", "Item begin drag", "Item drag", "Item up", "Item click",
        "Item end drag", "Item exit", "List exit"}},
      {"a drag from the tile goes to the list: the tile gets up and no click",
       {{{700, 1200}, Phase::Began}, {{680, 1200}, Phase::Moved}, {{680, 1200}, Phase::Ended}},
       {"List enter", "Tile down", "List begin drag", "Tile up", "List drag", "List end drag", "List exit"}},
      {"a release away from the pressed object does not click",
       {{{500, 1000}, Phase::Began}, {{900, 1900}, Phase::Moved}, {{900, 1900}, Phase::Ended}},
       {"Item enter", "List enter", "Item down", "Item exit", "List exit", "Item begin drag", "Item drag",
        "Item up", "Item end drag"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Empties the vector in place, so the recorders' pointers to it stay valid.
    log.clear();
    for (const auto& [at, phase] : c.touches) Touch(at, phase);
    EXPECT_EQ(log, c.log);
  }
}

TEST_F(PointerEventsTest, TheMouseHoversWithoutPressing) {
  std::vector<std::string> log;
  Engine::RectTransform& hover = Testing::Place(world(), "Hover", root, {0, 0}, {200, 200});
  hover.gameObject().AddComponent<Engine::Image>();
  hover.gameObject().AddComponent<FullRecorder>().log = &log;
  PointerMove({500, 1000});
  // Two frames at the same spot must give a single enter, not one per frame.
  RunFrames(2);
  PointerMove({50, 50});
  RunFrames(1);
  EXPECT_EQ(log, (std::vector<std::string>{"Hover enter", "Hover exit"}));

  // On a device with touch the mouse stands for a finger: nothing is hovered without a press.
  log.clear();
  // Changes what the same mouse move means, so the position that gave an enter above now gives
  // nothing.
  input().SetTouchSupported(true);
  PointerMove({500, 1000});
  RunFrames(1);
  EXPECT_TRUE(log.empty());
}

TEST_F(PointerEventsTest, AHandlerThatDeactivatesItsButtonOnPressEndsThePressQuietly) {
  // As a grenade button does: the press hides the button, so the release finds nothing to click.
  auto& button = Testing::MakeButton(world(), "Grenade", root, {0, 0}, {200, 200}, clicks);
  int presses = 0;
  // Hides the button while its own press is being delivered, so the event system has to cope with
  // a target that vanishes in the middle of the work.
  button.PointerDownEvents().AddListener([&](const Engine::PointerEventData&) {
    ++presses;
    button.gameObject().SetActive(false);
  });
  PointerDown({500, 1000});
  RunFrames(1);
  // The press still counts as over the UI although its button is already hidden; this ends with
  // the release.
  EXPECT_TRUE(pointer().IsPointerOverUI());
  PointerUp();
  RunFrames(2);
  // The frames after the press must not deliver it a second time.
  EXPECT_EQ(presses, 1);
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(pointer().IsPointerOverUI());
  ExpectNoErrors();
}

TEST_F(PointerEventsTest, APressedButtonDarkensAndShrinksUntilReleased) {
  auto& button = Testing::MakeButton(world(), "Press", root, {0, 0}, {200, 200}, clicks);
  button.SetPressedScale(0.9f);
  Engine::ColorBlock colors = button.Colors();
  // Without a fade the tint is at the pressed colour after one frame, so it can be compared
  // exactly.
  colors.fadeDuration = 0.0f;
  button.SetColors(colors);
  PointerDown({500, 1000});
  RunFrames(1);
  // At 0.9 the button is 180 units wide and still lies under the pointer at its centre, so the
  // release counts as a click.
  EXPECT_EQ(button.transform().LocalScale(), Engine::Vector3{0.9f});
  EXPECT_EQ(button.TargetGraphic()->TintColor(), colors.pressedColor);
  PointerUp();
  RunFrames(1);
  EXPECT_EQ(button.transform().LocalScale(), Engine::Vector3{1.0f});
  EXPECT_EQ(clicks.size(), 1U) << "the shrunk button still takes its release";
  ExpectNoErrors();
}

TEST_F(PointerEventsTest, AClickCanStartAFade) {
  auto& button = Testing::MakeButton(world(), "Fade", root, {0, 0}, {200, 200}, clicks);
  auto& group = button.gameObject().AddComponent<Engine::CanvasGroup>();
  // The fade starts inside the click handler and takes half a second, well within the second run
  // after the tap.
  button.OnClick().AddListener([&] { Engine::DoFade(group, 0, 0.5f); });
  Tap({500, 1000});
  RunFor(1);
  EXPECT_EQ(group.Alpha(), 0);
  ExpectNoErrors();
}

}  // namespace
