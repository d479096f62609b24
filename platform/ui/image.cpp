/*
 * Works out where an image draws in its rectangle and which part of it a fill shows. FillContains
 * tests one point and FillPolygon gives the outline, both in coordinates that run from 0 to 1
 * across the image. For radial fills both use the sector that RadialOf builds, so the hit test and
 * the outline follow the same geometry.
 */
#include "platform/ui/image.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine {

namespace {

/// A radial fill: the sector about `center` from `start` degrees, `range` degrees wide at most,
/// turning by `sign` (+1 anticlockwise, -1 clockwise).
struct Radial {
  Vector2 center{0.5f};
  float start = 0.0f;
  float range = 360.0f;
  float sign = -1.0f;

  /// How far `p` lies along the sweep, in degrees, in [0, 360).
  float Sweep(Vector2 p) const {
    Vector2 d = p - center;
    float angle = std::atan2(d.y, d.x) * 180.0f / 3.14159265358979f;
    // With start 90 and sign -1, a point at 0 degrees gives -1 * (0 - 90) = 90, a quarter turn
    // along the sweep.
    float sweep = NormalizeAngle(sign * (angle - start));
    return sweep > 360.0f - 1e-3f ? 0.0f : sweep;  // a hair before the start is the start
  }
  /// Where the ray from the centre at `angle` degrees leaves the unit square.
  Vector2 Rim(float angle) const {
    float radians = angle * 3.14159265358979f / 180.0f;
    Vector2 d{std::cos(radians), std::sin(radians)};
    float t = std::numeric_limits<float>::max();
    for (int axis = 0; axis < 2; ++axis) {
      // An axis the ray barely moves along is skipped. From the corner (0, 0) at 90 degrees the
      // cosine is only a rounding error, and dividing by it could pull the rim point back to the
      // centre.
      if (std::abs(d[axis]) < 1e-6f) continue;
      t = std::min(t, (d[axis] > 0.0f ? 1.0f - center[axis] : -center[axis]) / d[axis]);
    }
    return center + d * t;
  }
};

Radial RadialOf(ImageFillMethod method, int origin, bool clockwise) {
  // The sector of 90 and 180 degree fills opens from `low` to `low + range` (anticlockwise).
  constexpr std::array<float, 4> low{0.0f, 270.0f, 180.0f, 90.0f};
  Radial r;
  r.sign = clockwise ? -1.0f : 1.0f;
  switch (method) {
    case ImageFillMethod::Radial90: {
      constexpr std::array<Vector2, 4> corners{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
      r.center = corners[static_cast<std::size_t>(origin)];
      r.range = 90.0f;
      // A clockwise sweep starts at the high end of the sector. Origin 1 covers 270 to 360
      // degrees: clockwise runs from 360 down, anticlockwise from 270 up.
      r.start = low[static_cast<std::size_t>(origin)] + (clockwise ? 90.0f : 0.0f);
      break;
    }
    case ImageFillMethod::Radial180: {
      constexpr std::array<Vector2, 4> edges{Vector2{0.5f, 0}, Vector2{0, 0.5f}, Vector2{0.5f, 1},
                                             Vector2{1, 0.5f}};
      r.center = edges[static_cast<std::size_t>(origin)];
      r.range = 180.0f;
      r.start = low[static_cast<std::size_t>(origin)] + (clockwise ? 180.0f : 0.0f);
      break;
    }
    default: {
      // Origins 0 to 3 start the full turn towards low y, high x, high y and low x.
      constexpr std::array<float, 4> towards{270.0f, 0.0f, 90.0f, 180.0f};
      r.center = Vector2{0.5f};
      r.range = 360.0f;
      r.start = towards[static_cast<std::size_t>(origin)];
      break;
    }
  }
  return r;
}

bool IsRadial(ImageFillMethod method) {
  return method == ImageFillMethod::Radial90 || method == ImageFillMethod::Radial180 ||
         method == ImageFillMethod::Radial360;
}

}  // namespace

void Image::SetFillOrigin(int origin) {
  // RadialOf indexes four-entry arrays with the origin, so this range has to hold.
  if (origin < 0 || origin > 3)
    throw std::invalid_argument("Image.SetFillOrigin: the origin must be 0 to 3 (got " +
                                std::to_string(origin) + ")");
  _fillOrigin = origin;
}

void Image::SetNativeSize() {
  if (_spriteSize.x > 0.0f && _spriteSize.y > 0.0f) rectTransform().SetSize(_spriteSize);
}

UIRect Image::DrawRect() const {
  UIRect r = rectTransform().LocalRect();
  if (!_preserveAspect || _spriteSize.x <= 0.0f || _spriteSize.y <= 0.0f || r.width <= 0.0f ||
      r.height <= 0.0f)
    return r;
  Vector2 pivot = rectTransform().Pivot();
  float spriteAspect = _spriteSize.x / _spriteSize.y;
  // The side that is too long shrinks and the pivot shares out the spare room: a square sprite in
  // a 200 x 100 rectangle is 100 wide, and a pivot x of 0.5 shifts it by 50.
  if (r.width / r.height > spriteAspect) {
    float width = r.height * spriteAspect;
    r.x += (r.width - width) * pivot.x;
    r.width = width;
  } else {
    float height = r.width / spriteAspect;
    r.y += (r.height - height) * pivot.y;
    r.height = height;
  }
  return r;
}

bool Image::FillContains(Vector2 n) const {
  if (_type != ImageType::Filled) return true;
  if (_fillAmount <= 0.0f) return false;
  if (_fillAmount >= 1.0f) return true;
  switch (_fillMethod) {
    case ImageFillMethod::Horizontal:
      return _fillOrigin % 2 == 0 ? n.x <= _fillAmount : n.x >= 1.0f - _fillAmount;
    case ImageFillMethod::Vertical:
      return _fillOrigin % 2 == 0 ? n.y <= _fillAmount : n.y >= 1.0f - _fillAmount;
    default: {
      Radial r = RadialOf(_fillMethod, _fillOrigin, _fillClockwise);
      // The centre has no direction of its own and belongs to any sector that is not empty.
      if (n == r.center) return true;
      return r.Sweep(n) <= _fillAmount * r.range + 1e-3f;
    }
  }
}

std::vector<Vector2> Image::FillPolygon() const {
  const std::vector<Vector2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  if (_type != ImageType::Filled) return square;
  if (_fillAmount <= 0.0f) return {};
  if (!IsRadial(_fillMethod)) {
    float a = _fillAmount;
    bool fromMin = _fillOrigin % 2 == 0;
    float lo = fromMin ? 0.0f : 1.0f - a;
    float hi = fromMin ? a : 1.0f;
    if (_fillMethod == ImageFillMethod::Horizontal) return {{lo, 0}, {hi, 0}, {hi, 1}, {lo, 1}};
    return {{0, lo}, {1, lo}, {1, hi}, {0, hi}};
  }
  Radial r = RadialOf(_fillMethod, _fillOrigin, _fillClockwise);
  float total = _fillAmount * r.range;
  std::vector<std::pair<float, Vector2>> corners;
  for (Vector2 corner : square) {
    // The centre of a Radial90 fill is itself a corner and already opens the polygon.
    if (corner == r.center) continue;
    float sweep = r.Sweep(corner);
    // Corners on either edge of the sector are left out because the rim points cover them. A
    // clockwise Radial360 from origin 2 at 0.5 has a total of 180, so it keeps the corners at 45
    // and 135 and drops those at 225 and 315.
    if (sweep > 1e-3f && sweep < total - 1e-3f) corners.emplace_back(sweep, corner);
  }
  // In sweep order the outline does not cross itself; a clockwise fill therefore winds the other
  // way from the square.
  std::sort(corners.begin(), corners.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<Vector2> polygon{r.center, r.Rim(r.start)};
  for (const auto& [sweep, corner] : corners) polygon.push_back(corner);
  polygon.push_back(r.Rim(r.start + r.sign * total));
  return polygon;
}

}  // namespace Engine
