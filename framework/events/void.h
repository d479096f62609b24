#pragma once
// Void: the empty payload of argument-less asset events and of the bus's typed table with T = Void.

namespace Tessel {

/// An empty value: every Void equals every other.
struct Void {
  friend constexpr bool operator==(Void, Void) { return true; }
};

}  // namespace Tessel
