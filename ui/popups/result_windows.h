#pragma once
// The result windows of the older window switcher (WindowController): a fail window and a win window.
// Their advertisement actions write a log line and change nothing else.

#include <string>

#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/screens/window_controller.h"

namespace Main::UI {

class FailWindow : public WindowObject {
 public:
  /// Shows "Level: " + CurrentLevel::Index() (the level manager's CurrentLevelIndex).
  void Initialize();
  /// Plays "Click" and deactivates the window.
  void RestartLevel();
  /// Logs the error "Invoke ADS".
  void WatchADAndContinue();

  void SetStageText(Engine::Text* stage) { _stage = stage; }
  void SetObjects(Engine::GameObject* cont, Engine::GameObject* lose) {
    _cont = cont;
    _lose = lose;
  }

 private:
  Engine::Ref<Engine::Text> _stage;
  Engine::Ref<Engine::GameObject> _cont;
  Engine::Ref<Engine::GameObject> _lose;
};

class WInWindow : public WindowObject {
 public:
  /// Does nothing.
  void Initialize() {}
  /// Logs "Invoke ADS".
  void DoubleReward();
  /// Play "Click" and deactivate the window.
  void RestartLevel();
  void NextLevel();

  // The window's pieces, set by its template; the code writes none of them.
  Engine::Ref<Engine::GameObject> doubleRew;
  Engine::Ref<Engine::Image> Star1, Star2, Star3;
  Engine::Ref<Engine::GameObject> Star1P, Star2P, Star3P;
  std::string grayStar, collectedStar;
  Engine::Ref<Engine::Text> levelNumber, CointsCount;
};

}  // namespace Main::UI
