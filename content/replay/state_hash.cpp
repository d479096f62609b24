/*
 * Feeds the level's enemies and then its road, word by word, into one running 64-bit hash. The
 * result depends on the order of the words, so adding, dropping or moving a value here changes the
 * hashes and earlier recordings no longer match.
 */
#include "content/replay/state_hash.h"

#include <bit>

#include "content/autoplay/level_view.h"
#include "content/level/level_context.h"
#include "gameplay/enemies/enemy_handler.h"
#include "gameplay/enemies/enemy_health.h"
#include "platform/scene/world.h"

namespace Content::Replay {

namespace {

/// FNV-1a over 32-bit words.
class Fnv {
 public:
  void Add(std::uint32_t word) {
    // Shifting takes the low byte first whatever the machine's byte order: 0x01020304 goes in as
    // 04, 03, 02, 01.
    for (int i = 0; i < 4; ++i) {
      _hash ^= (word >> (8 * i)) & 0xFFu;
      _hash *= 0x100000001B3ull;
    }
  }
  // Hashes the exact bits, without tolerance: even 0.0 and -0.0 give different hashes.
  void Add(float value) { Add(std::bit_cast<std::uint32_t>(value)); }
  void Add(Engine::Vector3 v) {
    Add(v.x);
    Add(v.y);
    Add(v.z);
  }
  std::uint64_t Value() const { return _hash; }

 private:
  std::uint64_t _hash = 0xCBF29CE484222325ull;
};

}  // namespace

std::uint64_t StateHash(Engine::World& world) {
  Fnv fnv;
  Autoplay::LevelContextView view(world);
  const Level::LevelContext* context = view.Context();
  if (context == nullptr) return fnv.Value();
  const auto enemies = context->Assets().enemies->ToArray();
  fnv.Add(static_cast<std::uint32_t>(enemies.size()));
  for (const auto& ref : enemies) {
    const auto* enemy = ref.Get();
    if (enemy == nullptr) {
      // A marker keeps the place of an empty reference, so it still counts in the sequence.
      fnv.Add(0xDEADu);
      continue;
    }
    fnv.Add(enemy->transform().Position());
    const auto* health = enemy->Health();
    // Missing health goes in as -1 (0xFFFFFFFF), which keeps it apart from a count of 0.
    fnv.Add(static_cast<std::uint32_t>(health != nullptr ? health->HealthCount() : -1));
    fnv.Add(static_cast<std::uint32_t>(enemy->IsDead() ? 1 : 0));
  }
  const auto path = context->Assets().path->ToArray();
  fnv.Add(static_cast<std::uint32_t>(path.size()));
  for (const Engine::Vector3& point : path) fnv.Add(point);
  fnv.Add(context->RoadLength());
  return fnv.Value();
}

}  // namespace Content::Replay
