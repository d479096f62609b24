#pragma once
// Input commands: what readers execute for a tap, a key or a swipe.

namespace Core::Input::Commands {

class ICommand {
 public:
  virtual ~ICommand() = default;
  virtual void Execute() = 0;
};

/// Raises MainEnumEvent::Pause on the event bus, which flips the game's pause flag.
class PauseResumeCommand : public ICommand {
 public:
  void Execute() override;
};

}  // namespace Core::Input::Commands
