#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "platform/resources/assets.h"
#include "tests/support/engine_test.h"

namespace {

class Speed : public Engine::Asset {
 public:
  float value = 1.0f;
  QUILLON_SERIALIZABLE(Speed, Engine::Asset, value)
};

class AssetsTest : public Testing::EngineTest {
 protected:
  AssetsTest() { Engine::Registry().AddKind<Speed>(); }
  Testing::TempResources res;
};

TEST_F(AssetsTest, AnAssetLoadsOnceAndIsShared) {
  res.Write("Tuning/Fast", R"({"$type": "Speed", "value": 3})");
  auto a = Engine::Assets::Load<Speed>("Tuning/Fast");
  auto b = Engine::Assets::Load<Speed>("Tuning/Fast");
  EXPECT_EQ(a, b);
  EXPECT_FLOAT_EQ(a->value, 3.0f);
  EXPECT_EQ(a->Name(), "Tuning/Fast");
}

TEST_F(AssetsTest, FailedLoadsSayWhyAndCacheNothing) {
  res.Write("Bad/NotJson", "{ nope");
  res.Write("Bad/NoType", R"({"value": 1})");
  res.Write("Bad/OtherKind", R"({"$type": "SharedBool"})");
  const struct {
    const char* path;
    Engine::AssetError::Reason reason;
    const char* fragment;
    bool cachedAnyway;  // a valid asset of another kind is still a valid asset
  } cases[] = {
      {"Bad/Missing", Engine::AssetError::Reason::Missing, "no asset \"Bad/Missing\"", false},
      {"Bad/NotJson", Engine::AssetError::Reason::Malformed, "NotJson.json:1:", false},
      {"Bad/NoType", Engine::AssetError::Reason::WrongKind, "\"$type\"", false},
      {"Bad/OtherKind", Engine::AssetError::Reason::WrongKind, "is a SharedBool, not a Speed", true},
      {"../secrets", Engine::AssetError::Reason::UnsafePath, "not a resource path", false},
      {"/etc/passwd", Engine::AssetError::Reason::UnsafePath, "not a resource path", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      Engine::Assets::Load<Speed>(c.path);
      ADD_FAILURE() << "no error";
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.GetReason(), c.reason);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    EXPECT_EQ(Engine::Assets::IsCached(c.path), c.cachedAnyway);
  }
}

TEST(ResourcesTest, OnlyPathsInsideTheRootAreSafe) {
  const struct {
    const char* path;
    bool safe;
    bool safeName;
  } cases[] = {
      {"Configs/LevelsConfig", true, false}, {"Quests", true, true},       {"", false, false},
      {"../x", false, false},               {"a/../b", false, false},     {"/abs", false, false},
      {"a//b", false, false},               {"a\\b", false, false},       {"./a", false, false},
      {"a/", false, false},                 {"C:evil", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Engine::Resources::IsSafePath(c.path), c.safe);
    EXPECT_EQ(Engine::Resources::IsSafeName(c.path), c.safeName);
  }
}

}  // namespace
