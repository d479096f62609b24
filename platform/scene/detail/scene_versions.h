#pragma once
// Scene versions: counters that tell a cache whether what it was built from may have changed, so that
// a per-frame pass can skip work when nothing did. They are process-wide (one counter serves every
// world: a change in another world only costs a rebuild) and only ever grow.
//
//   StructureVersion  bumped when an object gets or loses a component, is destroyed, is activated or
//                     deactivated, gets a new parent or sibling place, or a component is enabled or
//                     disabled: whatever changes which components a walk of the tree visits, and in
//                     which order.
//   TransformVersion  bumped whenever any transform is marked moved (Transform::Version takes its
//                     values from it).
//   LayerVersion      bumped when an object's layer changes.

#include <cstdint>

namespace Engine::Detail {

/// The current structure version (see the top of this file).
std::uint64_t StructureVersion();
/// Marks the scene structure changed.
void BumpStructureVersion();
/// The latest version any transform was given.
std::uint64_t TransformVersion();
/// The current layer version (see the top of this file).
std::uint64_t LayerVersion();

}  // namespace Engine::Detail
