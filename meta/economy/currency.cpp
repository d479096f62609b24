/*
 * Keeps currency counts, either in the save system or in memory. AddTo reaches the virtual
 * SetCount, which applies the kind's own limits, stores the count and only then raises the change,
 * so a listener that reads Count sees the new value.
 */
#include "meta/economy/currency.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "saving/save_system.h"

namespace Main::Meta::Economic {

namespace {
using Main::Saving::SaveSystem;

int Saturate(std::int64_t value) {
  return static_cast<int>(
      std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
}  // namespace

int SaturatingAdd(int a, int b) {
  return Saturate(static_cast<std::int64_t>(a) + b);
}

std::string Currency::AssetName() const {
  const std::string& name = Name();
  auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

std::string Currency::PrefsKey() const {
  return "Currency." + AssetName();
}

int Currency::Count() const {
  return SaveSystem::Load<int>(PrefsKey(), StartCount);
}

void Currency::SetCount(int value) {
  const int clamped = std::max(value, 0);
  const int before = Count();
  SaveSystem::Save<int>(PrefsKey(), clamped);
  RaiseChanged(before, clamped);
}

void Currency::AddTo(int amount) {
  SetCount(SaturatingAdd(Count(), amount));
}

void Currency::RaiseChanged(int before, int after) {
  if (CountChanged.Empty()) return;
  // Runtime counts may be negative, so a step from -1 to 2147483647 exceeds int and is reported as
  // 2147483647.
  CountChanged.Invoke(Saturate(static_cast<std::int64_t>(after) - before));
}

void LimitedCurrency::SetCount(int value) {
  // With MaxCount 10, a value of 15 is stored as 10, while -3 passes this cap and the base raises
  // it to 0.
  Currency::SetCount(std::min(value, MaxCount));
}

int RuntimeCurrency::Count() const {
  if (!_count) _count = StartCount;
  return *_count;
}

void RuntimeCurrency::SetCount(int value) {
  const int before = Count();
  _count = value;
  RaiseChanged(before, value);
}

}  // namespace Main::Meta::Economic
