/*
 * Plays pointer and touch input against a full drawing scene and checks the stroke that comes of
 * it. A press on the ground starts a stroke, moves extend it, and a lift finishes it and locks
 * drawing. A cancel stops it, shows the cross and clears the road after a delay. The tests read
 * the shared assets (isDrawing, isDrawingEnable, the path, the drawing position) along with the
 * recorded finishes and event counts. StartGame has to come before a press, or no stroke starts.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/ui/image.h"
#include "platform/ui/pointer_events.h"
#include "tests/gameplay/support/drawing_scene.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(Vector3 actual, Vector3 expected, const char* what, float tolerance = 1e-3f) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tolerance) << what << ", axis " << i;
}

class BrushInputTest : public Testing::DrawingSceneTest {
 protected:
  Vector3 Position() const { return assets.drawingWorldPosition->Value(); }
  // Takes a ground point and presses the screen point that shows it. The frame run afterwards lets
  // the brush read the input, so callers can check the result at once.
  void Press(Vector3 ground) {
    PointerDown(ScreenOf(ground));
    RunFrames(1);
  }
  void MoveTo(Vector3 ground) {
    PointerMove(ScreenOf(ground));
    RunFrames(1);
  }
  void Lift() {
    PointerUp();
    RunFrames(1);
  }
};

TEST_F(BrushInputTest, NoStrokeBeforeTheGameStartsAndAPressStartsOneInTheSameFrameAfter) {
  Build();
  RunFrames(1);
  ASSERT_EQ(brush->DrawCamera(), camera);

  Press({1.0f, 0.0f, 2.0f});
  EXPECT_FALSE(assets.isDrawing->Value());
  // The refused press must leave the drawing position at its starting value too, not just the
  // flag.
  EXPECT_EQ(Position(), Vector3(0.0f));
  Lift();
  EXPECT_TRUE(finishes.empty());

  StartGame();
  ASSERT_TRUE(assets.isDrawingEnable->Value());
  Press({1.0f, 0.0f, 2.0f});
  EXPECT_TRUE(assets.isDrawing->Value());
  ExpectNear(Position(), {1.0f, 0.0f, 2.0f}, "ground point under the press");

  // The debug marker follows the drawing position while drawing, when switched on.
  EXPECT_FALSE(brush->DebugGizmo().has_value());
  // The marker needs both this flag and a running stroke: it is absent before the flag is set and
  // gone again after the lift.
  assets.isDrawGizmosEnable->SetValue(true);
  ASSERT_TRUE(brush->DebugGizmo().has_value());
  ExpectNear(brush->DebugGizmo()->center, Position(), "marker");
  EXPECT_FLOAT_EQ(brush->DebugGizmo()->radius, 1.0f);
  Lift();
  EXPECT_FALSE(brush->DebugGizmo().has_value());
}

TEST_F(BrushInputTest, LiftingFinishesTheStrokeOnceWithItsLastGroundPointAndLocksDrawing) {
  using Step = std::function<void(Vector3)>;
  // Builds a step that shows one finger in the given phase for one frame. The phase is captured by
  // value because the returned step outlives this call.
  auto touch = [this](Engine::TouchPhase phase) {
    return [this, phase](Vector3 ground) {
      Engine::Touch finger;
      finger.position = ScreenOf(ground);
      finger.phase = phase;
      input().SetTouches({finger});
      RunFrames(1);
    };
  };
  const struct {
    const char* name;
    Step press, move, lift;
  } cases[] = {
      {"mouse", [this](Vector3 g) { Press(g); }, [this](Vector3 g) { MoveTo(g); },
       [this](Vector3) { Lift(); }},
      {"finger", touch(Engine::TouchPhase::Began), touch(Engine::TouchPhase::Moved),
       touch(Engine::TouchPhase::Ended)},
  };
  const Vector3 last{1.0f, 0.0f, 3.0f};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh scene for each case, so the finger case does not inherit the finish and the locked
    // drawing of the mouse case.
    Rebuild();
    StartGame();
    c.press({0.0f, 0.0f, 1.5f});
    ASSERT_TRUE(assets.isDrawing->Value());
    c.move({0.5f, 0.0f, 2.5f});
    c.move(last);
    c.lift(last);

    // The lift must report exactly one finish, at the last ground point, and that same point must
    // end the path.
    ASSERT_EQ(finishes.size(), 1u);
    ExpectNear(finishes[0], last, "finish point");
    EXPECT_FALSE(assets.isDrawing->Value());
    EXPECT_FALSE(assets.isDrawingEnable->Value());
    ExpectNear(PathPoints().back(), last, "path end");

    // Drawing is locked now, so a whole second stroke must add no path point and no finish.
    const auto pathSize = assets.path->Count();
    c.press({-1.0f, 0.0f, 2.0f});
    c.move({-1.0f, 0.0f, 4.0f});
    c.lift({-1.0f, 0.0f, 4.0f});
    EXPECT_FALSE(assets.isDrawing->Value());
    EXPECT_EQ(finishes.size(), 1u);
    EXPECT_EQ(assets.path->Count(), pathSize);
  }
}

TEST_F(BrushInputTest, PointsOffTheDrawingLayerNeitherStartNorMoveAStroke) {
  Build();
  StartGame();
  const Vector3 onWall{0.0f, 1.0f, 9.0f};     // a collider on another layer
  const Vector3 offGround{6.0f, 0.0f, 0.0f};  // nothing at all
  // Neither point can start a stroke: one ray meets a collider on the wrong layer, the other meets
  // nothing.
  for (Vector3 miss : {onWall, offGround}) {
    Press(miss);
    EXPECT_FALSE(assets.isDrawing->Value());
    Lift();
  }
  EXPECT_EQ(Position(), Vector3(0.0f));

  Press({0.0f, 0.0f, 2.0f});
  // Once a stroke runs, a miss does not end it. The position waits at the last ground point and
  // moves on when the pointer is back over the ground.
  MoveTo(onWall);
  EXPECT_TRUE(assets.isDrawing->Value());
  ExpectNear(Position(), {0.0f, 0.0f, 2.0f}, "kept over the wall");
  MoveTo({0.0f, 0.0f, 4.0f});
  ExpectNear(Position(), {0.0f, 0.0f, 4.0f}, "back on the ground");
  EXPECT_TRUE(finishes.empty());
}

TEST_F(BrushInputTest, CancelStopsTheStrokeShowsTheCrossAndClearsAfterTheConfiguredScaledDelay) {
  const struct {
    const char* name;
    float cancelDuration;
    float timeScale;
  } cases[] = {
      {"half a second", 0.5f, 1.0f},
      {"half a second of scaled time at half speed", 0.5f, 0.5f},
      {"no delay: cleared within the call", 0.0f, 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Testing::DrawingSceneOptions options;
    options.cancelDuration = c.cancelDuration;
    Rebuild(options);
    world().Clocks().SetTimeScale(c.timeScale);
    StartGame();
    Press({0.0f, 0.0f, 2.0f});
    MoveTo({0.0f, 0.0f, 3.0f});

    brush->Cancel();
    // Read from the game's clock, which follows the time scale, so half a second here takes twice
    // as many frames at half speed.
    const double cancelledAt = world().Clocks().Now();

    EXPECT_FALSE(assets.isDrawing->Value());
    // The brush leaves the drawing-enabled flag alone; the level locks drawing from the cross to
    // the clear.
    EXPECT_EQ(assets.isDrawingEnable->Value(), c.cancelDuration == 0.0f);
    // The cross is raised once by the cancel itself, before another frame runs.
    EXPECT_EQ(Count("cross"), 1);
    ASSERT_TRUE(cross->ActiveSelf());
    // The cross sits on the canvas in screen pixels, so its position can be compared directly with
    // the pointer's.
    const Vector2 pointer = ScreenOf({0.0f, 0.0f, 3.0f});
    EXPECT_NEAR(cross->transform().Position().x, pointer.x, 0.05f);
    EXPECT_NEAR(cross->transform().Position().y, pointer.y, 0.05f);

    if (c.cancelDuration == 0.0f) {
      // With a delay of 0 the clear has already happened inside Cancel, which is why drawing is
      // unlocked again at this point.
      EXPECT_EQ(Count("clear"), 1);
    } else {
      EXPECT_EQ(Count("clear"), 0);
      // The pointer is still held: the stroke does not resume and the road does not grow meanwhile.
      const int roadPoints = lines.front()->PositionCount();
      ASSERT_TRUE(RunUntil([&] { return Count("clear") > 0; }, 5.0f));
      // The clear is noticed at the end of a frame, so it may seem late by up to one frame of game
      // time. At half speed that is half of kFrame.
      EXPECT_NEAR(world().Clocks().Now() - cancelledAt, c.cancelDuration,
                  Testing::kFrame * c.timeScale + 1e-6);
      // The clear cuts the road back to two points, the count it also has when no stroke was
      // drawn. The check on roadPoints shows there was more to remove.
      EXPECT_EQ(lines.front()->PositionCount(), 2);
      EXPECT_GT(roadPoints, 2);
    }
    // Further frames must not raise a second clear.
    RunFrames(3);
    EXPECT_EQ(Count("clear"), 1);
    EXPECT_TRUE(assets.isDrawingEnable->Value()) << "the clear unlocks drawing";

    // Lifting after a cancel finishes nothing, and a new stroke may be drawn.
    Lift();
    EXPECT_TRUE(finishes.empty());
    Press({1.0f, 0.0f, 2.0f});
    EXPECT_TRUE(assets.isDrawing->Value());
  }
}

TEST_F(BrushInputTest, APressOnTheInterfaceNeverStartsAStrokeUnderIt) {
  Build();
  StartGame();
  // A button-sized image over the ground point (0, 0, 2), as the pause popup's Resume lies over it.
  const Vector3 underButton{0.0f, 0.0f, 2.0f};
  auto& buttonRect = Engine::CreateUIObject(world(), "Resume", &canvas->rectTransform());
  buttonRect.SetSizeDelta({200.0f, 100.0f});
  const Vector2 screen = ScreenOf(underButton);
  // Shifts the screen point so that (540, 960) becomes the origin of the anchored position: a
  // screen point of (640, 960) would give (100, 0).
  buttonRect.SetAnchoredPosition(screen - Vector2{540.0f, 960.0f});
  buttonRect.gameObject().AddComponent<Engine::Image>();
  Engine::PointerEvents::Of(world());
  RunFrames(1);
  // Confirms the set-up first; if the button missed the point, the press would reach the ground
  // and the failure would mislead.
  ASSERT_TRUE(Engine::PointerEvents::Of(world()).IsPointerOverUI(screen));

  Press(underButton);
  EXPECT_FALSE(assets.isDrawing->Value());
  // Sliding off the button with the pointer held must not start a stroke either, since only a
  // press on free ground does.
  MoveTo({0.0f, 0.0f, 4.0f});
  Lift();
  EXPECT_TRUE(finishes.empty()) << "the release over the button builds no base";
  EXPECT_EQ(lines.front()->PositionCount(), 2);

  // Beside the button the ground draws as before, also where a new touch lands far from the last.
  const Vector3 beside{3.0f, 0.0f, 3.0f};
  ASSERT_FALSE(Engine::PointerEvents::Of(world()).IsPointerOverUI(ScreenOf(beside)));
  Press(beside);
  EXPECT_TRUE(assets.isDrawing->Value());
}

TEST_F(BrushInputTest, PausingMidStrokeCancelsItAndNothingDrawsUntilTheGameGoesOn) {
  Build();
  StartGame();
  Press({0.0f, 0.0f, 1.5f});
  MoveTo({0.0f, 0.0f, 2.5f});
  ASSERT_TRUE(assets.isDrawing->Value());

  world().Clocks().SetTimeScale(0.0f);  // what the pause does to the game's clock
  // The frame run by this move is the one in which the brush meets the stopped clock and cancels.
  MoveTo({0.0f, 0.0f, 3.5f});
  EXPECT_FALSE(assets.isDrawing->Value());
  EXPECT_EQ(Count("cross"), 1);
  // Counted after the cancel, so growth from the later moves and the new press would show.
  const int roadPoints = lines.front()->PositionCount();
  MoveTo({1.0f, 0.0f, 4.0f});
  Lift();
  Press({2.0f, 0.0f, 2.0f});
  MoveTo({2.0f, 0.0f, 4.0f});
  Lift();
  EXPECT_FALSE(assets.isDrawing->Value());
  EXPECT_EQ(lines.front()->PositionCount(), roadPoints) << "the road does not grow while paused";
  EXPECT_TRUE(finishes.empty()) << "no base is built while paused";
  EXPECT_EQ(Count("clear"), 0) << "the cancel waits for the game's clock";

  world().Clocks().SetTimeScale(1.0f);
  // The delay was frozen with the clock and runs on from here, so the clear arrives only now.
  ASSERT_TRUE(RunUntil([&] { return Count("clear") > 0; }, 5.0f));
  RunFrames(1);
  Press({0.0f, 0.0f, 2.0f});
  EXPECT_TRUE(assets.isDrawing->Value()) << "a new stroke after the game goes on";
}

}  // namespace
