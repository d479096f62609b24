/*
 * Keeps the process-wide table behind every Ref. An Object acquires a slot and generation when
 * constructed and releases them when destroyed; a Ref compares its copy with the table, so it
 * never has to touch the target to learn that it is gone. Slots are reused, generations tell their
 * users apart.
 */
#include "platform/scene/ref.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/prefetch.h"

namespace Engine {

namespace {
struct Table {
  std::vector<std::uint32_t> generations{0};  // slot 0 is never handed out: it means "no object"
  std::vector<std::uint32_t> freeSlots;
};

Table& Live() {
  static Table table;
  return table;
}
}  // namespace

LiveId LiveTable::Acquire() {
  auto& t = Live();
  std::uint32_t slot;
  if (!t.freeSlots.empty()) {
    slot = t.freeSlots.back();
    t.freeSlots.pop_back();
  } else {
    slot = static_cast<std::uint32_t>(t.generations.size());
    t.generations.push_back(0);
  }
  // An odd generation marks a live slot; releasing makes it even again, so old ids never match.
  std::uint32_t& gen = t.generations[slot];
  // A new slot goes from 0 to 1, release makes it 2 and the next Acquire 3, so an id still holding
  // 1 fails the comparison.
  gen += 1;
  return {slot, gen};
}

void LiveTable::Release(LiveId id) {
  auto& t = Live();
  // A stale id must not reach the free list: a slot listed twice would be handed to two objects.
  if (!IsAlive(id)) return;
  t.generations[id.slot] += 1;
  t.freeSlots.push_back(id.slot);
}

bool LiveTable::IsAlive(LiveId id) {
  auto& t = Live();
  return id.slot != 0 && id.slot < t.generations.size() && t.generations[id.slot] == id.generation &&
         (id.generation & 1u) != 0;
}

void LiveTable::Prefetch(LiveId id) {
  const auto& generations = Live().generations;
  if (id.slot < generations.size()) Engine::Prefetch(&generations[id.slot]);
}

void ThrowMissingReference(const char* typeName) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeName, nullptr, nullptr, &status),
                                                   std::free);
  std::string name = status == 0 && demangled ? demangled.get() : typeName;
  throw MissingReferenceError(
      "Ref.Checked: the object has been destroyed or was never set, but it is still being used (got " + name +
      ")");
}

}  // namespace Engine
