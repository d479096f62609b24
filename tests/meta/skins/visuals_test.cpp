// Visuals: the selected visual and its stored index, objects that belong to a visual, lockable
// visuals and their chooser, and a camera's sky.

#include <gtest/gtest.h>

#include "meta/skins/skybox_handler.h"
#include "meta/skins/visual_change_handler_base.h"
#include "meta/skins/visual_manager.h"
#include "meta/skins/visual_variant.h"
#include "platform/scene/world.h"
#include "tests/meta/skins/skins_test_support.h"

namespace {

using Main::Meta::Skins::UnlockableVisualData;
using Main::Meta::Skins::VisualConfig;
using Main::Meta::Skins::VisualManager;

class VisualsTest : public SkinsTesting::SkinsTest {};

TEST_F(VisualsTest, SelectedVisualIsStoredByIndexAndNextVisualWraps) {
  EXPECT_EQ(VisualManager::SelectedVisual(), visuals[0]) << "nothing stored: the start visual";
  std::vector<std::string> heard;
  VisualManager::OnChangeVisual().AddListener(
      [&](const std::shared_ptr<Main::Meta::Skins::VisualData>& v) { heard.push_back(v->DisplayName()); });
  // The preference holds the position in the config's list, not the visual's ID. Each selection is
  // heard once: Snow from this choice, then Meadow when NextVisual steps from index 2 past the end
  // to 0.
  VisualManager::SetSelectedVisual(visuals[2]);
  EXPECT_EQ(prefs().GetInt("SELECTED_VISUAL_VARIANT"), 2);
  VisualManager::NextVisual();
  EXPECT_EQ(VisualManager::SelectedVisual(), visuals[0]) << "past the last comes the first";
  EXPECT_EQ(heard, (std::vector<std::string>{"Snow", "Meadow"}));

  // Three visuals give the valid indexes 0 to 2, so 17 names none of them.
  prefs().SetInt("SELECTED_VISUAL_VARIANT", 17);
  EXPECT_EQ(VisualManager::SelectedVisual(), visuals[0])
      << "an index outside the list reads as the start visual";
}

TEST_F(VisualsTest, StartVisualOutsideTheListLeadsToTheSecondAndUnknownVisualsAreRefused) {
  auto outsider = std::make_shared<UnlockableVisualData>();
  outsider->SetName("Visuals/Moon");
  // The installed config is copied before its start visual is changed. The list of visuals is thus
  // kept, and the fixture's own config object is not edited. The fixture's destructor clears the
  // override.
  auto config = std::make_shared<VisualConfig>(VisualConfig::Instance());
  config->_selectedFromStart = std::shared_ptr<Main::Meta::Skins::VisualData>(outsider);
  VisualConfig::OverrideInstance(config);
  // Nothing is stored, so the current visual is the outsider, which has no position in the list.
  // The step then lands on index 1, as if it had been taken from index 0.
  VisualManager::NextVisual();
  EXPECT_EQ(VisualManager::SelectedVisual(), visuals[1]);

  try {
    VisualManager::SetSelectedVisual(outsider);
    // Reached only when the call above does not throw; FAIL then ends the test body.
    FAIL() << "an unknown visual was selected";
  } catch (const std::invalid_argument& e) {
    // The whole message is compared, so the text here must match the thrown one byte for byte.
    // Moon is the last part of the name Visuals/Moon.
    EXPECT_STREQ(e.what(), "виузал Moon не задан в конфигах как используемый в игре!");
  }
  // The 1 was stored by NextVisual above, so an unchanged value shows that the visual is checked
  // before anything is written.
  EXPECT_EQ(prefs().GetInt("SELECTED_VISUAL_VARIANT"), 1) << "nothing stored by the refused selection";
}

TEST_F(VisualsTest, VisualVariantShowsOnlyUnderItsVisual) {
  std::vector<Engine::GameObject*> themes;
  for (const auto& visual : visuals) {
    auto& object = world().CreateObject("Theme" + visual->ID);
    object.AddComponent<Main::Meta::Skins::VisualVariant>(
        std::shared_ptr<Main::Meta::Skins::VisualData>(visual));
    themes.push_back(&object);
  }
  // The first frame applies the start visual to each theme. The later change arrives through
  // OnChangeVisual and takes effect without another frame.
  RunFrames(1);
  EXPECT_TRUE(themes[0]->ActiveSelf());
  EXPECT_FALSE(themes[1]->ActiveSelf());
  VisualManager::SetSelectedVisual(visuals[1]);
  EXPECT_FALSE(themes[0]->ActiveSelf());
  EXPECT_TRUE(themes[1]->ActiveSelf()) << "an inactive variant still follows the selection";
  EXPECT_FALSE(themes[2]->ActiveSelf());
  // The objects are destroyed at once so that the listener count can be read on the next line. A
  // count of 0 shows that every variant took its listener off, including those on inactive
  // objects; one left behind would be called after its component was gone.
  for (auto* theme : themes) world().DestroyImmediate(*theme);
  EXPECT_EQ(VisualManager::OnChangeVisual().Count(), 0u);
}

/// A chooser over the three test visuals.
class Chooser final : public Main::Meta::Skins::VisualChangeHandlerBase<UnlockableVisualData> {};

TEST_F(VisualsTest, LockedVisualIsUnlockedAndChosen) {
  visuals[0]->IsLockedAtStart = true;
  visuals[1]->IsLockedAtStart = true;
  auto& chooser = world().CreateObject("Chooser").AddComponent<Chooser>();
  // The chooser shares the fixture's visual objects, so the lock flags set above are the ones it
  // sees.
  chooser.Visuals.assign(visuals.begin(), visuals.end());
  std::vector<std::string> chosen;
  chooser.SelectedChanged.AddListener(
      [&](const std::shared_ptr<UnlockableVisualData>& v) { chosen.push_back(v ? v->ID : "-"); });

  // Meadow and Desert are locked at the start, which leaves Snow, the last of the three, as the
  // first visual the chooser may take.
  EXPECT_TRUE(visuals[0]->IsLocked());
  EXPECT_EQ(chooser.SelectedID(), "Snow") << "nothing stored: the first visual that is not locked";
  chooser.SetSelected(visuals[1]);
  EXPECT_TRUE(chosen.empty()) << "a locked visual is ignored";
  bool completed = false;
  // One call does the whole job: it stores the open state under the visual's ID plus "_locked",
  // selects the visual and stores its ID, announces the selection once and runs the callback.
  // Desert then joins Snow, giving two available visuals.
  chooser.Unlock(visuals[1], [&] { completed = true; });
  EXPECT_EQ(prefs().GetString("Desert_locked"), "False");
  EXPECT_EQ(chooser.Selected, visuals[1]);
  EXPECT_EQ(prefs().GetString("Selected_Visual_ID"), "Desert");
  EXPECT_TRUE(completed);
  EXPECT_EQ(chosen, std::vector<std::string>{"Desert"});
  EXPECT_EQ(chooser.AvailableVisuals.size(), 2u);

  // Meadow starts locked, so text that is neither state leaves it locked. The stored form of an
  // open visual is the word False, as seen for Desert above.
  prefs().SetString("Meadow_locked", "maybe");
  EXPECT_TRUE(visuals[0]->IsLocked()) << "unreadable text reads as the start state";
}

TEST_F(VisualsTest, SkyboxHandlerGivesTheCameraACopyOfTheSky) {
  auto& camera = world().CreateObject("Camera");
  auto& sky = camera.AddComponent<Engine::Skybox>();
  auto& handler = camera.AddComponent<Main::Meta::Skins::SkyboxHandler>();
  // The handler works on the Skybox it is given here, so this comes before Init.
  handler.SetSky(&sky);
  Main::Meta::Skins::SkyParameters parameters;
  parameters.material = std::make_shared<Engine::SkyMaterial>();
  parameters.material->topColor = Engine::Color(0.9f, 0.6f, 0.2f, 1.0f);
  parameters.enabled = false;
  handler.Init(parameters);
  EXPECT_EQ(sky.Material(), nullptr) << "disabled parameters change nothing";
  parameters.enabled = true;
  handler.Init(parameters);
  // This is ASSERT and not EXPECT because the checks below read through the material and must not
  // run on null.
  ASSERT_NE(sky.Material(), nullptr);
  // A different pointer with an equal topColor shows that the values were copied into a new
  // material, so changing this camera's sky leaves the material in the parameters as it was.
  EXPECT_NE(sky.Material(), parameters.material) << "a copy, not the shared sky";
  EXPECT_EQ(sky.Material()->topColor, parameters.material->topColor);
  // After null is passed in, the handler and the camera's Skybox must still report the same
  // material. The check compares the two and does not fix which value they hold.
  handler.SetMaterial(nullptr);
  EXPECT_EQ(handler.Material(), sky.Material());
}

}  // namespace
