#pragma once
// BaseUI<T>: a component base for a view of one element, with an identifier and a subscription list
// released when the view is destroyed.

#include <string>

#include "framework/events/dispose_container.h"
#include "platform/scene/component.h"

namespace Main::UI::Main {

template <class T>
class BaseUI : public Engine::Component {
 public:
  std::string ID;
  T Element{};
  EventDisposal Disposal;

 protected:
  /// Calls Initialize.
  void OnCreated() override { Initialize(); }
  /// Releases Disposal.
  void OnDestroyed() override { Disposal.Dispose(); }

  /// The view's set-up at creation.
  virtual void Initialize() = 0;
};

}  // namespace Main::UI::Main
