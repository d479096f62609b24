/*
 * Each property is a thin pair over the save system: the getter loads by key, the setter saves
 * under the same key. The level number travels as text, written by FormatLevelNumber and read back
 * by TryParseLevelNumber, while the attempt count takes its key from CurrentLevel at each access.
 */
#include "framework/core/global_parameters.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

#include "framework/core/current_level.h"
#include "saving/save_system.h"
#include "saving/stored_values.h"

using Main::Saving::SaveSystem;

int GlobalParameters::SkinID() {
  return SaveSystem::Load<int>(SKIN_ID_KEY, 0);
}

void GlobalParameters::SetSkinID(int value) {
  SaveSystem::Save(SKIN_ID_KEY, value);
}

double GlobalParameters::DoubleLevelNumber() {
  // A stored text that is not a number must not stop the win popup for good: the count starts over at 1.
  const std::string text = SaveSystem::Load<std::string>(LEVEL_NUMBER_KEY, "1");
  if (const auto number = TryParseLevelNumber(text)) return *number;
  Main::Saving::StoredValues::Report(
      LEVEL_NUMBER_KEY,
      fmt::format("GlobalParameters.DoubleLevelNumber: the text saved under \"{}\" is not a number; "
                  "1 is used (got \"{}\")",
                  LEVEL_NUMBER_KEY, text.substr(0, 60)));
  // The unreadable text stays in the store: only a later SetDoubleLevelNumber replaces it.
  return 1.0;
}

void GlobalParameters::SetDoubleLevelNumber(double value) {
  SaveSystem::Save(LEVEL_NUMBER_KEY, FormatLevelNumber(value));
}

int GlobalParameters::AttemptCount() {
  return Main::Saving::StoredValues::LoadInt(AttemptCountKey(), 0, "GlobalParameters.AttemptCount", 0);
}

void GlobalParameters::SetAttemptCount(int value) {
  SaveSystem::Save(AttemptCountKey(), value);
}

std::string GlobalParameters::AttemptCountKey() {
  // At level index 7 this gives "ATTEMPT_COUNT_7".
  return fmt::format(fmt::runtime(ATTEMPT_COUNT_KEY_FORMAT), Main::Levels::CurrentLevel::Index());
}

std::string GlobalParameters::FormatLevelNumber(double value) {
  // std::to_chars ignores the locale and writes the shortest text that reads back exactly.
  char buffer[64];
  // The shortest form of a double takes at most 24 characters, as in "-1.7976931348623157e+308",
  // so 64 bytes suffice and the error code needs no check. No terminator is written; result.ptr
  // marks the end.
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::optional<double> GlobalParameters::TryParseLevelNumber(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so the end must be compared too: "2.5x"
  // yields 2.5 but is rejected here. Empty text, a leading space or "+", and numbers outside
  // double's range set an error code.
  if (result.ec != std::errc() || result.ptr != end) return std::nullopt;
  return value;
}

double GlobalParameters::ParseLevelNumber(std::string_view text) {
  const auto value = TryParseLevelNumber(text);
  if (!value)
    throw Main::Saving::SaveParseError(
        std::string(LEVEL_NUMBER_KEY),
        fmt::format(
            "GlobalParameters.DoubleLevelNumber: the value stored under {} is not a number (got \"{}\")",
            LEVEL_NUMBER_KEY, text));
  return *value;
}
