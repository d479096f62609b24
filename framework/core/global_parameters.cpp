#include "framework/core/global_parameters.h"

#include <fmt/format.h>

#include <charconv>
#include <system_error>

#include "framework/core/current_level.h"
#include "saving/save_system.h"

using Main::Saving::SaveSystem;

int GlobalParameters::SkinID() { return SaveSystem::Load<int>(SKIN_ID_KEY, 0); }

void GlobalParameters::SetSkinID(int value) { SaveSystem::Save(SKIN_ID_KEY, value); }

double GlobalParameters::DoubleLevelNumber() {
  return ParseLevelNumber(SaveSystem::Load<std::string>(LEVEL_NUMBER_KEY, "1"));
}

void GlobalParameters::SetDoubleLevelNumber(double value) { SaveSystem::Save(LEVEL_NUMBER_KEY, FormatLevelNumber(value)); }

int GlobalParameters::AttemptCount() { return SaveSystem::Load<int>(AttemptCountKey(), 0); }

void GlobalParameters::SetAttemptCount(int value) { SaveSystem::Save(AttemptCountKey(), value); }

std::string GlobalParameters::AttemptCountKey() {
  return fmt::format(fmt::runtime(ATTEMPT_COUNT_KEY_FORMAT), Main::Levels::CurrentLevel::Index());
}

std::string GlobalParameters::FormatLevelNumber(double value) {
  // std::to_chars ignores the locale and writes the shortest text that reads back exactly.
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

double GlobalParameters::ParseLevelNumber(std::string_view text) {
  double value = 0.0;
  const char* end = text.data() + text.size();
  auto result = std::from_chars(text.data(), end, value);
  if (result.ec != std::errc() || result.ptr != end)
    throw Main::Saving::SaveParseError(
        std::string(LEVEL_NUMBER_KEY),
        fmt::format("GlobalParameters.DoubleLevelNumber: \"{}\" stored under {} is not a number", text, LEVEL_NUMBER_KEY));
  return value;
}
