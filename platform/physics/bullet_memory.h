#pragma once
// Bullet's memory: what Bullet allocates comes from the engine's stores.
//
// A level's bodies, their shapes and their broadphase nodes are small and many; cut from the stores'
// chunks (see KindStore), those of one size lie side by side on the huge pages the stores ask for,
// instead of among everything else of the C library's heap, and a frame that places 5,000 moved
// bodies reads fewer pages. Blocks larger than a store slot serves, or more aligned than one, come
// from the C library as before.

namespace Engine::Detail {

/// Routes Bullet's allocations to the stores. Done once, before any Bullet object is made (a static
/// initializer of the physics world); every later call does nothing.
void RouteBulletMemory();

}  // namespace Engine::Detail
