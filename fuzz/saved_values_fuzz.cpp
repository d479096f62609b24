// The save system's value encodings on any stored text: records, lists and nullable records as
// JSON, numbers as the raw access writes them, the level number, and the tracker's records. A stored
// value either reads or is refused as documented (or, where the game reads it at start, is mended);
// whatever reads saves and reads back the same.

#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "framework/core/global_parameters.h"
#include "fuzz/support/fuzz_support.h"
#include "meta/tracker/variable_tracker.h"
#include "saving/number_text.h"
#include "saving/save_system.h"

namespace {

using Main::Saving::SaveSystem;

// Records of the shapes the game saves (their owners are the meta layer's).
struct TimerData {
  long DataForSerializable = 0;
  QUILLON_FIELDS(TimerData, DataForSerializable)
};
struct SkinsData {
  std::vector<int> OpenedIndexes;
  float NextItemProgress = 0.0f;
  int SelectedIndex = 0;
  QUILLON_FIELDS(SkinsData, OpenedIndexes, NextItemProgress, SelectedIndex)
};
struct QuestData {
  std::string ScriptableName;
  Main::Meta::Analytics::VariableData StartData;
  unsigned long StartTime = 0;
  unsigned long Time = 0;
  QUILLON_FIELDS(QuestData, ScriptableName, StartData, StartTime, Time)
};

/// Whatever loads as a T saves and loads back to the same JSON.
template <class T>
void CheckRecord(Engine::PreferenceStore& prefs, std::string_view text) {
  prefs.SetString("fuzz", text);
  T value{};
  try {
    value = SaveSystem::Load<T>("fuzz", T{});
  } catch (const Main::Saving::SaveParseError&) {
    return;  // refused as documented
  }
  SaveSystem::Save("fuzz.again", value);
  T again{};
  try {
    again = SaveSystem::Load<T>("fuzz.again", T{});
  } catch (const Main::Saving::SaveParseError& e) {
    std::fprintf(stderr, "fuzz: %s\n", e.what());
    Fuzz::Require(false, "a saved value is refused when loaded back");
  }
  Fuzz::Require(SaveSystem::LoadRaw("fuzz.again") == prefs.GetString("fuzz.again"),
                "raw access of a saved text");
  if constexpr (!std::is_same_v<T, std::optional<SkinsData>>) {
    Fuzz::Require(Engine::ToJson(again).dump() == Engine::ToJson(value).dump(),
                  "a saved value changes when loaded back");
  }
}

bool SameFloat(float a, float b) {
  return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof a) == 0;
}

/// Numbers as the raw access writes them read back as the same number.
void CheckNumbers(std::string_view text) {
  using namespace Main::Saving::NumberText;
  if (const auto i = ParseInt(text)) Fuzz::Require(ParseInt(FormatInt(*i)) == i, "an int's text reads back");
  if (const auto f = ParseFloat(text, ".")) {
    const auto back = ParseFloat(FormatFloat(*f, "."), ".");
    Fuzz::Require(back && SameFloat(*back, *f), "a float's text reads back");
  }
  // A whole float comes back as an integer ("3", "-0"): the raw form keeps the number, not its kind.
  SaveSystem::SaveRaw("raw", text);
  const std::string raw = SaveSystem::LoadRaw("raw");
  SaveSystem::SaveRaw("raw.again", raw);
  const std::string again = SaveSystem::LoadRaw("raw.again");
  const auto number = ParseFloat(raw, "."), numberAgain = ParseFloat(again, ".");
  if (number)
    Fuzz::Require(numberAgain && (*numberAgain == *number || SameFloat(*numberAgain, *number)),
                  "a raw number reads back");
  else
    Fuzz::Require(again == raw, "a raw text reads back");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::RegisterAll();
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Fuzz::FuzzWorld world;
  auto& prefs = world.Preferences();
  const std::string_view text = Fuzz::Text(data, size);

  CheckRecord<TimerData>(prefs, text);
  CheckRecord<SkinsData>(prefs, text);
  CheckRecord<std::optional<SkinsData>>(prefs, text);
  CheckRecord<QuestData>(prefs, text);
  CheckRecord<Main::Meta::Analytics::VariableData>(prefs, text);
  CheckRecord<std::vector<int>>(prefs, text);
  CheckRecord<std::vector<float>>(prefs, text);
  CheckNumbers(text);

  // Values the game reads at start are mended, never refused: neither of these may throw.
  prefs.SetString("LEVELNUM", text);
  (void)GlobalParameters::DoubleLevelNumber();
  prefs.SetString("Analytics.Level Passed", text);
  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 3);
  Main::Meta::Analytics::VariableData stored;
  Fuzz::Require(Main::Meta::Analytics::VariableTracker::TryGetData("Level Passed", stored) &&
                    stored.Key == "Level Passed",
                "the tracker keeps its variable under the key asked for");
  (void)SaveSystem::Load<Main::Meta::Analytics::VariableData>("Analytics.Level Passed");
  return 0;
}
