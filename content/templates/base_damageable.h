#pragma once
// The player's base as the player's object: a Player with a Damageable of one point.

namespace Engine {
class GameObject;
}

namespace Content::Templates {

/// Makes the base built on `root` (it carries the PlayerBase) the level's Player: a Damageable of the
/// player's team with one point, which every living enemy that walks in hits for one point from the
/// enemy team, and whose death ruins the base and loses the level. The base falls as it always did,
/// to the first enemy; an immortal damageable holds it (the console's g.player.immortal), and killing
/// the damageable ruins it (g.player.kill). Call it while the base's template is being built.
void AddBaseDamageable(Engine::GameObject& root);

}  // namespace Content::Templates
