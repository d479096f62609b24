/*
 * Builds quest entries, finds the quest asset behind a stored name and measures progress. The
 * shorter constructors fill in defaults and hand over to the longest one. The figures go through
 * Scriptable(), which resolves the asset on first need, and compare the StartData snapshot with
 * the variable as it is at the call, so no result is cached.
 */
#include "meta/quests/quest_data.h"

#include <filesystem>

#include "meta/quests/quests_config.h"
#include "platform/core/log.h"
#include "platform/resources/resources.h"

namespace Main::Meta::Quests {

QuestData::QuestData(std::shared_ptr<Quest> quest, std::uint64_t startTime)
    : QuestData(quest, startTime, startTime) {}

// A null quest gives an empty snapshot here and an empty name below, which Scriptable() answers
// with null. The pointer is copied, not moved, because another argument of the same call still
// reads it.
QuestData::QuestData(std::shared_ptr<Quest> quest, std::uint64_t startTime, std::uint64_t currentTime)
    : QuestData(quest, startTime, currentTime,
                quest ? quest->AttachedVariable.GetData() : Analytics::VariableData{}) {}

// Members initialise in declaration order and _scriptable is declared last, so AssetName() is read
// before the pointer is moved away.
QuestData::QuestData(std::shared_ptr<Quest> quest, std::uint64_t startTime, std::uint64_t currentTime,
                     Analytics::VariableData startData)
    : ScriptableName(quest ? quest->AssetName() : std::string()),
      StartData(std::move(startData)),
      StartTime(startTime),
      Time(currentTime),
      _scriptable(std::move(quest)) {}

// Both outcomes are remembered in mutable members: a found quest is returned directly, and a
// failed name is not looked up or reported again.
Quest* QuestData::Scriptable() const {
  if (_scriptable || _resolveFailed || ScriptableName.empty()) return _scriptable.get();
  // With the default folder, "KillEnemies" becomes "Quests/KillEnemies".
  const std::string path = QuestsConfig::Instance().ScriptablesResourcesPath + "/" + ScriptableName;
  // The name comes from the store: it must stay a plain name inside the quests folder, and a quest
  // that is no longer shipped resolves to none without counting as a broken resource.
  if (!Engine::Resources::IsSafeName(ScriptableName) ||
      (!Engine::Assets::IsCached(path) && !std::filesystem::exists(Engine::Resources::FileOf(path)))) {
    _resolveFailed = true;
    Engine::Log::Warning(
        "QuestData.Scriptable: no quest asset of this name; the entry shows nothing (got {})",
        ScriptableName);
    return nullptr;
  }
  _scriptable = Engine::Assets::Load<Quest>(path);
  return _scriptable.get();
}

Analytics::VariableData QuestData::CurrentData() const {
  const Quest* quest = Scriptable();
  return quest != nullptr ? quest->AttachedVariable.GetData() : Analytics::VariableData{};
}

float QuestData::Progress() const {
  const Quest* quest = Scriptable();
  if (quest == nullptr || !quest->CompletionType) return 0.0f;
  return quest->CompletionType->Progress(StartData, CurrentData());
}

float QuestData::Value() const {
  const Quest* quest = Scriptable();
  if (quest == nullptr || !quest->CompletionType) return 0.0f;
  return quest->CompletionType->Value(StartData, CurrentData());
}

float QuestData::StartValue() const {
  const Quest* quest = Scriptable();
  if (quest == nullptr || !quest->CompletionType) return 0.0f;
  return quest->CompletionType->StartValue(StartData, CurrentData());
}

// For example, a StartValue of 20 and a TargetScore of 50 give 70.
float QuestData::EndValue() const {
  const Quest* quest = Scriptable();
  if (quest == nullptr || !quest->CompletionType) return 0.0f;
  return StartValue() + quest->CompletionType->TargetScore();
}

bool QuestData::IsCompleted() const {
  return Progress() >= 1.0f;
}

bool QuestData::TryGetRemainingTime(std::chrono::nanoseconds& time) const {
  const Quest* quest = Scriptable();
  const CountedLifeTime* counted = quest != nullptr ? quest->Counted() : nullptr;
  if (counted == nullptr) {
    time = std::chrono::nanoseconds::zero();
    return false;
  }
  // Ticks of 100 ns, held within the range of nanoseconds.
  constexpr std::int64_t kLimit = INT64_MAX / 100;
  // The clamp comes before the multiplication because a signed overflow would be undefined. For
  // example, 90 s left is 900,000,000 ticks, which becomes 90,000,000,000 ns; the limit lies near
  // 292 years.
  const std::int64_t ticks = counted->RemainingTicks();
  time = std::chrono::nanoseconds((ticks > kLimit ? kLimit : ticks < -kLimit ? -kLimit : ticks) * 100);
  return true;
}

}  // namespace Main::Meta::Quests
