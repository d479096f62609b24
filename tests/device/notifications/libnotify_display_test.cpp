/*
 * Shows one notification twice through the real LibnotifyDisplay while no session bus answers, and
 * expects two refusals but a single log line. The bus guard is declared before the display and so
 * destroyed after it, which keeps the address replaced for the display's whole life.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "device/notifications/libnotify_display.h"
#include "tests/device/notifications/no_session_bus.h"
#include "tests/support/engine_test.h"

namespace {

using Core::Notifications::LibnotifyDisplay;
using Core::Notifications::Notification;
using Core::Notifications::NotificationChannel;

using Testing::NoSessionBus;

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
