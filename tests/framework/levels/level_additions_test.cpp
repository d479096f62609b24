// Level additions through the template generator: when the previous level's additions are cleared,
// when the new ones apply, and where a sky goes.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "framework/levels/level_extensions.h"
#include "platform/camera/camera.h"
#include "platform/rendering/render_settings.h"
#include "platform/rendering/skybox.h"
#include "tests/framework/levels/levels_fixture.h"

namespace {

using Main::Levels::AdditionData;
using Main::Levels::Background;
using Main::Levels::Fog;
using Main::Levels::LevelManager;

// The callers pass different colours and distances, so the render settings show which fog was
// applied last.
std::shared_ptr<Fog> MakeFog(Engine::Color color, float start, float end) {
  auto fog = std::make_shared<Fog>();
  fog->IsEnable = true;
  fog->Color = color;
  fog->StartDistance = start;
  fog->EndDistance = end;
  return fog;
}

class LevelAdditionsTest : public Testing::LevelsTest {
 protected:
  Engine::RenderSettings& settings() { return Engine::RenderSettings::Current(); }
};

TEST_F(LevelAdditionsTest, PreviousAdditionsClearAfterTheNextLevelIsBuiltAndNewOnesApplyLast) {
  // The builder adds nothing, as the test needs just an instance whose lifetime it can follow.
  Engine::Templates::Register("LevelsTest.Backdrop", [](Engine::GameObject&) {});
  auto fogA = MakeFog(Engine::Color::Red(), 5.0f, 50.0f);
  auto backgroundB = std::make_shared<Background>();
  backgroundB->Template = Engine::Templates::Get("LevelsTest.Backdrop");
  auto fogC = MakeFog(Engine::Color::Blue(), 10.0f, 80.0f);

  // While the second level's template is being built, B still stands and fog A is still set.
  // The template outlives the test in the process-wide table, so it holds only what it owns.
  auto builtSecond = std::make_shared<bool>(false);
  Engine::Templates::Register("LevelsTest.Second", [builtSecond, backgroundB](Engine::GameObject&) {
    *builtSecond = true;
    // A failed ASSERT leaves this lambda and not the test, but it still keeps the next line from
    // using an empty reference.
    ASSERT_TRUE(backgroundB->Instance());
    EXPECT_FALSE(backgroundB->Instance()->IsDestroyRequested());
    EXPECT_EQ(Engine::RenderSettings::Current().FogColor(), Engine::Color::Red());
  });
  auto first = TemplateLevel("First");
  // The first level carries a fog and a background, the second a fog alone. A background still
  // standing after the second build could therefore only be a leftover.
  first->AdditionsData = {AdditionData{fogA}, AdditionData{backgroundB}};
  auto second = TemplateLevel("Second", "LevelsTest.Second");
  second->AdditionsData = {AdditionData{fogC}};

  auto& manager = AddManager();
  auto& generator = manager.gameObject().AddComponent<Main::Levels::SimpleLevelGenerator>();
  manager.Generators().emplace_back(&generator);

  LevelManager::Generate(first);
  EXPECT_TRUE(settings().Fog());
  EXPECT_EQ(settings().FogColor(), Engine::Color::Red());
  // Both references are taken now, because after the next build the generator and the addition no
  // longer lead to the old objects.
  Engine::Ref<Engine::GameObject> b = backgroundB->Instance();
  Engine::Ref<Engine::GameObject> firstLevel = generator.Level();
  ASSERT_TRUE(b);
  ASSERT_TRUE(firstLevel);

  LevelManager::Generate(second);
  EXPECT_TRUE(*builtSecond);
  // Clearing requests the destruction, and the object itself stays until a frame has run. That is
  // why the request is checked here and the emptied references after RunFrames.
  EXPECT_TRUE(b->IsDestroyRequested());
  // Blue and the new distances show that fog C was applied after fog A was cleared; in the reverse
  // order the clearing would have undone it.
  EXPECT_EQ(settings().FogColor(), Engine::Color::Blue());
  EXPECT_EQ(settings().FogStartDistance(), 10.0f);
  EXPECT_EQ(settings().FogEndDistance(), 80.0f);

  RunFrames(1);
  EXPECT_FALSE(b);
  EXPECT_FALSE(firstLevel);
  ASSERT_TRUE(generator.Level());
  EXPECT_EQ(generator.Level()->Name(), "LevelsTest.Second");

  // The same additions again (a replay of the first level): they are cleared before they apply, so
  // the fresh background stands.
  LevelManager::Generate(first);
  LevelManager::Generate(first);
  ASSERT_TRUE(backgroundB->Instance());
  EXPECT_FALSE(backgroundB->Instance()->IsDestroyRequested());
  EXPECT_EQ(settings().FogColor(), Engine::Color::Red());
}

TEST_F(LevelAdditionsTest, TheSkyGoesToTheMainCamerasOwnSkyWhenItHasOne) {
  auto sky = std::make_shared<Engine::SkyMaterial>();
  // The last column says whether the scene's render settings get the sky. With a sky component on
  // the main camera they must stay empty, and the component receives the material instead.
  const struct {
    const char* name;
    bool camera;
    bool cameraSky;
    bool expectSceneSky;
  } cases[] = {
      {"no camera", false, false, true},
      {"a main camera without its own sky", true, false, true},
      {"a main camera with its own sky", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one material, so without this reset a sky left by an earlier case would pass
    // for a new one.
    settings().SetSkybox(nullptr);
    Engine::Skybox* cameraSky = nullptr;
    Engine::GameObject* cameraObject = nullptr;
    if (c.camera) {
      cameraObject = &world().CreateObject("Camera");
      // The tag is what makes this camera count as the main one.
      cameraObject->SetTag(std::string(Engine::Camera::kMainCameraTag));
      cameraObject->AddComponent<Engine::Camera>();
      if (c.cameraSky) cameraSky = &cameraObject->AddComponent<Engine::Skybox>();
    }
    Main::Levels::Skybox addition;
    addition.Material = Engine::AssetRef<Engine::SkyMaterial>(sky);
    addition.Apply();
    EXPECT_EQ(settings().Skybox() == sky, c.expectSceneSky);
    if (cameraSky != nullptr) {
      EXPECT_EQ(cameraSky->Material(), sky);
    }
    // Destroyed at once, since no frame runs between the cases and the next one must not find this
    // camera.
    if (cameraObject != nullptr) world().DestroyImmediate(*cameraObject);
  }
}

}  // namespace
