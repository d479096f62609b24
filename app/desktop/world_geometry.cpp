/*
 * Builds triangles on the CPU for lines and particles, in world space. AppendLineRibbon turns a
 * line into a strip with joined corners. Particles take two steps: BurstParticles works out where
 * a burst's particles are now, and AppendBillboards turns them into quads facing the camera. All
 * three append to the caller's list without clearing it, so several lines or bursts can share one.
 */
#include "app/desktop/world_geometry.h"

#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_burst.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace App {

namespace {

using Engine::Vector3;

/// The sideways unit vector of a segment running along `direction` (unit) near `at`.
Vector3 Side(Vector3 direction, Vector3 at, Vector3 cameraPosition) {
  Vector3 flat{direction.x, 0.0f, direction.z};
  // Mostly vertical: a flat ribbon would vanish edge-on, so it turns to the camera.
  if (glm::length(flat) < 0.2f) return Engine::SafeNormalize(glm::cross(direction, cameraPosition - at));
  // Up crossed with the flattened direction lies level, so the ribbon rests flat: a line along +Z
  // gets the side +X.
  return Engine::SafeNormalize(glm::cross(Engine::Axis::Up, flat));
}

void Push(std::vector<ColorVertex>& out, Vector3 p, Engine::Vector4 color) {
  out.push_back({p, color, {0.0f, 0.0f}});
}

}  // namespace

// Gives each point a left and a right edge, then joins neighbouring pairs with two triangles.
// Width and colour run from start to end by distance travelled, not by point number.
void AppendLineRibbon(const Engine::LineRenderer& line, Vector3 cameraPosition,
                      std::vector<ColorVertex>& out) {
  // The points without repeats: a zero-length segment has no direction.
  std::vector<Vector3> points;
  // One extra place for the first point, repeated to close a loop.
  points.reserve(static_cast<std::size_t>(line.PositionCount()) + 1);
  for (int i = 0; i < line.PositionCount(); ++i) {
    Vector3 p = line.WorldPosition(i);
    if (points.empty() || glm::distance2(points.back(), p) > 1e-12f) points.push_back(p);
  }
  const bool loop = line.Loop() && points.size() >= 3;
  if (loop) {
    // A loop already ending on its first point loses that copy, or the closing segment would have
    // no length.
    if (glm::distance2(points.back(), points.front()) <= 1e-12f) points.pop_back();
    points.push_back(points.front());
  }
  if (points.size() < 2) return;

  const std::size_t n = points.size();
  std::vector<float> along(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::distance(points[i - 1], points[i]);
  const float total = along.back();

  auto direction = [&](std::size_t segment) { return glm::normalize(points[segment + 1] - points[segment]); };
  std::vector<Vector3> left(n), right(n);
  std::vector<Engine::Vector4> colors(n);
  for (std::size_t i = 0; i < n; ++i) {
    // The segments meeting at point i; at a loop's seam the last segment comes before the first.
    bool hasIn = i > 0 || loop, hasOut = i + 1 < n || loop;
    // In a loop, points 0 and n - 1 are the same place and get the same two segments, so their
    // edges meet without a gap.
    Vector3 in = hasIn ? direction(i > 0 ? i - 1 : n - 2) : Vector3{0.0f};
    Vector3 outDir = hasOut ? direction(i + 1 < n ? i : 0) : Vector3{0.0f};
    Vector3 sideIn = hasIn ? Side(in, points[i], cameraPosition) : Vector3{0.0f};
    Vector3 sideOut = hasOut ? Side(outDir, points[i], cameraPosition) : Vector3{0.0f};
    Vector3 side = Engine::SafeNormalize(sideIn + sideOut);
    if (side == Vector3{0.0f}) side = hasIn ? sideIn : sideOut;  // a full turn back
    float mitre = 1.0f;
    // Widens the corner so that both segments keep their width: a right angle gives 1 / 0.707 =
    // 1.41. The floor of 0.25 limits sharp spikes to four times.
    if (hasIn && hasOut) mitre = 1.0f / std::max(glm::dot(side, sideIn), 0.25f);

    float t = total > 0.0f ? along[i] / total : 0.0f;
    float halfWidth = Engine::Lerp(line.StartWidth(), line.EndWidth(), t) * 0.5f * mitre;
    left[i] = points[i] + side * halfWidth;
    right[i] = points[i] - side * halfWidth;
    colors[i] = Engine::Lerp(line.StartColor(), line.EndColor(), t).ToVector();
  }
  out.reserve(out.size() + (n - 1) * 6);
  for (std::size_t i = 0; i + 1 < n; ++i) {
    Push(out, left[i], colors[i]);
    Push(out, right[i], colors[i]);
    Push(out, right[i + 1], colors[i + 1]);
    Push(out, left[i], colors[i]);
    Push(out, right[i + 1], colors[i + 1]);
    Push(out, left[i + 1], colors[i + 1]);
  }
}

// Computes positions from the burst's time alone, with no state kept per particle. Nothing is
// added during the start delay or after the lifetime.
void BurstParticles(const Engine::ParticleBurst& burst, std::vector<Particle>& out) {
  if (!burst.IsPlaying() || burst.Lifetime() <= 0.0f) return;
  float t = burst.Time() - burst.StartDelay();
  if (t < 0.0f || t > burst.Lifetime()) return;
  float k = t / burst.Lifetime();
  Vector3 origin = burst.transform().Position();
  // Distance fallen is half gravity times time squared: gravity 10 after 2 seconds gives -20.
  Vector3 fall{0.0f, -0.5f * burst.Gravity() * t * t, 0.0f};
  Engine::Color color = Engine::Lerp(burst.StartColor(), burst.EndColor(), k);
  // Shrinks evenly to nothing at the end of the lifetime.
  float size = burst.Size() * (1.0f - k);
  for (int i = 0; i < burst.Count(); ++i)
    out.push_back({origin + burst.Direction(i) * (burst.Speed() * t) + fall, size, color});
}

void AppendBillboards(const std::vector<Particle>& particles, Vector3 cameraRight, Vector3 cameraUp,
                      std::vector<ColorVertex>& out) {
  out.reserve(out.size() + particles.size() * 6);
  for (const Particle& p : particles) {
    if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
    // Half the size each way from the centre, along the camera's own axes, so the quad faces the
    // view.
    Vector3 r = cameraRight * (p.size * 0.5f), u = cameraUp * (p.size * 0.5f);
    Engine::Vector4 c = p.color.ToVector();
    Vector3 a = p.position - r - u, b = p.position + r - u, cc = p.position + r + u, d = p.position - r + u;
    // Texture coordinates span 0 to 1, from which the flat shader's mode 2 cuts the round shape.
    out.push_back({a, c, {0, 0}});
    out.push_back({b, c, {1, 0}});
    out.push_back({cc, c, {1, 1}});
    out.push_back({a, c, {0, 0}});
    out.push_back({cc, c, {1, 1}});
    out.push_back({d, c, {0, 1}});
  }
}

}  // namespace App
