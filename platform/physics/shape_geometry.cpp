/*
 * Solves casts, overlaps, nearest points and bounds directly from each shape's formula and keeps
 * no state between calls. The public functions switch on the shape's kind. A swept sphere becomes
 * a ray against a grown shape: spheres and capsules just gain radius, while a box goes to
 * SweepBox, which builds its rounded edges from RayCapsule, which in turn uses RaySphere for its
 * ends. Box work is done in the box's own frame. A cast that returns false leaves `hit` untouched.
 */
#include "platform/physics/shape_geometry.h"

#include <cmath>
#include <limits>

namespace Engine::PhysicsGeometry {

namespace {

// RayCapsule compares this with a squared length and RayBox with a single component, so a unit ray
// counts as parallel below about 1e-6 in the first and 1e-12 in the second.
constexpr float kParallel = 1e-12f;

Vector3 ClosestOnSegment(Vector3 p, Vector3 a, Vector3 b) {
  Vector3 ab = b - a;
  float length2 = glm::dot(ab, ab);
  // A segment of zero length is a point; returning here also avoids dividing by zero.
  if (length2 <= 0.0f) return a;
  return a + ab * std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f);
}

/// Entry of the ray into a sphere; none when it starts inside.
bool RaySphere(Vector3 o, Vector3 d, Vector3 c, float r, float maxT, SurfaceHit& hit) {
  Vector3 oc = o - c;
  float cc = glm::dot(oc, oc) - r * r;
  if (cc < 0.0f) return false;
  float b = glm::dot(oc, d);
  // A ray moving away or sideways cannot enter. Past this line b is negative, which keeps the
  // divisor below positive.
  if (b >= 0.0f) return false;
  float disc = b * b - cc;
  if (disc < 0.0f) return false;
  // With the centre 5 ahead and r = 1: cc = 24, b = -5, disc = 1, so t = 24 / (5 + 1) = 4.
  float t = cc / (-b + std::sqrt(disc));  // the smaller root, without cancellation
  if (t > maxT) return false;
  Vector3 n = SafeNormalize(o + d * t - c);
  // With r = 0 the hit point is the centre itself and gives no outward direction, so the normal
  // faces back along the ray.
  hit = {t, n == Vector3(0.0f) ? -d : n};
  return true;
}

/// Entry of the ray into the capsule around segment a-b; none when it starts inside.
bool RayCapsule(Vector3 o, Vector3 d, Vector3 a, Vector3 b, float r, float maxT, SurfaceHit& hit) {
  if (glm::length2(o - ClosestOnSegment(o, a, b)) < r * r) return false;
  bool found = false;
  // The distance starts at the limit and shrinks with each hit, so a later test can only win by
  // being no farther.
  SurfaceHit best{maxT, Vector3(0.0f)};
  Vector3 ba = b - a;
  float length = glm::length(ba);
  if (length > 0.0f) {
    // The tube: project out the axis and meet the circle of radius r.
    Vector3 u = ba / length;
    Vector3 oa = o - a;
    float oAlong = glm::dot(oa, u), dAlong = glm::dot(d, u);
    Vector3 oPerp = oa - u * oAlong, dPerp = d - u * dAlong;
    float qa = glm::dot(dPerp, dPerp), qb = glm::dot(oPerp, dPerp), qc = glm::dot(oPerp, oPerp) - r * r;
    // Skipped when the ray runs along the axis, does not approach it, or starts within the endless
    // tube (qc < 0), where it must be beyond an end and can enter through a cap only.
    if (qa > kParallel && qc >= 0.0f && qb < 0.0f) {
      float disc = qb * qb - qa * qc;
      if (disc >= 0.0f) {
        float t = qc / (-qb + std::sqrt(disc));
        float along = oAlong + t * dAlong;
        // The quadratic describes an endless tube; a hit past either end is left to the caps.
        if (t <= best.distance && along >= 0.0f && along <= length) {
          best = {t, SafeNormalize(oPerp + dPerp * t)};
          found = true;
        }
      }
    }
  }
  SurfaceHit cap;
  if (RaySphere(o, d, a, r, best.distance, cap)) best = cap, found = true;
  if (length > 0.0f && RaySphere(o, d, b, r, best.distance, cap)) best = cap, found = true;
  if (found) hit = best;
  return found;
}

/// Entry of a ray into an axis-aligned box of half-size e at the origin; none when it starts inside.
bool RayBox(Vector3 o, Vector3 d, Vector3 e, float maxT, float& t, int& axis, float& sign) {
  float tmin = -std::numeric_limits<float>::infinity();
  float tmax = std::numeric_limits<float>::infinity();
  axis = -1;
  for (int i = 0; i < 3; ++i) {
    // The ray never crosses this pair of faces: it either stays between them or misses the box.
    if (std::fabs(d[i]) < kParallel) {
      if (o[i] < -e[i] || o[i] > e[i]) return false;
      continue;
    }
    float inv = 1.0f / d[i];
    // With o = -5, d = 1 and e = 1 this gives t1 = 4, t2 = 6 and s = -1: moving up the axis, the
    // ray enters by the low face.
    float t1 = (-e[i] - o[i]) * inv, t2 = (e[i] - o[i]) * inv, s = -1.0f;
    if (t1 > t2) std::swap(t1, t2), s = 1.0f;
    if (t1 > tmin) tmin = t1, axis = i, sign = s;
    tmax = std::min(tmax, t2);
    if (tmin > tmax) return false;
  }
  // The latest entry over the axes is the entry into the box. It is negative when the start is
  // inside or the box lies behind.
  if (axis < 0 || tmin < 0.0f || tmin > maxT) return false;
  t = tmin;
  return true;
}

/// Entry of a sphere of radius r swept from o along d into a box of half-size e: the ray against the
/// box grown by r with rounded edges and corners.
bool SweepBox(Vector3 o, Vector3 d, Vector3 e, float r, float maxT, SurfaceHit& hit) {
  Vector3 nearest = glm::clamp(o, -e, e);
  if (glm::length2(o - nearest) < r * r) return false;
  Vector3 fat = e + Vector3(r);
  // A start can be inside the grown box yet outside its rounding: with e = 1 and r = 1, (1.9, 1.9,
  // 0) is about 1.27 from the box. No flat face can be entered from there, so the edges alone are
  // tried.
  bool insideFat = std::fabs(o.x) <= fat.x && std::fabs(o.y) <= fat.y && std::fabs(o.z) <= fat.z;
  if (!insideFat) {
    float t = 0.0f, sign = 0.0f;
    int axis = 0;
    if (!RayBox(o, d, fat, maxT, t, axis, sign)) return false;
    Vector3 p = o + d * t;
    int j = (axis + 1) % 3, k = (axis + 2) % 3;
    // The grown box and the rounded shape share a face only where the other two coordinates stay
    // within the original half-size.
    if (std::fabs(p[j]) <= e[j] && std::fabs(p[k]) <= e[k]) {
      hit.distance = t;
      hit.normal = Vector3(0.0f);
      hit.normal[axis] = sign;
      return true;
    }
  }
  // Entering the grown box outside a face means meeting an edge or a corner: the 12 edge capsules.
  bool found = false;
  SurfaceHit best{maxT, Vector3(0.0f)};
  // Each axis has four parallel edges, one per sign pair of the other two coordinates. The round
  // ends of the capsules cover the corners.
  for (int i = 0; i < 3; ++i) {
    int j = (i + 1) % 3, k = (i + 2) % 3;
    for (float sj : {-1.0f, 1.0f})
      for (float sk : {-1.0f, 1.0f}) {
        Vector3 a(0.0f);
        a[j] = sj * e[j];
        a[k] = sk * e[k];
        Vector3 b = a;
        a[i] = -e[i];
        b[i] = e[i];
        SurfaceHit edge;
        if (RayCapsule(o, d, a, b, r, best.distance, edge)) best = edge, found = true;
      }
  }
  if (found) hit = best;
  return found;
}

void CapsuleSegment(const WorldShape& s, Vector3& a, Vector3& b) {
  Vector3 along = s.basis[s.size.axis] * s.size.halfHeight;
  a = s.center - along;
  b = s.center + along;
}

}  // namespace

