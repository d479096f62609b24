/*
 * Plays tweens on objects in a test world by stepping it through frames, then compares what the
 * tweens wrote with values worked out by hand. Most tests go through `Dial`, whose single float is
 * read and written through callbacks, while the others move transforms or fade a canvas group or a
 * colour. Tests with a case table share one fixture, so every pass has to put back or replace what
 * the pass before it changed. Tweens advance when frames run, so a value is set up first, then the
 * tween is made, then `Run` is called and the result read.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/tween/tween_shortcuts.h"
#include "platform/tween/tweens.h"
#include "platform/ui/canvas_group.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Ease;
using Engine::LoopType;
using Engine::Vector3;
using Testing::EngineTest;

/// Something with a float to animate, standing for a camera's field of view or any other value.
class Dial : public Engine::Component {
 public:
  float value = 0;
  // The getter and setter capture `this`, so the dial has to outlive the tween's last step.
  // Passing `*this` first makes the dial the tween's target, which lets a test end the tween with
  // `Tweens::Kill(d)` without holding its handle.
  Engine::Tween To(float end, float duration) {
    return Engine::DoFloat(
        *this, [this] { return value; }, [this](float v) { value = v; }, end, duration);
  }
};

class TweenTest : public EngineTest {
 protected:
  // Frames of 1/8 s keep the clocks exact.
  static constexpr float kStep = 0.125f;
  Dial& dial = world().CreateObject("Dial").AddComponent<Dial>();
  // `seconds` should be a multiple of 1/8 to land exactly on a frame: 0.25 is two frames, 1 is
  // eight.
  void Run(float seconds) { RunFor(seconds, kStep); }
};

TEST_F(TweenTest, TweensFollowTheirEaseDelayAndLoops) {
  // From 10 to 20 over 2 s unless a case loops; `at` counts from the start, delay included.
  const struct {
    const char* name;
    Ease ease;
    float delay;
    int loops;
    // Decides where the second loop starts and which way it goes. At 2.5 s a linear loop is a
    // quarter into its second run: Restart gives 10 + 2.5 = 12.5, Yoyo comes back from 20 to 17.5,
    // and Incremental runs from 20 towards 30 and has reached 22.5.
    LoopType loopType;
    float at;
    // The start plus the eased share of the 10 units. In quad halfway is 0.5 * 0.5 = 0.25, so
    // 12.5; out cubic halfway is 1 - 0.125 = 0.875, so 18.75.
    float value;
  } cases[] = {
      {"linear, halfway", Ease::Linear, 0, 1, LoopType::Restart, 1, 15},
      {"in quad, halfway", Ease::InQuad, 0, 1, LoopType::Restart, 1, 12.5f},
      {"out quad, halfway", Ease::OutQuad, 0, 1, LoopType::Restart, 1, 17.5f},
      {"in-out quad, a quarter", Ease::InOutQuad, 0, 1, LoopType::Restart, 0.5f, 11.25f},
      {"in cubic, halfway", Ease::InCubic, 0, 1, LoopType::Restart, 1, 11.25f},
      {"out cubic, halfway", Ease::OutCubic, 0, 1, LoopType::Restart, 1, 18.75f},
      {"in-out cubic, a quarter", Ease::InOutCubic, 0, 1, LoopType::Restart, 0.5f, 10.625f},
      {"out back overshoots", Ease::OutBack, 0, 1, LoopType::Restart, 1, 20.876975f},
      {"in back dips below the start", Ease::InBack, 0, 1, LoopType::Restart, 0.5f, 9.358634f},
      {"out bounce, halfway", Ease::OutBounce, 0, 1, LoopType::Restart, 1, 17.65625f},
      {"any ease ends on the end value", Ease::OutElastic, 0, 1, LoopType::Restart, 2, 20},
      {"waits out its delay", Ease::Linear, 0.5f, 1, LoopType::Restart, 0.5f, 10},
      {"then plays", Ease::Linear, 0.5f, 1, LoopType::Restart, 1.5f, 15},
      {"restart loops start over", Ease::Linear, 0, 2, LoopType::Restart, 2.5f, 12.5f},
      {"yoyo loops run back", Ease::Linear, 0, 2, LoopType::Yoyo, 2.5f, 17.5f},
      {"yoyo loops end where they began", Ease::Linear, 0, 2, LoopType::Yoyo, 4, 10},
      {"incremental loops go on", Ease::Linear, 0, 2, LoopType::Incremental, 2.5f, 22.5f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The tween reads its start through the getter, so the dial must be back at 10 before a frame
    // runs; otherwise a case would begin from the last one's result.
    dial.value = 10;
    auto tween = dial.To(20, 2).SetEase(c.ease).SetDelay(c.delay).SetLoops(c.loops, c.loopType);
    Run(c.at);
    EXPECT_NEAR(dial.value, c.value, 1e-4f);
    // Many cases stop before the tween is over. One left running would go on writing to the same
    // dial during the next case.
    tween.Kill();
  }
}

TEST_F(TweenTest, ACurveCanServeAsTheEase) {
  // Fast to 0.8 in the first half, then slowly to the end; flat at every key.
  Engine::AnimationCurve curve({{0, 0, 0, 0}, {0.5f, 0.8f, 0, 0}, {1, 1, 0, 0}});
  dial.To(10, 2).SetEase(curve);
  Run(0.5f);
  // A quarter of the duration is the middle of the first segment. With flat tangents at both keys
  // the curve is halfway between 0 and 0.8 there, so 0.4 of 10.
  EXPECT_NEAR(dial.value, 4, 1e-4f);
  Run(0.5f);
  // Half the duration falls on the middle key, whose value is 0.8.
  EXPECT_NEAR(dial.value, 8, 1e-4f);
  Run(1);
  EXPECT_NEAR(dial.value, 10, 1e-4f);
}

TEST_F(TweenTest, CompletionRunsOnceAndKillSkipsIt) {
  const struct {
    const char* name;
    // Runs halfway through the tween. A plain function pointer is enough because the lambdas
    // capture nothing and get the tween and its target as arguments.
    void (*stop)(Engine::Tween&, Dial&);
    int completions;
    // Playing to the end counts as a kill too, so the first case expects one of both. A destroyed
    // target gives neither callback.
    int kills;
    float value;
  } cases[] = {
      {"played to the end", [](Engine::Tween&, Dial&) {}, 1, 1, 1},
      {"killed halfway stays where it was", [](Engine::Tween& t, Dial&) { t.Kill(); }, 0, 1, 0.5f},
      {"killed with completion jumps to the end", [](Engine::Tween& t, Dial&) { t.Kill(true); }, 1, 1, 1},
      {"killed through its target", [](Engine::Tween&, Dial& d) { Engine::Tweens::Current().Kill(d); }, 0, 1,
       0.5f},
      // The object lives to the end of the next frame, so the tween takes one more step.
      {"target destroyed: stops without a word",
       [](Engine::Tween&, Dial& d) { d.world().Destroy(d.gameObject()); }, 0, 0, 0.625f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a target of its own, since the last case destroys the one it is given.
    Dial& target = world().CreateObject("Target").AddComponent<Dial>();
    Engine::Ref<Dial> alive(target);
    int completions = 0;
    int kills = 0;
    // Holds the value from the latest update, because `target` can't be read once its object has
    // been destroyed.
    float last = 0;
    auto tween = target.To(1, 1).SetEase(Ease::Linear);
    tween.OnComplete([&] { ++completions; }).OnKill([&] { ++kills; }).OnUpdate([&] { last = target.value; });
    Run(0.5f);
    c.stop(tween, target);
    // Runs well past the half second that was left, so a callback fired twice or a step taken
    // after the kill would show up in the counts or in `last`.
    Run(2);
    EXPECT_EQ(completions, c.completions);
    EXPECT_EQ(kills, c.kills);
    EXPECT_FLOAT_EQ(last, c.value);
    EXPECT_FALSE(tween.IsActive());
    // `alive` turns false when the target has gone, which keeps the destroyed target from being
    // touched again here.
    if (alive) world().Destroy(target.gameObject());
  }
  ExpectNoErrors();
}

TEST_F(TweenTest, TimeScaleHoldsScaledTweensOnly) {
  const struct {
    const char* name;
    Engine::TweenUpdate update;
    float timeScale;
    float value;
  } cases[] = {
      {"scaled, stopped clock", Engine::TweenUpdate::Scaled, 0, 0},
      {"scaled, half speed", Engine::TweenUpdate::Scaled, 0.5f, 0.5f},
      {"real time ignores the time scale", Engine::TweenUpdate::RealTime, 0, 1},
      {"physics steps stop with the clock", Engine::TweenUpdate::Physics, 0, 0},
      {"physics steps at normal speed", Engine::TweenUpdate::Physics, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before the tween is made and again in every case, as the clock is shared by the whole
    // world. At half speed, one second of frames moves a scaled tween by 0.5 s, so it reaches 0.5.
    world().Clocks().SetTimeScale(c.timeScale);
    dial.value = 0;
    auto tween = dial.To(1, 1).SetEase(Ease::Linear).SetUpdate(c.update);
    Run(1);
    EXPECT_NEAR(dial.value, c.value, 1e-4f);
    tween.Kill();
  }
}

TEST_F(TweenTest, KillingATargetEndsAllItsTweensAndNoOthers) {
  auto& object = world().CreateObject("Panel");
  auto& group = object.AddComponent<Engine::CanvasGroup>();
  Engine::DoFade(group, 0, 1);
  Engine::DoMove(object.transform(), {0, 5, 0}, 1);
  // Still waiting out its delay when the kill comes, yet it counts: the two tweens on the
  // transform make up the 2 that `DoKill` returns.
  Engine::DoMoveX(object.transform(), 3, 1).SetDelay(0.5f);
  EXPECT_TRUE(Engine::Tweens::Current().IsTweening(object.transform()));
  EXPECT_EQ(Engine::DoKill(object.transform()), 2);
  EXPECT_FALSE(Engine::Tweens::Current().IsTweening(object.transform()));
  Run(1);
  // The fade's target is the group and not the transform, so it survives the kill although both
  // belong to one object.
  EXPECT_FLOAT_EQ(group.Alpha(), 0);
  // No frame ran between making the moves and killing them, so the object never left the origin.
  EXPECT_EQ(object.transform().Position(), Vector3(0));
}

TEST_F(TweenTest, AJumpHopsAboveTheStraightWay) {
  const struct {
    const char* name;
    int jumps;
    float at;
    Vector3 position;
  } cases[] = {
      {"one hop peaks halfway", 1, 0.5f, {5, 2, 0}},
      {"one hop lands on the end", 1, 1, {10, 0, 0}},
      {"two hops peak at a quarter", 2, 0.25f, {2.5f, 2, 0}},
      {"two hops touch down halfway", 2, 0.5f, {5, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& grenade = world().CreateObject("Grenade").transform();
    // The 2 is the height of a hop and the final 1 the duration shared by all hops. Two hops take
    // 0.5 s each, so the first peaks at 0.25 s and lands at 0.5 s. The linear ease keeps x in step
    // with time: 2.5 and 5 at those moments.
    Engine::DoJump(grenade, {10, 0, 0}, 2, c.jumps, 1).SetEase(Ease::Linear);
    Run(c.at);
    EXPECT_NEAR(grenade.Position().x, c.position.x, 1e-4f);
    EXPECT_NEAR(grenade.Position().y, c.position.y, 1e-4f);
    world().DestroyImmediate(grenade.gameObject());
  }
  // The fourth argument is the number of jumps, and zero is refused with an exception.
  EXPECT_THROW(Engine::DoJump(dial.transform(), {1, 0, 0}, 1, 0, 1), std::invalid_argument);
}

TEST_F(TweenTest, ASequencePlaysItsPartsInOrder) {
  auto& box = world().CreateObject("Box").transform();
  std::vector<std::string> log;
  auto sequence = Engine::Tweens::Current().CreateSequence(box);
  // `Join` runs the scaling beside the move appended just before it, so both fill the first
  // second. The callback comes at 1 s, and the second move takes the time from 1 s to 2 s.
  sequence.Append(Engine::DoMoveX(box, 4, 1).SetEase(Ease::Linear))
      .Join(Engine::DoScale(box, 3, 1).SetEase(Ease::Linear).OnComplete([&] { log.push_back("scaled"); }))
      .AppendCallback([&] { log.push_back("halfway"); })
      .Append(Engine::DoMoveY(box, 2, 1).SetEase(Ease::Linear));
  sequence.OnComplete([&] { log.push_back("done"); });
  Run(0.5f);
  EXPECT_NEAR(box.Position().x, 2, 1e-4f);
  // The scale starts at 1 and goes to 3, so it is 2 halfway.
  EXPECT_NEAR(box.LocalScale().x, 2, 1e-4f);
  EXPECT_EQ(box.Position().y, 0) << "the second move waits for its turn";
  Run(1);
  EXPECT_NEAR(box.Position().y, 1, 1e-4f);
  // The joined tween's completion and the callback both fall at 1 s; the tween that ends there
  // reports first.
  EXPECT_EQ(log, (std::vector<std::string>{"scaled", "halfway"}));
  Run(1);
  EXPECT_EQ(box.Position(), Vector3(4, 2, 0));
  EXPECT_EQ(log, (std::vector<std::string>{"scaled", "halfway", "done"}));
  // Once the sequence has played through, adding a part throws.
  EXPECT_THROW(sequence.Append(Engine::DoMoveZ(box, 1, 1)), std::invalid_argument);
}

TEST_F(TweenTest, AFadeStartsFromWhereTheLastOneWasStopped) {
  // A faded renderer turning back halfway: the material's alpha goes on from 0.6, not from 1.
  Engine::Color color = Engine::Color::White();
  // Reads the live colour, so a new fade starts from whatever the last one left there.
  auto get = [&] { return color; };
  auto set = [&](Engine::Color c) { color = c; };
  auto fade = Engine::DoFadeColor(dial, get, set, 0.2f, 1).SetEase(Ease::Linear);
  Run(0.5f);
  EXPECT_NEAR(color.a, 0.6f, 1e-4f);
  fade.Kill();
  // Changed between the two fades. The setter replaces the whole colour, so the next fade must
  // write back this red and not one remembered from earlier.
  color.r = 0.5f;
  Engine::DoFadeColor(dial, get, set, 1, 1).SetEase(Ease::Linear);
  Run(0.5f);
  // Halfway from 0.6 to 1. A fade that began at 1 would still read 1 here.
  EXPECT_NEAR(color.a, 0.8f, 1e-4f);
  EXPECT_EQ(color.r, 0.5f) << "a fade leaves the colour itself alone";
}

}  // namespace
