#include "meta/tracker/variable_tracker.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <limits>

#include "meta/tracker/analytics_config.h"
#include "platform/core/process_state.h"
#include "platform/json/json.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "saving/save_system.h"
#include "saving/stored_values.h"

namespace Main::Meta::Analytics {

namespace {
using Main::Saving::SaveSystem;

struct TrackingEntry {
  TrackingVariableType type = TrackingVariableType::Int;
  std::function<void()> detach;  // removes the tracker's handler from the caller's event
};

struct TrackerState {
  bool started = false;
  bool isAutoSave = false;
  VariableTracker::DataMap datas;
  VariableTracker::DataMap saveQueue;
  std::map<std::string, TrackingEntry, std::less<>> tracking;
  VariableTracker::DataChangeEvent dataChange;
};

/// The state, with IsAutoSave read from the configuration on first use.
TrackerState& State() {
  auto& state = Engine::ProcessState<TrackerState>();
  if (!state.started) {
    state.started = true;
    state.isAutoSave = AnalyticsConfig::Instance().IsAutoSave();
  }
  return state;
}

std::string PrefsKeyOf(std::string_view key) {
  return std::string(VariableTracker::PREFS_KEY) + std::string(key);
}

/// Totals are kept within the int range: they saturate rather than wrap, so they only ever grow.
int Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

/// `data` as read from the store under `key`, made usable: it belongs to `key` whatever its own Key
/// says (a change is filed under the key asked for), its Type is one of the kinds, and its totals
/// are not negative. What had to be mended is reported once.
VariableData Usable(std::string_view key, VariableData data) {
  const std::string prefsKey = PrefsKeyOf(key);
  auto report = [&](const std::string& what) {
    Main::Saving::StoredValues::Report(
        prefsKey,
        fmt::format("VariableTracker: the record saved under \"{}\" {}; it is mended", prefsKey, what));
  };
  if (!data.Key.empty() && data.Key != key)
    report(fmt::format("belongs to another key (got \"{}\")", data.Key));
  data.Key = std::string(key);
  if (data.Type != TrackingVariableType::Int && data.Type != TrackingVariableType::Float) {
    report(fmt::format("has no kind of variable as its Type; Int is used (got {})",
                       static_cast<int>(data.Type)));
    data.Type = TrackingVariableType::Int;
  }
  for (int VariableData::*total : {&VariableData::AddIntValue, &VariableData::ReducedIntValue}) {
    if (data.*total >= 0) continue;
    report(fmt::format("has a negative total; 0 is used (got {})", data.*total));
    data.*total = 0;
  }
  for (float VariableData::*total : {&VariableData::AddFloatValue, &VariableData::ReducedFloatValue}) {
    if (data.*total >= 0.0f) continue;
    report(fmt::format("has a negative total; 0 is used (got {})", data.*total));
    data.*total = 0.0f;
  }
  return data;
}

/// The variable from Datas, else from the save system, else new; it is in Datas afterwards. A
/// stored record that cannot be read is reported once and the variable starts anew.
VariableData GetVariable(std::string_view key) {
  auto& datas = State().datas;
  if (auto it = datas.find(key); it != datas.end()) return it->second;
  VariableData data;
  data.Key = std::string(key);
  const std::string prefsKey = PrefsKeyOf(key);
  if (SaveSystem::HasKey(prefsKey))
    data =
        Usable(key, Main::Saving::StoredValues::LoadRecord<VariableData>(prefsKey, data, "VariableTracker"));
  datas.insert_or_assign(std::string(key), data);
  return data;
}

void ApplyChange(const VariableData& data) {
  auto& state = State();
  state.saveQueue.insert_or_assign(data.Key, data);
  state.datas.insert_or_assign(data.Key, data);
  state.dataChange.Invoke(data);
  if (state.isAutoSave) VariableTracker::SaveAllDirty();
}

/// Applies a change of the current value to `newCurrent`, a step of `difference`.
void ApplyIntDifference(VariableData& d, std::int64_t newCurrent, std::int64_t difference) {
  d.CurrentIntValue = Saturate(newCurrent);
  if (difference > 0) d.AddIntValue = Saturate(static_cast<std::int64_t>(d.AddIntValue) + difference);
  if (difference < 0) d.ReducedIntValue = Saturate(static_cast<std::int64_t>(d.ReducedIntValue) - difference);
  d.MaxIntValue = std::max(d.MaxIntValue, d.CurrentIntValue);
  d.Type = TrackingVariableType::Int;
}

void ApplyFloatDifference(VariableData& d, float newCurrent, float difference) {
  d.CurrentFloatValue = newCurrent;
  if (difference > 0.0f) d.AddFloatValue += difference;
  if (difference < 0.0f) d.ReducedFloatValue -= difference;
  d.MaxFloatValue = std::max(d.MaxFloatValue, newCurrent);
  d.Type = TrackingVariableType::Float;
}
}  // namespace

bool VariableTracker::IsEnabled() {
  return AnalyticsConfig::Instance().EnableVariableTracking();
}

void VariableTracker::ThrowIfTracked(std::string_view key) {
  if (State().tracking.contains(key))
    throw std::invalid_argument("key " + std::string(key) + " already added");
}

void VariableTracker::AddTracking(std::string_view key, TrackingVariableType type,
                                  std::function<void()> detach) {
  State().tracking.insert_or_assign(std::string(key), TrackingEntry{type, std::move(detach)});
}

void VariableTracker::EndTrack(std::string_view defaultKey) {
  if (!IsEnabled()) return;
  auto& tracking = State().tracking;
  auto it = tracking.find(defaultKey);
  if (it == tracking.end()) throw std::invalid_argument("key " + std::string(defaultKey) + " not found");
  auto detach = std::move(it->second.detach);
  tracking.erase(it);
  if (detach) detach();
}

bool VariableTracker::IsTracked(std::string_view defaultKey) {
  return IsEnabled() && State().tracking.contains(defaultKey);
}

void VariableTracker::UpdateValue(std::string_view defaultKey, int value) {
  if (!IsEnabled()) return;
  auto d = GetVariable(defaultKey);
  ApplyIntDifference(d, value, static_cast<std::int64_t>(value) - d.CurrentIntValue);
  ApplyChange(d);
}

void VariableTracker::UpdateValue(std::string_view defaultKey, float value) {
  if (!IsEnabled()) return;
  auto d = GetVariable(defaultKey);
  ApplyFloatDifference(d, value, value - d.CurrentFloatValue);
  ApplyChange(d);
}

void VariableTracker::AddValue(std::string_view defaultKey, int count) {
  if (!IsEnabled()) return;
  auto d = GetVariable(defaultKey);
  ApplyIntDifference(d, static_cast<std::int64_t>(d.CurrentIntValue) + count, count);
  ApplyChange(d);
}

void VariableTracker::AddValue(std::string_view defaultKey, float count) {
  if (!IsEnabled()) return;
  auto d = GetVariable(defaultKey);
  ApplyFloatDifference(d, d.CurrentFloatValue + count, count);
  ApplyChange(d);
}

void VariableTracker::BindKey(std::string_view defaultKey) {
  if (!IsEnabled()) return;
  ApplyChange(GetVariable(defaultKey));
}

bool VariableTracker::TryGetData(std::string_view defaultKey, VariableData& data) {
  data = VariableData{};
  if (!IsEnabled()) return false;
  auto& datas = State().datas;
  if (auto it = datas.find(defaultKey); it != datas.end()) {
    data = it->second;
    return true;
  }
  // Straight from the store, not through the save system: only text can hold a record.
  const auto& store = Engine::World::Current().Preferences();
  const std::string prefsKey = PrefsKeyOf(defaultKey);
  if (store.KindOf(prefsKey) != Engine::PreferenceKind::Text) return false;
  const std::string text = store.GetString(prefsKey);
  if (text.empty()) return false;  // the empty text is the save system's form of "no record"
  auto stored =
      Main::Saving::StoredValues::ParseRecord<VariableData>(prefsKey, text, "VariableTracker.TryGetData");
  if (!stored) return false;  // reported: as good as no record
  data = Usable(defaultKey, *stored);
  datas.insert_or_assign(std::string(defaultKey), data);
  return true;
}

void VariableTracker::SaveAllDirty() {
  if (!IsEnabled()) return;
  // Take the queue first: whatever a save might change lands in a fresh queue.
  auto queue = std::move(State().saveQueue);
  State().saveQueue.clear();
  for (const auto& [key, data] : queue) SaveSystem::Save<VariableData>(PrefsKeyOf(key), data);
}

const VariableTracker::DataMap& VariableTracker::Datas() {
  return State().datas;
}

VariableTracker::DataChangeEvent& VariableTracker::DataChange() {
  return State().dataChange;
}

}  // namespace Main::Meta::Analytics
