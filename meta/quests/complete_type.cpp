/*
 * Measures quest progress by comparing two snapshots of a tracked variable and dividing the result
 * by the target. Progress is not capped, so it can exceed 1.
 */
#include "meta/quests/complete_type.h"

namespace Main::Meta::Quests {

float GetScore::StartValue(const VariableData&, const VariableData&) const {
  return 0.0f;
}

float GetScore::Value(const VariableData& startData, const VariableData& currentData) const {
  // AddValue 40 at the start and 65 now give 25, which is progress 0.5 for a target of 50.
  return IsPositiveOrNegative ? currentData.AddValue() - startData.AddValue()
                              : currentData.ReducedValue() - startData.ReducedValue();
}

float GetScore::Progress(const VariableData& startData, const VariableData& currentData) const {
  return Value(startData, currentData) / _targetScore;
}

float MaxScore::StartValue(const VariableData& startData, const VariableData&) const {
  return _isAttachedToStartScore ? startData.MaxValue() : 0.0f;
}

float MaxScore::Value(const VariableData& startData, const VariableData& currentData) const {
  // With a best of 100 at the start and 130 now, attached gives 30 and detached gives 130, so a
  // detached goal also counts what was reached before the quest.
  return currentData.MaxValue() - StartValue(startData, currentData);
}

float MaxScore::Progress(const VariableData& startData, const VariableData& currentData) const {
  return Value(startData, currentData) / _targetScore;
}

}  // namespace Main::Meta::Quests
