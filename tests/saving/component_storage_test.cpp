/*
 * Registers components by type and object, then looks them up and removes them through a
 * component, its object or the object's id. Nothing is found unless it was added first, and
 * destroying an object ends its entry. The storage is reached through static calls, while the
 * objects come from the fixture's world.
 */
#include "saving/component_storage.h"

#include <gtest/gtest.h>

#include "tests/support/engine_test.h"

namespace {

using Tessel::ComponentStorage::ComponentStorage;

// Two empty types, told apart by their type alone.
class Beacon : public Engine::Component {};
class Marker : public Engine::Component {};

class ComponentStorageTest : public Testing::EngineTest {};

TEST_F(ComponentStorageTest, FindsTheFirstRecordedComponentOfItsObject) {
  auto& object = world().CreateObject("pooled");
  auto& first = object.AddComponent<Beacon>();
  auto& second = object.AddComponent<Beacon>();
  // Attached to the object but never passed to Add, so the lookup for Marker below must give null:
  // the storage answers from its records and does not search the object.
  auto& marker = object.AddComponent<Marker>();
  ComponentStorage::Add(first);
  // A second component of the same type does not displace the first.
  ComponentStorage::Add(second);

  EXPECT_EQ(ComponentStorage::GetElement<Beacon>(object), &first);
  EXPECT_EQ(ComponentStorage::GetElement<Beacon>(marker), &first) << "by any component of the object";
  EXPECT_EQ(ComponentStorage::GetElement<Beacon>(ComponentStorage::GetId(object)), &first);
  EXPECT_EQ(ComponentStorage::GetElement<Marker>(object), nullptr) << "a type never added";
  EXPECT_EQ(ComponentStorage::GetElement<Beacon>(world().CreateObject("other")), nullptr);
}

TEST_F(ComponentStorageTest, RemovesByElementObjectOrId) {
  const struct {
    const char* name;
    std::function<void(Engine::GameObject&, Beacon&)> remove;
  } cases[] = {
      {"by element", [](auto&, Beacon& b) { ComponentStorage::Remove<Beacon>(b); }},
      {"by object", [](Engine::GameObject& o, auto&) { ComponentStorage::Remove<Beacon>(o); }},
      {"by id",
       [](Engine::GameObject& o, auto&) { ComponentStorage::Remove<Beacon>(ComponentStorage::GetId(o)); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& object = world().CreateObject(c.name);
    auto& beacon = object.AddComponent<Beacon>();
    ComponentStorage::Add(beacon);
    c.remove(object, beacon);
    EXPECT_EQ(ComponentStorage::GetElement<Beacon>(object), nullptr);
    c.remove(object, beacon);  // again: nothing to remove
  }
  ComponentStorage::Remove<Marker>(world().CreateObject("never added"));
}

TEST_F(ComponentStorageTest, ADestroyedComponentIsNeverHandedOutAndItsObjectIdCanBeTakenAgain) {
  auto& object = world().CreateObject("short-lived");
  ComponentStorage::Add(object.AddComponent<Beacon>());
  // Taken before the destruction, because the object can no longer be asked for it afterwards.
  const auto id = ComponentStorage::GetId(object);
  world().DestroyImmediate(object);
  EXPECT_EQ(ComponentStorage::GetElement<Beacon>(id), nullptr);

  // Ids are unique among living objects only: a new object may get the same one and must register.
  bool idTakenAgain = false;
  // Several objects are created to give the freed id a chance to come back; the flag stays set
  // once any of them receives it.
  for (int i = 0; i < 4; ++i) {
    auto& next = world().CreateObject("next");
    auto& beacon = next.AddComponent<Beacon>();
    idTakenAgain = idTakenAgain || ComponentStorage::GetId(next) == id;
    ComponentStorage::Add(beacon);
    // Under a reused id this must be the new beacon and not the destroyed one.
    EXPECT_EQ(ComponentStorage::GetElement<Beacon>(next), &beacon);
  }
  EXPECT_TRUE(idTakenAgain) << "the case this test is about did not happen";
}

}  // namespace
