/*
 * Counts steps in saved text: each call reads or writes the stored number anew, so objects with
 * the same key share one count. Process reads, adds one and writes back, and IsMet compares the
 * result with the configured count.
 */
#include "meta/shop/saved_counter_condition.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "saving/save_system.h"

namespace Main::Meta::Shop::Conditions {

using Main::Saving::SaveSystem;

int SavedCounterCondition::RequiredCount() const {
  return std::max(_requiredCount, 0);
}

double SavedCounterCondition::Counter() const {
  const std::string text = SaveSystem::Load<std::string>(_prefsKey, "0");
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // Stored text is outside input: anything but a whole finite number counts as no progress.
  if (error != std::errc() || at != end || !std::isfinite(value)) return 0.0;
  return value;
}

void SavedCounterCondition::SetCounter(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  SaveSystem::Save<std::string>(_prefsKey,
                                error == std::errc() ? std::string(buffer, end) : std::string("0"));
}

bool SavedCounterCondition::IsMet() const {
  // With a required count of 5 the bound is 3, so a count of 3 fails and 4 passes. With 0 or 1 the
  // bound is negative, and a count of 0 already passes.
  return Counter() > RequiredCount() - 2;
}

void SavedCounterCondition::Process() {
  SetCounter(Counter() + 1.0);
}

void SavedCounterCondition::Clear() {
  SetCounter(0.0);
}

}  // namespace Main::Meta::Shop::Conditions
