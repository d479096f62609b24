/*
 * Builds ready-made tweens for transforms, UI elements and caller-supplied values. Most functions
 * pair a getter with a setter and hand them to a Tweens system together with the end value and
 * duration; jumps use a tween class of their own. Shortcuts that take an object use the Tweens of
 * that object's world and make the object the target, while those that take a TweenTarget use
 * Tweens::Current(). The lambdas and JumpTween hold raw pointers, so they rely on the target's
 * life check to stop the tween once the object is destroyed.
 */
#include "platform/tween/tween_shortcuts.h"

#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"

namespace Engine {

namespace {

Tweens& TweensOf(const Transform& t) {
  return Tweens::Of(t.gameObject().world());
}

/// A hop of `power` above the straight way, `jumps` times over the whole tween.
class JumpTween : public Detail::TweenCore {
 public:
  JumpTween(Transform& transform, bool local, Vector3 end, float power, int jumps)
      : _transform(&transform), _local(local), _to(end), _power(power), _jumps(jumps) {}

  // The start is read here and not in the constructor, so movement during the delay is taken into
  // account. A relative end becomes absolute once, at this point.
  void Begin() override {
    _from = _local ? _transform->LocalPosition() : _transform->Position();
    if (relative) _to += _from;
  }
  void Apply(float share, int loop) override {
    float along = share + static_cast<float>(Increment(loop));
    Vector3 p = _from + (_to - _from) * along;
    // The fraction of share times jumps is the place within the current hop, and 4h(1 - h) is a
    // parabola that is 0 at both ends and 1 in the middle. With two jumps, share 0.25 gives h =
    // 0.5 and the full power, while shares 0.5 and 1 give h = 0, on the straight way. Whole loops
    // can be left out of the hop because `jumps` is an integer and they would not change the
    // fraction.
    float hop = share * static_cast<float>(_jumps);
    hop -= std::floor(hop);
    p.y += _power * 4.0f * hop * (1.0f - hop);
    if (_local)
      _transform->SetLocalPosition(p);
    else
      _transform->SetPosition(p);
  }

 private:
  Transform* _transform;
  bool _local;
  Vector3 _from{0.0f};
  Vector3 _to;
  float _power;
  int _jumps;
};

// Shared by the world and local jumps. At least one jump is required, since with 0 the hop term
// would vanish and leave a plain move.
Tween Jump(Transform& t, bool local, Vector3 end, float power, int jumps, float duration) {
  if (jumps < 1)
    throw std::invalid_argument("Tweens.DoJump: the number of jumps must be at least 1 (got " +
                                std::to_string(jumps) + ")");
  return TweensOf(t).Add(std::make_shared<JumpTween>(t, local, end, power, jumps), t, duration);
}

Tween MoveAxis(Transform& t, bool local, int axis, float value, float duration) {
  Transform* p = &t;
  return TweensOf(t).To<float>(
      t, [p, local, axis] { return (local ? p->LocalPosition() : p->Position())[axis]; },
      [p, local, axis](float v) {
        // The position is read afresh on each update and only one axis is replaced, so tweens on
        // the other axes can run at the same time. A whole-vector move such as DoMove overwrites
        // all three.
        Vector3 pos = local ? p->LocalPosition() : p->Position();
        pos[axis] = v;
        if (local)
          p->SetLocalPosition(pos);
        else
          p->SetPosition(pos);
      },
      value, duration);
}

// FastBeyond360 animates the Euler angles themselves, so an end value beyond a full turn keeps its
// extra turns. The other path converts the end to a quaternion, which holds an orientation and not
// a number of turns, so whole turns in `endEuler` are lost.
Tween Rotate(Transform& t, bool local, Vector3 endEuler, float duration, RotateMode mode) {
  Transform* p = &t;
  if (mode == RotateMode::FastBeyond360)
    return TweensOf(t).To<Vector3>(
        t, [p, local] { return local ? p->LocalEulerAngles() : p->EulerAngles(); },
        [p, local](Vector3 e) { local ? p->SetLocalEulerAngles(e) : p->SetEulerAngles(e); }, endEuler,
        duration);
  return TweensOf(t).To<Quaternion>(
      t, [p, local] { return local ? p->LocalRotation() : p->Rotation(); },
      [p, local](Quaternion q) { local ? p->SetLocalRotation(q) : p->SetRotation(q); }, FromEuler(endEuler),
      duration);
}

}  // namespace

Tween DoMove(Transform& t, Vector3 end, float duration) {
  // The tween outlives this call, so the lambdas capture a copy of the pointer and not the
  // reference parameter. The other shortcuts follow the same pattern.
  Transform* p = &t;
  return TweensOf(t).To<Vector3>(
      t, [p] { return p->Position(); }, [p](Vector3 v) { p->SetPosition(v); }, end, duration);
}
Tween DoMoveX(Transform& t, float x, float duration) {
  return MoveAxis(t, false, 0, x, duration);
}
Tween DoMoveY(Transform& t, float y, float duration) {
  return MoveAxis(t, false, 1, y, duration);
}
Tween DoMoveZ(Transform& t, float z, float duration) {
  return MoveAxis(t, false, 2, z, duration);
}

Tween DoLocalMove(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  return TweensOf(t).To<Vector3>(
      t, [p] { return p->LocalPosition(); }, [p](Vector3 v) { p->SetLocalPosition(v); }, end, duration);
}
Tween DoLocalMoveX(Transform& t, float x, float duration) {
  return MoveAxis(t, true, 0, x, duration);
}
Tween DoLocalMoveY(Transform& t, float y, float duration) {
  return MoveAxis(t, true, 1, y, duration);
}
Tween DoLocalMoveZ(Transform& t, float z, float duration) {
  return MoveAxis(t, true, 2, z, duration);
}

Tween DoScale(Transform& t, Vector3 end, float duration) {
  Transform* p = &t;
  return TweensOf(t).To<Vector3>(
      t, [p] { return p->LocalScale(); }, [p](Vector3 v) { p->SetLocalScale(v); }, end, duration);
}
Tween DoScale(Transform& t, float end, float duration) {
  // The single number becomes a vector and goes through the overload above, so both forms animate
  // the whole scale.
  return DoScale(t, Vector3{end}, duration);
}

Tween DoRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotate(t, false, endEuler, duration, mode);
}
Tween DoLocalRotate(Transform& t, Vector3 endEuler, float duration, RotateMode mode) {
  return Rotate(t, true, endEuler, duration, mode);
}
// Takes the end orientation as it is, with no conversion from Euler angles, and animates the world
// rotation.
Tween DoRotateQuaternion(Transform& t, Quaternion end, float duration) {
  Transform* p = &t;
  return TweensOf(t).To<Quaternion>(
      t, [p] { return p->Rotation(); }, [p](Quaternion q) { p->SetRotation(q); }, end, duration);
}

