/*
 * Builds popups over their backgrounds and takes both off again. OpenPopup starts
 * OpenPopupRoutine, which waits a frame, pushes a new background, then builds, configures, pushes
 * and announces the popup. Closing starts from the popup: its close calls ClosePopup or FastClose
 * here, which pop the two stacks. The PopupOpened listeners and the latest background are shared
 * by all screens.
 */
#include "ui/screens/base_screen.h"

#include <stdexcept>
#include <string>

#include "platform/animation/animator.h"
#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/scene/world.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_transform.h"

namespace Core::UI::Screens::Base {

namespace {
struct ScreensState {
  Engine::CallbackList<Main::UI::Popups::Popup&> popupOpened;
  Engine::Ref<Main::UI::Popups::PopupBackground> currentBackground;
};
ScreensState& State() {
  return Engine::ProcessState<ScreensState>();
}
}  // namespace

Engine::CallbackList<BaseScreen::Popup&>& BaseScreen::PopupOpened() {
  return State().popupOpened;
}

BaseScreen::PopupBackground* BaseScreen::CurrentBackground() {
  return State().currentBackground.Get();
}

void BaseScreen::WarnWrongType(std::string_view popupName, const std::string& typeName) {
  Engine::Log::Warning("BaseScreen.OpenPopup: the popup \"{0}\" is not a {1}; nothing is opened", popupName,
                       typeName);
}

// Parameters are taken by value because the body resumes a frame later, when the caller's
// arguments may be gone.
Engine::Routine BaseScreen::OpenPopupRoutine(PopupTemplate popupTemplate,
                                             std::function<void(Popup&)> onOpened, CloseCallback onClose,
                                             bool skipBlackButton, bool needFast) {
  co_await Engine::NextFrame{};
  // Checked after the wait, so the parent may still be set in the frame that asked for the popup;
  // the error is raised in the routine, not in OpenPopup.
  if (!_popupsParentToScale) throw std::logic_error("BaseScreen.OpenPopup: popupsParentToScale is not set");
  Engine::Transform* parent = &_popupsParentToScale->transform();

  Engine::GameObject& backgroundObject =
      world().Instantiate(Main::UI::Popups::PopupsConfig::Instance().PopupsBackground, parent);
  auto* background = backgroundObject.GetComponent<PopupBackground>();
  // The object is destroyed before the throw, so a bad template leaves no background in the scene
  // and both stacks untouched.
  if (background == nullptr) {
    world().Destroy(backgroundObject);
    throw std::logic_error(
        "BaseScreen.OpenPopup: the background template has no PopupBackground on its root");
  }
  background->OnOpen();
  State().currentBackground = background;
  _currentPanelsP.emplace_back(background);

  // Built after the background, so it is a later sibling and draws above it.
  Engine::GameObject& popupObject = world().Instantiate(popupTemplate.Template(), parent);
  auto* popup = popupObject.GetComponent<Popup>();  // popup templates guarantee it
  if (auto* animator = popupObject.GetComponent<Engine::Animator>())
    animator->SetSpeed(needFast ? 100.0f : 1.0f);
  popup->SetParentScreen(this);
  if (onClose) popup->Callbacks.Closed.AddListener(std::move(onClose));
  // Before the opener's callback, which may allow the back key where a background tap is kept off.
  popup->SetClosesOnBack(!skipBlackButton);
  if (onOpened) onOpened(*popup);
  // The listener holds a Ref because the background can outlast its popup while it plays its
  // close; a late tap then finds an empty target.
  if (!skipBlackButton && background->Button() != nullptr)
    background->Button()->OnClick().AddListener([target = Engine::Ref<Popup>(popup)] {
      if (target) target->Close();
    });
  // Pushed only after onOpened has run, so that callback does not yet find the popup in
  // CurrentPopupsP, whereas PopupOpened listeners see it on top.
  _currentPopupsP.emplace_back(popup);
  PopupOpened().Invoke(*popup);
}

// An empty stack also answers true; only an entry whose popup is already destroyed gives false.
bool BaseScreen::PopPopup() {
  if (_currentPopupsP.empty()) return true;
  Engine::Ref<Popup> top = _currentPopupsP.back();
  _currentPopupsP.pop_back();
  return static_cast<bool>(top);
}

BaseScreen::PopupBackground* BaseScreen::PopBackground() {
  if (_currentPanelsP.empty()) return nullptr;
  Engine::Ref<PopupBackground> top = _currentPanelsP.back();
  _currentPanelsP.pop_back();
  return top.Get();
}

BaseScreen::Popup* BaseScreen::TopPopup() const {
  return _currentPopupsP.empty() ? nullptr : _currentPopupsP.back().Get();
}

void BaseScreen::ClosePopup() {
  if (!PopPopup()) return;
  if (PopupBackground* background = PopBackground()) background->OnClose();
}

void BaseScreen::FastClose() {
  if (!PopPopup()) return;
  if (PopupBackground* background = PopBackground()) world().Destroy(background->gameObject());
}

// Pops nothing itself: the popup's Close calls back into ClosePopup on its parent screen. Popping
// here as well would take a second entry off the stacks.
void BaseScreen::CloseCurrentPopup() {
  if (Popup* top = TopPopup()) top->Close();
}

void BaseScreen::CloseCurrentFast() {
  if (Popup* top = TopPopup()) top->FastClose();
}

}  // namespace Core::UI::Screens::Base
