/*
 * Drives desktop notifications with a wall clock that the tests advance by hand, and reads the
 * results after a frame has run. Most of the tests put a spy display behind the world's
 * LocalNotificationService; the spy writes into a vector of the fixture, so the results stay
 * readable although the back end owns the display. Notifications enter through the static sends of
 * PushNotifications, through the service or through the back end itself. The last test keeps the
 * world's own back end and takes the session bus away instead.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "device/notifications/desktop_notifications.h"
#include "device/notifications/local_notification_service.h"
#include "device/notifications/push_notifications.h"
#include "tests/device/notifications/no_session_bus.h"
#include "tests/support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using Core::Notifications::DesktopNotifications;
using Core::Notifications::INotificationDisplay;
using Core::Notifications::LocalNotificationService;
using Core::Notifications::Notification;
using Core::Notifications::NotificationChannel;
using Core::Notifications::NotificationImportance;

/// A display that records what it shows, or refuses everything as a missing daemon would.
class SpyDisplay final : public INotificationDisplay {
 public:
  struct Shown {
    std::string title;
    std::string channelId;
    NotificationImportance importance;
  };
  // Keeps a reference to the caller's vector, which must outlive the display.
  SpyDisplay(std::vector<Shown>& shown, bool reachable) : _shown(shown), _reachable(reachable) {}
  bool Show(const NotificationChannel& channel, const Notification& n) override {
    // A refused notification is not recorded. The false result is what sends it to the log
    // instead.
    if (_reachable) _shown.push_back(Shown{n.Title, channel.Id, channel.Importance});
    return _reachable;
  }

 private:
  std::vector<Shown>& _shown;
  bool _reachable;
};

class DesktopNotificationsTest : public Testing::EngineTest {
 protected:
  // The local pointer ends with this function, so the returned reference is valid only while the
  // service holds the back end.
  DesktopNotifications& UseDisplay(bool reachable) {
    auto desktop = std::make_shared<DesktopNotifications>(std::make_unique<SpyDisplay>(shown, reachable));
    world().System<LocalNotificationService>().SetBackend(desktop);
    return *desktop;
  }
  std::vector<std::string> ShownTitles() const {
    std::vector<std::string> titles;
    for (const auto& s : shown) titles.push_back(s.title);
    return titles;
  }
  Notification At(const char* title, Engine::WallTime time) {
    Notification n;
    n.Title = title;
    n.Text = "text";
    n.FireTime = time;
    return n;
  }

  // Destroyed before the EngineTest base, so no display may show anything while the base is torn
  // down.
  std::vector<SpyDisplay::Shown> shown;
};

TEST_F(DesktopNotificationsTest, ANotificationShowsOnceTheWallClockReachesItsTime) {
  auto& desktop = UseDisplay(true);
  world().CreateObject("Notifications").AddComponent<PushNotifications>();
  // The channels get their ids on the component's first frame; without it the sends below would
  // not carry the id checked at the end.
  RunFrames(1);
  const auto start = wallClock().Now();
  PushNotifications::SendDefaultNotify("in ten minutes", "", start + 10min);
  PushNotifications::SendImportantNotify("in five minutes", "", start + 5min);
  PushNotifications::SendDefaultNotify("also in five minutes", "", start + 5min);
  PushNotifications::SendDefaultNotify("already due", "", start - 1s);

  // The advances add up to 0, 299, 300 and 600 seconds. At 299 the five-minute notifications are
  // still one second early; at 300 both appear, in the order they were sent; at 600 the one sent
  // first appears last.
  const struct {
    std::chrono::seconds advance;
    std::vector<std::string> shownSoFar;
  } steps[] = {
      {0s, {"already due"}},
      {299s, {"already due"}},
      {1s, {"already due", "in five minutes", "also in five minutes"}},
      {5min, {"already due", "in five minutes", "also in five minutes", "in ten minutes"}},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.advance.count());
    wallClock().Advance(step.advance);
    RunFrames(1);
    EXPECT_EQ(ShownTitles(), step.shownSoFar);
  }
  EXPECT_EQ(desktop.PendingCount(), 0u);
  // Index 1 is "in five minutes", the only important send; index 3 is "in ten minutes", a default
  // one.
  EXPECT_EQ(shown[1].channelId, "game_important_channel_id");
  EXPECT_EQ(shown[1].importance, NotificationImportance::High);
  EXPECT_EQ(shown[3].importance, NotificationImportance::Default);
}

TEST_F(DesktopNotificationsTest, ChannelsDecideWhetherAndHowANotificationShows) {
  auto& desktop = UseDisplay(true);
  NotificationChannel blocked;
  blocked.Id = "blocked";
  // Importance None blocks the channel: its notification is dropped when due, not kept, which is
  // why nothing is pending at the end.
  blocked.Importance = NotificationImportance::None;
  desktop.RegisterNotificationChannel(blocked);
  desktop.SendNotification(At("never registered", wallClock().Now()), "unknown");
  desktop.SendNotification(At("on a blocked channel", wallClock().Now()), "blocked");
  RunFrames(1);
  ASSERT_EQ(ShownTitles(), std::vector<std::string>{"never registered"});
  // An id that was never registered still shows, with default importance.
  EXPECT_EQ(shown[0].importance, NotificationImportance::Default);
  EXPECT_EQ(desktop.PendingCount(), 0u);
}

TEST_F(DesktopNotificationsTest, ARepeatingNotificationComesBackAtItsNextTime) {
  auto& desktop = UseDisplay(true);
  auto n = At("daily", wallClock().Now() + 1h);
  n.RepeatInterval = 24h;
  desktop.SendNotification(n, "");
  // Three days pass while the game is paused: one showing, then the next time after now.
  wallClock().Advance(1h + 72h + 30min);
  // The notification is due 1 h after the start and the clock now stands at 73.5 h, so the times
  // at 1, 25, 49 and 73 h have passed. They give one showing, and the next is due at 97 h.
  RunFrames(1);
  EXPECT_EQ(shown.size(), 1u);
  wallClock().Advance(23h);
  // At 96.5 h it is still half an hour early.
  RunFrames(1);
  EXPECT_EQ(shown.size(), 1u);
  wallClock().Advance(30min);
  // At 97 h it shows again, and it stays pending because it repeats.
  RunFrames(1);
  EXPECT_EQ(shown.size(), 2u);
  EXPECT_EQ(desktop.PendingCount(), 1u);
}

TEST_F(DesktopNotificationsTest, NotificationsTheDisplayCannotShowAreLogged) {
  UseDisplay(false);
  world().System<LocalNotificationService>().SendNotification(At("Chest ready", wallClock().Now()),
                                                              "game_default_channel_id");
  RunFrames(1);
  // The fallback line holds the channel id, the title and the text, and is logged as a message,
  // not as an error.
  EXPECT_TRUE(
      log().Contains(Engine::LogLevel::Message, "Notification [game_default_channel_id] Chest ready: text"));
  ExpectNoErrors();
}

using Testing::NoSessionBus;

TEST_F(DesktopNotificationsTest, WithoutANotificationDaemonLibnotifyFallsBackToTheLog) {
  // Has to be in place before the first notification is shown, and stays so until the test ends.
  NoSessionBus noBus;
  // The world's own back end: desktop notifications through libnotify.
  world().CreateObject("Notifications").AddComponent<PushNotifications>();
  RunFrames(1);
  PushNotifications::SendDefaultNotify("first", "one", wallClock().Now());
  PushNotifications::SendImportantNotify("second", "two", wallClock().Now());
  EXPECT_NO_THROW(RunFrames(1));
  // The whole list is compared, so the missing daemon must be reported once, ahead of the first
  // notification, and not again for the second.
  EXPECT_EQ(log().Texts(Engine::LogLevel::Message),
            (std::vector<std::string>{
                "Notifications: no notification daemon is reachable; notifications are written to the log",
                "Notification [game_default_channel_id] first: one",
                "Notification [game_important_channel_id] second: two",
            }));
  ExpectNoErrors();
}

}  // namespace
