/*
 * Checks how mouse and touch state are turned into one pointer: a position and three flags for
 * pressed, began and ended. The table sets up a bare Input and passes it in, while the last test
 * uses the forms without an argument, which find the running world's input themselves. A position
 * is given only while the pointer is held; otherwise it is zero, even if the mouse has one.
 */
#include <gtest/gtest.h>

#include <functional>

#include "gameplay/drawing/input_helper.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector3;
using Quillon::Drawing::InputHelper;

Engine::Touch TouchAt(float x, float y, TouchPhase phase) {
  Engine::Touch t;
  t.position = {x, y};
  t.phase = phase;
  return t;
}

// The flags are not symmetric: a mouse press sets mouseDown and not touchBegan, while a mouse
// release sets touchEnded just as a lifted finger does.
TEST(InputHelperTest, ReadsThePrimaryButtonAndTheFirstTouchAlike) {
  const struct {
    const char* name;
    std::function<void(Input&)> setUp;
    Vector3 position;
    bool mouseDown;
    bool touchBegan;
    bool touchEnded;
  } cases[] = {
      {"nothing", [](Input&) {}, {0, 0, 0}, false, false, false},
      {"mouse pressed this frame",
       [](Input& in) {
         in.SetMousePosition({10, 20});
         in.PressMouse(0);
       },
       {10, 20, 0},
       true,
       false,
       false},
      {"mouse held from an earlier frame",
       [](Input& in) {
         in.PressMouse(0);
         // Ending the frame makes the press an old one: the button still counts as held and gives
         // a position, but IsMouseDown is false.
         in.EndFrame();
         in.SetMousePosition({30, 40});
       },
       {30, 40, 0},
       false,
       false,
       false},
      {"mouse released this frame",
       [](Input& in) {
         in.PressMouse(0);
         in.EndFrame();
         in.SetMousePosition({5, 6});
         // The position reads zero in the frame of the release, although the mouse is at (5, 6).
         in.ReleaseMouse(0);
       },
       {0, 0, 0},
       false,
       false,
       true},
      {"a secondary button is not the pointer",
       [](Input& in) {
         in.SetMousePosition({5, 6});
         in.PressMouse(1);
       },
       {0, 0, 0},
       false,
       false,
       false},
      {"touch began: no position yet",
       [](Input& in) { in.SetTouches({TouchAt(7, 8, TouchPhase::Began)}); },
       {0, 0, 0},
       false,
       true,
       false},
      {"touch moved",
       [](Input& in) { in.SetTouches({TouchAt(7, 8, TouchPhase::Moved)}); },
       {7, 8, 0},
       false,
       false,
       false},
      {"touch stationary",
       [](Input& in) { in.SetTouches({TouchAt(7, 8, TouchPhase::Stationary)}); },
       {7, 8, 0},
       false,
       false,
       false},
      {"touch ended",
       [](Input& in) { in.SetTouches({TouchAt(7, 8, TouchPhase::Ended)}); },
       {0, 0, 0},
       false,
       false,
       true},
      {"touch cancelled",
       [](Input& in) { in.SetTouches({TouchAt(7, 8, TouchPhase::Canceled)}); },
       {0, 0, 0},
       false,
       false,
       true},
      {"only the first touch counts",
       [](Input& in) {
         // The second touch has ended, yet touchEnded stays false because that touch is not looked
         // at.
         in.SetTouches({TouchAt(1, 2, TouchPhase::Moved), TouchAt(3, 4, TouchPhase::Ended)});
       },
       {1, 2, 0},
       false,
       false,
       false},
      {"a held mouse wins over a touch",
       [](Input& in) {
         in.SetMousePosition({50, 60});
         in.PressMouse(0);
         // With both present the position is the mouse's (50, 60), not the touch's (1, 2).
         in.SetTouches({TouchAt(1, 2, TouchPhase::Moved)});
       },
       {50, 60, 0},
       true,
       false,
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A new Input for each case, so no button or touch carries over.
    Input input;
    c.setUp(input);
    EXPECT_EQ(InputHelper::GetScreenTouchPosition(input), c.position);
    EXPECT_EQ(InputHelper::IsMouseDown(input), c.mouseDown);
    EXPECT_EQ(InputHelper::IsTouchBegan(input), c.touchBegan);
    EXPECT_EQ(InputHelper::IsTouchEnded(input), c.touchEnded);
  }
}

class InputHelperWorldTest : public Testing::EngineTest {};

TEST_F(InputHelperWorldTest, TheShortFormsReadTheRunningWorld) {
  // No frame is run after this, so the press still counts as new when it is read.
  PointerDown({12.0f, 34.0f});
  EXPECT_TRUE(InputHelper::IsMouseDown());
  EXPECT_EQ(InputHelper::GetScreenTouchPosition(), Vector3(12.0f, 34.0f, 0.0f));
  EXPECT_FALSE(InputHelper::IsTouchBegan());
  EXPECT_FALSE(InputHelper::IsTouchEnded());
}

}  // namespace
