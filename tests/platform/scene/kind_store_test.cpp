#include "platform/scene/detail/kind_store.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::Detail::KindStore;

/// A kind of its own for each test, so that counts start at zero.
template <int N>
struct Kind {
  std::uint64_t payload[5]{};
};

TEST(KindStoreTest, InstancesOfAKindFollowOneAnotherInTheOrderTheyAreMade) {
  KindStore& store = KindStore::Of<Kind<1>>();
  std::vector<void*> made;
  for (int i = 0; i < 200; ++i) made.push_back(store.Allocate());
  const auto step = reinterpret_cast<std::uintptr_t>(made[1]) - reinterpret_cast<std::uintptr_t>(made[0]);
  EXPECT_GE(step, sizeof(Kind<1>));
  EXPECT_LE(step, sizeof(Kind<1>) + 2 * KindStore::kAlignment);
  int steady = 0;
  for (std::size_t i = 1; i < made.size(); ++i)
    if (reinterpret_cast<std::uintptr_t>(made[i]) - reinterpret_cast<std::uintptr_t>(made[i - 1]) == step)
      ++steady;
  // Only the first of each chunk comes elsewhere; the chunks grow, so there are few.
  EXPECT_LE(store.Chunks(), 4u);
  EXPECT_GE(steady, 200 - static_cast<int>(store.Chunks())) << "in order, side by side";
  for (void* m : made) EXPECT_EQ(reinterpret_cast<std::uintptr_t>(m) % KindStore::kAlignment, 0u);
  for (void* m : made) KindStore::Free(m);
  EXPECT_EQ(store.Live(), 0u);
}

TEST(KindStoreTest, FreedSlotsAreReusedAndEmptyChunksGoBackButTheLastStays) {
  KindStore& store = KindStore::Of<Kind<2>>();
  void* first = store.Allocate();
  KindStore::Free(first);
  EXPECT_EQ(store.Allocate(), first) << "the freed slot is the next one handed out";

  std::vector<void*> many{first};
  while (store.Chunks() < 3) many.push_back(store.Allocate());
  EXPECT_EQ(store.Live(), many.size());
  // Free everything but the newest instance: the chunks that empty go back while another has room.
  for (std::size_t i = 0; i + 1 < many.size(); ++i) KindStore::Free(many[i]);
  EXPECT_EQ(store.Live(), 1u);
  EXPECT_EQ(store.Chunks(), 1u);
  KindStore::Free(many.back());
  EXPECT_EQ(store.Live(), 0u);
  EXPECT_EQ(store.Chunks(), 1u) << "a store keeps its last chunk";
  KindStore::Free(nullptr);
}

TEST(KindStoreTest, ThreadsMayAllocateAndFreeAtOnce) {
  KindStore& store = KindStore::Of<Kind<3>>();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&] {
      std::vector<void*> held;
      for (int round = 0; round < 2000; ++round) {
        held.push_back(store.Allocate());
        if (round % 3 == 2) {
          KindStore::Free(held.front());
          held.erase(held.begin());
        }
      }
      for (void* m : held) KindStore::Free(m);
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(store.Live(), 0u);
}

TEST(KindStoreTest, AStoreGrownPastManyFullChunksKeepsEveryInstanceAndGivesTheChunksBack) {
  // 4 KB instances: a full chunk holds 15, so 1,100 of them fill some 70 full chunks, more than one
  // 2 MB region holds. Freeing half, in turn from the back, empties chunks in the middle of regions.
  struct Big {
    std::uint64_t words[512];
  };
  KindStore& store = KindStore::Of<Big>();
  std::vector<Big*> made;
  for (std::uint64_t i = 0; i < 1100; ++i) {
    auto* big = static_cast<Big*>(store.Allocate());
    std::fill(std::begin(big->words), std::end(big->words), i);
    made.push_back(big);
  }
  EXPECT_GE(store.Chunks(), 70u);
  for (std::size_t i = made.size(); i-- > 0;)
    if (i % 2 == 1 || i >= 550) KindStore::Free(made[i]);
  for (std::size_t i = 0; i < 550; i += 2)
    ASSERT_TRUE(std::all_of(std::begin(made[i]->words), std::end(made[i]->words),
                            [&](std::uint64_t w) { return w == i; }))
        << "instance " << i << " kept what it holds";
  // The room freed is used again, and everything freed leaves one chunk.
  std::vector<void*> again;
  for (int i = 0; i < 400; ++i) again.push_back(store.Allocate());
  for (void* m : again) std::fill_n(static_cast<std::byte*>(m), sizeof(Big), std::byte{1});
  for (void* m : again) KindStore::Free(m);
  for (std::size_t i = 0; i < 550; i += 2) KindStore::Free(made[i]);
  EXPECT_EQ(store.Live(), 0u);
  EXPECT_EQ(store.Chunks(), 1u);
}

