// Physics queries through our layer beside the same queries on raw Bullet objects.
//
// Scenes: a ground box (layer 8) and N standing capsules (layer 9, radius 0.5, height 2, each with a
// rigid body without gravity, as the game's enemies) scattered on it, about one per 2.25 square units.
// The raw peer is a btCollisionWorld of the same shapes, queried the usual Bullet way: rayTest with a
// closest-hit callback, and contactTest with a sphere object for overlaps. Each query takes the next of
// a fixed list of random places, the same for both sides; the raw overlap counts only contacts at
// distance 0 or less (Bullet also reports near misses within its contact margin), and the check below
// leaves out the capsules Bullet's ray only grazes within its tolerance. Scenes of 200, 1,000
// and 5,000 capsules; every case runs 5 times. After the runs the program checks that both sides find
// the same bodies at every place and prints ours / raw (medians) per query and scene size against the
// goal of at most 1.2.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/support/goals.h"
#include "bench/support/run_times.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigidbody.h"
#include "platform/registry/register_platform.h"
#include "platform/registry/registry.h"
#include "platform/scene/world.h"

namespace {

using Engine::Vector3;

constexpr int kGroundLayer = 8;
constexpr int kEnemyLayer = 9;
constexpr float kOverlapRadius = 3.0f;
constexpr std::size_t kPlaces = 1024;

struct Layout {
  float half = 0;  // the capsules lie in [-half, half]² on the ground
  std::vector<Vector3> capsules;
  std::vector<Vector3> overlapCenters;
  std::vector<Vector3> rayOrigins;
  std::vector<Vector3> rayDirections;
};

Layout MakeLayout(int count) {
  Layout layout;
  layout.half = 0.75f * std::sqrt(static_cast<float>(count));
  std::mt19937 random(12345u + static_cast<unsigned>(count));
  std::uniform_real_distribution<float> across(-layout.half, layout.half);
  for (int i = 0; i < count; ++i) layout.capsules.push_back({across(random), 1.0f, across(random)});
  for (std::size_t i = 0; i < kPlaces; ++i) {
    layout.overlapCenters.push_back({across(random), 1.0f, across(random)});
    // From a camera-like height, slanting down onto the field.
    Vector3 origin{across(random), 15.0f, across(random) - 10.0f};
    Vector3 target{across(random), 0.0f, across(random)};
    layout.rayOrigins.push_back(origin);
    layout.rayDirections.push_back(glm::normalize(target - origin));
  }
  return layout;
}

/// The scene through our engine.
struct OurScene {
  explicit OurScene(const Layout& layout) : physics(world.System<Engine::PhysicsWorld>()) {
    auto& ground = world.CreateObject("Ground");
    ground.SetLayer(kGroundLayer);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<Engine::BoxCollider>(Vector3(2 * layout.half + 10, 1, 2 * layout.half + 10));
    for (std::size_t i = 0; i < layout.capsules.size(); ++i) {
      auto& enemy = world.CreateObject("Enemy");
      enemy.SetLayer(kEnemyLayer);
      enemy.transform().SetPosition(layout.capsules[i]);
      enemy.AddComponent<Engine::CapsuleCollider>(0.5f, 2.0f);
      enemy.AddComponent<Engine::Rigidbody>().SetUseGravity(false);
    }
    physics.SyncTransforms();
  }
  Engine::World world;
  Engine::PhysicsWorld& physics;
};

/// The same scene on a plain Bullet collision world.
struct RawScene {
  explicit RawScene(const Layout& layout)
      : dispatcher(&configuration),
        world(&dispatcher, &broadphase, &configuration),
        capsule(0.5f, 1.0f),
        ground(btVector3(layout.half + 5, 0.5f, layout.half + 5)),
        probe(kOverlapRadius) {
    auto add = [&](btCollisionShape* shape, Vector3 at, int layer) {
      auto object = std::make_unique<btCollisionObject>();
      object->setCollisionShape(shape);
      object->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(at.x, at.y, at.z)));
      world.addCollisionObject(object.get(), 1 << layer, -1);
      objects.push_back(std::move(object));
    };
    add(&ground, {0, -0.5f, 0}, kGroundLayer);
    for (Vector3 at : layout.capsules) add(&capsule, at, kEnemyLayer);
    world.updateAabbs();
    probeObject.setCollisionShape(&probe);
  }
  ~RawScene() {
    for (auto& object : objects) world.removeCollisionObject(object.get());
  }
  btDefaultCollisionConfiguration configuration;
  btCollisionDispatcher dispatcher;
  btDbvtBroadphase broadphase;
  btCollisionWorld world;
  btCapsuleShape capsule;
  btBoxShape ground;
  btSphereShape probe;
  btCollisionObject probeObject;
  std::vector<std::unique_ptr<btCollisionObject>> objects;
};

