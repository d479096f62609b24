// Skins: the stored "Skins" record, the lookups, objects that are one skin's form, the skin rewards
// and selections, progress skins, and the older switcher.

#include <gtest/gtest.h>

#include "framework/core/global_parameters.h"
#include "meta/shop/unlock.h"
#include "meta/skins/player_skins.h"
#include "meta/skins/skin_select.h"
#include "meta/skins/skin_variant.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/unlock_skin.h"
#include "meta/skins/visual_manager.h"
#include "meta/tracker/variable_tracker.h"
#include "platform/core/process_state.h"
#include "platform/scene/world.h"
#include "tests/meta/skins/skins_test_support.h"

namespace {

using Main::Meta::Skins::SkinsManager;
using Main::Meta::Skins::VisualManager;

class SkinsManagerTest : public SkinsTesting::SkinsTest {};

TEST_F(SkinsManagerTest, FirstReadStoresTheStartSkinAndOpeningIsIdempotent) {
  // Six skins with start index 2 replace the fixture's four with start index 0. The different
  // start index shows that the record takes its first opened skin from the config and not from a
  // fixed 0.
  MakeSkins(6, 2);
  EXPECT_FALSE(prefs().HasKey("Skins"));
  EXPECT_TRUE(SkinsManager::IsSkinOpen(2));
  EXPECT_FALSE(SkinsManager::IsSkinOpen(0));
  EXPECT_EQ(prefs().GetString("Skins"), R"({"OpenedIndexes":[2],"NextItemProgress":0.0,"SelectedIndex":2})");

  // This text is put into the preferences past SkinsManager to reveal whether it writes. Opening
  // skin 2 again leaves the text alone. Opening skin 5 replaces it with the full record [2,5],
  // which can only come from the copy held in memory, since this text contains no indexes.
  prefs().SetString("Skins", "written behind the cache");
  SkinsManager::OpenSkin(2);
  EXPECT_EQ(prefs().GetString("Skins"), "written behind the cache") << "an opened skin writes nothing";
  SkinsManager::OpenSkin(5);
  EXPECT_TRUE(SkinsManager::IsAllSkinOpened(2));
  EXPECT_FALSE(SkinsManager::IsAllSkinOpened(3));
  EXPECT_EQ(prefs().GetString("Skins"),
            R"({"OpenedIndexes":[2,5],"NextItemProgress":0.0,"SelectedIndex":2})");
}

TEST_F(SkinsManagerTest, StoredRecordMissingMembersKeepsTheDefaults) {
  const struct {
    const char* name;
    const char* stored;
    bool anyOpen;
    int selected;
  } cases[] = {
      {"only the selection", R"({"SelectedIndex":3})", false, 3},
      {"a null list", R"({"OpenedIndexes":null,"SelectedIndex":1})", false, 1},
      {"members the record lacks are ignored", R"({"OpenedIndexes":[0],"Extra":true})", true, 0},
      {"a selection that names no skin reads as the start skin", R"({"SelectedIndex":9})", false, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // SkinsManager keeps the record in memory, so the state is reset for each case or the previous
    // case's record would be read. The raw text is stored before the first read, because that read
    // is what fills the memory copy.
    Engine::ResetProcessState();
    MakeSkins(4, 2);
    prefs().SetString("Skins", c.stored);
    // anyOpen is checked against skin 0 alone, so it is true just for the case whose list contains
    // 0.
    EXPECT_EQ(SkinsManager::IsSkinOpen(0), c.anyOpen);
    // With four skins the valid selections are 0 to 3: a stored 3 is kept, while 9 falls back to
    // the start index 2.
    EXPECT_EQ(SkinsManager::SelectedSkinIndex(), c.selected);
    EXPECT_EQ(SkinsManager::NextSkinProgress(), 0.0f);
    SkinsManager::OpenSkin(1);
    EXPECT_TRUE(SkinsManager::IsSkinOpen(1)) << "an absent list is treated as empty";
  }
}

TEST_F(SkinsManagerTest, LookupsFollowTheSelectedVisualAndNameWhatIsMissing) {
  auto& config = SkinsTesting::SkinsTest::MakeSkins(3, 0);
  // Without a visual argument the lookup uses the selected visual, at first visuals[0]. Once
  // visuals[2] is selected, the list below holds the third form of each skin in skin order.
  EXPECT_EQ(config.GetSkin(1), Form(1, 0));
  VisualManager::SetSelectedVisual(visuals[2]);
  EXPECT_EQ(config.GetAllSkins(),
            (std::vector<std::shared_ptr<SkinsTesting::SkinData>>{Form(0, 2), Form(1, 2), Form(2, 2)}));
  EXPECT_EQ(config.GetSkinIndex(Form(2, 1)), 2) << "any form names its skin";

  auto stranger = std::make_shared<SkinsTesting::SkinData>();
  stranger->SetName("Skins/Stranger");
  auto moon = std::make_shared<SkinsTesting::UnlockableVisualData>();
  moon->SetName("Visuals/Moon");
  // Runs the call and returns the text of its std::invalid_argument, or "no error" when nothing is
  // thrown. Another exception type is not caught here and fails the test.
  auto message = [](auto&& call) {
    try {
      call();
    } catch (const std::invalid_argument& e) {
      return std::string(e.what());
    }
    return std::string("no error");
  };
  // The message names the object by the last part of its path: Skins/Stranger is reported as
  // Stranger, and Visuals/Moon below as Moon.
  EXPECT_EQ(message([&] { config.GetSkinIndex(stranger); }), "Skin not found: Stranger");
  EXPECT_EQ(message([&] { config.GetSkin(0, moon); }), "Visual not found: Moon");
  // With three skins the last index is 2, so 3 is the first one refused. A bad index throws
  // std::out_of_range, unlike the std::invalid_argument for unknown objects.
  EXPECT_THROW(config.GetSkin(3), std::out_of_range);
}

TEST_F(SkinsManagerTest, SkinVariantsFollowTheSelectionAndRewardsOpenAndSelect) {
  std::vector<Engine::GameObject*> looks;
  for (int i = 0; i < 3; ++i) {
    auto& object = world().CreateObject("Look" + std::to_string(i));
    object.AddComponent<Main::Meta::Skins::SkinVariant>(Form(i, 0));
    looks.push_back(&object);
  }
  // One frame lets the new variants take up the current selection, which is the start skin 0.
  RunFrames(1);
  EXPECT_TRUE(looks[0]->ActiveSelf());
  EXPECT_FALSE(looks[1]->ActiveSelf());

  Main::Meta::Skins::UnlockSkin reward;
  // The forms given to the reward and the selector belong to visuals that are not selected. The
  // skin is found from any of its forms, so Form(2, 1) opens skin 2 and Form(2, 2) selects it.
  reward.SkinData = Form(2, 1);
  reward.TakeReward();
  EXPECT_TRUE(SkinsManager::IsSkinOpen(2));
  Main::Meta::Skins::SkinSelect select;
  select.Skin = Form(2, 2);
  // Opening a skin does not select it: skin 2 is open by now, but skin 0 is still the selection.
  EXPECT_FALSE(select.IsSelected());
  select.Select();
  EXPECT_TRUE(select.IsSelected());
  EXPECT_EQ(SkinsManager::SelectedSkinIndex(), 2);
  // No frame runs after Select, so the variants must react at once, and look 2 must do so while
  // its object is inactive.
  EXPECT_FALSE(looks[0]->ActiveSelf());
  EXPECT_TRUE(looks[2]->ActiveSelf());
}

TEST_F(SkinsManagerTest, ProgressSkinOpensWhenTheStatisticReachesItsTarget) {
  auto& config = MakeSkins(3, 0);
  auto condition = std::make_shared<Main::Meta::Shop::CheckTrackingVariable>();
  condition->Variable.Key = "Level Passed";
  condition->TrackingType = Main::Meta::Analytics::TrackingType::Max;
  condition->Target = 4.0f;
  // Only skin 2 gets a condition. Skin 1 stands before it in the list but has none, so it is
  // passed over both for opening and for progress.
  config.UnlockedSkinsByGameProgress[2].SetUnlockConditions({condition});

  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 1);
  EXPECT_TRUE(config.OpenSkinsByProgress().empty());
  // Progress is the statistic over its target: 1 of 4 gives 0.25, and 4 of 4 gives 1 once the skin
  // has opened.
  EXPECT_FLOAT_EQ(SkinsManager::NextSkinProgress(), 0.25f);
  EXPECT_FALSE(SkinsManager::IsSkinOpen(1)) << "a skin without conditions is bought, not opened";
  Main::Meta::Analytics::VariableTracker::UpdateValue("Level Passed", 4);
  EXPECT_EQ(config.OpenSkinsByProgress(), std::vector<int>{2});
  EXPECT_TRUE(SkinsManager::IsSkinOpen(2));
  EXPECT_FLOAT_EQ(SkinsManager::NextSkinProgress(), 1.0f);
}

TEST_F(SkinsManagerTest, OlderSwitcherWrapsAndPreviewsLockedSkins) {
  auto& switcher = world().CreateObject("Switcher").AddComponent<Main::Meta::Skins::PlayerSkins>();
  auto& part = world().CreateObject("LockedPart");
  part.SetActive(false);
  // The IDs 7 to 9 differ from the container positions 0 to 2, so the checks can tell the stored
  // ID from selectedIndex. The last container alone is locked, and it alone has a part to show.
  for (int id : {7, 8, 9}) {
    Main::Meta::Skins::SkinContainer container;
    container.ID = id;
    container.isStartLocked = id == 9;
    if (id == 9) container.skinPack.push_back({&part, {}, nullptr});
    switcher.containers.push_back(container);
  }
  // With the part in this list, it is off again once the switcher leaves the skin that shows it,
  // as the check after the first NextSkin expects.
  switcher.allDeactivateObjects.push_back(&part);
  RunFrames(1);
  EXPECT_EQ(GlobalParameters::SkinID(), 7) << "no container had the stored id 0";
  EXPECT_EQ(switcher.selectedIndex, 0);
  // Stepping back from index 0 wraps to 2, the locked container, which is shown while the stored
  // ID stays 7. The first NextSkin wraps to 0, and the second reaches the open container at index
  // 1 and stores its ID, 8.
  switcher.PreviousSkin();
  EXPECT_EQ(switcher.selectedIndex, 2);
  EXPECT_TRUE(part.ActiveSelf()) << "a locked skin is previewed";
  EXPECT_EQ(GlobalParameters::SkinID(), 7) << "and not chosen";
  switcher.NextSkin();
  EXPECT_EQ(switcher.selectedIndex, 0);
  EXPECT_FALSE(part.ActiveSelf());
  switcher.NextSkin();
  EXPECT_EQ(GlobalParameters::SkinID(), 8);
  EXPECT_EQ(Main::Meta::Skins::PlayerSkins::Instance(), &switcher);
}

}  // namespace
