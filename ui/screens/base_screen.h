#pragma once
// BaseScreen: a screen that opens popups, stacked, each over its own dimming background.
//
// Opening takes one frame: a popup asked for in one frame is built in the next (two asked for in the
// same frame are both built then, in the order asked). The popup and background stacks are pushed and
// popped together; a close pops the top entries whatever popup asked, so popups are meant to close in
// the reverse order of opening.
//   screen.OpenPopup<WinPopup>("WinPopup", [reward](WinPopup& p) { p.Initialize(reward); });
//   screen.OpenPopup<SettingsPopup>();   // the first template of that type in PopupsConfig

#include <functional>
#include <string_view>
#include <vector>

#include "framework/core/extended_component.h"
#include "platform/routines/routine.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"
#include "platform/ui/rect_transform.h"
#include "ui/screens/popup.h"
#include "ui/screens/popup_background.h"
#include "ui/screens/popup_template.h"
#include "ui/screens/popups_config.h"

namespace Core::UI::Screens::Base {

class BaseScreen : public Core::ExtendedComponent {
 public:
  using Popup = Main::UI::Popups::Popup;
  using PopupBackground = Main::UI::Popups::PopupBackground;
  using PopupTemplate = Main::UI::Popups::PopupTemplate;
  template <class T>
  using OpenedCallback = std::function<void(T&)>;
  using CloseCallback = std::function<void()>;

  /// Raised after every popup is opened, on any screen (process-wide).
  static Engine::CallbackList<Popup&>& PopupOpened();
  /// The background built last, on any screen; not cleared on close.
  static PopupBackground* CurrentBackground();

  /// Where backgrounds and popups are built (their local placement is kept).
  Engine::RectTransform* PopupsParentToScale() const { return _popupsParentToScale.Get(); }
  void SetPopupsParentToScale(Engine::RectTransform* parent) { _popupsParentToScale = parent; }

  /// Open popups, oldest first (the last is on top). Entries turn empty when a popup is destroyed.
  const std::vector<Engine::Ref<Popup>>& CurrentPopupsP() const { return _currentPopupsP; }
  /// Their backgrounds, in the same order.
  const std::vector<Engine::Ref<PopupBackground>>& CurrentPanelsP() const { return _currentPanelsP; }

  /// Opens the template named `popupName` from PopupsConfig. `onOpened` runs with the new popup before
  /// its first frame; `onClose` runs with its Closed callbacks. Unless `skipBlackButton`, a tap on the
  /// background closes the popup; `needFast` plays its animator at speed 100. Throws the lookup errors
  /// of PopupsConfig::GetPopup; a template of another type than T opens nothing (a warning is logged).
  template <class T>
  void OpenPopup(std::string_view popupName, OpenedCallback<T> onOpened = nullptr,
                 CloseCallback onClose = nullptr, bool skipBlackButton = false, bool needFast = false) {
    const PopupTemplate* found = Main::UI::Popups::PopupsConfig::Instance().GetPopup<T>(popupName);
    if (found == nullptr) {
      WarnWrongType(popupName, Engine::QualifiedTypeName<T>());
      return;
    }
    StartRoutine(
        OpenPopupAsync<T>(*found, std::move(onOpened), std::move(onClose), skipBlackButton, needFast));
  }
  /// The same with the first template in PopupsConfig whose popup is a T.
  template <class T>
  void OpenPopup(OpenedCallback<T> onOpened = nullptr, CloseCallback onClose = nullptr,
                 bool skipBlackButton = false, bool needFast = false) {
    const PopupTemplate& found = Main::UI::Popups::PopupsConfig::Instance().GetPopup<T>();
    StartRoutine(
        OpenPopupAsync<T>(found, std::move(onOpened), std::move(onClose), skipBlackButton, needFast));
  }
  /// The routine that opens one popup from `popupTemplate` (whose popup must be a T), after one frame.
  /// `buttonCloseNeed` takes skipBlackButton: when set, the background's button does not close it.
  template <class T>
  Engine::Routine OpenPopupAsync(PopupTemplate popupTemplate, OpenedCallback<T> onOpened,
                                 CloseCallback onClose, bool buttonCloseNeed, bool needFast) {
    std::function<void(Popup&)> opened;
    if (onOpened)
      opened = [onOpened = std::move(onOpened)](Popup& popup) {
        if (auto* typed = dynamic_cast<T*>(&popup)) onOpened(*typed);
      };
    return OpenPopupRoutine(std::move(popupTemplate), std::move(opened), std::move(onClose), buttonCloseNeed,
                            needFast);
  }

  /// Pops the top popup and, unless that popup is already destroyed, the top background, which then
  /// plays its close (OnClose).
  void ClosePopup();
  /// The same, destroying the popped background at once instead of letting it play its close.
  void FastClose();
  /// Close on the top popup; nothing when none is open.
  void CloseCurrentPopup();
  /// FastClose on the top popup; nothing when none is open.
  void CloseCurrentFast();

 private:
  Engine::Routine OpenPopupRoutine(PopupTemplate popupTemplate, std::function<void(Popup&)> onOpened,
                                   CloseCallback onClose, bool skipBlackButton, bool needFast);
  /// Pops the top popup; false when the popped entry was already destroyed.
  bool PopPopup();
  /// Pops the top background, or null (empty stack, or destroyed).
  PopupBackground* PopBackground();
  Popup* TopPopup() const;
  static void WarnWrongType(std::string_view popupName, const std::string& typeName);

  Engine::Ref<Engine::RectTransform> _popupsParentToScale;
  std::vector<Engine::Ref<Popup>> _currentPopupsP;
  std::vector<Engine::Ref<PopupBackground>> _currentPanelsP;
};

}  // namespace Core::UI::Screens::Base
