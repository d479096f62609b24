#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "device/notifications/libnotify_display.h"
#include "tests/support/engine_test.h"

namespace {

using Core::Notifications::LibnotifyDisplay;
using Core::Notifications::Notification;
using Core::Notifications::NotificationChannel;

/// Points the session bus at a socket that does not exist for the test's time, so that no daemon of
/// the machine running the tests answers.
class NoSessionBus {
 public:
  NoSessionBus() {
    if (const char* old = std::getenv("DBUS_SESSION_BUS_ADDRESS")) _old = old;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quillon-test-bus", 1);
  }
  ~NoSessionBus() {
    if (_old)
      setenv("DBUS_SESSION_BUS_ADDRESS", _old->c_str(), 1);
    else
      unsetenv("DBUS_SESSION_BUS_ADDRESS");
  }

 private:
  std::optional<std::string> _old;
};

class LibnotifyDisplayTest : public Testing::EngineTest {};

TEST_F(LibnotifyDisplayTest, WithoutADaemonItSaysSoOnceAndAnswersFalse) {
  NoSessionBus noBus;
  LibnotifyDisplay display;
  NotificationChannel channel;
  channel.Id = "rewards";
  Notification notification;
  notification.Title = "Daily reward";
  notification.Text = "Your coins are waiting";
  EXPECT_FALSE(display.Show(channel, notification));
  EXPECT_FALSE(display.Show(channel, notification));
  // The library opens, then the daemon is missing: one line, for the first notification only.
  ASSERT_EQ(log().Lines().size(), 1u);
  const std::string& line = log().Lines()[0].text;
  EXPECT_NE(line.find("no notification daemon is reachable"), std::string::npos) << line;
}

}  // namespace
