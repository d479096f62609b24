// Counters and currency presenters: a rolling counter frame by frame, its format, the falling
// counter's texts, and the presenters that follow a currency.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "meta/economy/currency.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/text.h"
#include "tests/support/engine_test.h"
#include "ui/views/counters.h"
#include "ui/views/currency_presenters.h"
#include "ui/views/value_views.h"

namespace {

using Main::UI::Counters::DigitalCounter;

// The counters write into this one text through their `_target`, so a test reads their output from
// here.
class CountersTest : public Testing::EngineTest {
 protected:
  Engine::Text& label = world().CreateObject("Label").AddComponent<Engine::Text>();
};

// A distance of 5 is no multiple of the step of 2, so the last step has to be cut short: 0, 2, 4,
// 5 and not 6. The fourth entry repeats the target to show that the roll stops there.
TEST_F(CountersTest, DigitalCounterRollsOneStepAFrameWithoutPassingTheTarget) {
  const struct {
    const char* name;
    int from, to;
    std::vector<std::string> frames;
  } cases[] = {
      {"up by 2", 0, 5, {"2", "4", "5", "5"}},
      {"down by 2", 5, 0, {"3", "1", "0", "0"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& counter = world().CreateObject("Counter").AddComponent<DigitalCounter>();
    counter._target = &label;
    counter._format = "0";
    counter._step = 2;
    // Sets the start without a roll, so the first rolled value is one step away from it.
    counter.UpdateValueInstantly(c.from);
    std::vector<std::string> shown;
    counter.UpdateValue(c.to);  // the first step is shown in the same frame
    shown.push_back(label.GetText());
    // Starts at 1 because entry 0 was read right after UpdateValue, before any frame.
    for (std::size_t i = 1; i < c.frames.size(); ++i) {
      RunFrames(1);
      shown.push_back(label.GetText());
    }
    EXPECT_EQ(shown, c.frames);
  }
}

// The zeros in the format give the least number of digits, not the most: 42 under "000000" becomes
// 000042, while 1234 under a single 0 keeps all its digits. The sign is not counted, so -7 under
// "0000" becomes -0007.
TEST_F(CountersTest, DigitalCounterFormatsPadsAndTrims) {
  const struct {
    const char* name;
    const char* format;
    bool trim;
    int value;
    const char* shown;
  } cases[] = {
      {"the default format pads to six digits", "000000", false, 42, "000042"},
      {"trimmed", "000000", true, 42, "42"},
      {"trimmed zero is empty", "000000", true, 0, ""},
      {"a negative value keeps its sign", "0000", false, -7, "-0007"},
      {"characters around the digits stay", "x0 pts", false, 1234, "x1234 pts"},
  };
  auto& counter = world().CreateObject("Counter").AddComponent<DigitalCounter>();
  counter._target = &label;
  counter.Prefix = "<";
  counter.Postfix = ">";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    counter._format = c.format;
    counter._trimZeros = c.trim;
    counter.UpdateValueInstantly(c.value);
    // Prefix and postfix stand outside the format and its trimming, so a trimmed zero still shows
    // "<>".
    EXPECT_EQ(label.GetText(), std::string("<") + c.shown + ">");
  }
}

TEST_F(CountersTest, FallingCounterSpawnsAFadingTextPerValueForItsDuration) {
  // A small template with only the falling component and its text, both on the root, so the test
  // does not depend on the game's own one.
  Engine::Template text("FallingTextTest", [](Engine::GameObject& root) {
    auto& falling = root.AddComponent<Main::UI::Counters::FallingText>();
    falling._text = &root.AddComponent<Engine::Text>();
  });
  auto& point = world().CreateObject("Point");
  point.transform().SetPosition({10.0f, 0.0f, 0.0f});
  auto& counter = world().CreateObject("Falling").AddComponent<Main::UI::Counters::FallingCounter>();
  counter.Prefix = "+";
  counter._spawn.templateObject = text;
  counter._spawn.spawnPoint = &point;
  counter._optional.color = Engine::Color(1.0f, 0.8f, 0.2f, 1.0f);
  counter.UpdateValue(35);
  // Looked up without running a frame: UpdateValue spawns the text within the call.
  auto spawned = world().FindObjectsOfType<Main::UI::Counters::FallingText>();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->_text->GetText(), "+35");
  EXPECT_EQ(spawned[0]->_text->GetColor(), counter._optional.color);
  // A copy, since the text is gone by the end of the test. The position is checked as a range: up
  // to 1.5 to either side of the point's x of 10, and up to 0.5 above its y of 0.
  const Engine::Vector3 at = spawned[0]->transform().Position();
  EXPECT_GE(at.x, 8.5f);
  EXPECT_LE(at.x, 11.5f);
  EXPECT_GE(at.y, 0.0f);
  EXPECT_LE(at.y, 0.5f);
  RunFor(0.8f);
  EXPECT_TRUE(world().FindObjectsOfType<Main::UI::Counters::FallingText>().empty()) << "gone after 0.7 s";
}

/// Records the fractions a view is given.
class RecordingView final : public Misc::VariableViews::FloatView {
 public:
  std::vector<float> values;

 protected:
  void InternalSetValue(float value) override { values.push_back(value); }
};

TEST_F(CountersTest, PresentersFollowTheirCurrencyFromTheFirstFrame) {
  auto coins = std::make_shared<Main::Meta::Economic::Currency>();
  coins->StartCount = 20;
  Engine::Assets::Add("Currencies/Coins", coins);
  auto& direct = world().CreateObject("Direct").AddComponent<Main::UI::Counters::DirectCounterView>();
  direct._target = &label;
  auto& gauge = world().CreateObject("Gauge").AddComponent<RecordingView>();
  Engine::GameObject* presenters = nullptr;
  // The presenters get their currency and their view inside this callback, so both are in place
  // before the first frame, when they are expected to show the count.
  world().Construct([&] {
    auto& object = world().CreateObject("Presenters");
    presenters = &object;
    auto& counter = object.AddComponent<Main::UI::Economic::CurrencyPresenters::CurrencyCounterPresenter>();
    counter.ObservableCurrency = coins;
    counter._counter = &direct;
    auto& progress = object.AddComponent<Main::UI::Economic::CurrencyPresenters::CurrencyProgressPresenter>();
    progress.ObservableCurrency = coins;
    progress._progressVisualizer = &gauge;
  });
  RunFrames(1);
  EXPECT_EQ(label.GetText(), "20");
  // From here on the views follow the change event, so no frame is needed before reading them.
  coins->SetCount(10);
  EXPECT_EQ(label.GetText(), "10");
  // The gauge is given count over start count: 20 / 20 is 1.0 and 10 / 20 is 0.5. Comparing the
  // whole list also shows that no value was sent twice.
  EXPECT_EQ(gauge.values, (std::vector<float>{1.0f, 0.5f}));

  // The start count is the divisor, so 0 needs a case of its own: a count of 3 gives 0.0 and not a
  // division by zero.
  coins->StartCount = 0;
  coins->SetCount(3);
  EXPECT_EQ(gauge.values.back(), 0.0f) << "a start count of 0 shows an empty gauge";
  world().DestroyImmediate(*presenters);
  // The currency outlives its presenters, so a subscription left behind would call into a
  // destroyed object at the next change.
  EXPECT_TRUE(coins->CountChanged.Empty()) << "the presenters unsubscribed when destroyed";
}

}  // namespace
