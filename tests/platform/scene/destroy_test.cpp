/*
 * Checks how objects and components are destroyed: at the end of the frame, at once, after a
 * delay, or when the world shuts down. It also checks in what order they go and what can still be
 * found. `Marker` and `Census` write to a journal from `OnDestroyed`, so the order of the entries
 * is the order of destruction.
 */
#include <gtest/gtest.h>

#include "platform/scene/component.h"
#include "tests/support/engine_test.h"

namespace {

using Testing::EngineTest;

class Marker : public Engine::Component {
 public:
  // Without a journal it records nothing and serves as a plain component to look up.
  explicit Marker(std::vector<std::string>* journal = nullptr) : _journal(journal) {}

 protected:
  void OnDestroyed() override {
    if (_journal) _journal->push_back(gameObject().Name());
  }

 private:
  // Not owned. The vector must outlive the component, so tests that pass one destroy the objects
  // before it goes out of scope.
  std::vector<std::string>* _journal;
};

/// Notes, as it is destroyed, its object's name, the objects the world still walks and its scene's count.
class Census : public Engine::Component {
 public:
  explicit Census(std::vector<std::string>* journal) : _journal(journal) {}

 protected:
  void OnDestroyed() override {
    int walked = 0;
    world().ForEachObject([&](Engine::GameObject&) { ++walked; });
    _journal->push_back(gameObject().Name() + " " + std::to_string(walked) + "/" +
                        std::to_string(gameObject().scene().ObjectCount()));
  }

 private:
  std::vector<std::string>* _journal;
};

class DestroyTest : public EngineTest {};

TEST_F(DestroyTest, DestroyIsDeferredToTheEndOfTheFrameAndRefsThenEmpty) {
  auto& object = world().CreateObject("Doomed");
  Engine::Ref<Engine::GameObject> objectRef(object);
  Engine::Ref<Marker> componentRef(object.AddComponent<Marker>());
  // This only marks the object: the reference still holds and the object can still be asked about
  // it until the frame has run.
  world().Destroy(object);
  EXPECT_TRUE(objectRef);
  EXPECT_TRUE(object.IsDestroyRequested());
  RunFrames(1);
  EXPECT_FALSE(objectRef);
  EXPECT_FALSE(componentRef);
  EXPECT_EQ(componentRef.Get(), nullptr);
  // Using an empty reference throws, whereas `Get()` just returns null.
  EXPECT_THROW((void)componentRef->TypeName(), Engine::MissingReferenceError);
}

TEST_F(DestroyTest, ChildrenGoBeforeTheirParent) {
  std::vector<std::string> order;
  auto& parent = world().CreateObject("Parent");
  parent.AddComponent<Marker>(&order);
  auto& child = world().CreateObject("Child", &parent.transform());
  child.AddComponent<Marker>(&order);
  world().CreateObject("Grandchild", &child.transform()).AddComponent<Marker>(&order);
  world().DestroyImmediate(parent);
  EXPECT_EQ(order, (std::vector<std::string>{"Grandchild", "Child", "Parent"}));
  EXPECT_EQ(world().ActiveScene().ObjectCount(), 0u);
}

TEST_F(DestroyTest, EndingTheWorldGoesRootByRootInCreationOrderAndCallbacksSeeOnlyWhatIsLeft) {
  std::vector<std::string> journal;
  auto& a = world().CreateObject("A");
  a.AddComponent<Census>(&journal);
  world().CreateObject("B").AddComponent<Census>(&journal);
  // Created after B but a child of A, so it goes before B: roots follow creation order, and each
  // root takes its children with it, children first.
  world().CreateObject("A1", &a.transform()).AddComponent<Census>(&journal);
  world().CreateObject("C").AddComponent<Census>(&journal);
  world().Shutdown();
  // The counts still include the object being destroyed: A1 sees all 4, then A sees 3, because A1
  // has already left both the walk and the scene.
  EXPECT_EQ(journal, (std::vector<std::string>{"A1 4/4", "A 3/3", "B 2/2", "C 1/1"}));
  EXPECT_EQ(world().ActiveScene().ObjectCount(), 0u);
  EXPECT_TRUE(world().ActiveScene().Objects().empty());
}

TEST_F(DestroyTest, DestroyingAComponentLeavesItsObject) {
  auto& object = world().CreateObject("Keeper");
  auto& marker = object.AddComponent<Marker>();
  world().Destroy(marker);
  RunFrames(1);
  EXPECT_EQ(object.GetComponent<Marker>(), nullptr);
  EXPECT_EQ(world().ActiveScene().ObjectCount(), 1u);
}

TEST_F(DestroyTest, DelayedDestroyWaitsScaledTime) {
  Engine::Ref<Engine::GameObject> ref(world().CreateObject("Later"));
  world().Destroy(*ref, 1.0f);
  RunFor(0.9f);
  EXPECT_TRUE(ref);
  // 0.9 + 0.2 = 1.1 s, past the delay of 1 s.
  RunFor(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(DestroyTest, FindsComponentsOnChildrenParentsAndInTheScene) {
  auto& root = world().CreateObject("Root");
  auto& mid = world().CreateObject("Mid", &root.transform());
  auto& leaf = world().CreateObject("Leaf", &mid.transform());
  auto& marker = leaf.AddComponent<Marker>();
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), &marker);
  EXPECT_EQ(leaf.GetComponentInParent<Marker>(), &marker);
  // The search goes upwards only, so the marker further down is not found from the root.
  EXPECT_EQ(root.GetComponentInParent<Marker>(), nullptr);
  EXPECT_EQ(world().FindObjectOfType<Marker>(), &marker);
  EXPECT_EQ(root.transform().Find("Mid/Leaf"), &leaf.transform());
  // Only the middle object is switched off, but that hides the leaf below it from searches that
  // skip inactive objects.
  mid.SetActive(false);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root.GetComponentInChildren<Marker>(/*includeInactive=*/true), &marker);
  EXPECT_EQ(world().FindObjectOfType<Marker>(), nullptr);
}

}  // namespace
