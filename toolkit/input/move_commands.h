#pragma once
// Commands that carry a movement or a turn for a game to act on; executing them does nothing.

#include "platform/math/math.h"
#include "toolkit/input/commands.h"

namespace Core::Input::Commands {

class MoveCommand : public ICommand {
 public:
  explicit MoveCommand(Engine::Vector3 movement) : _movement(movement) {}
  Engine::Vector3 Movement() const { return _movement; }
  void Execute() override {}

 private:
  Engine::Vector3 _movement;
};

class RotateCommand : public ICommand {
 public:
  explicit RotateCommand(float angle) : _angle(angle) {}
  float Angle() const { return _angle; }
  void Execute() override {}
  void Execute(float angle) { (void)angle; }

 private:
  float _angle;
};

}  // namespace Core::Input::Commands
