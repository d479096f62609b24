#pragma once
// KindStore: where scene objects and components live.
//
// Each kind (GameObject, or one component class) has a store of its own: its instances are cut from
// chunks of that kind only, one after another in the order they are made. The frame's passes walk
// lists of one kind in the order its members were enabled, which for a level's column of enemies is
// the order they were made, so a pass over 5,000 animators reads one run of memory instead of 5,000
// scattered spots among each enemy's other parts.
//
// A freed slot goes back to its chunk and is reused by the next instance of the kind. A chunk whose
// last instance is freed is given back, unless it is the only one its store has. A store's chunks
// double in size up to 64 KB; the full-size ones are cut from 2 MB regions backed by huge pages
// where the system has them, so that a pass over thousands of instances does not wait on the
// translation of thousands of small pages. Every slot starts with a small header naming its chunk,
// so Free needs nothing but the pointer. Stores are safe to use
// from several threads; they live as long as the process.

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string_view>
#include <vector>

#include "platform/scene/detail/type_lookup.h"

namespace Engine::Detail {

class KindStore {
 public:
  /// The largest alignment an instance may ask for.
  static constexpr std::size_t kAlignment = 16;

  /// The store of kind `key` for instances of `size` bytes (made on first use).
  static KindStore& For(const void* key, std::size_t size);
  /// The store of class T.
  template <class T>
  static KindStore& Of() {
    static_assert(alignof(T) <= kAlignment,
                  "KindStore: the class asks for a larger alignment than a slot gives");
    static KindStore& store = For(TypeKeyOf<T>(), sizeof(T));
    return store;
  }
  /// The store for instances of about `size` bytes whose kind is not known (a class made by plain
  /// new, a routine's frame): sizes that round up to the same slot share one.
  static KindStore& ForSize(std::size_t size);

  /// The store of the next GameObject (of `size` bytes) made on this thread: inside a FamilyScope the
  /// one for its place in the family, otherwise the store of all GameObjects.
  static KindStore& ForObject(std::size_t size);

  /// While one is open on a thread, the GameObjects made there belong to the family named `family`
  /// (World::Instantiate opens one named after the template): the n-th object made in the scope goes
  /// to the family's n-th store. Every instance of a template builds its objects in the same
  /// order, so a level's 5,000 enemy roots lie side by side, as do their shadows, and a pass over one
  /// part of every enemy reads one run of memory. Scopes nest; an inner one is a family of its own.
  class FamilyScope {
   public:
    explicit FamilyScope(std::string_view family);
    ~FamilyScope();
    FamilyScope(const FamilyScope&) = delete;
    FamilyScope& operator=(const FamilyScope&) = delete;

   private:
    friend class KindStore;
    struct Family;
    Family* _family;
    std::size_t _made = 0;
    FamilyScope* _outer;
  };

  /// Memory for one instance; throws std::bad_alloc when none can be had.
  void* Allocate();
  /// Gives back memory that Allocate returned (from any store). Null does nothing.
  static void Free(void* memory) noexcept;

  std::size_t InstanceSize() const { return _size; }
  /// Instances allocated and not freed.
  std::size_t Live() const;
  /// Chunks held (for tests and diagnostics).
  std::size_t Chunks() const;

  KindStore(const KindStore&) = delete;
  KindStore& operator=(const KindStore&) = delete;

 private:
  struct Chunk;
  struct Slot;
  /// `firstChunkSlots`: the slots of the first chunk (0: as many as fit in a small chunk).
  explicit KindStore(std::size_t size, std::size_t firstChunkSlots = 0);
  Chunk* NewChunk();
  static void FreeChunk(Chunk* chunk) noexcept;
  void Release(Slot* slot) noexcept;

  const std::size_t _size;
  const std::size_t _slotBytes;
  /// The most slots a chunk has; a store's first chunks are smaller (see NewChunk).
  const std::uint32_t _slotsPerChunk;
  const std::uint32_t _firstChunkSlots;
  mutable std::mutex _mutex;
  /// Every chunk; those with a free slot are also in _open.
  std::vector<Chunk*> _chunks;
  /// Chunks with room, newest last: allocation takes from the last one.
  std::vector<Chunk*> _open;
  std::size_t _live = 0;
};

}  // namespace Engine::Detail