bool Cast(const WorldShape& shape, Vector3 origin, Vector3 direction, float maxDistance, float inflate,
          SurfaceHit& hit) {
  const ShapeSize& s = shape.size;
  switch (s.kind) {
    case ShapeKind::Sphere:
      return RaySphere(origin, direction, shape.center, s.radius + inflate, maxDistance, hit);
    case ShapeKind::Capsule: {
      Vector3 a, b;
      CapsuleSegment(shape, a, b);
      return RayCapsule(origin, direction, a, b, s.radius + inflate, maxDistance, hit);
    }
    case ShapeKind::Box: {
      // The basis is orthonormal, so its transpose is its inverse, and distances found in the
      // box's frame hold in the world.
      glm::mat3 toLocal = glm::transpose(shape.basis);
      Vector3 o = toLocal * (origin - shape.center), d = toLocal * direction;
      SurfaceHit local;
      if (inflate > 0.0f) {
        if (!SweepBox(o, d, s.halfExtents, inflate, maxDistance, local)) return false;
      } else {
        int axis = 0;
        float sign = 0.0f;
        if (!RayBox(o, d, s.halfExtents, maxDistance, local.distance, axis, sign)) return false;
        local.normal = Vector3(0.0f);
        local.normal[axis] = sign;
      }
      hit = {local.distance, shape.basis * local.normal};
      return true;
    }
  }
  return false;
}

