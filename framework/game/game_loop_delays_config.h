#pragma once
// GameLoopDelaysConfig: the pauses of the game loop between a level's end and its result popup.

#include "framework/config/object_config.h"

namespace Main::Game {

class GameLoopDelaysConfig : public Configuration::ObjectConfig<GameLoopDelaysConfig> {
 public:
  /// Seconds of scaled time from the end of a won level to the win popup.
  float AfterWin = 3.0f;
  /// Seconds of scaled time from the end of a lost level to the lose popup.
  float AfterLose = 3.0f;

  /// Each 0 to 3600 s.
  void Validate() const override {
    Engine::CheckRange("AfterWin", AfterWin, 0.0f, 3600.0f);
    Engine::CheckRange("AfterLose", AfterLose, 0.0f, 3600.0f);
  }

  QUILLON_CONFIG(GameLoopDelaysConfig, AfterWin, AfterLose)
};

}  // namespace Main::Game
