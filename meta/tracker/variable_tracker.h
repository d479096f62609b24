#pragma once
// VariableTracker: named game statistics kept on the device.
//
// For every key it holds a VariableData (current value, highest value, total of increases, total of
// decreases) in memory, announces every change through DataChange and persists the variable through
// the save system under "Analytics." + key. When AnalyticsConfig's EnableVariableTracking is false,
// every operation returns at once without effect. Main thread only.
//
// Every change: the record goes into the save queue and into Datas, DataChange is raised with it (its
// listeners see Datas already updated), and with auto-save the queue is saved at once.

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include "meta/tracker/variable_data.h"
#include "platform/core/delegate.h"
#include "platform/shared/callback_list.h"

namespace Main::Meta::Analytics {

namespace Detail {
template <class C, class A>
A FirstArgument(void (C::*)(A));
/// The handler type an event takes in AddListener (CallbackList<int>::Callback, SharedInt::Listener...).
template <class Event>
using HandlerOf = std::remove_cvref_t<decltype(FirstArgument(&Event::AddListener))>;
}  // namespace Detail

class VariableTracker {
 public:
  VariableTracker() = delete;

  /// Prefix of every persisted key.
  static constexpr std::string_view PREFS_KEY = "Analytics.";
  using DataMap = std::map<std::string, VariableData, std::less<>>;
  using DataChangeEvent = Engine::CallbackList<const VariableData&>;

  /// Follows `changeEvent` (an event of int or float with AddListener/RemoveListener, such as a
  /// CallbackList<int>): every value it raises becomes UpdateValue(defaultKey, value). Then records
  /// `value`. Throws std::invalid_argument "key <key> already added" when the key is tracked already;
  /// nothing is subscribed then. The event must outlive the tracking: call EndTrack before it goes.
  template <class Number, class Event>
  requires(std::is_same_v<Number, int> ||
           std::is_same_v<Number, float>) static void StartTrack(std::string_view defaultKey, Number value,
                                                                 Event& changeEvent) {
    if (!IsEnabled()) return;
    ThrowIfTracked(defaultKey);
    using Handler = Detail::HandlerOf<Event>;
    Handler handler(
        [key = std::string(defaultKey)](auto changed) { UpdateValue(key, static_cast<Number>(changed)); });
    changeEvent.AddListener(handler);
    AddTracking(defaultKey,
                std::is_same_v<Number, int> ? TrackingVariableType::Int : TrackingVariableType::Float,
                [&changeEvent, handler] { changeEvent.RemoveListener(handler); });
    UpdateValue(defaultKey, value);
  }
  /// Stops following the key's event: its later changes no longer reach the tracker. Throws
  /// std::invalid_argument "key <key> not found" when the key is not tracked.
  static void EndTrack(std::string_view defaultKey);
  /// Whether the key follows an event.
  static bool IsTracked(std::string_view defaultKey);

  /// Sets the current value; an increase adds to AddValue, a decrease to ReducedValue, the maximum
  /// follows. Setting the same value again changes no figure but is still a change.
  static void UpdateValue(std::string_view defaultKey, int value);
  static void UpdateValue(std::string_view defaultKey, float value);
  /// Adds `count` (negative: a decrease) to the current value, with the same figures.
  static void AddValue(std::string_view defaultKey, int count);
  static void AddValue(std::string_view defaultKey, float count);
  /// Makes sure the variable exists (loaded or new) and marks it changed.
  static void BindKey(std::string_view defaultKey);

  /// The variable from Datas; else the JSON text the preference store holds under "Analytics." + key,
  /// read straight from the store and then kept in Datas; else false, with `data` all zero. Stored
  /// text that is not a VariableData is reported once and counts as no record (false). A stored
  /// record always answers with `defaultKey` as its Key.
  static bool TryGetData(std::string_view defaultKey, VariableData& data);
  /// Saves every changed variable through the save system, then empties the queue.
  static void SaveAllDirty();

  /// Every variable read or written during this run.
  static const DataMap& Datas();
  /// Raised after every change of any variable.
  static DataChangeEvent& DataChange();

 private:
  static bool IsEnabled();
  static void ThrowIfTracked(std::string_view key);
  static void AddTracking(std::string_view key, TrackingVariableType type, std::function<void()> detach);
};

}  // namespace Main::Meta::Analytics
