#include "platform/scene/detail/kind_store.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstdlib>
#include <map>
#include <new>
#include <string>
#include <utility>

#if defined(__linux__)
#include <sys/mman.h>
#endif

#if defined(__SANITIZE_ADDRESS__)
#define QUILLON_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUILLON_LEAK_CHECKED 1
#endif
#endif
#if defined(QUILLON_LEAK_CHECKED)
#include <sanitizer/lsan_interface.h>
#endif

namespace Engine::Detail {

namespace {
/// A chunk's largest size in bytes, unless four instances do not fit in it.
constexpr std::size_t kChunkBytes = 64 * 1024;
/// A store's first chunk's size: a kind with a few instances keeps little memory to itself.
constexpr std::size_t kFirstChunkBytes = 4 * 1024;

constexpr std::size_t RoundUp(std::size_t n, std::size_t to) {
  return (n + to - 1) / to * to;
}
}  // namespace

// Regions ------------------------------------------------------------------------------------------

namespace {
/// Where full-size chunks come from: 2 MB regions that the kernel is asked to back with one huge page
/// each. A frame over 5,000 enemies reads some 20 MB spread over thousands of 4 KB pages, more than
/// the processor's cache of address translations holds, so with small pages most of its reads first
/// wait for a walk of the page tables. A region holds 32 chunks; one whose chunks have all come back
/// is unmapped, unless it is the last. Where regions cannot be had, chunks come from the C library.
class Regions {
 public:
  static constexpr std::size_t kRegionBytes = std::size_t{2} << 20;
  static constexpr std::uint32_t kBlocks = kRegionBytes / kChunkBytes;
  static_assert(kBlocks == 32, "Regions: a region's free blocks are the bits of one 32-bit word");

  static Regions& Instance() {
    // Never destroyed: chunks may be given back by static destructors that run after this one's.
    static auto* regions = new Regions;
    return *regions;
  }

  /// A block of kChunkBytes, aligned to kChunkBytes, or null when no region can be had.
  void* Take() {
    std::lock_guard lock(_mutex);
    // The lowest free block of the first region with one: a pass reads the stores of a level's
    // kinds from as few regions as can hold them.
    for (Region& region : _regions)
      if (region.free != 0) return region.TakeLowest();
    if (_failed) return nullptr;
    auto* base = static_cast<std::byte*>(MapRegion());
    if (base == nullptr) {
      _failed = true;
      return nullptr;
    }
    // In address order: the chunks a store grows into in turn lie one after another.
    const auto at = std::upper_bound(_regions.begin(), _regions.end(), base,
                                     [](const std::byte* b, const Region& r) { return b < r.base; });
    return _regions.insert(at, Region{base})->TakeLowest();
  }

  /// Gives back a block that Take returned.
  void Give(void* block) noexcept {
    std::lock_guard lock(_mutex);
    auto* base = reinterpret_cast<std::byte*>(reinterpret_cast<std::uintptr_t>(block) & ~(kRegionBytes - 1));
    auto it = std::find_if(_regions.begin(), _regions.end(), [&](const Region& r) { return r.base == base; });
    if (it == _regions.end()) return;  // not a region's: cannot happen for a block Take gave
    it->free |= std::uint32_t{1} << ((static_cast<std::byte*>(block) - base) / kChunkBytes);
    if (it->free == kAllFree && _regions.size() > 1) {
#if defined(QUILLON_LEAK_CHECKED)
      __lsan_unregister_root_region(it->base, kRegionBytes);
#endif
#if defined(__linux__)
      munmap(it->base, kRegionBytes);
#endif
      _regions.erase(it);
    }
  }

 private:
  static constexpr std::uint32_t kAllFree = ~std::uint32_t{0};

  struct Region {
    std::byte* base;
    std::uint32_t free = kAllFree;  // bit i: block i is free

    void* TakeLowest() {
      const int index = std::countr_zero(free);
      free &= free - 1;
      return base + static_cast<std::size_t>(index) * kChunkBytes;
    }
  };

