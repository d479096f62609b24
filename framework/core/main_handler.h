#pragma once
// MainHandler: the game's persistent singleton. The first one created becomes Instance and its
// object (a root object) is kept across scene loads; every later one destroys its own object, so a
// reloaded game scene does not bring a second one.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Main::Game {

class MainHandler : public Engine::Component {
 public:
  /// The surviving MainHandler; empty before the first or once it is gone.
  static Engine::Ref<MainHandler> Instance();

 protected:
  void OnCreated() override;
};

}  // namespace Main::Game
