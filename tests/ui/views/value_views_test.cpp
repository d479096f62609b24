// Fraction and range views: normalising, the fill image that hides when full, the arrow gauge, the
// text views, the animated fill, and the range's callback lists.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/scene/world.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "tests/support/engine_test.h"
#include "ui/screens/root_provider.h"
#include "ui/views/value_views.h"

namespace {

using namespace Misc::VariableViews;

/// A show/hide provider that counts its hides.
class CountingRoot final : public Toolkit::Providers::Root::RootProvider {
 public:
  // Counts each `Disable` call, also when the root is already inactive, so a view that hides twice
  // would show up as 2.
  int disables = 0;
  bool active = true;
  bool IsActive() const override { return active; }
  Engine::GameObject* Root() const override { return nullptr; }
  // Completes at once and skips an empty callback, so the tests need no frames to pass for a view
  // to show or hide.
  void Enable(Callback onComplete) override {
    active = true;
    if (onComplete) onComplete();
  }
  void Disable(Callback onComplete) override {
    ++disables;
    active = false;
    if (onComplete) onComplete();
  }
};

// Checks the value views by setting a value and reading the image, the text or the hide counter
// behind the view. `Make` builds a view of the requested type and points `image`, `text` and
// `root` at its parts. Those fields always describe the view made last, so a test that makes a
// second view has finished with the first.
class ValueViewsTest : public Testing::EngineTest {
 protected:
  template <class V>
  V& Make() {
    V* view = nullptr;
    world().Construct([&] {
      auto& object = world().CreateObject("View");
      image = &object.AddComponent<Engine::Image>();
      text = &object.AddComponent<Engine::Text>();
      view = &object.AddComponent<V>();
      // Wires only what the view type has. `if constexpr` drops the assignment for types without
      // the member, which would otherwise not compile. Image views are recognised by their base
      // class, text views by having a `_textComponent` at all.
      if constexpr (std::is_base_of_v<ImageFillView, V>) view->FillingImage = image;
      if constexpr (requires { view->_textComponent; }) view->_textComponent = text;
    });
    // A new counter for each view, attached after construction, so `disables` starts at 0 and
    // counts only what happens from here on.
    root = std::make_shared<CountingRoot>();
    view->Root = root;
    return *view;
  }

  Engine::Image* image = nullptr;
  Engine::Text* text = nullptr;
  std::shared_ptr<CountingRoot> root;
};

// The value is clamped to 0..1 and hiding depends on the resulting fill, not on the value passed
// in. Inverted, 0.25 becomes 1 - 0.25 = 0.75 and stays visible, while 0 becomes 1, which is full
// and hides the view.
TEST_F(ValueViewsTest, FillImageClampsAndHidesWhenFull) {
  const struct {
    const char* name;
    float value;
    bool invert;
    float fill;
    bool hidden;
  } cases[] = {
      {"a full fill hides the view", 1.0f, false, 1.0f, true}, {"above 1 is full", 1.5f, false, 1.0f, true},
      {"below 0 fills nothing", -0.2f, false, 0.0f, false},    {"inverted", 0.25f, true, 0.75f, false},
      {"inverted 0 is full", 0.0f, true, 1.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& view = Make<ImageFillView>();
    view._invertDirection = c.invert;
    EXPECT_EQ(image->Type(), Engine::ImageType::Filled) << "prepared on creation";
    view.SetValue(c.value);
    EXPECT_FLOAT_EQ(image->FillAmount(), c.fill);
    EXPECT_EQ(root->disables, c.hidden ? 1 : 0);
  }
  auto& circle = Make<SemicircleFillView>();
  (void)circle;
  // `image` now belongs to the semicircle view. No value has been set on it, so the radial method
  // comes from its creation.
  EXPECT_EQ(image->FillMethod(), Engine::ImageFillMethod::Radial180);
}

// The angle falls evenly from +90 to -90 degrees as the value rises, which is 90 - 180 * value at
// the three points checked: 0 gives 90, 0.5 gives 0 and 1 gives -90.
TEST_F(ValueViewsTest, ArrowTurnsFromPlusToMinusItsMaximumAngle) {
  auto& arrow = world().CreateObject("Arrow");
  SemicircleWithArrowView* view = nullptr;
  world().Construct([&] {
    view = &world().CreateObject("Gauge").AddComponent<SemicircleWithArrowView>();
    view->_arrow = &arrow;
  });
  const struct {
    float value;
    float z;  // as the transform reads it back, in [0, 360)
  } cases[] = {{0.0f, 90.0f}, {0.5f, 0.0f}, {1.0f, 270.0f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    view->SetValue(c.value);
    // Adding 360 before the remainder brings a negative angle into the expected range, so -90 and
    // 270 compare as the same direction.
    EXPECT_NEAR(std::fmod(arrow.transform().LocalEulerAngles().z + 360.0f, 360.0f), c.z, 1e-3f);
  }
}

TEST_F(ValueViewsTest, TextViewsWriteTheFraction) {
  auto& number = Make<FloatTextView>();
  number.SetValue(0.5f);
  EXPECT_EQ(text->GetText(), "0.5");
  auto& percent = Make<PercentageView>();
  std::vector<float> heard;
  percent.Events._onValueChanged.AddListener([&](float v) { heard.push_back(v); });
  percent.SetValue(0.25f);
  EXPECT_EQ(text->GetText(), "25%");
  // `Clear` behaves like setting 0: it rewrites the text and also notifies the listeners, hence
  // the second entry in `heard`.
  percent.Clear();
  EXPECT_EQ(text->GetText(), "0%");
  EXPECT_EQ(heard, (std::vector<float>{0.25f, 0.0f}));
}

TEST_F(ValueViewsTest, TweenFillGlidesThenReportsAndStopsWithItsView) {
  auto& view = Make<TweenImageFillView>();
  // Gives the glide a known start, so the values read halfway can be bounded on both sides.
  image->SetFillAmount(0.0f);
  bool done = false;
  view.SetValue(0.6f, 0.3f, [&] { done = true; });
  // Half of the 0.3 s has passed. The fill only has to lie strictly between start and target,
  // which leaves the easing curve open. The later run brings the total to 0.45 s, well past the
  // end.
  RunFor(0.15f);
  EXPECT_GT(image->FillAmount(), 0.0f);
  EXPECT_LT(image->FillAmount(), 0.6f);
  EXPECT_FALSE(done);
  RunFor(0.3f);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0.6f);
  EXPECT_TRUE(done);

  view.SetValue(1.0f);
  // The view is destroyed right after a new glide was started. No expectation follows, so the
  // check is that the remaining frames run without trouble.
  world().DestroyImmediate(view.gameObject());
  RunFor(0.5f);  // the glide went with the view: nothing reaches a destroyed image
}

TEST_F(ValueViewsTest, RangeRunsTheLimitListOnlyAtTheLimit) {
  auto& view = Make<RangeTextView>();
  std::vector<std::string> ran;
  view._events._onValueChanged.AddListener([&] { ran.push_back("changed"); });
  view._events._onLimitReached.AddListener([&] { ran.push_back("limit"); });
  view.SetValues(2, 3);
  EXPECT_EQ(text->GetText(), "2/3");
  view.SetValues(3, 3);
  EXPECT_EQ(text->GetText(), "3/3");
  // 2 of 3 runs only the changed list. 3 of 3 runs both, with the changed list ahead of the limit
  // list.
  EXPECT_EQ(ran, (std::vector<std::string>{"changed", "changed", "limit"}));
}

}  // namespace
