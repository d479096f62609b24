/*
 * Fills the fail window's stage label and closes either result window with a click sound, while
 * the advertisement actions only log.
 */
#include "ui/popups/result_windows.h"

#include <string>

#include "audio/core/sound_player.h"
#include "framework/core/current_level.h"
#include "platform/core/log.h"
#include "platform/ui/text.h"

namespace Main::UI {

using ::Main::SoundSystem::Core::SoundPlayer;

void FailWindow::Initialize() {
  // The label is used without a check, so SetStageText must have supplied one before this runs.
  _stage->SetText("Level: " + std::to_string(::Main::Levels::CurrentLevel::Index()));
}

void FailWindow::RestartLevel() {
  SoundPlayer::PlaySoundFx("Click");
  Deactivate();
}

void FailWindow::WatchADAndContinue() {
  Engine::Log::Error("Invoke ADS");
}

void WInWindow::DoubleReward() {
  Engine::Log::Message("Invoke ADS");
}

void WInWindow::RestartLevel() {
  SoundPlayer::PlaySoundFx("Click");
  Deactivate();
}

void WInWindow::NextLevel() {
  SoundPlayer::PlaySoundFx("Click");
  Deactivate();
}

}  // namespace Main::UI
