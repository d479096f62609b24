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
// last instance is freed is given back, unless it is the only one its store has. Every slot starts
// with a small header naming its chunk, so Free needs nothing but the pointer. Stores are safe to use
// from several threads; they live as long as the process.

#include <cstddef>
#include <cstdint>
#include <mutex>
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
  KindStore(std::size_t size);
  Chunk* NewChunk();
  void Release(Slot* slot) noexcept;

  const std::size_t _size;
  const std::size_t _slotBytes;
  /// The most slots a chunk has; a store's first chunks are smaller (see NewChunk).
  const std::uint32_t _slotsPerChunk;
  mutable std::mutex _mutex;
  /// Every chunk; those with a free slot are also in _open.
  std::vector<Chunk*> _chunks;
  /// Chunks with room, newest last: allocation takes from the last one.
  std::vector<Chunk*> _open;
  std::size_t _live = 0;
};

}  // namespace Engine::Detail
