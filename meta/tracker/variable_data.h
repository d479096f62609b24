#pragma once
// VariableData: one tracked statistic, its current value and running figures.

#include <string>

#include "platform/core/enum_names.h"
#include "platform/json/json.h"

namespace Main::Meta::Analytics {

/// Which set of fields of a VariableData is live.
QUILLON_ENUM(TrackingVariableType, Int, Float);

/// Which figure of a variable is read.
QUILLON_ENUM(TrackingType, Max, Current, Added, Reduced);

/// A variable's figures. Persisted as the JSON of these fields, in this order. A new variable has only
/// its Key set, so it starts as an Int variable; an operation of one kind rewrites the fields of its
/// kind and the Type and keeps the other kind's fields.
struct VariableData {
  std::string Key;
  TrackingVariableType Type = TrackingVariableType::Int;
  /// Highest current value seen.
  int MaxIntValue = 0;
  int CurrentIntValue = 0;
  /// Sum of all increases.
  int AddIntValue = 0;
  /// Sum of the sizes of all decreases; never negative.
  int ReducedIntValue = 0;
  float MaxFloatValue = 0.0f;
  float CurrentFloatValue = 0.0f;
  float AddFloatValue = 0.0f;
  float ReducedFloatValue = 0.0f;

  // The four figures of the live kind. Reading converts an int field; writing stores into the field of
  // the current Type, an int field taking the value truncated towards zero (and held within the int
  // range). A Type outside the enumeration throws std::out_of_range.
  float MaxValue() const;
  float CurrentValue() const;
  float AddValue() const;
  float ReducedValue() const;
  void SetMaxValue(float value);
  void SetCurrentValue(float value);
  void SetAddValue(float value);
  void SetReducedValue(float value);

  /// The figure `trackingType` names; another value throws std::out_of_range naming "trackingType".
  float GetValue(TrackingType trackingType) const;

  bool operator==(const VariableData&) const = default;

  QUILLON_FIELDS(VariableData, Key, Type, MaxIntValue, CurrentIntValue, AddIntValue, ReducedIntValue,
                 MaxFloatValue, CurrentFloatValue, AddFloatValue, ReducedFloatValue)
};

}  // namespace Main::Meta::Analytics
