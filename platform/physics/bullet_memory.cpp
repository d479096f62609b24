#include "platform/physics/bullet_memory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "platform/scene/detail/kind_store.h"

namespace Engine::Detail {

namespace {

/// The largest block that comes from a store: the sizes ForSize serves without a lookup.
constexpr std::size_t kLargestStored = 2048;

/// In front of every block Bullet gets: where the block's memory came from, so that freeing it needs
/// nothing but the pointer. Its size keeps the block as aligned as a slot is.
struct alignas(KindStore::kAlignment) Header {
  void* raw;  // what the C library gave; null for a store's slot, which starts at the header
};

void* Allocate(std::size_t size, int alignment) {
  const std::size_t align = alignment > 0 ? static_cast<std::size_t>(alignment) : 1;
  if (align <= KindStore::kAlignment && size <= kLargestStored - sizeof(Header)) {
    void* slot = KindStore::ForSize(size + sizeof(Header)).Allocate();
    auto* header = new (slot) Header{nullptr};
    return header + 1;
  }
  // Room for the header in front of a block of the asked alignment.
  const std::size_t front = align <= sizeof(Header) ? sizeof(Header) : align;
  void* raw = std::malloc(front + size + align);
  if (raw == nullptr) return nullptr;  // Bullet reports a failed allocation itself
  const auto start = reinterpret_cast<std::uintptr_t>(raw) + front;
  const std::uintptr_t aligned = (start + align - 1) / align * align;
  auto* header = reinterpret_cast<Header*>(aligned) - 1;
  new (header) Header{raw};
  return reinterpret_cast<void*>(aligned);
}

void Free(void* block) {
  if (block == nullptr) return;
  const Header* header = static_cast<Header*>(block) - 1;
  if (header->raw == nullptr)
    KindStore::Free(const_cast<Header*>(header));
  else
    std::free(header->raw);
}

}  // namespace

void RouteBulletMemory() {
  static const bool routed = [] {
    btAlignedAllocSetCustomAligned(&Allocate, &Free);
    return true;
  }();
  (void)routed;
}

}  // namespace Engine::Detail
