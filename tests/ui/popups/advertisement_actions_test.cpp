// Where an advertisement would be shown, the popups and result windows only write their log line;
// the bonus popup's refusal runs its end action, and the fail window shows the level.

#include <gtest/gtest.h>

#include <functional>

#include "framework/levels/level_manager.h"
#include "platform/ui/text.h"
#include "tests/ui/popup_fixture.h"
#include "ui/popups/bonus_level_popup.h"
#include "ui/popups/result_windows.h"

namespace {

using Main::UI::FailWindow;
using Main::UI::WInWindow;
using Main::UI::Popups::BonusLevelPopup;
using Main::UI::Popups::ChestPopup;

class AdvertisementActionsTest : public Testing::PopupTest {
 protected:
  // Requests the popup, gives it a frame to appear, and waits for its show animation to end, so
  // that taps meet it in its final place. `setUp` may be empty.
  template <class T>
  T& OpenNamed(const char* name, std::function<void(T&)> setUp = nullptr) {
    screen.OpenPopup<T>(name, std::move(setUp));
    RunFrames(1);
    T* popup = Only<T>();
    // A gtest ASSERT can only be used in a function returning void, and this one must return a
    // reference, so a missing popup ends the test by throwing.
    if (popup == nullptr) throw std::runtime_error(std::string(name) + " did not open");
    Settle();
    return *popup;
  }

  // Built after the base constructor has run, so the sound system exists before the screen does.
  GameScreen& screen = MakeGameScreen();
};

TEST_F(AdvertisementActionsTest, TheBonusPopupLogsOrRunsItsEndActionAndCloses) {
  const struct {
    const char* button;
    bool endAction;
    bool logged;
  } cases[] = {{"Panel/Card/PlayBonusButton", false, true}, {"Panel/Card/NoThanksButton", true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    log().Clear();
    int ends = 0;
    auto& popup = OpenNamed<BonusLevelPopup>(
        "BonusLevelPopup", [&ends](BonusLevelPopup& p) { p.Initialize([&ends] { ++ends; }); });
    Tap(popup.gameObject(), c.button);
    // Asked before the settling below. The next round opens a popup of the same type and expects
    // exactly one, so the closed one must be gone by then.
    EXPECT_TRUE(popup.IsClosed());
    EXPECT_EQ(ends, c.endAction ? 1 : 0);
    // Each button does one of the two things: the bonus button logs and leaves the end action
    // alone, and the refusal runs it without logging.
    EXPECT_EQ(log().Contains(Engine::LogLevel::Message, "This ADS Invoke"), c.logged);
    Settle();
  }
  ExpectNoErrors();
}

TEST_F(AdvertisementActionsTest, TheChestAndTheWindowsOnlyLog) {
  auto& chest = OpenNamed<ChestPopup>("ChestPopup");
  Tap(chest.gameObject(), "Panel/Card/AdsButton");
  EXPECT_TRUE(log().Contains(Engine::LogLevel::Message, "Invoke ADS"));
  // Unlike the bonus popup, the chest stays open after its button is tapped.
  EXPECT_FALSE(chest.IsClosed());

  auto& fail = world().CreateObject("FailWindow").AddComponent<FailWindow>();
  // The chest has just logged the same text, so the log is emptied before the windows' lines are
  // compared as whole lists.
  log().Clear();
  fail.WatchADAndContinue();
  // The fail window writes its line at error level and the win window at message level, so this
  // test cannot end with a check for no errors.
  EXPECT_EQ(log().Texts(Engine::LogLevel::Error), std::vector<std::string>{"Invoke ADS"});
  auto& win = world().CreateObject("WinWindow").AddComponent<WInWindow>();
  log().Clear();
  win.DoubleReward();
  EXPECT_EQ(log().Texts(Engine::LogLevel::Message), std::vector<std::string>{"Invoke ADS"});
}

TEST_F(AdvertisementActionsTest, TheResultWindowsClickAndDeactivate) {
  // `add` hands back the common base type, and `press` casts it to the real one. The cast holds
  // only while both functions of a row name the same window class.
  const struct {
    const char* name;
    std::function<Main::UI::WindowObject&(Engine::GameObject&)> add;
    std::function<void(Main::UI::WindowObject&)> press;
  } cases[] = {
      {"fail restart",
       [](Engine::GameObject& o) -> Main::UI::WindowObject& { return o.AddComponent<FailWindow>(); },
       [](Main::UI::WindowObject& w) { static_cast<FailWindow&>(w).RestartLevel(); }},
      {"win restart",
       [](Engine::GameObject& o) -> Main::UI::WindowObject& { return o.AddComponent<WInWindow>(); },
       [](Main::UI::WindowObject& w) { static_cast<WInWindow&>(w).RestartLevel(); }},
      {"win next level",
       [](Engine::GameObject& o) -> Main::UI::WindowObject& { return o.AddComponent<WInWindow>(); },
       [](Main::UI::WindowObject& w) { static_cast<WInWindow&>(w).NextLevel(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::GameObject& object = world().CreateObject("Window");
    Engine::GameObject& body = world().CreateObject("Body", &object.transform());
    Main::UI::WindowObject& window = c.add(object);
    window.SetBody(&body);
    int closes = 0;
    // The second callback runs when the window closes. Each press must reach it exactly once.
    window.Activete<Main::UI::WindowObject>(nullptr, [&closes] { ++closes; });
    // Sound objects from earlier rows are still alive and counted, so only the difference tells
    // what this press played.
    int clicks = Clicks();
    c.press(window);
    EXPECT_EQ(Clicks() - clicks, 1);
    EXPECT_EQ(closes, 1);
    EXPECT_FALSE(body.ActiveSelf());
  }
}

TEST_F(AdvertisementActionsTest, TheFailWindowShowsTheLevel) {
  auto& stage = world().CreateObject("Stage").AddComponent<Engine::Text>();
  auto& fail = world().CreateObject("FailWindow").AddComponent<FailWindow>();
  fail.SetStageText(&stage);
  fail.Initialize();
  // The expected number is read from the level manager, so the test does not depend on which level
  // is current.
  EXPECT_EQ(stage.GetText(), "Level: " + std::to_string(Main::Levels::LevelManager::CurrentLevelIndex()));
}

}  // namespace
