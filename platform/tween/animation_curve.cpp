/*
 * Stores keys sorted by time with no two at the same time, and evaluates a cubic Hermite curve
 * between neighbours. The constructor, the factory functions and the JSON reader all build their
 * keys through AddKey, which keeps that order. Evaluate relies on it for its binary search and for
 * dividing by the gap between keys.
 */
#include "platform/tween/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "platform/math/math.h"

namespace Engine {

namespace {
bool SameKey(const Keyframe& a, const Keyframe& b) {
  return a.time == b.time && a.value == b.value && a.inTangent == b.inTangent && a.outTangent == b.outTangent;
}

/// The curve's own record form, for JSON.
struct CurveRecord {
  std::vector<Keyframe> keys;
  CurveWrap preWrapMode = CurveWrap::Clamp;
  CurveWrap postWrapMode = CurveWrap::Clamp;
  QUILLON_FIELDS(CurveRecord, keys, preWrapMode, postWrapMode)
};
}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) {
  // Input may be unsorted; of several keys with the same time, the last one wins.
  for (const Keyframe& key : keys) AddKey(key);
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would divide by zero. The two keys then merge into one that holds v1.
  float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  return AnimationCurve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({{t0, value, 0.0f, 0.0f}, {t1, value, 0.0f, 0.0f}});
}

std::size_t AnimationCurve::AddKey(Keyframe key) {
  // Finds the first key not earlier than the new one, which is either the key to replace or the
  // place to insert. The returned index holds only until a later insertion before it.
  auto at = std::lower_bound(_keys.begin(), _keys.end(), key.time,
                             [](const Keyframe& k, float time) { return k.time < time; });
  if (at != _keys.end() && at->time == key.time) {
    *at = key;
  } else {
    at = _keys.insert(at, key);
  }
  return static_cast<std::size_t>(at - _keys.begin());
}

float AnimationCurve::Evaluate(float time) const {
  if (_keys.empty()) return 0.0f;
  const Keyframe& first = _keys.front();
  const Keyframe& last = _keys.back();
  if (_keys.size() == 1) return first.value;
  // Positive, because at least two keys with different times exist here.
  float length = last.time - first.time;
  if (time < first.time || time > last.time) {
    CurveWrap mode = time < first.time ? _preWrap : _postWrap;
    if (mode == CurveWrap::Loop)
      time = first.time + Repeat(time - first.time, length);
    else if (mode == CurveWrap::PingPong)
      time = first.time + PingPong(time - first.time, length);
    else
      return time < first.time ? first.value : last.value;
  }
  // Finds the first key strictly later than `time`, so a time exactly on a key starts the segment
  // at that key.
  auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
  // Reached at exactly the last key's time, which has no segment after it.
  if (next == _keys.end()) return last.value;
  if (next == _keys.begin()) return first.value;
  const Keyframe& a = *(next - 1);
  const Keyframe& b = *next;
  float dt = b.time - a.time;
  // An infinite tangent on either side makes the segment a step: it holds a's value until b's
  // time.
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  // Tangents are slopes per unit of time, so dt scales them to the 0 to 1 range of s. EaseInOut(0,
  // 0, 1, 1) at 0.25 gives -2 * 0.015625 + 3 * 0.0625 = 0.15625.
  return (2.0f * s3 - 3.0f * s2 + 1.0f) * a.value + (s3 - 2.0f * s2 + s) * dt * a.outTangent +
         (-2.0f * s3 + 3.0f * s2) * b.value + (s3 - s2) * dt * b.inTangent;
}

bool operator==(const AnimationCurve& a, const AnimationCurve& b) {
  // Keys compare exactly, without a tolerance, and curves with different key counts are unequal.
  return a._preWrap == b._preWrap && a._postWrap == b._postWrap &&
         std::equal(a._keys.begin(), a._keys.end(), b._keys.begin(), b._keys.end(), SameKey);
}

void JsonCodec<AnimationCurve>::Read(const Json& j, AnimationCurve& curve) {
  CurveRecord record{curve.Keys(), curve.PreWrapMode(), curve.PostWrapMode()};
  FromJson(j, record);
  // Rebuilding through the constructor sorts the keys that were read and merges equal times,
  // whatever their order in the data.
  AnimationCurve read(std::move(record.keys));
  read.SetPreWrapMode(record.preWrapMode);
  read.SetPostWrapMode(record.postWrapMode);
  curve = std::move(read);
}

Json JsonCodec<AnimationCurve>::Write(const AnimationCurve& curve) {
  return ToJson(CurveRecord{curve.Keys(), curve.PreWrapMode(), curve.PostWrapMode()});
}

}  // namespace Engine
