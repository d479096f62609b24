#pragma once
// CPU geometry for what the renderer draws without a mesh: line renderers as ribbons and particle
// bursts as billboards. Both append triangles to a vertex list reused from frame to frame.

#include <vector>

#include "platform/math/math.h"
#include "platform/rendering/color.h"

namespace Engine {
class LineRenderer;
class ParticleBurst;
}  // namespace Engine

namespace App {

/// A vertex of unlit, coloured (optionally textured) triangles.
struct ColorVertex {
  Engine::Vector3 position{0.0f};
  Engine::Vector4 color{1.0f};
  Engine::Vector2 uv{0.0f};
};

/// Appends the ribbon of `line` to `out` as triangles. The ribbon lies flat and faces up (the road
/// lies on the ground): its width runs across each point's direction in the horizontal plane. Where
/// the line runs (nearly) vertically, the width turns to face `cameraPosition` instead. Corners are
/// mitred so each segment keeps its width; the width and colour go from the start values at the
/// first point to the end values at the last, in proportion to the length run so far.
void AppendLineRibbon(const Engine::LineRenderer& line, Engine::Vector3 cameraPosition,
                      std::vector<ColorVertex>& out);

/// One live particle of a burst.
struct Particle {
  Engine::Vector3 position{0.0f};
  float size = 0.0f;
  Engine::Color color;
};

/// The particles of `burst` now, from its clock: none before the burst (StartDelay) or after the
/// particles' lifetime, or while it is not playing.
void BurstParticles(const Engine::ParticleBurst& burst, std::vector<Particle>& out);

/// Appends `particles` as squares facing the camera (whose right and up axes are given) to `out`.
void AppendBillboards(const std::vector<Particle>& particles, Engine::Vector3 cameraRight,
                      Engine::Vector3 cameraUp, std::vector<ColorVertex>& out);

}  // namespace App
