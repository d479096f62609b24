// Physics queries through our layer beside the same queries on raw Bullet objects.
//
// Scenes: a ground box (layer 8) and N standing capsules (layer 9, radius 0.5, height 2, each with a
// rigid body without gravity, as the game's enemies) scattered on it, about one per 2.25 square units.
// The raw peer is a btCollisionWorld of the same shapes, queried the usual Bullet way: rayTest with a
// closest-hit callback, and contactTest with a sphere object for overlaps. Each query takes the next of
// a fixed list of random places, the same for both sides. After the runs the program prints ours/raw
// per query and scene size.

#include <benchmark/benchmark.h>
#include <btBulletCollisionCommon.h>
#include <fmt/format.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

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
      : dispatcher(&configuration), world(&dispatcher, &broadphase, &configuration), capsule(0.5f, 1.0f),
        ground(btVector3(layout.half + 5, 0.5f, layout.half + 5)), probe(kOverlapRadius) {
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
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper* a, int, int, const btCollisionObjectWrapper* b, int,
                           int) override {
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
    total += s.ours->physics.OverlapSphereNonAlloc(s.layout.overlapCenters[i++ % kPlaces], kOverlapRadius, results, 1u << kEnemyLayer);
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
    hits += s.ours->physics.Raycast(Engine::Ray(s.layout.rayOrigins[k], s.layout.rayDirections[k]), hit, 100.0f,
                                    (1u << kGroundLayer) | (1u << kEnemyLayer));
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


}  // namespace

int main(int argc, char** argv) {
  Engine::Registry registry;
  Engine::RegisterPlatform(registry);
  for (int count : {200, 1000}) {
    benchmark::RegisterBenchmark("OverlapSphere/ours", OverlapOurs)->Arg(count);
    benchmark::RegisterBenchmark("OverlapSphere/raw", OverlapRaw)->Arg(count);
    benchmark::RegisterBenchmark("Raycast/ours", RaycastOurs)->Arg(count);
    benchmark::RegisterBenchmark("Raycast/raw", RaycastRaw)->Arg(count);
  }
  benchmark::Initialize(&argc, argv);
  Bench::RunTimes times(Bench::RunTimes::Clock::Real);
  benchmark::RunSpecifiedBenchmarks(&times);
  std::printf("\nours / raw Bullet (goal: at most 1.2)\n");
  for (const char* query : {"OverlapSphere", "Raycast"})
    for (int count : {200, 1000}) {
      if (const auto pair = times.Pair(fmt::format("{}/ours/{}", query, count), fmt::format("{}/raw/{}", query, count)))
        std::printf("  %-14s %5d capsules: %.2f\n", query, count, pair->first / pair->second);
    }
  benchmark::Shutdown();
  return 0;
}
