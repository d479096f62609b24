#pragma once
// QuestData: one active quest, as stored under "Quests." + its index. The stored members are
// ScriptableName, StartData, StartTime and Time, in this order; the resolved quest asset is not
// stored. Progress is measured on the quest's variable now against StartData, its snapshot when the
// quest was given.

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "meta/quests/quest.h"
#include "meta/tracker/variable_data.h"
#include "platform/json/json.h"

namespace Main::Meta::Quests {

struct QuestData {
  std::string ScriptableName;
  Analytics::VariableData StartData;
  /// The lifetime's StartTicks when given (0 for a lifetime that is not counted).
  std::uint64_t StartTime = 0;
  /// The lifetime's CurrentTicks at the last tick.
  std::uint64_t Time = 0;

  QuestData() = default;
  /// Given now: the variable's current data becomes StartData; Time = StartTime.
  QuestData(std::shared_ptr<Quest> quest, std::uint64_t startTime);
  QuestData(std::shared_ptr<Quest> quest, std::uint64_t startTime, std::uint64_t currentTime);
  QuestData(std::shared_ptr<Quest> quest, std::uint64_t startTime, std::uint64_t currentTime,
            Analytics::VariableData startData);

  /// The quest: the one given, else loaded from QuestsConfig's ScriptablesResourcesPath + "/" +
  /// ScriptableName and kept. Null when ScriptableName is empty or names no loadable quest (reported
  /// once as a warning).
  Quest* Scriptable() const;

  // The completion type's figures on StartData and the variable's data now; 0 without a quest or a
  // completion type.
  float Progress() const;
  float Value() const;
  float StartValue() const;
  /// StartValue + TargetScore.
  float EndValue() const;
  /// Progress ≥ 1.
  bool IsCompleted() const;
  /// False, with a zero span, for a quest without a counted lifetime; otherwise true with the
  /// lifetime's RemainingTicks (negative once the time is up).
  bool TryGetRemainingTime(std::chrono::nanoseconds& time) const;

 private:
  Analytics::VariableData CurrentData() const;

  mutable std::shared_ptr<Quest> _scriptable;
  mutable bool _resolveFailed = false;

 public:
  QUILLON_FIELDS(QuestData, ScriptableName, StartData, StartTime, Time)
};

}  // namespace Main::Meta::Quests
