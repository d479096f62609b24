/*
 * Checks how configuration classes are registered, read from Configs/<short name>, cached,
 * replaced and enumerated. The fixture registers the probe classes and writes their JSON files
 * through its own resource root. Instance, GetConfig and the asset loader lead to one shared
 * object, which stays until it is overridden or forgotten. Tests that expect a file to be read
 * again therefore have to empty the caches first.
 */
#include "framework/config/object_config.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/engine_test.h"

// Configuration classes that exist for these tests only. They live in namespace Testing, which the
// shipped-resources test skips: they have no file under resources/Configs.
namespace Testing {

// The defaults differ from the values in the test files, which shows whether a field was really
// read.
class ProbeConfig : public Configuration::ObjectConfig<ProbeConfig> {
 public:
  float speed = 1.0f;
  std::string label = "default";
  // Names the fields that the JSON can set; the expected load errors refer to them by these names.
  QUILLON_CONFIG(ProbeConfig, speed, label)
};

// A second valid class, used where an object or file of the wrong class must be rejected.
class OtherProbeConfig : public Configuration::ObjectConfig<OtherProbeConfig> {
 public:
  int count = 0;
  QUILLON_CONFIG(OtherProbeConfig, count)
};

/// Derived from the untyped base only: no typed Instance, but loaded and enumerated like any other.
class UntypedProbeConfig : public Configuration::ObjectConfig<> {
 public:
  int volume = 0;
  QUILLON_CONFIG_BASE(UntypedProbeConfig, ::Configuration::ObjectConfig<>, volume)
};

/// Abstract: left out when registered, so never enumerated.
class AbstractProbeConfig : public Configuration::ObjectConfig<AbstractProbeConfig> {
 public:
  // The pure virtual function makes the class abstract, so no instance of it could be created from
  // a file.
  virtual void Hook() = 0;
  int level = 0;
  QUILLON_CONFIG(AbstractProbeConfig, level)
};

}  // namespace Testing

namespace {

using Configuration::ConfigError;
using Configuration::ObjectConfig;
using Testing::ProbeConfig;

class ObjectConfigTest : public Testing::EngineTest {
 protected:
  ObjectConfigTest() {
    // Registering twice is harmless: the first entry of a class stays. The abstract class is left out.
    Engine::Registry registry;
    // The local registry ends with this constructor, yet ObjectConfig<>::Registry() lists the
    // classes afterwards: AddConfig also records them in a list shared by the whole process. Since
    // the constructor runs for every test, repeated registration is the normal case.
    Configuration::AddConfig<Testing::ProbeConfig>(registry);
    Configuration::AddConfig<Testing::OtherProbeConfig>(registry);
    Configuration::AddConfig<Testing::UntypedProbeConfig>(registry);
    Configuration::AddConfig<Testing::AbstractProbeConfig>(registry);
  }
  void WriteProbe(const std::string& text) { res.Write("Configs/ProbeConfig", text); }
  void RemoveResource(const std::string& shortName) {
    // Resource names carry no extension, but the file on disk ends in .json. Removing a file that
    // is not there is no error, which the first failure case relies on.
    std::filesystem::remove(res.Root() / "Configs" / (shortName + ".json"));
  }
  /// Forgets every loaded instance of `cls`, as if the program had just started.
  void Forget(const Configuration::ConfigClass& cls) {
    // There are two caches, the instance held for the class and the loaded assets. Both are
    // emptied, so that the next access has to go back to the file.
    ObjectConfig<>::Override(cls, nullptr);
    Engine::Assets::Clear();
  }

  Testing::TempResources res;
};

TEST_F(ObjectConfigTest, InstanceLoadsOnceAndEveryRouteSharesTheObject) {
  WriteProbe(R"({"$type": "ProbeConfig", "speed": 2.5, "label": "first"})");
  auto& first = ProbeConfig::Instance();
  // Changes the file after the first access. The second Instance must not notice: speed stays 2.5
  // instead of becoming 9.
  WriteProbe(R"({"$type": "ProbeConfig", "speed": 9, "label": "second"})");
  auto& second = ProbeConfig::Instance();

  EXPECT_EQ(&first, &second);
  EXPECT_FLOAT_EQ(second.speed, 2.5f);
  EXPECT_EQ(second.label, "first");
  EXPECT_EQ(ObjectConfig<>::GetConfig<ProbeConfig>().get(), &first);
  EXPECT_EQ(Engine::Assets::Load<ProbeConfig>("Configs/ProbeConfig").get(), &first);
  // The object's name is its resource path, not a value from the JSON.
  EXPECT_EQ(first.Name(), "Configs/ProbeConfig");
  ExpectNoErrors();
}

TEST_F(ObjectConfigTest, AFailedLoadRaisesTheConfigErrorLogsWhyAndCachesNothing) {
  const auto& cls = ObjectConfig<>::ClassOf<ProbeConfig>();
  const struct {
    const char* name;
    std::optional<std::string> text;  // nothing: no file at all
    const char* cause;                // logged as an error
  } cases[] = {
      {"missing resource", std::nullopt, "no resource "},
      {"another configuration class", R"({"$type": "OtherProbeConfig"})",
       "holds a OtherProbeConfig, not a ProbeConfig"},
      {"an asset that is no configuration", R"({"$type": "SharedBool"})",
       "holds a SharedBool, not a ProbeConfig"},
      {"an unknown kind", R"({"$type": "NoSuchKind"})", "\"NoSuchKind\" is not an asset class"},
      {"no kind at all", R"({"speed": 1})", "does not name its class in \"$type\""},
      {"malformed JSON", "{\n  \"$type\": \"ProbeConfig\",\n  \"speed\": ,\n}", "invalid JSON at 'speed'"},
      {"a value of the wrong kind", R"({"$type": "ProbeConfig", "speed": "fast"})",
       "at 'speed': expected a number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log().Clear();
    if (c.text)
      WriteProbe(*c.text);
    else
      RemoveResource("ProbeConfig");

    // The exception is caught by hand because its text is checked too, which EXPECT_THROW cannot
    // do.
    try {
      ProbeConfig::Instance();
      ADD_FAILURE() << "no error";
    } catch (const ConfigError& e) {
      // The message holds the full class name and is the same for every cause, even a missing
      // file. What went wrong is told only by the log.
      EXPECT_STREQ(e.what(), "Имя конфига Testing.ProbeConfig занято не конфигом!");
    }
    // Neither cache may keep a trace of the failure, or the repaired file further down would not
    // be read.
    EXPECT_FALSE(ObjectConfig<>::IsCached(cls));
    EXPECT_FALSE(Engine::Assets::IsCached("Configs/ProbeConfig"));
    // The log has to give the cause, the full class name and the path of the file.
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, c.cause));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "Testing.ProbeConfig"));
    EXPECT_TRUE(
        log().Contains(Engine::LogLevel::Error, (res.Root() / "Configs" / "ProbeConfig.json").string()));

    // Once the resource is right, the next access loads it.
    WriteProbe(R"({"$type": "ProbeConfig", "label": "repaired"})");
    EXPECT_EQ(ProbeConfig::Instance().label, "repaired");
    // The repaired instance would otherwise answer the next case, whose broken file would not be
    // read at all.
    Forget(cls);
  }
}