bool OverlapsSphere(const WorldShape& shape, Vector3 center, float radius) {
  const ShapeSize& s = shape.size;
  switch (s.kind) {
    case ShapeKind::Sphere: {
      float reach = s.radius + radius;
      return glm::length2(center - shape.center) <= reach * reach;
    }
    case ShapeKind::Capsule: {
      Vector3 a, b;
      CapsuleSegment(shape, a, b);
      float reach = s.radius + radius;
      return glm::length2(center - ClosestOnSegment(center, a, b)) <= reach * reach;
    }
    case ShapeKind::Box: {
      Vector3 p = glm::transpose(shape.basis) * (center - shape.center);
      return glm::length2(p - glm::clamp(p, -s.halfExtents, s.halfExtents)) <= radius * radius;
    }
  }
  return false;
}

Vector3 ClosestPoint(const WorldShape& shape, Vector3 point) {
  const ShapeSize& s = shape.size;
  auto roundOut = [&](Vector3 core) {
    Vector3 v = point - core;
    float length2 = glm::length2(v);
    // This also catches a point on the core itself, so the division below never meets a zero
    // length.
    if (length2 <= s.radius * s.radius) return point;
    return core + v * (s.radius / std::sqrt(length2));
  };
  switch (s.kind) {
    case ShapeKind::Sphere:
      return roundOut(shape.center);
    case ShapeKind::Capsule: {
      Vector3 a, b;
      CapsuleSegment(shape, a, b);
      return roundOut(ClosestOnSegment(point, a, b));
    }
    case ShapeKind::Box: {
      Vector3 p = glm::transpose(shape.basis) * (point - shape.center);
      return shape.center + shape.basis * glm::clamp(p, -s.halfExtents, s.halfExtents);
    }
  }
  return point;
}

Bounds BoundsOf(const WorldShape& shape) {
  const ShapeSize& s = shape.size;
  switch (s.kind) {
    case ShapeKind::Sphere:
      return {shape.center, Vector3(s.radius)};
    case ShapeKind::Capsule:
      // With axis (0.6, 0.8, 0), halfHeight 5 and radius 1 the half-size is (4, 5, 1).
      return {shape.center, glm::abs(shape.basis[s.axis]) * s.halfHeight + Vector3(s.radius)};
    case ShapeKind::Box:
      // Each turned half-axis adds its absolute reach: a box of half-size 1 turned 45 degrees
      // about z gets about (1.41, 1.41, 1).
      return {shape.center, glm::abs(shape.basis[0]) * s.halfExtents.x +
                                glm::abs(shape.basis[1]) * s.halfExtents.y +
                                glm::abs(shape.basis[2]) * s.halfExtents.z};
  }
  return {shape.center, Vector3(0.0f)};
}

}  // namespace Engine::PhysicsGeometry
