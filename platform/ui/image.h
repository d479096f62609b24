#pragma once
// Image: a sprite (or a plain colour) drawn in its rectangle, optionally filled only in part.
//
// A Filled image shows the share FillAmount() of itself (0 to 1), by method:
//   Horizontal  origin 0 = Left, 1 = Right: a strip growing from that side
//   Vertical    origin 0 = Bottom, 1 = Top
//   Radial90    origin 0 = BottomLeft, 1 = TopLeft, 2 = TopRight, 3 = BottomRight: a sector about that
//               corner, sweeping from one of its edges to the other (from the left edge, for
//               BottomLeft clockwise)
//   Radial180   origin 0 = Bottom, 1 = Left, 2 = Top, 3 = Right: a sector about the middle of that
//               edge, starting along the edge itself
//   Radial360   origin 0 = Bottom, 1 = Right, 2 = Top, 3 = Left: a sector about the centre, starting
//               towards the middle of that edge
// Radial sectors sweep clockwise (as seen on screen) when FillClockwise(), else anticlockwise. Angles
// are measured on the rectangle mapped to a unit square, so a fill of 0.5 always covers half of the
// sweep whatever the rectangle's aspect. Horizontal and Vertical take the origin modulo 2.
// Fill concerns drawing only: the whole rectangle still catches the pointer.

#include <string>
#include <vector>

#include "platform/core/enum_names.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"

namespace Engine {

QUILLON_ENUM(ImageType, Simple, Sliced, Tiled, Filled);
QUILLON_ENUM(ImageFillMethod, Horizontal, Vertical, Radial90, Radial180, Radial360);

class Image : public Graphic {
 public:
  /// The sprite's name (a resource path); empty draws a plain rectangle of the colour.
  const std::string& Sprite() const { return _sprite; }
  void SetSprite(std::string name) { _sprite = std::move(name); }
  /// The sprite's size in pixels, when whoever loads sprites has told it; zero when unknown.
  Vector2 SpriteSize() const { return _spriteSize; }
  void SetSpriteSize(Vector2 pixels) { _spriteSize = pixels; }
  /// Gives the rectangle the sprite's size (nothing when that is unknown).
  void SetNativeSize();

  ImageType Type() const { return _type; }
  void SetType(ImageType type) { _type = type; }
  ImageFillMethod FillMethod() const { return _fillMethod; }
  void SetFillMethod(ImageFillMethod method) { _fillMethod = method; }
  /// 0 to 3 (see the top of this file); throws std::invalid_argument outside that.
  int FillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(int origin);
  bool FillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool clockwise) { _fillClockwise = clockwise; }
  float FillAmount() const { return _fillAmount; }
  /// Clamped to [0, 1].
  void SetFillAmount(float amount) { _fillAmount = Clamp01(amount); }
  bool PreserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool value) { _preserveAspect = value; }

  /// The part of the rectangle the sprite covers: all of it, or with PreserveAspect (and a known
  /// sprite size) the largest box of the sprite's aspect, placed by the pivot.
  UIRect DrawRect() const;
  /// Whether the fill shows the point `normalized` of the drawn rectangle ((0, 0) bottom-left,
  /// (1, 1) top-right). Always true for images that are not Filled.
  bool FillContains(Vector2 normalized) const;
  /// The shown region as a polygon in the same normalized space, to be drawn as a triangle fan
  /// around its first vertex; empty when nothing shows.
  std::vector<Vector2> FillPolygon() const;

 private:
  std::string _sprite;
  Vector2 _spriteSize{0.0f};
  ImageType _type = ImageType::Simple;
  ImageFillMethod _fillMethod = ImageFillMethod::Radial360;
  int _fillOrigin = 0;
  bool _fillClockwise = true;
  float _fillAmount = 1.0f;
  bool _preserveAspect = false;
};

}  // namespace Engine
