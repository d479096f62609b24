#pragma once
// LicensePopup: the one-time consent to the terms, opened by the boot scene while "LicenseAccept" is 0
// (with skipBlackButton, so only Accept and Exit lead out).

#include <string>
#include <string_view>

#include "ui/screens/popup.h"

namespace Main::UI::Popups {

class LicensePopup : public Popup {
 public:
  static constexpr std::string_view LicenseAcceptKey = "LicenseAccept";

  /// The terms page; only an http or https address is ever opened.
  std::string URL;

  /// Plays "Click" and opens URL in the browser (Engine::Application::OpenURL).
  void OpenURL();
  /// Plays "Click", stores 1 under "LicenseAccept" and closes. Does nothing once closed.
  void Accept();
  /// Quits the application; nothing is stored.
  void Exit();

 protected:
  void OnAwake() override {}
  void OnStart() override {}
};

}  // namespace Main::UI::Popups
