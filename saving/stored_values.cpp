/*
 * Reads saved integers and advances counters so that bad data gives a usable value and one warning
 * instead of a failure. Each reader funnels its message through Report, which keeps the set of
 * reported keys in process state. Nothing here writes to the preference store, so a corrected
 * value lasts only if the caller saves it.
 */
#include "saving/stored_values.h"

#include <fmt/format.h>

#include <set>

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/prefs/preference_store.h"
#include "platform/scene/world.h"
#include "saving/number_text.h"

namespace Main::Saving {

namespace {
// The transparent comparator lets a string_view be looked up without building a std::string.
struct Reported {
  std::set<std::string, std::less<>> keys;
};

std::string_view KindName(Engine::PreferenceKind kind) {
  switch (kind) {
    case Engine::PreferenceKind::Int:
      return "an integer";
    case Engine::PreferenceKind::Float:
      return "a float";
    case Engine::PreferenceKind::Text:
      return "text";
  }
  return "a value";
}

/// The stored value as a person would write it, for a message.
std::string Shown(const Engine::PreferenceStore& store, std::string_view key, Engine::PreferenceKind kind) {
  switch (kind) {
    case Engine::PreferenceKind::Int:
      return NumberText::FormatInt(store.GetInt(key));
    case Engine::PreferenceKind::Float:
      return NumberText::FormatFloat(store.GetFloat(key), ".");
    case Engine::PreferenceKind::Text: {
      std::string text = store.GetString(key);
      // Long text is cut to 57 bytes plus three dots: 61 bytes stored are shown as 60.
      if (text.size() > 60) text = text.substr(0, 57) + "...";
      return "\"" + text + "\"";
    }
  }
  return {};
}
}  // namespace

void StoredValues::Report(std::string_view key, const std::string& message) {
  auto& keys = Engine::ProcessState<Reported>().keys;
  // The key alone decides: a second, different fault under the same key is not logged.
  if (keys.contains(key)) return;
  keys.emplace(key);
  Engine::Log::Warning("{}", message);
}

bool StoredValues::WasReported(std::string_view key) {
  return Engine::ProcessState<Reported>().keys.contains(key);
}

int StoredValues::LoadInt(std::string_view key, int defaultValue, std::string_view reader, int minimum,
                          int maximum) {
  const Engine::PreferenceStore& store = Engine::World::Current().Preferences();
  // The kind is tested before loading, because the load would answer the default for a wrong kind
  // without any warning. A missing key has no kind and passes on.
  if (const auto kind = store.KindOf(key); kind && *kind != Engine::PreferenceKind::Int) {
    Report(key, fmt::format("{}: the value saved under \"{}\" is {}, not an integer; {} is used (got {})",
                            reader, key, KindName(*kind), defaultValue, Shown(store, key, *kind)));
    return defaultValue;
  }
  // The default is held to the range as well: with a missing key, default -1 and minimum 0, the
  // result is 0 and a warning is logged.
  const int value = SaveSystem::Load<int>(key, defaultValue);
  if (value < minimum) {
    Report(key, fmt::format("{}: the value saved under \"{}\" is below {}; {} is used (got {})", reader, key,
                            minimum, minimum, value));
    return minimum;
  }
  if (value > maximum) {
    Report(key, fmt::format("{}: the value saved under \"{}\" is above {}; {} is used (got {})", reader, key,
                            maximum, maximum, value));
    return maximum;
  }
  return value;
}

int StoredValues::Increment(std::string_view key, int value, std::string_view reader) {
  // Compared before adding, since overflowing a signed int is undefined. INT_MAX - 1 still becomes
  // INT_MAX; the next call reports and returns INT_MAX.
  if (value < INT_MAX) return value + 1;
  Report(key,
         fmt::format("{}: the counter saved under \"{}\" is at its largest value and stays there (got {})",
                     reader, key, value));
  return value;
}

void StoredValues::ReportUnreadable(std::string_view key, std::string_view reader,
                                    const std::string& reason) {
  Report(key, fmt::format("{}; {} uses the default until the value is saved again", reason, reader));
}

}  // namespace Main::Saving