Tween DoJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
  return Jump(t, false, end, power, jumps, duration);
}
Tween DoLocalJump(Transform& t, Vector3 end, float power, int jumps, float duration) {
  return Jump(t, true, end, power, jumps, duration);
}

Tween DoFade(CanvasGroup& group, float alpha, float duration) {
  CanvasGroup* g = &group;
  return Tweens::Of(group.world())
      .To<float>(
          group, [g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, duration);
}

// The setter takes the current colour and replaces only its alpha, so red, green and blue may
// change by other means during the fade.
Tween DoFade(Graphic& graphic, float alpha, float duration) {
  Graphic* g = &graphic;
  return Tweens::Of(graphic.world())
      .To<float>(
          graphic, [g] { return g->GetColor().a; }, [g](float a) { g->SetColor(g->GetColor().WithAlpha(a)); },
          alpha, duration);
}

// Writes all four channels. If a fade runs on the same graphic, both set the alpha, and the one
// applied last in a frame decides it.
Tween DoColor(Graphic& graphic, Color end, float duration) {
  Graphic* g = &graphic;
  return Tweens::Of(graphic.world())
      .To<Color>(
          graphic, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

Tween DoFillAmount(Image& image, float end, float duration) {
  Image* i = &image;
  return Tweens::Of(image.world())
      .To<float>(
          image, [i] { return i->FillAmount(); }, [i](float v) { i->SetFillAmount(v); }, end, duration);
}

// Animates the anchored position as a whole, so two of these on one rect would overwrite each
// other on both axes.
Tween DoAnchorPos(RectTransform& rect, Vector2 end, float duration) {
  RectTransform* r = &rect;
  return Tweens::Of(rect.world())
      .To<Vector2>(
          rect, [r] { return r->AnchoredPosition(); }, [r](Vector2 v) { r->SetAnchoredPosition(v); }, end,
          duration);
}

Tween DoValue(Slider& slider, float end, float duration) {
  Slider* s = &slider;
  return Tweens::Of(slider.world())
      .To<float>(
          slider, [s] { return s->Value(); }, [s](float v) { s->SetValue(v); }, end, duration);
}

// There is no object here to take a world from, so the current Tweens system is used. `target`
// serves for finding and stopping the tween; the value itself is reached only through the two
// functions.
Tween DoFloat(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration) {
  return Tweens::Current().To<float>(target, std::move(getter), std::move(setter), end, duration);
}

Tween DoVector3(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 end, float duration) {
  return Tweens::Current().To<Vector3>(target, std::move(getter), std::move(setter), end, duration);
}

Tween DoColor(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
              float duration) {
  return Tweens::Current().To<Color>(target, std::move(getter), std::move(setter), end, duration);
}

Tween DoFadeColor(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter,
                  float alpha, float duration) {
  // Checked here because the lambdas below are never empty themselves: they would hide a missing
  // function until the tween first called it.
  if (!getter || !setter)
    throw std::invalid_argument("Tweens.DoFadeColor: the getter and the setter are required");
  // Only the alpha is animated, as a float. Both lambdas need the getter, so it is copied into
  // each and not moved; the setter lambda calls it on every update to keep the other channels
  // current.
  return Tweens::Current().To<float>(
      target, [getter] { return getter().a; }, [getter, setter](float a) { setter(getter().WithAlpha(a)); },
      alpha, duration);
}

// Searches only the current Tweens system, whereas the object shortcuts register with the system
// of their object's world. The result is whatever count Kill returns.
int DoKill(TweenTarget target, bool complete) {
  return Tweens::Current().Kill(target, complete);
}

}  // namespace Engine