  static void* MapRegion() {
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    // Twice the size, then the ends trimmed away, leaves a region aligned to its size, as a huge
    // page must be.
    void* mapped =
        mmap(nullptr, 2 * kRegionBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t aligned = (start + kRegionBytes - 1) & ~(kRegionBytes - 1);
    if (aligned > start) munmap(mapped, aligned - start);
    if (const std::uintptr_t end = start + 2 * kRegionBytes; end > aligned + kRegionBytes)
      munmap(reinterpret_cast<void*>(aligned + kRegionBytes), end - aligned - kRegionBytes);
    // Only advice: without huge pages the region still works, with small ones.
    madvise(reinterpret_cast<void*>(aligned), kRegionBytes, MADV_HUGEPAGE);
#if defined(QUILLON_LEAK_CHECKED)
    // The leak checker looks for pointers in the C library's blocks, not in mappings of our own: what
    // the instances in a region point to would seem lost.
    __lsan_register_root_region(reinterpret_cast<void*>(aligned), kRegionBytes);
#endif
    return reinterpret_cast<void*>(aligned);
#else
    return nullptr;
#endif
  }

  std::mutex _mutex;
  std::vector<Region> _regions;  // by address
  bool _failed = false;          // a mapping failed: the C library serves from then on
};
}  // namespace

struct KindStore::Slot {
  Chunk* chunk;
  Slot* nextFree;  // while free
};

struct alignas(KindStore::kAlignment) KindStore::Chunk {
  KindStore* store;
  Slot* free = nullptr;
  std::uint32_t cut = 0;   // slots handed out at least once, from the front
  std::uint32_t live = 0;  // slots in use
  std::uint32_t slots = 0;
  bool open = true;
  bool regional = false;  // a block of a region, not memory of the C library

