#pragma once
// Ready-made tweens of transforms, user-interface widgets and any value with a getter and a setter.
//
// Each returns the new tween, playing in the world of its target (the running world for plain
// getters and setters). The target — what Kill(target) finds and whose destruction stops the tween —
// is the transform, widget or component passed in. Ease, loops, delay and callbacks are set on the
// returned tween.

#include <functional>

#include "platform/core/enum_names.h"
#include "platform/math/math.h"
#include "platform/rendering/color.h"
#include "platform/tween/tweens.h"

namespace Engine {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class Slider;
class Transform;

/// Fast turns along the shorter arc; FastBeyond360 turns each Euler angle from its current value to
/// the given one, so (0, 720, 0) spins twice.
QUILLON_ENUM(RotateMode, Fast, FastBeyond360);

// Transforms ------------------------------------------------------------------------------------------
Tween DoMove(Transform& transform, Vector3 end, float duration);
Tween DoMoveX(Transform& transform, float x, float duration);
Tween DoMoveY(Transform& transform, float y, float duration);
Tween DoMoveZ(Transform& transform, float z, float duration);
Tween DoLocalMove(Transform& transform, Vector3 end, float duration);
Tween DoLocalMoveX(Transform& transform, float x, float duration);
Tween DoLocalMoveY(Transform& transform, float y, float duration);
Tween DoLocalMoveZ(Transform& transform, float z, float duration);
/// Local scale.
Tween DoScale(Transform& transform, Vector3 end, float duration);
Tween DoScale(Transform& transform, float end, float duration);
Tween DoRotate(Transform& transform, Vector3 endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DoLocalRotate(Transform& transform, Vector3 endEuler, float duration,
                    RotateMode mode = RotateMode::Fast);
Tween DoRotateQuaternion(Transform& transform, Quaternion end, float duration);
/// Moves to `end` in `jumps` hops (at least 1; else std::invalid_argument), each rising `power` above
/// the straight way; the ease shapes the whole jump.
Tween DoJump(Transform& transform, Vector3 end, float power, int jumps, float duration);
Tween DoLocalJump(Transform& transform, Vector3 end, float power, int jumps, float duration);

// User interface --------------------------------------------------------------------------------------
Tween DoFade(CanvasGroup& group, float alpha, float duration);
/// The alpha of an image's or a label's colour.
Tween DoFade(Graphic& graphic, float alpha, float duration);
Tween DoColor(Graphic& graphic, Color end, float duration);
Tween DoFillAmount(Image& image, float end, float duration);
Tween DoAnchorPos(RectTransform& rect, Vector2 end, float duration);
Tween DoValue(Slider& slider, float end, float duration);

// Any value (a camera's field of view, a material's colour, ...) ------------------------------------
Tween DoFloat(TweenTarget target, std::function<float()> getter, std::function<void(float)> setter, float end,
              float duration);
Tween DoVector3(TweenTarget target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 end, float duration);
Tween DoColor(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter, Color end,
              float duration);
/// Only the alpha of the colour; red, green and blue are read afresh at every step, so another tween
/// may change them meanwhile.
Tween DoFadeColor(TweenTarget target, std::function<Color()> getter, std::function<void(Color)> setter,
                  float alpha, float duration);

/// Ends every tween of `target` in the running world (see Tween::Kill); returns how many.
int DoKill(TweenTarget target, bool complete = false);

}  // namespace Engine
