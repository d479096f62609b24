/*
 * Queues notifications and, on each Update, shows the ones whose time has come. Update takes the
 * due entries out of the queue, hands them to Show in time order and puts repeating ones back with
 * a later time. Show looks the channel up only then, so a channel registered after sending still
 * counts.
 */
#include "device/notifications/desktop_notifications.h"

#include <algorithm>

#include "device/notifications/libnotify_display.h"
#include "platform/core/log.h"

namespace Core::Notifications {

DesktopNotifications::DesktopNotifications(std::unique_ptr<INotificationDisplay> display)
    : _display(display ? std::move(display) : std::make_unique<LibnotifyDisplay>()) {}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::RegisterNotificationChannel(const NotificationChannel& channel) {
  auto it = std::find_if(_channels.begin(), _channels.end(),
                         [&](const NotificationChannel& c) { return c.Id == channel.Id; });
  if (it != _channels.end())
    *it = channel;
  else
    _channels.push_back(channel);
}

const NotificationChannel* DesktopNotifications::FindChannel(std::string_view id) const {
  auto it = std::find_if(_channels.begin(), _channels.end(),
                         [&](const NotificationChannel& c) { return c.Id == id; });
  // Points into _channels, so registering a new channel can leave it dangling.
  return it == _channels.end() ? nullptr : &*it;
}

void DesktopNotifications::SendNotification(const Notification& notification, std::string_view channelId) {
  _pending.push_back(Pending{notification, std::string(channelId)});
}

void DesktopNotifications::Update(Engine::WallTime now) {
  // Waiting entries move to the front and due ones to the back, both keeping their order.
  auto firstDue = std::stable_partition(_pending.begin(), _pending.end(),
                                        [&](const Pending& p) { return p.notification.FireTime > now; });
  if (firstDue == _pending.end()) return;
  // Due entries leave the queue before the loop, because the push_back below may reallocate
  // _pending.
  std::vector<Pending> due(std::make_move_iterator(firstDue), std::make_move_iterator(_pending.end()));
  _pending.erase(firstDue, _pending.end());
  std::stable_sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
    return a.notification.FireTime < b.notification.FireTime;
  });
  for (auto& p : due) {
    Show(p);
    const auto& interval = p.notification.RepeatInterval;
    // A zero interval would divide by zero below, and a negative one is treated as no repeat.
    if (!interval || *interval <= std::chrono::seconds::zero()) continue;
    // After a long pause the missed repeats are not caught up: one showing, then the next future time.
    auto& fire = p.notification.FireTime;
    // In seconds, fire 100, interval 60 and now 250 give missed 2 and a next time of 280.
    auto missed = (now - fire) / *interval;
    fire += *interval * (missed + 1);
    _pending.push_back(std::move(p));
  }
}

void DesktopNotifications::Show(const Pending& pending) {
  NotificationChannel unregistered;
  unregistered.Id = pending.channelId;
  unregistered.Importance = NotificationImportance::Default;
  const NotificationChannel* channel = FindChannel(pending.channelId);
  if (channel == nullptr) channel = &unregistered;
  // A blocked repeating entry is still put back by Update, so it can show later if its channel is
  // registered again with another importance.
  if (channel->Importance == NotificationImportance::None) return;
  const auto& n = pending.notification;
  if (!_display->Show(*channel, n))
    Engine::Log::Message("Notification [{}] {}: {}", pending.channelId, n.Title, n.Text);
}

}  // namespace Core::Notifications