class Refuses : public Engine::Component {
 public:
  Refuses() { throw std::runtime_error("no"); }
};

class Plain : public Engine::Component {};

class KindStoreWorldTest : public Testing::EngineTest {};

TEST_F(KindStoreWorldTest, ComponentsLiveInTheirKindsStoreAndAFailedConstructionLeavesNothing) {
  Engine::GameObject& object = world().CreateObject("Holder");
  EXPECT_THROW(object.AddComponent<Refuses>(), std::runtime_error);
  EXPECT_EQ(KindStore::Of<Refuses>().Live(), 0u);
  EXPECT_TRUE(object.Components().empty());

  Plain& a = object.AddComponent<Plain>();
  Plain& b = world().CreateObject("Other").AddComponent<Plain>();
  EXPECT_EQ(KindStore::Of<Plain>().Live(), 2u);
  const auto gap = reinterpret_cast<std::uintptr_t>(&b) - reinterpret_cast<std::uintptr_t>(&a);
  EXPECT_GE(gap, sizeof(Plain)) << "made one after the other, side by side";
  EXPECT_LE(gap, sizeof(Plain) + 2 * KindStore::kAlignment);
  world().DestroyImmediate(object);
  EXPECT_EQ(KindStore::Of<Plain>().Live(), 1u);
}

TEST_F(KindStoreWorldTest, EachInstanceOfATemplatePutsItsObjectsBesideTheSamePlaceInTheOthers) {
  Engine::Templates::Register("KindStoreTest.Part", [](Engine::GameObject& root) {
    root.world().CreateObject("Bit", &root.transform());
  });
  Engine::Templates::Register("KindStoreTest.Unit", [](Engine::GameObject& root) {
    root.world().CreateObject("A", &root.transform());
    // A template built inside another is a family of its own: the objects after it keep their places.
    root.world().Instantiate("KindStoreTest.Part", &root.transform());
    root.world().CreateObject("B", &root.transform());
  });
  std::vector<const Engine::GameObject*> roots, as, bits, bs;
  constexpr int kInstances = 15;
  for (int i = 0; i < kInstances; ++i) {
    Engine::GameObject& unit = world().Instantiate("KindStoreTest.Unit");
    world().CreateObject("Between");  // made outside any template, in the plain store
    roots.push_back(&unit);
    as.push_back(&unit.transform().Find("A")->gameObject());
    bits.push_back(&unit.transform().Find("KindStoreTest.Part/Bit")->gameObject());
    bs.push_back(&unit.transform().Find("B")->gameObject());
  }
  const auto slot = static_cast<std::intptr_t>(sizeof(Engine::GameObject));
  for (const auto* place : {&roots, &as, &bits, &bs}) {
    // A family's store starts with one slot and doubles each chunk (1, 2, 4, 8): within a chunk, each
    // instance's object follows the last one's.
    int beside = 0;
    for (std::size_t i = 1; i < place->size(); ++i) {
      const std::intptr_t gap =
          reinterpret_cast<std::intptr_t>((*place)[i]) - reinterpret_cast<std::intptr_t>((*place)[i - 1]);
      if (std::abs(gap) >= slot &&
          std::abs(gap) <= slot + static_cast<std::intptr_t>(2 * KindStore::kAlignment))
        ++beside;
    }
    EXPECT_GE(beside, kInstances - 4)
        << (*place)[0]->Name() << ": in a store of its place, one after the other";
  }
}

}  // namespace
