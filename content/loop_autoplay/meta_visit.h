#pragma once
// MetaVisit: what the headless run does at a start popup before it presses Play, as a player would.
//
//   1. A daily reward that waits has opened its popup over the start popup: its collect button is
//      pressed, and pressed again (now "close") to leave.
//   2. When the coins afford something, one thing is bought: a tower upgrade from the shop popup or a
//      skin from the skins popup — the kind not bought last when both are affordable, the cheaper
//      one within a kind. The popup is opened with its start-popup button, the purchase made with
//      its buttons (a skin's page reached with the page toggles), and the popup closed again.
// Everything goes through the pointer, on buttons a press would reach.

#include <functional>
#include <string>
#include <string_view>

namespace Engine {
class GameObject;
class World;
}  // namespace Engine
namespace Main::UI::Popups {
class Popup;
}

namespace Content::LoopAutoplay {

/// What a meta visit needs of the run that drives the world.
class PopupDriver {
 public:
  virtual ~PopupDriver() = default;
  /// Steps frames until `condition` holds (false when it never does in the run's wait).
  virtual bool StepUntil(const std::function<bool()>& condition) = 0;
  /// Presses and releases the pointer on the button that `target` finds, once a press would reach it.
  virtual bool ClickObject(const std::function<Engine::GameObject*()>& target) = 0;
  /// The newest popup named `name` that stands open, or null.
  virtual Main::UI::Popups::Popup* Newest(std::string_view name) const = 0;
  /// Records why the visit could not go on (a popup or a button that never came).
  virtual void Stall(const std::string& waitingFor) = 0;
};

class MetaVisit {
 public:
  explicit MetaVisit(PopupDriver& driver) : _driver(driver) {}

  /// Visits the meta popups from `start`; false (after PopupDriver::Stall) when the game stalled.
  bool Run(Main::UI::Popups::Popup& start);

 private:
  enum class Kind { None, Upgrade, Skin };
  struct Choice {
    Kind kind = Kind::None;
    int index = -1;  // the ladder in kTowerLadders, or the skin
    int price = 0;
  };

  bool CollectDaily();
  Choice Choose() const;
  bool BuyUpgrade(Main::UI::Popups::Popup& start, int ladder);
  bool BuySkin(Main::UI::Popups::Popup& start, int skin);
  bool OpenFrom(Main::UI::Popups::Popup& start, std::string_view button, std::string_view popup);
  bool CloseNewest(std::string_view popup, std::string_view button);

  PopupDriver& _driver;
  Kind _lastBought = Kind::Upgrade;
};

/// The object named `name` at or below `root`, depth first; null when there is none.
Engine::GameObject* FindNamed(Engine::GameObject& root, std::string_view name);

}  // namespace Content::LoopAutoplay
