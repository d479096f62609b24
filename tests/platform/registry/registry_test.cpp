// Engine::Registry: a unit registers once per registry, and each entry reaches the engine's table.

#include "platform/registry/registry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class RegistryProbe : public Engine::Serializable {
 public:
  QUILLON_SERIALIZABLE_NO_FIELDS(RegistryProbe, Engine::Serializable)
};

class AbstractRegistryProbe : public Engine::Serializable {
 public:
  // Being pure virtual, this makes the class impossible to construct, so AddKind must accept the
  // type without making it creatable by name.
  virtual void Hook() = 0;
  QUILLON_SERIALIZABLE_NO_FIELDS(AbstractRegistryProbe, Engine::Serializable)
};

// Returns the base type, so the test has to cast down to learn which class the named factory made.
std::shared_ptr<Engine::Serializable> MakeProbe() {
  return std::make_shared<RegistryProbe>();
}

TEST(RegistryTest, AUnitEntersOncePerRegistry) {
  Engine::Registry registry;
  EXPECT_FALSE(registry.Contains("RegistryTest.Unit"));
  EXPECT_TRUE(registry.Enter("RegistryTest.Unit"));
  EXPECT_FALSE(registry.Enter("RegistryTest.Unit"));
  EXPECT_TRUE(registry.Contains("RegistryTest.Unit"));
  // A fresh registry accepts the same unit again, so the record of entered units belongs to each
  // registry object.
  EXPECT_TRUE(Engine::Registry().Enter("RegistryTest.Unit"));
}

// The registry is a temporary that is gone after the chained statement, yet the lookups below must
// succeed: the entries live in the engine's own tables. The test does not take them out again.
TEST(RegistryTest, EntriesReachTheEnginesTables) {
  Engine::Registry()
      .AddKind<RegistryProbe>()
      .AddKind<AbstractRegistryProbe>()
      .AddKind("RegistryTest.NamedProbe", &MakeProbe)
      .AddTemplate("RegistryTest.Template", [](Engine::GameObject&) {})
      .AddScene("RegistryTest.Scene", [](Engine::World&) {})
      .AddClipGenerator("RegistryTest.Clip",
                        [] { return Engine::AudioClip::Create("RegistryTest.Clip", 100, 1, {0.0f}); });

  // AddKind was given no name here, so the type is looked up under its bare class name.
  EXPECT_NE(std::dynamic_pointer_cast<RegistryProbe>(Engine::SerializableTypes::Create("RegistryProbe")),
            nullptr);
  EXPECT_FALSE(Engine::SerializableTypes::Contains("AbstractRegistryProbe"));
  EXPECT_NE(
      std::dynamic_pointer_cast<RegistryProbe>(Engine::SerializableTypes::Create("RegistryTest.NamedProbe")),
      nullptr);
  EXPECT_TRUE(Engine::Templates::Find("RegistryTest.Template").IsSet());
  EXPECT_TRUE(Engine::SceneRegistry::Contains("RegistryTest.Scene"));
  const auto clips = Engine::AudioClips::GeneratedNames();
  EXPECT_NE(std::find(clips.begin(), clips.end(), "RegistryTest.Clip"), clips.end());
}

}  // namespace
