#include "saving/prefs_saving_type.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <climits>

#include "platform/core/process_state.h"
#include "saving/number_text.h"
#include "saving/stored_values.h"

namespace Main::Saving {

std::string PrefsSavingType::INDEX_HOLDER_KEY(int index) {
  return fmt::format("ss.{0}", index);
}

std::string PrefsSavingType::KEY_HOLDER_INDEX(std::string_view key) {
  std::string holder;
  holder.reserve(5 + key.size());
  holder.append("ss i.").append(key);
  return holder;
}

namespace {
/// The slot count of an index whose "ss.keysCount" is damaged: one past the highest slot the store
/// holds, so no slot in use is handed out again.
int CountSlots(const Engine::PreferenceStore& store) {
  int count = 0;
  constexpr std::string_view prefix = "ss.";
  for (const std::string& key : store.Keys()) {
    if (!key.starts_with(prefix)) continue;
    const std::string_view digits = std::string_view(key).substr(prefix.size());
    if (digits.empty() || digits.front() == '+' || digits.front() == '-') continue;
    const auto slot = NumberText::ParseInt(digits);
    if (slot && *slot >= count) count = *slot == INT_MAX ? INT_MAX : *slot + 1;
  }
  return count;
}
}  // namespace

int PrefsSavingType::Counts() {
  auto& counts = Engine::ProcessState<State>().counts;
  if (counts) return *counts;
  const Engine::PreferenceStore& store = Store();
  const auto kind = store.KindOf(NUMBERS_COUNTER_KEY);
  counts = store.GetInt(NUMBERS_COUNTER_KEY, 0);
  // A count below 0 or of another kind cannot index anything: the slots in the store tell the count.
  if ((kind && *kind != Engine::PreferenceKind::Int) || *counts < 0) {
    const int recounted = CountSlots(store);
    StoredValues::Report(
        NUMBERS_COUNTER_KEY,
        fmt::format("PrefsSavingType.Counts: the value saved under \"{}\" is not a slot count; {} "
                    "is used, one past the highest slot found (got {})",
                    NUMBERS_COUNTER_KEY, recounted,
                    kind == Engine::PreferenceKind::Int ? std::to_string(*counts) : "another kind"));
    counts = recounted;
  }
  return *counts;
}

void PrefsSavingType::SetCounts(int counts) {
  Engine::ProcessState<State>().counts = counts;
  Store().SetInt(NUMBERS_COUNTER_KEY, counts);
}

void PrefsSavingType::Register(std::string_view key) {
  // Every save asks for the holder; its name is built on the stack for the usual short key.
  constexpr std::string_view prefix = "ss i.";
  std::array<char, 128> buffer;
  std::string longHolder;
  std::string_view holder;
  if (prefix.size() + key.size() <= buffer.size()) {
    std::copy(prefix.begin(), prefix.end(), buffer.begin());
    std::copy(key.begin(), key.end(), buffer.begin() + prefix.size());
    holder = std::string_view(buffer.data(), prefix.size() + key.size());
  } else {
    longHolder = KEY_HOLDER_INDEX(key);
    holder = longHolder;
  }
  if (Store().HasKey(holder)) return;
  // A full index keeps the value but cannot list the key: the count saturates, never overflows.
  if (Counts() == INT_MAX) {
    StoredValues::Report(
        NUMBERS_COUNTER_KEY,
        fmt::format("PrefsSavingType.Save: the key index is full; \"{}\" is saved but not listed "
                    "(got {} under \"{}\")",
                    key, INT_MAX, NUMBERS_COUNTER_KEY));
    return;
  }
  SetCounts(Counts() + 1);
  const int slot = Counts() - 1;
  Store().SetInt(holder, slot);
  Store().SetString(INDEX_HOLDER_KEY(slot), key);
}

void PrefsSavingType::SaveInt(std::string_view key, int value) {
  Store().SetInt(key, value);
  Register(key);
}

void PrefsSavingType::SaveFloat(std::string_view key, float value) {
  Store().SetFloat(key, value);
  Register(key);
}

void PrefsSavingType::SaveText(std::string_view key, std::string_view value) {
  Store().SetString(key, value);
  Register(key);
}

bool PrefsSavingType::HasKey(std::string_view key) {
  return Store().HasKey(key);
}

void PrefsSavingType::DeleteKey(std::string_view key) {
  Store().DeleteKey(key);
  Store().SetInt(KEY_HOLDER_INDEX(key), -1);
}

void PrefsSavingType::DeleteAll() {
  Store().DeleteAll();
  Engine::ProcessState<State>().counts.reset();
}

std::string PrefsSavingType::LoadRaw(std::string_view key) {
  // The kind is found by asking twice with different defaults: a store answers the default for a key
  // of another kind, and only a stored value can match both questions.
  Engine::PreferenceStore& store = Store();
  const int a = store.GetInt(key, -1);
  const int b = store.GetInt(key, -2);
  if (a != -1) return NumberText::FormatInt(a);
  if (b != -2) return NumberText::FormatInt(b);
  const float c = store.GetFloat(key, -1.0f);
  const float d = store.GetFloat(key, -2.0f);
  if (c != -1.0f) return NumberText::FormatFloat(c);
  if (d != -2.0f) return NumberText::FormatFloat(d);
  return store.GetString(key, "");
}

void PrefsSavingType::SaveRaw(std::string_view key, std::string_view value) {
  if (auto i = NumberText::ParseInt(value))
    Store().SetInt(key, *i);
  else if (auto f = NumberText::ParseFloat(value))
    Store().SetFloat(key, *f);
  else
    Store().SetString(key, value);
}

KeySequence PrefsSavingType::GetAllKeys() {
  return KeySequence([](int& position) -> std::optional<std::string> {
    while (position < Counts()) {
      std::string key = Store().GetString(INDEX_HOLDER_KEY(position), "");
      const int holder = Store().GetInt(KEY_HOLDER_INDEX(key), 0);
      ++position;
      if (holder >= 0) return key;
    }
    return std::nullopt;
  });
}

}  // namespace Main::Saving
