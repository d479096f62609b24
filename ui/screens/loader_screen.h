#pragma once
// LoaderScreen: the screen of the boot scene; the consent popup ("LicensePopup") opens on it.

#include "platform/scene/ref.h"
#include "ui/screens/base_screen.h"

namespace Core::UI::Screens {

class LoaderScreen : public Base::BaseScreen {
 public:
  /// The loader screen created last; empty before the first or once it is destroyed.
  static Engine::Ref<LoaderScreen> Instance();

 protected:
  void OnCreated() override;
};

}  // namespace Core::UI::Screens
