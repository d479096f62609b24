/*
 * Every result is derived from NextUInt, which advances the 64-bit state by one step, so a seed
 * and the order of calls fix the whole sequence. Adding or removing a draw shifts all later
 * results.
 */
#include "platform/services/random.h"

namespace Engine {

void Random::SetSeed(std::uint64_t seed) {
  _state = 0;
  // The low bit keeps the increment odd, which the generator needs for its full period.
  _increment = (seed << 1u) | 1u;
  NextUInt();
  _state += 0x853c49e6748fea9bULL ^ seed;
  NextUInt();
}

std::uint32_t Random::NextUInt() {
  std::uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _increment;
  auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<std::uint32_t>(old >> 59u);
  // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first because the span can exceed int. With a span of 10, a draw of 2^31 picks 5.
  auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
  // Lemire's multiply-shift: unbiased enough for game use and the same everywhere.
  auto pick = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32u;
  return static_cast<int>(minInclusive + static_cast<std::int64_t>(pick));
}

float Random::Value() {
  // A float holds 24 bits exactly, so the largest draw gives exactly 1.
  return static_cast<float>(NextUInt() >> 8u) / static_cast<float>((1u << 24u) - 1u);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

Vector2 Random::InsideUnitCircle() {
  while (true) {
    Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    // Points in the square's corners are redrawn, so the number of draws varies.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::InsideUnitSphere() {
  while (true) {
    Vector3 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

Vector3 Random::OnUnitSphere() {
  while (true) {
    Vector3 p = InsideUnitSphere();
    float len = glm::length(p);
    // Very short vectors are redrawn, as dividing by a length near zero is unstable.
    if (len > 1e-3f) return p / len;
  }
}

}  // namespace Engine
