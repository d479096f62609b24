/*
 * Checks that Bullet's aligned allocation functions, once routed to the engine's memory, hand out
 * aligned, separate blocks and take them back. One test holds blocks of many sizes together and
 * verifies their contents; the other watches the live count of a slot store. Each test calls the
 * routing itself, so it has to bear being repeated in one process.
 */
#include <LinearMath/btAlignedAllocator.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/physics/bullet_memory.h"
#include "platform/scene/detail/kind_store.h"

namespace {

using Engine::Detail::KindStore;

TEST(BulletMemoryTest, BlocksOfEverySizeAndAlignmentAreAlignedWritableAndGoBack) {
  Engine::Detail::RouteBulletMemory();
  struct Case {
    std::size_t size;
    int alignment;
  };
  const Case cases[] = {{1, 16},       {48, 16}, {700, 16}, {2032, 16},  {2033, 16}, {5000, 16},
                        {1 << 20, 16}, {48, 4},  {100, 64}, {3000, 128}, {0, 16}};
  std::vector<std::pair<unsigned char*, Case>> held;
  for (const Case& c : cases)
    for (int copy = 0; copy < 3; ++copy) {
      auto* block = static_cast<unsigned char*>(btAlignedAlloc(c.size, c.alignment));
      ASSERT_NE(block, nullptr) << c.size;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % static_cast<std::uintptr_t>(c.alignment), 0u)
          << c.size << " bytes at " << c.alignment;
      // Copies are filled with 1, 2 and 3 in turn, which is why entry i must later hold i % 3 + 1.
      // Size 0 writes nothing but still needs a non-null block.
      std::memset(block, copy + 1, c.size);
      held.emplace_back(block, c);
    }
  // No block overlaps another: each still holds what was written into it.
  for (std::size_t i = 0; i < held.size(); ++i)
    for (std::size_t b = 0; b < held[i].second.size; ++b)
      ASSERT_EQ(held[i].first[b], static_cast<unsigned char>(i % 3 + 1)) << held[i].second.size;
  // Blocks are freed only after every check, since overlap shows only while all are held.
  for (auto& [block, c] : held) btAlignedFree(block);
  btAlignedFree(nullptr);
}

TEST(BulletMemoryTest, SmallBlocksComeFromTheStores) {
  Engine::Detail::RouteBulletMemory();
  // 40 bytes and the block's header take a 64-byte slot.
  KindStore& store = KindStore::ForSize(64);
  // Comparing with an earlier count keeps other live blocks out of the result.
  const std::size_t before = store.Live();
  void* block = btAlignedAlloc(40, 16);
  EXPECT_EQ(store.Live(), before + 1);
  btAlignedFree(block);
  EXPECT_EQ(store.Live(), before);
}

}  // namespace