  std::byte* SlotAt(std::size_t index, std::size_t slotBytes) {
    return reinterpret_cast<std::byte*>(this + 1) + index * slotBytes;
  }
};

namespace {
constexpr std::size_t kHeaderBytes = RoundUp(sizeof(void*) * 2, KindStore::kAlignment);

void* Payload(void* slot) {
  return static_cast<std::byte*>(slot) + kHeaderBytes;
}
}  // namespace

KindStore& KindStore::For(const void* key, std::size_t size) {
  // Never destroyed: instances may be freed by static destructors that run after this function's
  // statics would go.
  static auto* mutex = new std::mutex;
  static auto* stores = new std::map<std::pair<const void*, std::size_t>, KindStore*>;
  std::lock_guard lock(*mutex);
  KindStore*& store = (*stores)[{key, size}];
  if (store == nullptr) store = new KindStore(size);
  return *store;
}

KindStore& KindStore::ForSize(std::size_t size) {
  // Asked for at every routine's start: the common sizes skip the map and its lock.
  static std::array<std::atomic<KindStore*>, 129> small{};
  const std::size_t rounded = RoundUp(std::max<std::size_t>(size, 1), kAlignment);
  const std::size_t index = rounded / kAlignment;
  if (index >= small.size()) return For(nullptr, rounded);
  if (KindStore* store = small[index].load(std::memory_order_acquire)) return *store;
  KindStore& store = For(nullptr, rounded);
  small[index].store(&store, std::memory_order_release);
  return store;
}

// Families ----------------------------------------------------------------------------------------

namespace {
/// The places in a family that get a store of their own; objects beyond them share the plain store.
constexpr std::size_t kFamilyPlaces = 64;
thread_local KindStore::FamilyScope* tFamily = nullptr;
}  // namespace

struct KindStore::FamilyScope::Family {
  /// Each place's store, made when the first object takes that place. A family's stores start with a
  /// chunk of one slot: most templates are built once or a few times, and a level of many kinds then
  /// keeps no room it does not use.
  std::array<std::atomic<KindStore*>, kFamilyPlaces> places{};
};

KindStore::FamilyScope::FamilyScope(std::string_view family) : _outer(tFamily) {
  static auto* mutex = new std::mutex;
  static auto* families = new std::map<std::string, Family*, std::less<>>;
  {
    std::lock_guard lock(*mutex);
    auto it = families->find(family);
    if (it == families->end()) it = families->emplace(std::string(family), new Family).first;
    _family = it->second;
  }
  tFamily = this;
}

KindStore::FamilyScope::~FamilyScope() {
  tFamily = _outer;
}

KindStore& KindStore::ForObject(std::size_t size) {
  static KindStore& plain = For(TypeKeyOf<KindStore>(), size);
  FamilyScope* scope = tFamily;
  if (scope == nullptr || scope->_made >= kFamilyPlaces || size != plain.InstanceSize()) return plain;
  std::atomic<KindStore*>& place = scope->_family->places[scope->_made++];
  KindStore* store = place.load(std::memory_order_acquire);
  if (store != nullptr) return *store;
  // Never destroyed, like every store.
  auto* made = new KindStore(size, 1);
  if (place.compare_exchange_strong(store, made, std::memory_order_acq_rel)) return *made;
  delete made;  // another thread made it first
  return *store;
}

KindStore::KindStore(std::size_t size, std::size_t firstChunkSlots)
    : _size(size),
      _slotBytes(kHeaderBytes + RoundUp(std::max<std::size_t>(size, 1), kAlignment)),
      // A full chunk, header included, fills a region's block, unless four instances do not fit.
      _slotsPerChunk(
          static_cast<std::uint32_t>(std::max<std::size_t>(4, (kChunkBytes - sizeof(Chunk)) / _slotBytes))),
      _firstChunkSlots(static_cast<std::uint32_t>(
          firstChunkSlots > 0 ? firstChunkSlots : std::max<std::size_t>(4, kFirstChunkBytes / _slotBytes))) {}

KindStore::Chunk* KindStore::NewChunk() {
  // Each chunk is twice the one before, up to the largest: a store grows to what its kind needs.
  std::size_t slots = _firstChunkSlots;
  if (!_chunks.empty()) slots = std::max<std::size_t>(slots, std::size_t{_chunks.back()->slots} * 2);
  slots = std::min<std::size_t>(slots, _slotsPerChunk);
  const std::size_t bytes = sizeof(Chunk) + slots * _slotBytes;
  void* memory = slots == _slotsPerChunk && bytes <= kChunkBytes ? Regions::Instance().Take() : nullptr;
  const bool regional = memory != nullptr;
  if (!regional) memory = std::aligned_alloc(kAlignment, RoundUp(bytes, kAlignment));
  if (memory == nullptr) throw std::bad_alloc();
  auto* chunk = new (memory) Chunk{this};
  chunk->slots = static_cast<std::uint32_t>(slots);
  chunk->regional = regional;
  try {
    _chunks.push_back(chunk);
    // Every open chunk is one of _chunks: with this room, reopening a chunk never allocates.
    _open.reserve(_chunks.size());
    _open.push_back(chunk);
  } catch (...) {
    std::erase(_chunks, chunk);
    FreeChunk(chunk);
    throw;
  }
  return chunk;
}

void KindStore::FreeChunk(Chunk* chunk) noexcept {
  if (chunk->regional)
    Regions::Instance().Give(chunk);
  else
    std::free(chunk);
}

void* KindStore::Allocate() {
  std::lock_guard lock(_mutex);
  Chunk* chunk = _open.empty() ? NewChunk() : _open.back();
  Slot* slot;
  if (chunk->free != nullptr) {
    slot = chunk->free;
    chunk->free = slot->nextFree;
  } else {
    slot = reinterpret_cast<Slot*>(chunk->SlotAt(chunk->cut++, _slotBytes));
    slot->chunk = chunk;
  }
  ++chunk->live;
  ++_live;
  if (chunk->free == nullptr && chunk->cut == chunk->slots) {
    chunk->open = false;
    _open.pop_back();
  }
  return Payload(slot);
}

void KindStore::Free(void* memory) noexcept {
  if (memory == nullptr) return;
  auto* slot = reinterpret_cast<Slot*>(static_cast<std::byte*>(memory) - kHeaderBytes);
  slot->chunk->store->Release(slot);
}

void KindStore::Release(Slot* slot) noexcept {
  std::lock_guard lock(_mutex);
  Chunk* chunk = slot->chunk;
  slot->nextFree = chunk->free;
  chunk->free = slot;
  --chunk->live;
  --_live;
  // An empty chunk goes back while another has room, so a kind that keeps crossing a chunk's
  // boundary does not get and give back a chunk each time.
  if (chunk->live == 0 && std::any_of(_open.begin(), _open.end(), [&](Chunk* c) { return c != chunk; })) {
    std::erase(_chunks, chunk);
    if (chunk->open) std::erase(_open, chunk);
    FreeChunk(chunk);
    return;
  }
  if (!chunk->open) {
    chunk->open = true;
    _open.push_back(chunk);
  }
}

std::size_t KindStore::Live() const {
  std::lock_guard lock(_mutex);
  return _live;
}

std::size_t KindStore::Chunks() const {
  std::lock_guard lock(_mutex);
  return _chunks.size();
}

}  // namespace Engine::Detail
