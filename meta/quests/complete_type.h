#pragma once
// Completion types: how a quest's progress is measured on its tracked variable. A field of type
// ICompleteType holds any one kind, stored with its "$type". Every operation takes two snapshots of
// the variable: its data when the quest was given and its data now.

#include <limits>

#include "meta/tracker/variable_data.h"
#include "platform/json/json.h"

namespace Main::Meta::Quests {

using Analytics::VariableData;

class ICompleteType : public Engine::Serializable {
 public:
  /// Throws Engine::JsonError at "_targetScore" unless it lies above 0.
  static void CheckTarget(float target) {
    Engine::CheckRange("_targetScore", target, std::numeric_limits<float>::min(),
                       std::numeric_limits<float>::max());
  }

  /// The amount the goal asks for.
  virtual float TargetScore() const = 0;
  /// Where the measured value starts.
  virtual float StartValue(const VariableData& startData, const VariableData& currentData) const = 0;
  /// How far the player has come.
  virtual float Value(const VariableData& startData, const VariableData& currentData) const = 0;
  /// Value ÷ TargetScore; 1 or more is done.
  virtual float Progress(const VariableData& startData, const VariableData& currentData) const = 0;
};

/// Gain (or, with IsPositiveOrNegative false, spend) `_targetScore` since the quest was given.
class GetScore final : public ICompleteType {
 public:
  bool IsPositiveOrNegative = true;

  float TargetScore() const override { return _targetScore; }
  void SetTargetScore(float target) { _targetScore = target; }
  /// Always 0.
  float StartValue(const VariableData& startData, const VariableData& currentData) const override;
  /// The growth of AddValue (gained) or of ReducedValue (spent) since the start.
  float Value(const VariableData& startData, const VariableData& currentData) const override;
  float Progress(const VariableData& startData, const VariableData& currentData) const override;

  /// A target above 0: progress divides by it.
  void Validate() const override { CheckTarget(_targetScore); }

 private:
  float _targetScore = 0.0f;

  QUILLON_SERIALIZABLE(GetScore, ICompleteType, IsPositiveOrNegative, _targetScore)
};

/// Reach a best value of `_targetScore` (attached: the best at the start plus `_targetScore`).
class MaxScore final : public ICompleteType {
 public:
  float TargetScore() const override { return _targetScore; }
  void SetTargetScore(float target) { _targetScore = target; }
  bool IsAttachedToStartScore() const { return _isAttachedToStartScore; }
  void SetIsAttachedToStartScore(bool attached) { _isAttachedToStartScore = attached; }
  /// The start's MaxValue when attached, else 0.
  float StartValue(const VariableData& startData, const VariableData& currentData) const override;
  /// The current MaxValue − StartValue.
  float Value(const VariableData& startData, const VariableData& currentData) const override;
  float Progress(const VariableData& startData, const VariableData& currentData) const override;

  /// A target above 0: progress divides by it.
  void Validate() const override { CheckTarget(_targetScore); }

 private:
  float _targetScore = 0.0f;
  bool _isAttachedToStartScore = false;

  QUILLON_SERIALIZABLE(MaxScore, ICompleteType, _targetScore, _isAttachedToStartScore)
};

}  // namespace Main::Meta::Quests
