/*
 * Holds the renderer registry to one rule: its lists must equal what a full walk of the world
 * finds, in the same order. The fixture makes that comparison for seven component kinds, and the
 * tests change the scene between comparisons by enabling, hiding, moving and destroying things.
 * Fixed scenarios come first, then a long random run from a fixed seed. The lists are compared as
 * pointers in sequence, so the right components in the wrong order fail as well.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/camera/camera.h"
#include "platform/rendering/light.h"
#include "platform/rendering/line_renderer.h"
#include "platform/rendering/particle_burst.h"
#include "platform/rendering/renderer.h"
#include "platform/rendering/renderer_registry.h"
#include "platform/rendering/skybox.h"
#include "platform/rendering/text_mesh.h"
#include "platform/services/random.h"
#include "tests/support/engine_test.h"

namespace {

using Engine::GameObject;
using Engine::RendererLists;
using Engine::RendererRegistry;

/// What a full search of the scene finds: every enabled T on an active object, in the world's
/// object order (scene by scene, objects in creation order, components in the order they were added).
template <class T>
std::vector<T*> Searched(Engine::World& world) {
  std::vector<T*> out;
  world.ForEachObject([&](GameObject& object) {
    // Tests the whole parent chain, so an object below a hidden parent is skipped even while its
    // own active flag is set.
    if (!object.ActiveInHierarchy()) return;
    for (T* component : object.GetComponents<T>())
      if (component->Enabled()) out.push_back(component);
  });
  return out;
}

class RendererRegistryTest : public Testing::EngineTest {
 protected:
  const RendererLists& Lists() { return world().System<RendererRegistry>().Lists(); }

  /// The registry's lists agree with a full search of the scene, kind by kind.
  void ExpectListsMatchTheScene(const std::string& when) {
    const RendererLists& lists = Lists();
    EXPECT_EQ(lists.shapes, Searched<Engine::ShapeRenderer>(world())) << when;
    EXPECT_EQ(lists.lines, Searched<Engine::LineRenderer>(world())) << when;
    EXPECT_EQ(lists.particles, Searched<Engine::ParticleBurst>(world())) << when;
    EXPECT_EQ(lists.texts, Searched<Engine::TextMesh>(world())) << when;
    EXPECT_EQ(lists.lights, Searched<Engine::Light>(world())) << when;
    EXPECT_EQ(lists.skyboxes, Searched<Engine::Skybox>(world())) << when;
    EXPECT_EQ(lists.cameras, Searched<Engine::Camera>(world())) << when;
  }

  Engine::ShapeRenderer& Shape(const char* name, Engine::Transform* parent = nullptr) {
    return world().CreateObject(name, parent).AddComponent<Engine::ShapeRenderer>();
  }
};

TEST_F(RendererRegistryTest, EveryKindIsInWhileEnabledOnAnActiveObject) {
  auto& object = world().CreateObject("Everything");
  object.AddComponent<Engine::ShapeRenderer>();
  object.AddComponent<Engine::LineRenderer>();
  object.AddComponent<Engine::ParticleBurst>();
  object.AddComponent<Engine::TextMesh>();
  object.AddComponent<Engine::Light>();
  object.AddComponent<Engine::Skybox>();
  object.AddComponent<Engine::Camera>();
  ExpectListsMatchTheScene("added");
  // Count covers all the lists together: one component of each of the seven kinds gives 7, and
  // hiding the single object that holds them gives 0.
  EXPECT_EQ(world().System<RendererRegistry>().Count(), 7U);

  object.SetActive(false);
  ExpectListsMatchTheScene("deactivated");
  EXPECT_EQ(world().System<RendererRegistry>().Count(), 0U);
  object.SetActive(true);
  ExpectListsMatchTheScene("activated again");
  EXPECT_EQ(world().System<RendererRegistry>().Count(), 7U);
}

TEST_F(RendererRegistryTest, WhatLeavesIsGoneAndWhatComesBackTakesItsOldPlace) {
  auto& root = world().CreateObject("Root");
  // Sits below Root, so deactivating Root hides this shape without touching its own object or
  // component.
  auto& first = Shape("First", &root.transform());
  auto& second = Shape("Second");
  auto& third = Shape("Third");
  auto& fourth = Shape("Fourth");
  struct Case {
    const char* name;
    std::function<void()> away;
    std::function<void()> back;
  };
  // Each case takes out a shape that is not the last one. With Second away the list is First,
  // Third, Fourth; on return it must go back between First and Third, not to the end.
  const Case cases[] = {
      {"component disabled", [&] { second.SetEnabled(false); }, [&] { second.SetEnabled(true); }},
      {"object deactivated", [&] { third.gameObject().SetActive(false); },
       [&] { third.gameObject().SetActive(true); }},
      {"parent deactivated", [&] { root.SetActive(false); }, [&] { root.SetActive(true); }},
  };
  for (const Case& c : cases) {
    c.away();
    ExpectListsMatchTheScene(std::string(c.name) + ", away");
    c.back();
    ExpectListsMatchTheScene(std::string(c.name) + ", back");
  }
  // The order is written out by hand here, so it is pinned without relying on Searched.
  EXPECT_EQ(Lists().shapes, (std::vector<Engine::ShapeRenderer*>{&first, &second, &third, &fourth}));

  // Third goes with its whole object, Second only as a component whose object stays. A frame runs
  // before the check, so destruction put off until then has happened.
  world().Destroy(third.gameObject());
  world().Destroy(second);
  RunFrames(1);
  EXPECT_EQ(Lists().shapes, (std::vector<Engine::ShapeRenderer*>{&first, &fourth}))
      << "destroyed ones are gone";
}

TEST_F(RendererRegistryTest, OrderFollowsScenesObjectsAndComponentsNotWhenTheyJoined) {
  // An object made inactive and shown later, a component enabled before an older one on the same
  // object, and an object in a scene created later: each sits where the scene search finds it.
  auto& pooled = world().CreateObject("Pooled");
  // Hidden before it gets its shape, so the component is added while it must not be listed.
  pooled.SetActive(false);
  pooled.AddComponent<Engine::ShapeRenderer>();
  auto& pair = world().CreateObject("Pair");
  auto& older = pair.AddComponent<Engine::ShapeRenderer>();
  older.SetEnabled(false);
  pair.AddComponent<Engine::ShapeRenderer>();
  Shape("Plain");
  ExpectListsMatchTheScene("before anything comes back");

  Engine::Scene& main = world().ActiveScene();
  Engine::Scene& later = world().CreateScene("Later");
  // New objects go into the active scene. Switching back to `main` afterwards makes the next shape
  // younger than the one in "Later" but part of an earlier scene, so creation order and list order
  // differ.
  world().SetActiveScene(later);
  Shape("In the later scene");
  world().SetActiveScene(main);
  Shape("Created last, in the first scene");
  ExpectListsMatchTheScene("a later scene");

  // The list must now read Pooled, Pair's older shape, Pair's newer shape, Plain, the one created
  // last in the first scene, then the one in the later scene, although the shapes of Pooled and
  // `older` were the last to appear.
  older.SetEnabled(true);
  pooled.SetActive(true);
  ExpectListsMatchTheScene("older ones back");

  auto& moved = Shape("Kept across loads");
  // The result is not needed. Asking now means the registry has already answered with the shape in
  // its old place before the move.
  Lists();
  world().DontDestroyOnLoad(moved.gameObject());
  ExpectListsMatchTheScene("moved to the persistent scene");
  EXPECT_EQ(Lists().shapes.front(), &moved) << "the persistent scene comes first";
}

TEST_F(RendererRegistryTest, RandomChangesKeepTheListsEqualToASceneSearch) {
  // Objects made, nested, shown, hidden, moved, destroyed and given components at random; the
  // registry is asked only now and then, as a front-end that skips frames would.
  Engine::Random random(7);
  // Holds refs instead of raw pointers because a step may destroy an object that is still listed
  // here; its ref then tests false and `pick` drops it.
  std::vector<Engine::Ref<GameObject>> objects;
  auto pick = [&]() -> GameObject* {
    std::erase_if(objects, [](const auto& ref) { return !ref; });
    if (objects.empty()) return nullptr;
    // The size serves as the upper bound of an index, which relies on Range leaving its upper end
    // out.
    return objects[static_cast<std::size_t>(random.Range(0, static_cast<int>(objects.size())))].Get();
  };
  auto addComponent = [&](GameObject& object) {
    // Draws 0 to 4, so the default case stands for 4 alone and each kind is equally likely.
    switch (random.Range(0, 5)) {
      case 0:
        object.AddComponent<Engine::ShapeRenderer>();
        break;
      case 1:
        object.AddComponent<Engine::LineRenderer>();
        break;
      case 2:
        object.AddComponent<Engine::TextMesh>();
        break;
      case 3:
        object.AddComponent<Engine::Light>();
        break;
      default:
        object.AddComponent<Engine::Camera>();
        break;
    }
  };
  Engine::Scene& extra = world().CreateScene("Extra");
  for (int step = 0; step < 600; ++step) {
    GameObject* some = pick();
    // Draws 0 to 8: two values in nine create an object and one, the default, compares the lists.
    // Over 600 steps that is about 67 comparisons, so several changes usually pile up between two
    // of them.
    switch (random.Range(0, 9)) {
      case 0:
      case 1: {
        Engine::Transform* parent = some != nullptr && random.Value() < 0.4f ? &some->transform() : nullptr;
        // Only an object without a parent may be started in Extra, about one in five of those.
        if (parent == nullptr && random.Value() < 0.2f) world().SetActiveScene(extra);
        auto& object = world().CreateObject("Object", parent);
        // Makes the first scene active again on each pass, so the switch to Extra holds for one
        // object only. A scene named "Untitled" must exist, as the result is dereferenced.
        world().SetActiveScene(*world().FindScene("Untitled"));
        // Comes before addComponent, so some components join an object that is already inactive.
        if (random.Value() < 0.3f) object.SetActive(false);
        addComponent(object);
        objects.emplace_back(&object);
        break;
      }
      case 2:
        if (some != nullptr) addComponent(*some);
        break;
      case 3:
        if (some != nullptr && !some->Components().empty()) {
          auto& components = some->Components();
          Engine::Component& c =
              *components[static_cast<std::size_t>(random.Range(0, static_cast<int>(components.size())))];
          c.SetEnabled(!c.Enabled());
        }
        break;
      case 4:
        if (some != nullptr) some->SetActive(!some->ActiveSelf());
        break;
      case 5:
        if (some != nullptr) world().DestroyImmediate(*some);
        break;
      case 6:
        // The second pick may shrink `objects`, but `some` points at the object itself and not
        // into the vector. The IsChildOf test keeps an object from being hung below its own
        // descendant, which would close a loop.
        if (GameObject* other = pick();
            some != nullptr && other != nullptr && !other->transform().IsChildOf(some->transform()))
          some->transform().SetParent(random.Value() < 0.3f ? nullptr : &other->transform());
        break;
      case 7:
        // Only objects without a parent are moved to the persistent scene; they stay in `objects`,
        // so later steps can still change them.
        if (some != nullptr && some->transform().Parent() == nullptr && random.Value() < 0.3f)
          world().DontDestroyOnLoad(*some);
        break;
      default:
        ExpectListsMatchTheScene("step " + std::to_string(step));
        break;
    }
    // Stops at the first mismatch, so the step named in the message is the first comparison that
    // failed.
    if (HasFailure()) return;
  }
  // The last steps may have changed the scene after the last comparison, so those changes are
  // checked here.
  ExpectListsMatchTheScene("the end");
}

}  // namespace
