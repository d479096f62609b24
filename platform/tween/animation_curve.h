#pragma once
// AnimationCurve: a value that varies over time along keyframes — a custom easing for tweens, and a
// speed or strength that changes over seconds.
//
// Between two keys the curve is a cubic Hermite segment through their values with the first key's
// out-tangent and the second key's in-tangent (slopes in value per unit of time); an infinite
// tangent holds the first key's value until the next key (a step). Before the first key and after
// the last the wrap modes apply: Clamp holds the end value, Loop repeats the curve, PingPong runs it
// back and forth. A curve without keys is 0 everywhere; with one key it is that key's value.
// In JSON: {"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, ...],
//           "preWrapMode": "Clamp", "postWrapMode": "Clamp"}; keys are sorted by time on reading.

#include <vector>

#include "platform/core/enum_names.h"
#include "platform/json/json.h"

namespace Engine {

struct Keyframe {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;
  float outTangent = 0.0f;

  QUILLON_FIELDS(Keyframe, time, value, inTangent, outTangent)
};

QUILLON_ENUM(CurveWrap, Clamp, Loop, PingPong);

class AnimationCurve {
 public:
  AnimationCurve() = default;
  /// A curve through `keys` (sorted by time here; of keys with equal times the last one stays).
  explicit AnimationCurve(std::vector<Keyframe> keys);
  /// A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  /// From (t0, v0) to (t1, v1), flat at both ends.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);
  /// `value` from t0 to t1.
  static AnimationCurve Constant(float t0, float t1, float value);

  /// Adds `key` in time order, replacing a key at the same time; returns its index.
  std::size_t AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return _keys; }
  std::size_t Length() const { return _keys.size(); }

  CurveWrap PreWrapMode() const { return _preWrap; }
  void SetPreWrapMode(CurveWrap mode) { _preWrap = mode; }
  CurveWrap PostWrapMode() const { return _postWrap; }
  void SetPostWrapMode(CurveWrap mode) { _postWrap = mode; }

  /// The curve's value at `time`.
  float Evaluate(float time) const;

  friend bool operator==(const AnimationCurve& a, const AnimationCurve& b);

 private:
  std::vector<Keyframe> _keys;
  CurveWrap _preWrap = CurveWrap::Clamp;
  CurveWrap _postWrap = CurveWrap::Clamp;
};

template <>
struct JsonCodec<AnimationCurve> {
  static void Read(const Json& j, AnimationCurve& curve);
  static Json Write(const AnimationCurve& curve);
};

}  // namespace Engine
