/*
 * Checks what the PushNotifications component passes to a recording back end. The component
 * registers its two channels on its first frame, and the static send functions then take the
 * channel id from the channels it holds. A test that cares about the channel therefore has to run
 * a frame between adding the component and sending; the last test leaves that frame out on
 * purpose. The fixture installs the recorder before a component exists, so no registration is
 * missed.
 */
#include <gtest/gtest.h>

#include "device/notifications/local_notification_service.h"
#include "device/notifications/push_notifications.h"
#include "device/notifications/recording_notifications.h"
#include "tests/support/engine_test.h"

namespace {

using namespace std::chrono_literals;
using Core::Notifications::LocalNotificationService;
using Core::Notifications::Notification;
using Core::Notifications::NotificationChannel;
using Core::Notifications::NotificationImportance;
using Core::Notifications::NotificationVisibility;
using Core::Notifications::RecordingNotifications;

class PushNotificationsTest : public Testing::EngineTest {
 protected:
  // The device is set by its member initializer, which runs before this body although the member
  // is declared further down.
  PushNotificationsTest() { world().System<LocalNotificationService>().SetBackend(device); }

  PushNotifications& AddComponent() {
    return world().CreateObject("Notifications").AddComponent<PushNotifications>();
  }

  std::shared_ptr<RecordingNotifications> device = std::make_shared<RecordingNotifications>();
};

// Builds a full channel for comparison by value; private lock screen visibility is common to both
// expected channels.
NotificationChannel Expected(const char* id, const char* name, const char* description,
                             NotificationImportance importance) {
  NotificationChannel c;
  c.Id = id;
  c.Name = name;
  c.Description = description;
  c.Importance = importance;
  c.LockScreenVisibility = NotificationVisibility::Private;
  return c;
}

TEST_F(PushNotificationsTest, TheFirstFrameRegistersBothChannelsInOrder) {
  auto& component = AddComponent();
  EXPECT_EQ(PushNotifications::Instance(), &component);
  // Adding the component registers nothing yet. The channels are read through static functions, so
  // this also requires them to start empty when an earlier test in the same process has filled
  // them.
  EXPECT_TRUE(device->Registrations().empty());
  EXPECT_EQ(PushNotifications::notifyDefaultChannel(), NotificationChannel{});

  // Two frames but two registrations: the second frame must not register again.
  RunFrames(2);
  const std::vector<NotificationChannel> expected = {
      Expected("game_default_channel_id", "Default Channel", "Generic notifications",
               NotificationImportance::Default),
      Expected("game_important_channel_id", "Important Channel", "Important messages",
               NotificationImportance::High),
  };
  EXPECT_EQ(device->Registrations(), expected);
  // Pins the numbers behind the names, which comparing enumerators alone would not notice
  // changing.
  EXPECT_EQ(static_cast<int>(expected[0].Importance), 3);
  EXPECT_EQ(static_cast<int>(expected[1].Importance), 4);
  EXPECT_EQ(static_cast<int>(expected[0].LockScreenVisibility), 0);
  EXPECT_EQ(PushNotifications::notifyDefaultChannel(), expected[0]);
  EXPECT_EQ(PushNotifications::notifyImportantChannel(), expected[1]);

  // A second component registers the same Ids again: the device still lists two channels.
  AddComponent();
  RunFrames(1);
  // Registrations keeps every call, 2 + 2 = 4, while Channels keeps one entry per id.
  EXPECT_EQ(device->Registrations().size(), 4u);
  EXPECT_EQ(device->Channels(), expected);
}

TEST_F(PushNotificationsTest, TheInstanceReadsNullOnceDestroyed) {
  auto& component = AddComponent();
  world().Destroy(component.gameObject());
  // The frame lets the destruction take effect before the static pointer is read.
  RunFrames(1);
  EXPECT_EQ(PushNotifications::Instance(), nullptr);
}

TEST_F(PushNotificationsTest, SendsScheduleExactlyTitleTextAndTimeOnTheirChannel) {
  using Send = void (*)(const std::string&, const std::string&, Engine::WallTime);
  const struct {
    const char* name;
    Send send;
    const char* channelId;
  } cases[] = {
      {"important", &PushNotifications::SendImportantNotify, "game_important_channel_id"},
      {"default", &PushNotifications::SendDefaultNotify, "game_default_channel_id"},
  };
  AddComponent();
  RunFrames(1);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = wallClock().Now() + 2h;
    // The recorder carries over from one case to the next, so each case compares with the count it
    // found: 0, then 1.
    const auto before = device->SentNotifications().size();
    c.send("Chest ready", "Come back for your reward", at);
    Notification expected;
    expected.Title = "Chest ready";
    expected.Text = "Come back for your reward";
    expected.FireTime = at;
    // Must hold before back() is read, which is undefined on an empty list.
    ASSERT_EQ(device->SentNotifications().size(), before + 1);
    EXPECT_EQ(device->SentNotifications().back().notification, expected);
    EXPECT_EQ(device->SentNotifications().back().channelId, c.channelId);
  }
}

// No frame runs between adding the component and sending, so the channels are still unregistered;
// the notification is passed on all the same, not dropped.
TEST_F(PushNotificationsTest, ASendBeforeAnyFirstFrameUsesTheEmptyChannel) {
  AddComponent();
  PushNotifications::SendImportantNotify("early", "", wallClock().Now());
  ASSERT_EQ(device->SentNotifications().size(), 1u);
  EXPECT_EQ(device->SentNotifications()[0].channelId, "");
}

}  // namespace
