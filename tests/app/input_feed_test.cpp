/*
 * Checks the way from SDL's events to the engine's input: coordinates, key and button codes, touch
 * phases and finally whole events. The conversions are tested as plain functions, and the touch
 * tracker by alternating events with TakeFrame(), which stands for one frame each time. The last
 * test sends SDL events through the feed and reads the engine's input state.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/desktop/input_feed.h"

namespace {

using App::TouchTracker;
using Engine::KeyCode;
using Engine::TouchPhase;
using Engine::Vector2;

TEST(InputFeed, ConvertsWindowPointsToBottomLeftDrawablePixels) {
  // A view is the window's size in points followed by its drawable size in pixels. A point maps to
  // the centre of its square, with y turned upwards: on the doubled view, (0, 0) gives x = 0.5 * 2
  // = 1 and y = (960 - 0.5) * 2 = 1919.
  const App::ViewSize retina{540, 960, 1080, 1920}, plain{800, 600, 800, 600};
  const struct {
    const char* name;
    App::ViewSize view;
    Vector2 window;
    Vector2 screen;
  } cases[] = {
      {"top-left pixel, doubled density", retina, {0, 0}, {1, 1919}},
      {"bottom-right pixel, doubled density", retina, {539, 959}, {1079, 1}},
      {"same density", plain, {10, 20}, {10.5f, 579.5f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Vector2 p = App::WindowToScreen(c.view, c.window.x, c.window.y);
    EXPECT_FLOAT_EQ(p.x, c.screen.x);
    EXPECT_FLOAT_EQ(p.y, c.screen.y);
  }
  EXPECT_EQ(App::FingerToScreen(retina, 0.0f, 0.0f), (Vector2{0, 1920}));
  // Finger positions are fractions of the window and get no half-point shift: a y of 0.25 from the
  // top is 0.75 * 1920 = 1440 from the bottom.
  EXPECT_EQ(App::FingerToScreen(retina, 1.0f, 0.25f), (Vector2{1080, 1440}));
}

TEST(InputFeed, MapsTheKeysTheEngineKnows) {
  // Both Enter keys give Return, and a key without an engine counterpart gives None.
  const struct {
    SDL_Keycode sdl;
    KeyCode key;
  } cases[] = {{SDLK_a, KeyCode::A},
               {SDLK_z, KeyCode::Z},
               {SDLK_0, KeyCode::Alpha0},
               {SDLK_9, KeyCode::Alpha9},
               {SDLK_F1, KeyCode::F1},
               {SDLK_F12, KeyCode::F12},
               {SDLK_RETURN, KeyCode::Return},
               {SDLK_KP_ENTER, KeyCode::Return},
               {SDLK_BACKQUOTE, KeyCode::BackQuote},
               {SDLK_LCTRL, KeyCode::LeftControl},
               {SDLK_DOWN, KeyCode::DownArrow},
               {SDLK_CAPSLOCK, KeyCode::None}};
  for (const auto& c : cases) EXPECT_EQ(App::KeyFromSdl(c.sdl), c.key) << SDL_GetKeyName(c.sdl);
  EXPECT_EQ(App::MouseButtonFromSdl(SDL_BUTTON_LEFT), 0);
  EXPECT_EQ(App::MouseButtonFromSdl(SDL_BUTTON_RIGHT), 1);
  // Buttons the engine has no number for give -1.
  EXPECT_EQ(App::MouseButtonFromSdl(SDL_BUTTON_X1), -1);
}

TEST(InputFeed, TouchesGoThroughTheirPhasesFrameByFrame) {
  TouchTracker tracker;
  tracker.Down(7, {10, 10});
  auto frame = tracker.TakeFrame();
  ASSERT_EQ(frame.size(), 1U);
  EXPECT_EQ(frame[0].phase, TouchPhase::Began);
  EXPECT_EQ(frame[0].fingerId, 0);

  EXPECT_EQ(tracker.TakeFrame()[0].phase, TouchPhase::Stationary);

  tracker.Move(7, {14, 13});
  // Two moves within one frame merge into one delta, from (10, 10) to (16, 18).
  tracker.Move(7, {16, 18});
  frame = tracker.TakeFrame();
  EXPECT_EQ(frame[0].phase, TouchPhase::Moved);
  EXPECT_EQ(frame[0].deltaPosition, (Vector2{6, 8})) << "the delta covers the whole frame";

  tracker.Up(7, {16, 18});
  EXPECT_EQ(tracker.TakeFrame()[0].phase, TouchPhase::Ended);
  // Ended is reported for one frame, after which the touch is gone.
  EXPECT_TRUE(tracker.TakeFrame().empty());

  // A tap between two frames is still seen: Began, then Ended.
  tracker.Down(8, {1, 1});
  tracker.Up(8, {1, 1});
  EXPECT_EQ(tracker.TakeFrame()[0].phase, TouchPhase::Began);
  EXPECT_EQ(tracker.TakeFrame()[0].phase, TouchPhase::Ended);
  EXPECT_TRUE(tracker.Empty());
}

TEST(InputFeed, FingerIdsAreTheLowestFreeAndFocusLossCancels) {
  TouchTracker tracker;
  tracker.Down(100, {0, 0});
  tracker.Down(200, {5, 5});
  tracker.TakeFrame();
  tracker.Up(100, {0, 0});
  // Takes the frame that reports Ended; the lifted finger's id is free for the next touch after
  // it.
  tracker.TakeFrame();
  tracker.Down(300, {9, 9});
  auto frame = tracker.TakeFrame();
  ASSERT_EQ(frame.size(), 2U);
  EXPECT_EQ(frame[0].fingerId, 1);
  EXPECT_EQ(frame[1].fingerId, 0) << "the id freed by the lifted finger is taken again";

  tracker.CancelAll();
  frame = tracker.TakeFrame();
  ASSERT_EQ(frame.size(), 2U);
  EXPECT_EQ(frame[0].phase, TouchPhase::Canceled);
  EXPECT_EQ(frame[1].phase, TouchPhase::Canceled);
  EXPECT_TRUE(tracker.TakeFrame().empty());
}

TEST(InputFeed, FeedsMouseKeysAndTextToTheEngine) {
  App::InputFeed feed;
  feed.SetViewSize({100, 100, 200, 200});
  Engine::Input input;
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  EXPECT_TRUE(feed.Handle(e, input));
  EXPECT_TRUE(input.GetMouseButtonDown(0));
  // The feed uses the drawable's pixels: x is 10.5 * 2 = 21 and y is (100 - 20.5) * 2 = 159.
  EXPECT_EQ(input.MousePosition(), (Engine::Vector3{21, 159, 0}));

  e = {};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = SDLK_SPACE;
  feed.Handle(e, input);
  // Ends the frame of the first press, so that a GetKeyDown seen below could come only from the
  // repeat.
  input.EndFrame();
  e.key.repeat = 1;  // the key is held: SDL repeats it
  feed.Handle(e, input);
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Space)) << "a repeat is no new press";
  EXPECT_TRUE(input.GetKey(KeyCode::Space));

  e = {};
  e.type = SDL_TEXTINPUT;
  std::strcpy(e.text.text, "hé");
  feed.Handle(e, input);
  EXPECT_EQ(input.TypedText(), "hé");

  // Neither the key nor the button got an event for its release, so both must be let go here.
  feed.ReleaseAll(input);
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Space));
  EXPECT_TRUE(input.GetMouseButtonUp(0));
}

}  // namespace