/// Collects the distinct objects a contact test touches, up to a fixed buffer, as an overlap query.
struct OverlapCollector final : btCollisionWorld::ContactResultCallback {
  std::array<const btCollisionObject*, 64> found{};
  std::size_t count = 0;
  btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                           const btCollisionObjectWrapper* b, int, int) override {
    if (point.getDistance() > 0) return 0;  // within the margin only: not touching
    const btCollisionObject* other = b->getCollisionObject();
    if (other == nullptr || other == a->getCollisionObject()) other = a->getCollisionObject();
    for (std::size_t i = 0; i < count; ++i)
      if (found[i] == other) return 0;
    if (count < found.size()) found[count++] = other;
    return 0;
  }
};

struct Scenes {
  Layout layout;
  std::unique_ptr<OurScene> ours;
  std::unique_ptr<RawScene> raw;
};

Scenes& ScenesOf(int count) {
  static std::map<int, Scenes> scenes;
  Scenes& s = scenes[count];
  if (!s.ours) {
    s.layout = MakeLayout(count);
    s.ours = std::make_unique<OurScene>(s.layout);
    s.raw = std::make_unique<RawScene>(s.layout);
  }
  return s;
}

void OverlapOurs(benchmark::State& state) {
  Scenes& s = ScenesOf(static_cast<int>(state.range(0)));
  std::array<Engine::Collider*, 64> results{};
  std::size_t i = 0, total = 0;
  for (auto _ : state) {
    total += s.ours->physics.OverlapSphereNonAlloc(s.layout.overlapCenters[i++ % kPlaces], kOverlapRadius,
                                                   results, 1u << kEnemyLayer);
    benchmark::DoNotOptimize(results.data());
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void OverlapRaw(benchmark::State& state) {
  Scenes& s = ScenesOf(static_cast<int>(state.range(0)));
  RawScene& raw = *s.raw;
  std::size_t i = 0, total = 0;
  for (auto _ : state) {
    Vector3 c = s.layout.overlapCenters[i++ % kPlaces];
    raw.probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
    OverlapCollector collector;
    collector.m_collisionFilterMask = 1 << kEnemyLayer;
    raw.world.contactTest(&raw.probeObject, collector);
    total += collector.count;
    benchmark::DoNotOptimize(collector.found.data());
  }
  state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

void RaycastOurs(benchmark::State& state) {
  Scenes& s = ScenesOf(static_cast<int>(state.range(0)));
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    std::size_t k = i++ % kPlaces;
    Engine::RaycastHit hit;
    hits += s.ours->physics.Raycast(Engine::Ray(s.layout.rayOrigins[k], s.layout.rayDirections[k]), hit,
                                    100.0f, (1u << kGroundLayer) | (1u << kEnemyLayer));
    benchmark::DoNotOptimize(hit);
  }
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void RaycastRaw(benchmark::State& state) {
  Scenes& s = ScenesOf(static_cast<int>(state.range(0)));
  RawScene& raw = *s.raw;
  std::size_t i = 0, hits = 0;
  for (auto _ : state) {
    std::size_t k = i++ % kPlaces;
    Vector3 from = s.layout.rayOrigins[k], to = from + s.layout.rayDirections[k] * 100.0f;
    btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
    btCollisionWorld::ClosestRayResultCallback result(a, b);
    result.m_collisionFilterMask = (1 << kGroundLayer) | (1 << kEnemyLayer);
    raw.world.rayTest(a, b, result);
    hits += result.hasHit();
    benchmark::DoNotOptimize(result.m_hitPointWorld);
  }
  state.counters["hit"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

/// Positions of what each side's overlap at `center` finds, sorted.
std::vector<std::array<float, 3>> SortedPositions(std::vector<Vector3> positions) {
  std::vector<std::array<float, 3>> out;
  for (Vector3 p : positions) out.push_back({p.x, p.y, p.z});
  std::sort(out.begin(), out.end());
  return out;
}

/// The least distance between the segments pq and ab.
float SegmentDistance(Vector3 p, Vector3 q, Vector3 a, Vector3 b) {
  const Vector3 d1 = q - p, d2 = b - a, r = p - a;
  const float aa = glm::dot(d1, d1), ee = glm::dot(d2, d2), f = glm::dot(d2, r);
  const float c = glm::dot(d1, r), bb = glm::dot(d1, d2), denom = aa * ee - bb * bb;
  float s = denom > 1e-12f ? std::clamp((bb * f - c * ee) / denom, 0.0f, 1.0f) : 0.0f;
  float t = (bb * s + f) / ee;
  if (t < 0.0f) {
    t = 0.0f;
    s = std::clamp(-c / aa, 0.0f, 1.0f);
  } else if (t > 1.0f) {
    t = 1.0f;
    s = std::clamp((bb - c) / aa, 0.0f, 1.0f);
  }
  return glm::length((p + d1 * s) - (a + d2 * t));
}

/// Whether our queries and raw Bullet's find the same bodies (by their positions) at every place.
bool SameBodies(int count) {
  Scenes& s = ScenesOf(count);
  RawScene& raw = *s.raw;
  std::array<Engine::Collider*, 64> results{};
  for (std::size_t k = 0; k < kPlaces; ++k) {
    const Vector3 c = s.layout.overlapCenters[k];
    const std::size_t found =
        s.ours->physics.OverlapSphereNonAlloc(c, kOverlapRadius, results, 1u << kEnemyLayer);
    std::vector<Vector3> ours;
    for (std::size_t i = 0; i < found; ++i) ours.push_back(results[i]->transform().Position());
    raw.probeObject.setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(c.x, c.y, c.z)));
    OverlapCollector collector;
    collector.m_collisionFilterMask = 1 << kEnemyLayer;
    raw.world.contactTest(&raw.probeObject, collector);
    std::vector<Vector3> theirs;
    for (std::size_t i = 0; i < collector.count; ++i) {
      const btVector3& o = collector.found[i]->getWorldTransform().getOrigin();
      theirs.push_back({o.x(), o.y(), o.z()});
    }
    if (SortedPositions(ours) != SortedPositions(theirs)) return false;

    const Vector3 from = s.layout.rayOrigins[k], to = from + s.layout.rayDirections[k] * 100.0f;
    Engine::RaycastHit hit;
    const bool ourHit = s.ours->physics.Raycast(Engine::Ray(from, s.layout.rayDirections[k]), hit, 100.0f,
                                                (1u << kGroundLayer) | (1u << kEnemyLayer));
    // Bullet's ray also reports capsules it passes within a few millimetres of: its nearest hit on a
    // capsule the ray truly crosses (or on the ground) is the one ours must match.
    btVector3 a(from.x, from.y, from.z), b(to.x, to.y, to.z);
    btCollisionWorld::AllHitsRayResultCallback result(a, b);
    result.m_collisionFilterMask = (1 << kGroundLayer) | (1 << kEnemyLayer);
    raw.world.rayTest(a, b, result);
    const btCollisionObject* nearest = nullptr;
    btScalar nearestFraction = 2;
    for (int i = 0; i < result.m_collisionObjects.size(); ++i) {
      const btCollisionObject* object = result.m_collisionObjects[i];
      const btVector3& o = object->getWorldTransform().getOrigin();
      if (object->getCollisionShape() == &raw.capsule) {
        const btScalar half = raw.capsule.getHalfHeight();
        const Vector3 axisFrom{o.x(), o.y() - half, o.z()}, axisTo{o.x(), o.y() + half, o.z()};
        if (SegmentDistance(from, to, axisFrom, axisTo) > raw.capsule.getRadius()) continue;  // a near miss
      }
      if (result.m_hitFractions[i] < nearestFraction) {
        nearestFraction = result.m_hitFractions[i];
        nearest = object;
      }
    }
    if (ourHit != (nearest != nullptr)) return false;
    if (ourHit) {
      const btVector3& o = nearest->getWorldTransform().getOrigin();
      if (glm::length(hit.collider->transform().Position() - Vector3{o.x(), o.y(), o.z()}) > 1e-3f)
        return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Engine::RegisterPlatform(registry);
  for (int count : {200, 1000, 5000}) {
    benchmark::RegisterBenchmark("OverlapSphere/ours", OverlapOurs)->Arg(count);
    benchmark::RegisterBenchmark("OverlapSphere/raw", OverlapRaw)->Arg(count);
    benchmark::RegisterBenchmark("Raycast/ours", RaycastOurs)->Arg(count);
    benchmark::RegisterBenchmark("Raycast/raw", RaycastRaw)->Arg(count);
  }
  std::vector<char*> args = Bench::WithRepetitions(argc, argv);
  int argCount = static_cast<int>(args.size()) - 1;
  benchmark::Initialize(&argCount, args.data());
  if (benchmark::ReportUnrecognizedArguments(argCount, args.data())) return 1;
  Bench::RunTimes times(Bench::RunTimes::Clock::Real);
  benchmark::RunSpecifiedBenchmarks(&times);
  std::printf("\nours / raw Bullet (medians)\n");
  for (int count : {200, 1000, 5000})
    std::printf("  %5d capsules: both sides find the same bodies at every place: %s\n", count,
                SameBodies(count) ? "yes" : "NO");
  for (const char* query : {"OverlapSphere", "Raycast"})
    for (int count : {200, 1000, 5000}) {
      if (const auto pair =
              times.Pair(fmt::format("{}/ours/{}", query, count), fmt::format("{}/raw/{}", query, count)))
        Bench::PrintGoalAtMost(
            fmt::format("{} at {} capsules ({:.0f} / {:.0f} ns)", query, count, pair->first, pair->second),
            pair->first / pair->second, 1.2);
    }
  benchmark::Shutdown();
  return 0;
}
