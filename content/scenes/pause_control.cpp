#include "content/scenes/pause_control.h"

#include "content/templates/palette.h"
#include "content/templates/screen_fit.h"
#include "content/templates/ui_parts.h"
#include "framework/core/game_state_handler.h"
#include "framework/events/event_manager.h"
#include "framework/game/game_logic.h"
#include "platform/input/input.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "toolkit/input/input_readers.h"
#include "ui/popups/pause_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/screens/game_screen.h"

namespace Content::Scenes {

Main::Game::GameStateHandler* GameStates() {
  auto logic = Main::Game::GameLogic::Instance();
  return logic && logic->States ? logic->States.Get() : nullptr;
}

void PausedClock::Follow(Engine::Time& time) {
  const Main::Game::GameStateHandler* states = GameStates();
  const bool paused = states != nullptr && states->IsPaused();
  if (paused && !_frozen) {
    _scaleBeforePause = time.TimeScale();
    time.SetTimeScale(0.0f);
  } else if (!paused && _frozen) {
    time.SetTimeScale(_scaleBeforePause);
  }
  _frozen = paused;
}

bool PauseControl::CanPause() const {
  const Main::Game::GameStateHandler* states = GameStates();
  auto screen = Core::UI::Screens::GameScreen::Instance();
  if (states == nullptr || !screen || !states->IsStarted() || states->IsPaused()) return false;
  for (const auto& popup : screen->CurrentPopupsP())
    if (popup) return false;
  return true;
}

void PauseControl::RequestPause() {
  if (!CanPause()) return;
  EventManager::Invoke(MainEnumEvent::Pause);
  // Opened without the background's close: only Resume and Home (and the back key, which resumes)
  // leave it, so the game is never left paused without its popup.
  Core::UI::Screens::GameScreen::Instance()->OpenPopup<Main::UI::Popups::PausePopup>("PausePopup", nullptr,
                                                                                     nullptr, true);
}

void PauseControl::Back() {
  auto screen = Core::UI::Screens::GameScreen::Instance();
  Main::UI::Popups::Popup* top = nullptr;
  if (screen)
    for (const auto& popup : screen->CurrentPopupsP())
      if (popup && !popup->IsClosed()) top = popup.Get();
  if (top == nullptr) {
    RequestPause();
    return;
  }
  // Once a key press: the type test is not per frame.
  if (auto* pause = dynamic_cast<Main::UI::Popups::PausePopup*>(top)) {
    pause->Resume();
    return;
  }
  // The start popup's close starts the level: "tap anywhere to start" is a tap, never the back key.
  if (dynamic_cast<Main::UI::Popups::StartGamePopup*>(top) != nullptr) return;
  if (top->ClosesOnBack()) top->Close();
}

void PauseControl::TogglePause() {
  const Main::Game::GameStateHandler* states = GameStates();
  if (states == nullptr || !states->IsPaused()) {
    RequestPause();
    return;
  }
  if (auto screen = Core::UI::Screens::GameScreen::Instance())
    for (const auto& popup : screen->CurrentPopupsP())
      if (auto* pause = dynamic_cast<Main::UI::Popups::PausePopup*>(popup.Get())) {
        pause->Resume();
        return;
      }
  EventManager::Invoke(MainEnumEvent::Pause);
}

namespace {
/// The readers' pause command: the control's toggle.
class TogglePauseCommand : public Core::Input::Commands::ICommand {
 public:
  explicit TogglePauseCommand(PauseControl& control) : _control(&control) {}
  void Execute() override {
    if (_control) _control->TogglePause();
  }

 private:
  Engine::Ref<PauseControl> _control;
};
}  // namespace

void PauseControl::OnFrame() {
  if (world().InputState().GetKeyDown(Engine::KeyCode::Escape)) Back();
  // The game's clock stands still while the game is paused: the column, the towers and the
  // grenade wait; the interface animates on the real clock.
  _clock.Follow(world().Clocks());
  if (_button) _button->SetActive(CanPause());
}

PauseControl& PauseControl::Create(Engine::World& world) {
  Engine::GameObject& root = world.CreateObject("PauseControl");
  auto& canvas = root.AddComponent<Engine::Canvas>();
  Templates::ScreenFit::Fit(canvas);
  canvas.SetSortingOrder(5);  // above the level's own interface, below the popups' screen
  Templates::FillParent(root);
  auto& control = root.AddComponent<PauseControl>();
  Engine::Ref<PauseControl> self(&control);
  Engine::Button& button =
      Templates::AddButton(root, "PauseButton", "", Palette::Calm, {}, {110.0f, 110.0f}, [self] {
        if (self) self->RequestPause();
      });
  Templates::AddIcon(button.gameObject(), "Pause", {}, {70.0f, 70.0f});
  // At the top-left corner, under the level's title and left of the ink bar, at any window shape.
  Templates::Anchor(button.gameObject(), Templates::kTopLeft, {36.0f, -170.0f});
  control._button = &button.gameObject();
  button.gameObject().SetActive(false);

  auto toggle = std::make_shared<TogglePauseCommand>(control);
  root.AddComponent<Core::Input::Readers::KeyInputReader>().PauseResumeCommand = toggle;
  root.AddComponent<Core::Input::Readers::TouchInputReader>().PauseResumeCommand = toggle;
  return control;
}

}  // namespace Content::Scenes
