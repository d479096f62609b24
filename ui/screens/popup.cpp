#include "ui/screens/popup.h"

#include "audio/core/sound_player.h"
#include "platform/scene/world.h"
#include "ui/screens/base_screen.h"
#include "ui/screens/game_screen.h"

namespace Main::UI::Popups {

using Core::UI::Screens::Base::BaseScreen;

BaseScreen* Popup::ParentScreen() const {
  return _parentScreen.Get();
}

void Popup::SetParentScreen(BaseScreen* screen) {
  _parentScreen = screen;
}

void Popup::OnCreated() {
  OnAwake();
}

void Popup::OnFirstFrame() {
  if (_root) {
    // A root that is already active plays nothing, and Opened does not run.
    _root->TryEnable([self = Engine::Ref<Popup>(this)] {
      if (self) self->Callbacks.Opened.Invoke();
    });
  } else {
    Callbacks.Opened.Invoke();
  }
  OnStart();
}

void Popup::Close() {
  if (_isClosed) return;
  _isClosed = true;
  CloseMute();
  SoundSystem::Core::SoundPlayer::PlaySoundFx("Click");
}

BaseScreen* Popup::ClosingScreen() const {
  if (BaseScreen* parent = _parentScreen.Get()) return parent;
  return Core::UI::Screens::GameScreen::Instance().Get();
}

void Popup::CloseMute() {
  if (BaseScreen* screen = ClosingScreen()) screen->ClosePopup();
  // A root that is not shown has nothing to hide: the popup goes at once rather than waiting for a
  // hide that would never report back.
  if (_root && _root->IsActive()) {
    _root->TryDisable([self = Engine::Ref<Popup>(this)] {
      if (self) self->FinishClose();
    });
  } else {
    FinishClose();
  }
}

void Popup::FastClose() {
  if (BaseScreen* screen = ClosingScreen()) screen->FastClose();
  if (_root) _root->DisableInstantly();
  FinishClose();
}

void Popup::FinishClose() {
  Callbacks.Closed.Invoke();
  world().Destroy(gameObject());
}

}  // namespace Main::UI::Popups