TEST_F(ObjectConfigTest, OverridesReplaceTheInstanceUntilForgotten) {
  const auto& cls = ObjectConfig<>::ClassOf<ProbeConfig>();
  WriteProbe(R"({"$type": "ProbeConfig", "speed": 2.5})");
  EXPECT_FLOAT_EQ(ProbeConfig::Instance().speed, 2.5f);

  auto typed = std::make_shared<ProbeConfig>();
  // Replaces an instance that is already loaded; the file still says 2.5, which matters at the end
  // of the test.
  ProbeConfig::OverrideInstance(typed);
  EXPECT_EQ(&ProbeConfig::Instance(), typed.get());

  // The untyped route, as the developer console takes it, reaches the typed Instance too.
  auto untyped = std::make_shared<ProbeConfig>();
  ObjectConfig<>::Override(cls, untyped);
  EXPECT_EQ(&ProbeConfig::Instance(), untyped.get());
  EXPECT_EQ(ObjectConfig<>::GetConfig(cls), untyped);

  // An object of another class is refused, and the override set before it stays in force.
  EXPECT_THROW(ObjectConfig<>::Override(cls, std::make_shared<Testing::OtherProbeConfig>()),
               std::invalid_argument);
  EXPECT_EQ(&ProbeConfig::Instance(), untyped.get());

  // Null removes the override instead of installing an empty instance; the next access gets the
  // resource's values again.
  ProbeConfig::OverrideInstance(nullptr);
  EXPECT_FALSE(ObjectConfig<>::IsCached(cls));
  auto& reloaded = ProbeConfig::Instance();
  EXPECT_NE(&reloaded, untyped.get());
  EXPECT_FLOAT_EQ(reloaded.speed, 2.5f);
}

TEST_F(ObjectConfigTest, GetAllConfigsGivesOneInstancePerConcreteClassInRegistryOrder) {
  const auto& registry = ObjectConfig<>::Registry();
  // The list may hold more classes than the probes, so each listed class gets a minimal file that
  // names only its type and leaves its fields at their defaults.
  for (const auto& cls : registry)
    res.Write("Configs/" + cls.shortName, R"({"$type": ")" + cls.shortName + "\"}");
  EXPECT_TRUE(std::is_sorted(registry.begin(), registry.end(),
                             [](const auto& a, const auto& b) { return a.shortName < b.shortName; }));
  // The abstract class was left out at registration, so looking it up is an error.
  EXPECT_THROW(ObjectConfig<>::ClassOf<Testing::AbstractProbeConfig>(), std::logic_error);
  // Loaded ahead of the enumeration, to show that GetAllConfigs hands out the cached object
  // instead of a second one.
  auto& cached = ProbeConfig::Instance();

  auto all = ObjectConfig<>::GetAllConfigs();

  // Has to hold before the loop, which uses one index for both lists.
  ASSERT_EQ(all.size(), registry.size());
  int untyped = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    SCOPED_TRACE(registry[i].fullName);
    ASSERT_NE(all[i], nullptr);
    EXPECT_TRUE(registry[i].isInstance(*all[i]));
    EXPECT_TRUE(ObjectConfig<>::IsCached(registry[i]));
    if (registry[i].type == typeid(ProbeConfig)) {
      EXPECT_EQ(all[i].get(), &cached);
    }
    // Counts the class without a typed Instance, which must appear exactly once among the others.
    if (dynamic_cast<Testing::UntypedProbeConfig*>(all[i].get())) ++untyped;
  }
  EXPECT_EQ(untyped, 1);

  // One class without its resource fails the whole enumeration.
  const auto& untypedClass = ObjectConfig<>::ClassOf<Testing::UntypedProbeConfig>();
  RemoveResource(untypedClass.shortName);
  // The enumeration above cached this class, so removing the file alone would change nothing; it
  // must be forgotten too.
  Forget(untypedClass);
  try {
    ObjectConfig<>::GetAllConfigs();
    ADD_FAILURE() << "no error";
  } catch (const ConfigError& e) {
    // The error names the class whose file is gone, not the enumeration.
    EXPECT_STREQ(e.what(), "Имя конфига Testing.UntypedProbeConfig занято не конфигом!");
  }
}

}  // namespace
