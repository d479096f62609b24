// The configuration files the game ships with: every configuration class loads its own, and every
// file belongs to a class and names only fields that class has.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "framework/config/object_config.h"
#include "platform/resources/resources.h"
#include "tests/support/engine_test.h"

namespace {

using Configuration::ObjectConfig;

/// Classes that tests define for themselves, in namespace Testing, ship no file.
bool IsTestClass(const Configuration::ConfigClass& cls) {
  return cls.fullName.rfind("Testing.", 0) == 0;
}

std::string ErrorLines(const Engine::LogCapture& log) {
  std::string out;
  for (const auto& line : log.Texts(Engine::LogLevel::Error)) out += "\n  " + line;
  return out;
}

class ShippedConfigsTest : public Testing::EngineTest {};

TEST_F(ShippedConfigsTest, EveryConfigurationClassLoadsItsShippedResource) {
  int loaded = 0;
  for (const auto& cls : ObjectConfig<>::Registry()) {
    if (IsTestClass(cls)) continue;
    SCOPED_TRACE(cls.fullName);
    log().Clear();
    std::shared_ptr<ObjectConfig<>> config;
    // Each class is tried on its own so that one broken file does not hide the others.
    try {
      config = ObjectConfig<>::GetConfig(cls);
    } catch (const Configuration::ConfigError& e) {
      ADD_FAILURE() << cls.fullName << " does not load resources/Configs/" << cls.shortName
                    << ".json: " << e.what() << ErrorLines(log());
      continue;
    }
    ++loaded;

    // A member the class does not have is a typo that would silently keep the default.
    std::set<std::string> fields;
    config->VisitFields([&](const Engine::FieldAccess& field) { fields.emplace(field.name); });
    auto text = Engine::Resources::ReadText("Configs/" + cls.shortName);
    ASSERT_TRUE(text);
    auto json = Engine::ParseJson(*text, cls.shortName);
    for (auto it = json.begin(); it != json.end(); ++it) {
      if (it.key() != "$type" && !fields.contains(it.key()))
        ADD_FAILURE() << "resources/Configs/" << cls.shortName << ".json sets \"" << it.key() << "\", which "
                      << cls.fullName << " does not have";
    }
  }
  EXPECT_GT(loaded, 0);
}

TEST_F(ShippedConfigsTest, EveryShippedFileBelongsToAConfigurationClass) {
  const auto& registry = ObjectConfig<>::Registry();
  for (const auto& path : Engine::Resources::List("Configs")) {
    SCOPED_TRACE(path);
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_TRUE(
        std::any_of(registry.begin(), registry.end(), [&](const auto& cls) { return cls.shortName == name; }))
        << "resources/" << path << ".json is named for no configuration class";
  }
}

}  // namespace
