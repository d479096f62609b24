/*
 * Drives sliders, filled images, toggle groups and text labels through their public calls and
 * simulated pointer input, and checks the values, events and geometry that result. The fixture
 * builds one overlay canvas per test and each test hangs its widgets under that canvas's
 * rectangle, so positions are offsets from the centre of the screen. Pointer calls take screen
 * pixels instead, and a frame is run after each one before its effect is checked. Listeners append
 * to local vectors, which are cleared before a step whose own reports are to be compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/platform/ui/ui_test_scene.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::ImageFillMethod;
using Engine::Vector2;
using Testing::EngineTest;

class WidgetsTest : public EngineTest {
 protected:
  // At one pixel per unit the canvas centre is screen point (500, 1000), so a widget placed at x =
  // 100 is hit at screen x = 600. The pointer coordinates in the tests depend on this size.
  Engine::Canvas& canvas = Testing::MakeOverlayCanvas(world(), {1000, 2000});
  // Must stay below canvas: members are initialised in declaration order, and this one reads
  // canvas.
  Engine::RectTransform& root = canvas.rectTransform();
};

TEST_F(WidgetsTest, SliderValuesStayInRangeAndWholeNumbersRound) {
  auto& slider =
      Testing::Place(world(), "Slider", root, {0, 0}, {400, 40}).gameObject().AddComponent<Engine::Slider>();
  std::vector<float> reported;
  slider.OnValueChanged().AddListener([&](float v) { reported.push_back(v); });
  const struct {
    const char* name;
    float min;
    float max;
    bool whole;
    float set;
    float value;
    // The position of the expected value between min and max, (value - min) / (max - min). For 3
    // in 0 to 10 that is 0.3; for 10 in the reversed range 10 to 0 it is 0 / -10, so 0.
    float normalized;
  } cases[] = {
      {"inside the range", 0, 1, false, 0.3f, 0.3f, 0.3f},
      {"above the maximum", 0, 1, false, 1.5f, 1, 1},
      {"below the minimum", 0, 1, false, -0.2f, 0, 0},
      {"whole numbers round down", 0, 10, true, 3.4f, 3, 0.3f},
      {"whole numbers round halves up", 0, 10, true, 3.5f, 4, 0.4f},
      {"whole numbers clamp too", 0, 10, true, 12, 10, 1},
      {"a reversed range still clamps", 10, 0, false, 12, 10, 0},
      {"a range without an integer keeps the clamped value", 0.2f, 0.8f, true, 0.5f, 0.5f, 0.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    slider.SetMinValue(c.min);
    slider.SetMaxValue(c.max);
    slider.SetWholeNumbers(c.whole);
    // Starts from an end of the range that is not the expected value, so that SetValue has a
    // change to report. The case below the minimum expects 0, so it starts from 1; starting from 0
    // it would report nothing.
    slider.SetValueWithoutNotify(c.value == c.min ? c.max : c.min);
    // Changing the range can itself move the value and report it, so earlier reports are dropped
    // here.
    reported.clear();
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.Value(), c.value);
    EXPECT_NEAR(slider.NormalizedValue(), c.normalized, 1e-5f);
    // One report, carrying the value after clamping and rounding and not the one passed in:
    // setting 1.5 in 0 to 1 reports 1.
    EXPECT_EQ(reported, std::vector<float>{c.value});
    slider.SetValue(c.set);
    EXPECT_EQ(reported.size(), 1u) << "setting the same value again reports nothing";
  }

  // Narrowing the range moves the value into it and reports the move.
  slider.SetMinValue(0);
  slider.SetMaxValue(10);
  slider.SetWholeNumbers(false);
  // 8 lies inside 0 to 10 but above the maximum of 5 set next, so the narrowing has to move it.
  slider.SetValue(8);
  reported.clear();
  slider.SetMaxValue(5);
  EXPECT_EQ(reported, std::vector<float>{5});
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndDrivesItsFill) {
  Engine::RectTransform& track = Testing::Place(world(), "Slider", root, {0, 0}, {400, 40});
  track.gameObject().AddComponent<Engine::Image>();
  auto& slider = track.gameObject().AddComponent<Engine::Slider>();
  Engine::RectTransform& fill = Engine::CreateUIObject(world(), "Fill", &track);
  slider.SetFillRect(&fill);
  slider.SetMaxValue(4);
  slider.SetWholeNumbers(true);

  // The track runs from x = 300 to 700 on screen.
  PointerDown({410, 1000});
  // 410 is 110 of the track's 400 pixels, which gives 1.1 on the scale of 0 to 4 and rounds to 1.
  // In the same way 690 gives 3.9 and rounds to 4, and 500 gives exactly 2.
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 1);
  PointerMove({690, 1000});
  RunFrames(1);
  EXPECT_FLOAT_EQ(slider.Value(), 4);
  PointerMove({500, 1000});
  RunFrames(1);
  PointerUp();
  RunFrames(1);
  // Releasing the pointer keeps the value of its last position.
  EXPECT_FLOAT_EQ(slider.Value(), 2);
  EXPECT_EQ(fill.AnchorMin(), Vector2(0, 0));
  // The fill is sized by its anchors: 2 out of 4 is half the range, so it spans the left half of
  // the track at full height.
  EXPECT_EQ(fill.AnchorMax(), Vector2(0.5f, 1));

  // Turning the direction round re-anchors the fill at once, with no frame in between. The value
  // stays 2, so the fill is still half the track, now measured from the right edge.
  slider.SetDirection(Engine::SliderDirection::RightToLeft);
  EXPECT_EQ(fill.AnchorMin(), Vector2(0.5f, 0));
  EXPECT_EQ(fill.AnchorMax(), Vector2(1, 1));
}

TEST_F(WidgetsTest, RadialAndLinearFillsShowTheRightPart) {
  auto& image =
      Testing::Place(world(), "Gauge", root, {0, 0}, {100, 100}).gameObject().AddComponent<Engine::Image>();
  image.SetType(Engine::ImageType::Filled);
  const struct {
    const char* name;
    ImageFillMethod method;
    // The meaning depends on the method: 0 is the bottom edge for Radial360 but the bottom-left
    // corner for Radial90, and 1 is the right side for Horizontal.
    int origin;
    bool clockwise;
    float amount;
    // Given in fractions of the rectangle, with (0, 0) at the bottom left and y upwards. For
    // Radial90 from the top right, clockwise by 0.2, the sweep covers 18 degrees from the right
    // edge: (0.95, 0.1) is about 3 degrees from that edge and so filled, (0.1, 0.95) about 87
    // degrees and so not.
    Vector2 point;
    bool filled;
  } cases[] = {
      {"360 from the bottom, clockwise: the lower left first",
       ImageFillMethod::Radial360,
       0,
       true,
       0.25f,
       {0.1f, 0.4f},
       true},
      {"360 from the bottom, clockwise: not yet the lower right",
       ImageFillMethod::Radial360,
       0,
       true,
       0.25f,
       {0.9f, 0.4f},
       false},
      {"360 from the bottom, anticlockwise: the lower right first",
       ImageFillMethod::Radial360,
       0,
       false,
       0.25f,
       {0.9f, 0.4f},
       true},
      {"360 from the top, half: the right half",
       ImageFillMethod::Radial360,
       2,
       true,
       0.5f,
       {0.9f, 0.5f},
       true},
      {"360 from the top, half: not the left half",
       ImageFillMethod::Radial360,
       2,
       true,
       0.5f,
       {0.1f, 0.5f},
       false},
      {"180 from the bottom, clockwise half: the left",
       ImageFillMethod::Radial180,
       0,
       true,
       0.5f,
       {0.2f, 0.5f},
       true},
      {"180 from the bottom, clockwise half: not the right",
       ImageFillMethod::Radial180,
       0,
       true,
       0.5f,
       {0.8f, 0.5f},
       false},
      {"90 from bottom-left, clockwise half: above the diagonal",
       ImageFillMethod::Radial90,
       0,
       true,
       0.5f,
       {0.2f, 0.8f},
       true},
      {"90 from bottom-left, clockwise half: not below it",
       ImageFillMethod::Radial90,
       0,
       true,
       0.5f,
       {0.8f, 0.2f},
       false},
      {"90 from bottom-left, anticlockwise half: below it",
       ImageFillMethod::Radial90,
       0,
       false,
       0.5f,
       {0.8f, 0.2f},
       true},
      {"90 from top-right, clockwise: along the top edge first",
       ImageFillMethod::Radial90,
       2,
       true,
       0.2f,
       {0.1f, 0.95f},
       false},
      {"90 from top-right, clockwise: along the right edge first",
       ImageFillMethod::Radial90,
       2,
       true,
       0.2f,
       {0.95f, 0.1f},
       true},
      {"nothing filled shows nothing", ImageFillMethod::Radial360, 0, true, 0, {0.5f, 0.1f}, false},
      {"horizontal from the right", ImageFillMethod::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
      {"horizontal from the right, not the middle",
       ImageFillMethod::Horizontal,
       1,
       true,
       0.3f,
       {0.5f, 0.5f},
       false},
      {"vertical from the bottom", ImageFillMethod::Vertical, 0, true, 0.3f, {0.5f, 0.2f}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // One image serves all the cases, so each of them sets all four properties and inherits
    // nothing from the one before.
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    EXPECT_EQ(image.FillContains(c.point), c.filled);
  }

  // Amounts outside 0 to 1 are clamped silently, whereas an origin out of range is refused with an
  // exception.
  image.SetFillAmount(1.5f);
  EXPECT_EQ(image.FillAmount(), 1);
  image.SetFillAmount(-0.2f);
  EXPECT_EQ(image.FillAmount(), 0);
  EXPECT_THROW(image.SetFillOrigin(4), std::invalid_argument);
}

TEST_F(WidgetsTest, FillPolygonsCoverTheFilledShareOfTheRectangle) {
  auto& image =
      Testing::Place(world(), "Gauge", root, {0, 0}, {100, 100}).gameObject().AddComponent<Engine::Image>();
  image.SetType(Engine::ImageType::Filled);
  // The shoelace formula: half the absolute sum of the cross products of neighbouring corners. For
  // the unit square the terms are 0, 1, 1 and 0, which gives 2 / 2 = 1. An empty polygon skips the
  // loop and has area 0, as the case with amount 0 needs.
  auto area = [](const std::vector<Vector2>& polygon) {
    float twice = 0;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
      Vector2 a = polygon[i];
      // The modulo joins the last corner back to the first; without it the outline would stay
      // open.
      Vector2 b = polygon[(i + 1) % polygon.size()];
      twice += a.x * b.y - b.x * a.y;
    }
    // The sign of the sum depends on the winding, which may differ between clockwise and
    // anticlockwise fills.
    return std::abs(twice) / 2;
  };
  // Areas worked out by hand on the unit square.
  const struct {
    ImageFillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Not always equal to the amount, because a radial fill shares out the angle and not the area.
    // Radial180 at 0.25 sweeps 45 degrees from the middle of an edge and cuts off a triangle with
    // two legs of 0.5, so its area is 0.125.
    float area;
  } cases[] = {
      {ImageFillMethod::Radial360, 0, true, 0.125f, 0.125f},
      {ImageFillMethod::Radial360, 0, true, 0.25f, 0.25f},
      {ImageFillMethod::Radial360, 1, false, 0.625f, 0.625f},
      {ImageFillMethod::Radial360, 3, true, 1, 1},
      {ImageFillMethod::Radial180, 0, true, 0.5f, 0.5f},
      {ImageFillMethod::Radial180, 1, false, 0.25f, 0.125f},
      {ImageFillMethod::Radial90, 0, true, 0.5f, 0.5f},
      {ImageFillMethod::Radial90, 3, false, 1, 1},
      {ImageFillMethod::Horizontal, 1, true, 0.3f, 0.3f},
      {ImageFillMethod::Radial90, 2, true, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(Engine::EnumName(c.method)) + " origin " + std::to_string(c.origin) +
                 " amount " + std::to_string(c.amount));
    image.SetFillMethod(c.method);
    image.SetFillOrigin(c.origin);
    image.SetFillClockwise(c.clockwise);
    image.SetFillAmount(c.amount);
    EXPECT_NEAR(area(image.FillPolygon()), c.area, 1e-4f);
  }
}

TEST_F(WidgetsTest, AToggleGroupKeepsOneToggleOn) {
  std::vector<std::string> changes;
  auto& group = Testing::Place(world(), "Group", root, {0, 0}, {300, 100})
                    .gameObject()
                    .AddComponent<Engine::ToggleGroup>();
  std::vector<Engine::Toggle*> toggles;
  for (int i = 0; i < 3; ++i) {
    // The toggles are centred at screen x = 400, 500 and 600. They are children of the canvas and
    // not of the group's rectangle; SetGroup alone makes them members.
    Engine::RectTransform& rect =
        Testing::Place(world(), "T" + std::to_string(i), root, {-100.0f + 100 * i, 0}, {80, 80});
    rect.gameObject().AddComponent<Engine::Image>();
    auto& toggle = rect.gameObject().AddComponent<Engine::Toggle>();
    // The index is captured by value because the loop variable is gone by the time the listener
    // runs.
    toggle.OnValueChanged().AddListener(
        [&changes, i](bool on) { changes.push_back("T" + std::to_string(i) + (on ? " on" : " off")); });
    toggle.SetGroup(&group);
    toggles.push_back(&toggle);
  }
  RunFrames(1);
  EXPECT_EQ(changes, (std::vector<std::string>{"T0 on"}))
      << "a group that may not be empty starts with one on";

  changes.clear();
  // Hits T2, which covers x = 560 to 640.
  PointerDown({600, 1000});
  RunFrames(1);
  PointerUp();
  RunFrames(1);
  // The toggle that loses its place reports before the one that takes it.
  EXPECT_EQ(changes, (std::vector<std::string>{"T0 off", "T2 on"}));

  changes.clear();
  // The refusal is silent: the state stays on and no listener hears of the attempt.
  toggles[2]->SetIsOn(false);
  EXPECT_TRUE(toggles[2]->IsOn()) << "the only toggle on cannot be turned off";
  EXPECT_TRUE(changes.empty());

  // The same call now succeeds, since the group may be left with no toggle on.
  group.SetAllowSwitchOff(true);
  toggles[2]->SetIsOn(false);
  EXPECT_FALSE(group.AnyTogglesOn());
  EXPECT_EQ(changes, (std::vector<std::string>{"T2 off"}));
}

TEST_F(WidgetsTest, TextAsksTheDisplayForItsSize) {
  auto& label =
      Testing::Place(world(), "Label", root, {0, 0}, {300, 100}).gameObject().AddComponent<Engine::Text>();
  label.SetFontSize(20);
  label.SetText("Level\n12");
  // The headless measure: half a font size per glyph of the longest line, 1.2 font sizes per line.
  EXPECT_NEAR(label.PreferredSize().x, 50, 1e-3f);
  EXPECT_NEAR(label.PreferredSize().y, 48, 1e-3f);
  Engine::UIDisplay::Of(world()).SetTextMeasurer([](const Engine::Text& t) {
    return Vector2{static_cast<float>(t.GetText().size()), 7};
  });
  // The new measurer counts all 8 characters, the line break included. The label was measured
  // before the switch, so this also shows that the earlier size is not kept.
  EXPECT_EQ(label.PreferredSize(), Vector2(8, 7));
  EXPECT_THROW(label.SetFontSize(0), std::invalid_argument);
}

}  // namespace
