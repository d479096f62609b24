/*
 * Gives one float view of figures held in two sets, int and float, with Type choosing the live
 * set. Each accessor passes a pair of member pointers to Read or Write, which picks one by Type,
 * so the getter and setter of a figure must name the same pair. Setters touch that one field
 * alone: setting the current value does not raise the maximum or change Type.
 */
#include "meta/tracker/variable_data.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace Main::Meta::Analytics {

namespace {
/// Truncates towards zero, held within the int range (a float beyond it would not convert).
int TruncateToInt(float value) {
  // NaN would fail both range checks below, and converting it to int is undefined.
  if (std::isnan(value)) return 0;
  // The bounds are doubles because a float cannot hold 2147483647 exactly and would round it to
  // 2147483648.
  constexpr double lowest = std::numeric_limits<int>::min();
  constexpr double highest = std::numeric_limits<int>::max();
  // For example, -2.7 becomes -2, while 3e9 is held at 2147483647 by the checks below; infinities
  // are caught there too.
  double truncated = std::trunc(static_cast<double>(value));
  if (truncated <= lowest) return std::numeric_limits<int>::min();
  if (truncated >= highest) return std::numeric_limits<int>::max();
  return static_cast<int>(truncated);
}

// Being noreturn lets Read end with this call and no return value.
[[noreturn]] void ThrowBadType(TrackingVariableType type, const char* where) {
  throw std::out_of_range(std::string(where) + ": Type is out of range (got " +
                          std::to_string(static_cast<int>(type)) + ")");
}

float Read(const VariableData& d, int VariableData::*intField, float VariableData::*floatField) {
  switch (d.Type) {
    case TrackingVariableType::Int:
      // Above 16777216 a float cannot hold every int: 16777217 reads as 16777216.
      return static_cast<float>(d.*intField);
    case TrackingVariableType::Float:
      return d.*floatField;
  }
  ThrowBadType(d.Type, "VariableData.Read");
}

void Write(VariableData& d, int VariableData::*intField, float VariableData::*floatField, float value) {
  switch (d.Type) {
    case TrackingVariableType::Int:
      d.*intField = TruncateToInt(value);
      return;
    case TrackingVariableType::Float:
      d.*floatField = value;
      return;
  }
  ThrowBadType(d.Type, "VariableData.Write");
}
}  // namespace

float VariableData::MaxValue() const {
  return Read(*this, &VariableData::MaxIntValue, &VariableData::MaxFloatValue);
}
float VariableData::CurrentValue() const {
  return Read(*this, &VariableData::CurrentIntValue, &VariableData::CurrentFloatValue);
}
float VariableData::AddValue() const {
  return Read(*this, &VariableData::AddIntValue, &VariableData::AddFloatValue);
}
float VariableData::ReducedValue() const {
  return Read(*this, &VariableData::ReducedIntValue, &VariableData::ReducedFloatValue);
}

void VariableData::SetMaxValue(float value) {
  Write(*this, &VariableData::MaxIntValue, &VariableData::MaxFloatValue, value);
}
void VariableData::SetCurrentValue(float value) {
  Write(*this, &VariableData::CurrentIntValue, &VariableData::CurrentFloatValue, value);
}
void VariableData::SetAddValue(float value) {
  Write(*this, &VariableData::AddIntValue, &VariableData::AddFloatValue, value);
}
void VariableData::SetReducedValue(float value) {
  Write(*this, &VariableData::ReducedIntValue, &VariableData::ReducedFloatValue, value);
}

// A bad trackingType throws below, whereas a bad Type throws from inside Read.
float VariableData::GetValue(TrackingType trackingType) const {
  switch (trackingType) {
    case TrackingType::Max:
      return MaxValue();
    case TrackingType::Current:
      return CurrentValue();
    case TrackingType::Added:
      return AddValue();
    case TrackingType::Reduced:
      return ReducedValue();
  }
  throw std::out_of_range("VariableData.GetValue: trackingType is out of range (got " +
                          std::to_string(static_cast<int>(trackingType)) + ")");
}

}  // namespace Main::Meta::Analytics
