/*
 * Gathers the state and events that a level's parts have in common into one struct of shared
 * pointers, each filled by its default initialiser. Parts meet by holding the same object: one
 * changes a value or raises a signal, another reads or listens. Default construction therefore
 * gives new, unconnected objects, while a copy of the struct points at the same ones.
 */
#pragma once
// LevelAssets: the shared assets of one level (its shared values, signals and lists), all created
// fresh for each level. The level's components take them through their Settings, and WireLevel binds
// the signals to the components' reactions.

#include <memory>

#include "gameplay/enemies/enemies_collection.h"
#include "platform/math/math.h"
#include "platform/shared/shared_list.h"
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Quillon::Level {

struct LevelAssets {
  template <class T>
  using Ptr = std::shared_ptr<T>;

  // Replacing a pointer after a component has taken it separates the two: the component keeps the
  // old object.
  Ptr<Engine::SharedBool> isDrawingEnable = std::make_shared<Engine::SharedBool>();
  Ptr<Engine::SharedBool> isDrawing = std::make_shared<Engine::SharedBool>();
  Ptr<Engine::SharedBool> isDrawGizmosEnable = std::make_shared<Engine::SharedBool>();
  Ptr<Engine::SharedVector3> drawingWorldPosition = std::make_shared<Engine::SharedVector3>();
  Ptr<Engine::SignalEvent<Engine::Vector3>> finishDrawing =
      std::make_shared<Engine::SignalEvent<Engine::Vector3>>();
  Ptr<Engine::SignalEvent<>> clearDrawing = std::make_shared<Engine::SignalEvent<>>();
  Ptr<Engine::SignalEvent<>> showCrossFault = std::make_shared<Engine::SignalEvent<>>();
  Ptr<Engine::SignalEvent<float>> roadDistanceChanged = std::make_shared<Engine::SignalEvent<float>>();
  Ptr<Engine::SignalEvent<>> spawnEnemies = std::make_shared<Engine::SignalEvent<>>();
  Ptr<Engine::SignalEvent<>> spawnTowers = std::make_shared<Engine::SignalEvent<>>();
  Ptr<Engine::SignalEvent<>> levelSpawned = std::make_shared<Engine::SignalEvent<>>();
  Ptr<Engine::SignalEvent<>> stopShooting = std::make_shared<Engine::SignalEvent<>>();
  /// true = won, false = lost.
  Ptr<Engine::SignalEvent<bool>> levelFinish = std::make_shared<Engine::SignalEvent<bool>>();
  Ptr<Engine::SignalEvent<>> pathBuilt = std::make_shared<Engine::SignalEvent<>>();
  Ptr<Engine::SignalEvent<>> enemiesSpawned = std::make_shared<Engine::SignalEvent<>>();
  // The grenade button and the launcher must get this same signal; with two different ones, a
  // press would hide the button and reveal no grenade.
  Ptr<Engine::SignalEvent<>> grenadeHoldStart = std::make_shared<Engine::SignalEvent<>>();
  // Has the type of path but is a list of its own, so changing one leaves the other alone.
  Ptr<Engine::SharedList<Engine::Vector3>> startPath =
      std::make_shared<Engine::SharedList<Engine::Vector3>>();
  Ptr<Engine::SharedList<Engine::Vector3>> path = std::make_shared<Engine::SharedList<Engine::Vector3>>();
  Ptr<Enemies::EnemiesCollection> enemies = std::make_shared<Enemies::EnemiesCollection>();
  // Held apart from the collection; nothing in this struct keeps the two in step.
  Ptr<Engine::SharedInt> enemiesTotalCount = std::make_shared<Engine::SharedInt>();
  Ptr<Engine::SharedInt> enemiesAliveCount = std::make_shared<Engine::SharedInt>();
};

}  // namespace Quillon::Level
