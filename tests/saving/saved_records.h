#pragma once
// Records with the members, kinds and order of the records the game saves as JSON, for checking the
// stored form without the classes that own them.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/json/json.h"
#include "platform/resources/assets.h"

namespace SavedRecords {

struct TimerData {
  long DataForSerializable = 0;
  bool operator==(const TimerData&) const = default;
  QUILLON_FIELDS(TimerData, DataForSerializable)
};

struct UnlockData {
  bool IsUnlocked = false;
  bool IsRewardEarned = false;
  bool operator==(const UnlockData&) const = default;
  QUILLON_FIELDS(UnlockData, IsUnlocked, IsRewardEarned)
};

struct SkinsData {
  std::vector<int> OpenedIndexes;
  float NextItemProgress = 0.0f;
  int SelectedIndex = 0;
  bool operator==(const SkinsData&) const = default;
  QUILLON_FIELDS(SkinsData, OpenedIndexes, NextItemProgress, SelectedIndex)
};

enum class TrackingVariableType { Int, Float };

struct VariableData {
  std::string Key;
  TrackingVariableType Type = TrackingVariableType::Int;
  int MaxIntValue = 0, CurrentIntValue = 0, AddIntValue = 0, ReducedIntValue = 0;
  float MaxFloatValue = 0, CurrentFloatValue = 0, AddFloatValue = 0, ReducedFloatValue = 0;
  bool operator==(const VariableData&) const = default;
  QUILLON_FIELDS(VariableData, Key, Type, MaxIntValue, CurrentIntValue, AddIntValue, ReducedIntValue,
                 MaxFloatValue, CurrentFloatValue, AddFloatValue, ReducedFloatValue)
};

struct QuestData {
  std::string ScriptableName;
  VariableData StartData;
  std::uint64_t StartTime = 0;
  std::uint64_t Time = 0;
  std::shared_ptr<Engine::Asset> Quest;  // the quest asset itself: not part of the saved form
  bool operator==(const QuestData& o) const {
    return ScriptableName == o.ScriptableName && StartData == o.StartData && StartTime == o.StartTime &&
           Time == o.Time;
  }
  QUILLON_FIELDS(QuestData, ScriptableName, StartData, StartTime, Time)
};

}  // namespace SavedRecords
