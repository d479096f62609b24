#pragma once
// Prefetch: asks the processor to start loading memory that a loop will read a few steps later.
//
// A pass over thousands of objects that lie far apart in memory waits for each one to arrive; asking
// for the next ones while the current one is worked on lets those waits overlap. It is only a hint:
// it never faults, whatever the address, and changes nothing a program can observe.

#include <cstddef>
#include <cstdint>

namespace Engine {

/// The size of one cache line on the processors we build for.
inline constexpr std::size_t kCacheLine = 64;
/// The shortest pass that asks ahead: the data of a shorter one stays in the processor's caches from
/// frame to frame, and asking for it again only costs.
inline constexpr std::size_t kPrefetchFrom = 512;

namespace Detail {
inline void PrefetchLine(std::uintptr_t line) {
#if defined(__x86_64__) && defined(__GNUC__)
  // GCC 12 at -O2 deleted whole prefetch loops of some of our passes; an instruction of our own stays.
  // The operand only names the address: nothing is read through it.
  asm volatile("prefetcht0 %0" : : "m"(*reinterpret_cast<const char*>(line)));
#else
  __builtin_prefetch(reinterpret_cast<const void*>(line), 0, 3);
#endif
}
}  // namespace Detail

/// Starts loading the cache lines of [address, address + bytes) for reading.
inline void Prefetch(const void* address, std::size_t bytes = kCacheLine) {
  // Every line the range touches, from the one its first byte is in to the one its last byte is in.
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(address) & ~std::uintptr_t{kCacheLine - 1};
  const std::uintptr_t end = reinterpret_cast<std::uintptr_t>(address) + bytes;
  for (std::uintptr_t line = first; line < end; line += kCacheLine) Detail::PrefetchLine(line);
}

}  // namespace Engine
