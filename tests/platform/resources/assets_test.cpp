/*
 * Checks how assets are loaded from JSON files by path: one shared result per path, a reason and a
 * message for each failure, and rules on which paths and files may be read. The tests write files
 * into a temporary resource root and load them as `Speed`, a small kind the fixture registers
 * first. The path rules are tested apart from this, on plain strings.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "platform/registry/registry.h"
#include "platform/resources/assets.h"
#include "tests/support/engine_test.h"

namespace {

class Speed : public Engine::Asset {
 public:
  // The default differs from every number the tests load successfully, so a field that was not
  // read would show.
  float value = 1.0f;
  QUILLON_SERIALIZABLE(Speed, Engine::Asset, value)
};

class AssetsTest : public Testing::EngineTest {
 protected:
  // GoogleTest builds a new fixture for each test, so this registration can run several times in
  // one process.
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
      {"Bad/Missing", Engine::AssetError::Reason::Missing, "there is no such asset (got \"Bad/Missing\"",
       false},
      {"Bad/NotJson", Engine::AssetError::Reason::Malformed, "NotJson.json:1:", false},
      {"Bad/NoType", Engine::AssetError::Reason::WrongKind, "\"$type\"", false},
      {"Bad/OtherKind", Engine::AssetError::Reason::WrongKind, "is a SharedBool, not a Speed", true},
      {"../secrets", Engine::AssetError::Reason::UnsafePath, "not a resource path", false},
      {"/etc/passwd", Engine::AssetError::Reason::UnsafePath, "not a resource path", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    try {
      // Written as try and catch because the reason and the text of the error are both checked. If
      // the load returns, the next line records the failure; an exception of another type leaves
      // the loop and fails the test.
      Engine::Assets::Load<Speed>(c.path);
      ADD_FAILURE() << "no error";
    } catch (const Engine::AssetError& e) {
      EXPECT_EQ(e.GetReason(), c.reason);
      EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
    }
    // "Bad/OtherKind" was read in full as a SharedBool and only then refused as a Speed, so it
    // stays cached while the other failures leave nothing.
    EXPECT_EQ(Engine::Assets::IsCached(c.path), c.cachedAnyway);
  }
}

// No file is written here, yet some paths count as safe: the answer depends on the text of the
// path, not on whether anything exists there.
TEST(ResourcesTest, OnlyPathsInsideTheRootAreSafe) {
  const struct {
    const char* path;
    bool safe;
    // A name is stricter than a path: it must be a single part, so "Configs/LevelsConfig" is a
    // safe path but not a safe name.
    bool safeName;
  } cases[] = {
      {"Configs/LevelsConfig", true, false},
      {"Quests", true, true},
      {"", false, false},
      {"../x", false, false},
      {"a/../b", false, false},
      {"/abs", false, false},
      {"a//b", false, false},
      {"a\\b", false, false},
      {"./a", false, false},
      {"a/", false, false},
      {"C:evil", false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(Engine::Resources::IsSafePath(c.path), c.safe);
    EXPECT_EQ(Engine::Resources::IsSafeName(c.path), c.safeName);
  }
}

TEST_F(AssetsTest, OnlyRegularFilesInsideTheRootAreReadAndOnlyUpToTheLimit) {
  namespace fs = std::filesystem;
  Testing::TempResources outside;  // another root: a file there is outside `res`
  outside.Write("Secret", R"({"$type": "Speed", "value": 9})");
  // Makes `res` the root for the loads below, whatever creating `outside` did to it, so that
  // Secret.json lies outside the root.
  Engine::Resources::SetRoot(res.Root());
  res.Write("Tuning/Real", R"({"$type": "Speed", "value": 2})");
  fs::create_directories(res.Root() / "Links");
  // Opening a FIFO for reading normally blocks until a writer comes, so the type has to be checked
  // before a plain open or this test would hang.
  ASSERT_EQ(mkfifo((res.Root() / "Links/Fifo.json").c_str(), 0600), 0);
  // /dev/zero has no end. The link's target is outside the root, and that is the reason reported,
  // ahead of its not being a regular file.
  fs::create_symlink("/dev/zero", res.Root() / "Links/Zero.json");
  fs::create_symlink(outside.Root() / "Secret.json", res.Root() / "Links/Out.json");
  fs::create_symlink(res.Root() / "Tuning/Real.json", res.Root() / "Links/In.json");
  fs::create_directories(res.Root() / "Links/Folder.json");
  // One byte over the limit. The content is not JSON either, but the size is refused first, so the
  // reason is Unreadable and not Malformed.
  res.Write("Links/Big", std::string(Engine::Assets::kMaxFileBytes + 1, ' '));
  // "Links/Fifo" must stay first: the last check of this test expects the first recorded fault to
  // name Fifo.json.
  const struct {
    const char* path;
    Engine::AssetError::Reason reason;
    const char* fragment;
  } cases[] = {
      {"Links/Fifo", Engine::AssetError::Reason::Unreadable, "Fifo.json is not a regular file (got a FIFO)"},
      {"Links/Zero", Engine::AssetError::Reason::UnsafePath, "Zero.json lies outside the resource root"},
      {"Links/Folder", Engine::AssetError::Reason::Unreadable,
       "Folder.json is not a regular file (got a folder)"},
      {"Links/Out", Engine::AssetError::Reason::UnsafePath, "Out.json lies outside the resource root"},
      {"Links/Big", Engine::AssetError::Reason::Unreadable, "Big.json is larger than 1048576 bytes"},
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
  }
  // A symlink that stays inside the root is followed; one that leads nowhere is a missing file.
  EXPECT_FLOAT_EQ(Engine::Assets::Load<Speed>("Links/In")->value, 2.0f);
  fs::create_symlink(res.Root() / "Nowhere.json", res.Root() / "Links/Dangling.json");
  EXPECT_EQ(Engine::Resources::ReadText("Links/Dangling"), std::nullopt);
  // The first fault of the run is kept for the program's exit.
  EXPECT_NE(Engine::ResourceFaults::First().find("Fifo.json"), std::string::npos)
      << Engine::ResourceFaults::First();
}

}  // namespace
