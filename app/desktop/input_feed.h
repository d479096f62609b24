#pragma once
// InputFeed: SDL's events as the engine's input — the mouse as the primary pointer, touch fingers as
// touches with phases, keys the engine knows, and typed text.
//
// SDL reports window coordinates from the top-left corner in window units (points), and fingers as
// fractions of the window; the engine wants pixels of the drawable from the bottom-left corner. The
// feed converts with the sizes given by SetViewSize. Buttons, keys, the pointer position and text go
// to Engine::Input as they arrive between frames; touches are gathered and handed over by
// BeginFrame, just before World::Step.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/math.h"

namespace App {

/// The engine's key for an SDL key, or KeyCode::None for keys the engine does not know.
Engine::KeyCode KeyFromSdl(SDL_Keycode key);

/// The engine's mouse button index (0 primary, 1 secondary, 2 middle) of an SDL button, or -1.
int MouseButtonFromSdl(std::uint8_t button);

/// Window and drawable sizes (they differ on high-density displays).
struct ViewSize {
  int windowWidth = 1;
  int windowHeight = 1;
  int drawableWidth = 1;
  int drawableHeight = 1;
};

/// The engine screen point (drawable pixels from the bottom-left) of the window point (x, y) from
/// the top-left; points name pixels by their centres.
Engine::Vector2 WindowToScreen(const ViewSize& view, float x, float y);
/// The engine screen point of a finger at fractions (x, y) of the window from the top-left.
Engine::Vector2 FingerToScreen(const ViewSize& view, float x, float y);

/// Follows fingers from SDL's finger events and reports them as engine touches, one frame at a time.
/// A finger that goes down and up between two frames is reported as Began, then Ended a frame
/// later, so no tap is lost; finger ids are the lowest numbers free when each finger went down.
class TouchTracker {
 public:
  void Down(SDL_FingerID finger, Engine::Vector2 position);
  void Move(SDL_FingerID finger, Engine::Vector2 position);
  void Up(SDL_FingerID finger, Engine::Vector2 position);
  /// Ends every finger as Canceled (the window lost focus).
  void CancelAll();
  /// The touches of the coming frame: Began, Moved (with the delta since the last frame),
  /// Stationary, Ended or Canceled. Fingers that ended are forgotten afterwards.
  std::vector<Engine::Touch> TakeFrame();
  bool Empty() const { return _fingers.empty(); }

 private:
  struct Finger {
    SDL_FingerID sdlId = 0;
    int id = 0;
    Engine::Vector2 position{0.0f};
    Engine::Vector2 reported{0.0f};
    bool began = true;
    bool moved = false;
    bool ended = false;
    bool canceled = false;
  };
  Finger* Find(SDL_FingerID finger);
  int FreeId() const;

  std::vector<Finger> _fingers;
};

class InputFeed {
 public:
  void SetViewSize(const ViewSize& view) { _view = view; }
  const ViewSize& View() const { return _view; }
  /// Takes one SDL event into `input`; answers whether it was an input event.
  bool Handle(const SDL_Event& event, Engine::Input& input);
  /// Hands the touches of the coming frame to `input`.
  void BeginFrame(Engine::Input& input);
  /// Releases every held button and key and cancels the touches (the window lost focus).
  void ReleaseAll(Engine::Input& input);

 private:
  ViewSize _view;
  TouchTracker _touches;
};

}  // namespace App
