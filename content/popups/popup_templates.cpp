/*
 * Registers one builder function per popup, plus one for the dimmed background, and each builder
 * assembles its object tree in code when given an empty root. A popup builder starts with
 * BeginPopup, which creates the popup component and its inactive panel, then adds widgets to the
 * panel or to a card on it, and last hands the popup pointers to the widgets it has to change.
 * Buttons reach the popup through Call, and the toggles through a checked Ref, so a late event on
 * a destroyed popup does nothing. Some popups replace the default fade with a scaling root, which
 * has to happen after BeginPopup.
 */
#include "content/popups/popup_templates.h"

#include <functional>
#include <memory>
#include <string>

#include "content/arena/arena_scene.h"
#include "content/popups/count_up.h"
#include "content/templates/palette.h"
#include "content/templates/ui_parts.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_shortcuts.h"
#include "ui/popups/bonus_level_popup.h"
#include "ui/popups/license_popup.h"
#include "ui/popups/lose_popup.h"
#include "ui/popups/pause_popup.h"
#include "ui/popups/settings_popup.h"
#include "ui/popups/shop_popup.h"
#include "ui/popups/start_game_popup.h"
#include "ui/popups/tutorial_popup.h"
#include "ui/popups/win_popup.h"
#include "ui/screens/game_screen.h"
#include "ui/screens/popup_background.h"
#include "ui/screens/popup_template.h"

namespace Content::Popups {

namespace {

using namespace ::Main::UI::Popups;
using namespace Content::Templates;
using Engine::Vector2;
using Toolkit::Providers::Root::CanvasGroupRoot;
using Toolkit::Providers::Root::TransformRoot;

// Shared by the panels' default root and the background, so the dimming and a fading panel take
// equally long, in seconds.
constexpr float kFade = 0.2f;
constexpr Vector2 kWideButton{640.0f, 170.0f};
constexpr Vector2 kButton{640.0f, 140.0f};

// Shared shapes -----------------------------------------------------------------------------------

/// Stretches the root, adds the popup and its panel, and makes the panel the popup's fading root.
template <class P>
P& BeginPopup(Engine::GameObject& root, Engine::CanvasGroup*& panel) {
  // Hands the panel back through the reference parameter, because the return value is the popup
  // itself. Builders start with a null pointer and may use it only after this call.
  FillParent(root);
  P& popup = root.AddComponent<P>();
  panel = &AddPanel(root);
  // This fading root is the default; UsePopInRoot calls SetRoot again for the popups that scale
  // instead.
  popup.SetRoot(std::make_shared<CanvasGroupRoot>(panel, kFade));
  return popup;
}

/// The result popups pop in: the panel grows from 70 % with a small overshoot, and shrinks away.
/// Popups animate on the real clock (as every fade of the interface does), so they show and hide
/// while the game's clock stands still in a pause.
void UsePopInRoot(Popup& popup, Engine::CanvasGroup& panel) {
  // Initial value and delta add up to the end scale: 0.7 + 0.3 = 1.0 on showing and 1.0 - 0.3 =
  // 0.7 on hiding. Change them in pairs, or the panel comes to rest at a size other than its full
  // one.
  auto show = std::make_shared<Core::Providers::DoScaleTransformEffect>();
  show->InitialValue = Engine::Vector3{0.7f};
  show->SetDelta(Engine::Vector3{0.3f});
  show->SetParameters({0.28f, Engine::Ease::OutBack, Engine::TweenUpdate::RealTime});
  auto hide = std::make_shared<Core::Providers::DoScaleTransformEffect>();
  hide->InitialValue = Engine::Vector3{1.0f};
  hide->SetDelta(Engine::Vector3{-0.3f});
  // Hiding takes 0.16 s against 0.28 s for showing, so a closing popup gets out of the way faster
  // than it arrives.
  hide->SetParameters({0.16f, Engine::Ease::InBack, Engine::TweenUpdate::RealTime});
  popup.SetRoot(std::make_shared<TransformRoot>(&panel.gameObject(), show, hide));
}

// The background ------------------------------------------------------------------------------------

void BuildBackground(Engine::GameObject& root) {
  FillParent(root);
  root.AddComponent<Engine::Image>().SetColor(Palette::Dim);
  auto& button = root.AddComponent<Engine::Button>();
  // The button covers the whole screen and shares its object with the dimming image; without a
  // transition, pressing it leaves the dimming's colour alone.
  button.SetTransition(Engine::SelectableTransition::None);
  auto& group = root.AddComponent<Engine::CanvasGroup>();
  // Starts transparent, so the fade in OnOpen has a range to run through and the dimming does not
  // appear at once.
  group.SetAlpha(0.0f);
  auto& background = root.AddComponent<PopupBackground>();
  background.SetButton(&button);
  // The listeners hold a Ref and test it before use, because the canvas group can be gone by the
  // time one of them runs.
  Engine::Ref<Engine::CanvasGroup> fade(&group);
  background.Callbacks.OnOpen.AddListener([fade] {
    if (fade) Engine::DoFade(*fade, 1.0f, kFade).SetUpdate(Engine::TweenUpdate::RealTime);
  });
  // The close fades the dimming away and then removes the background.
  background.Callbacks.OnClose.AddListener([fade] {
    if (!fade) return;
    // A quick close can arrive while the opening fade still runs. Ending that tween first keeps
    // two tweens from pulling the alpha towards 1 and 0 together.
    Engine::DoKill(*fade);
    Engine::DoFade(*fade, 0.0f, kFade).SetUpdate(Engine::TweenUpdate::RealTime).OnComplete([fade] {
      // Destruction waits for the end of the fade, and the Ref is tested again because the object
      // may have been removed during those 0.2 seconds.
      if (fade) fade->world().Destroy(fade->gameObject());
    });
  });
}

// The popups ------------------------------------------------------------------------------------------

void BuildStartGamePopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<StartGamePopup>(root, panel);
  // This popup has no card: its widgets sit straight on the stretched panel, which lets the corner
  // buttons anchor to the screen's edges.
  Engine::GameObject& p = panel->gameObject();
  AddText(p, "Title", "QUILLON", TypeSize::Headline, Palette::Light, {0.0f, 180.0f}, {1000.0f, 170.0f});
  AddText(p, "Subtitle", "Draw the road. Hold the line.", TypeSize::Body, Palette::CardHeader, {0.0f, 40.0f},
          {1000.0f, 80.0f});
  AddButton(p, "PlayButton", "PLAY", Palette::Go, {0.0f, -520.0f}, {620.0f, 190.0f},
            Call<&Popup::Close>(popup));
  AddText(p, "Hint", "Tap anywhere to start", TypeSize::Small, Palette::Light, {0.0f, -690.0f},
          {900.0f, 60.0f});
  // The corner buttons stand under the level's top rows (title and counters, then the ink bar), at the
  // screen's edges whatever its shape: the settings at the right, the meta popups down the left.
  constexpr float kTop = -250.0f;
  // The centre is left at zero because Anchor places the button below, and the label is empty
  // because the gear icon stands in for it.
  Engine::Button& settings = AddButton(p, "SettingsButton", "", Palette::Calm, {}, {110.0f, 110.0f},
                                       Call<&StartGamePopup::OpenSettings>(popup));
  AddIcon(settings.gameObject(), "Gear", {}, {78.0f, 78.0f});
  Anchor(settings.gameObject(), kTopRight, {-36.0f, kTop});
  const Vector2 meta{240.0f, 100.0f};
  // Builds one button of the left column and returns its object, which the popup keeps for some of
  // them. The lambda captures locals by reference, which is fine only because it is called during
  // this build and never stored.
  auto column = [&](const char* name, const char* label, int row,
                    std::function<void()> onClick) -> Engine::GameObject& {
    Engine::GameObject& button =
        AddButton(p, name, label, Palette::Warm, {}, meta, std::move(onClick)).gameObject();
    // The row alone decides the height, not the order of the calls: rows 0 to 3 land at -250,
    // -365, -480 and -595. With buttons 100 high, the step of 115 leaves a gap of 15.
    Anchor(button, kTopLeft, {36.0f, kTop - 115.0f * static_cast<float>(row)});
    return button;
  };
  popup.OpenStickyFactorButton =
      &column("DailyButton", "Daily", 0, Call<&StartGamePopup::OpenStickyFactorPopup>(popup));
  popup.OpenSkinButton = &column("SkinsButton", "Skins", 1, Call<&StartGamePopup::OpenSkinPopup>(popup));
  // The quests' button is last: hidden while the game has no quests, it leaves no gap.
  popup.OpenQuestButton = &column("QuestsButton", "Quests", 3, Call<&StartGamePopup::OpenQuestsPopup>(popup));
  // The upgrades' shop, stacked above the start popup like the meta popups.
  column("ShopButton", "Shop", 2, [] {
    // The screen is looked up at the click, not at build time, so the handler keeps no pointer to
    // it and does nothing when there is no game screen.
    if (auto screen = Core::UI::Screens::GameScreen::Instance())
      screen->OpenPopup<ShopPopup>([](ShopPopup& shop) { shop.SetClosesOnBack(true); }, nullptr, true);
  });
}

void BuildWinPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<WinPopup>(root, panel);
  // Has to follow BeginPopup, which has just installed the fading root and filled in the panel
  // pointer.
  UsePopInRoot(popup, *panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {900.0f, 980.0f}, "Level complete!").gameObject();
  // White as the image colour leaves the sprite's own colours untinted.
  AddImage(card, "CoinIcon", {-130.0f, 190.0f}, {120.0f, 120.0f}, Engine::Color::White()).SetSprite("Coin");
  Engine::Text& coins = AddText(card, "CoinsCount", "+0", TypeSize::Headline, Palette::Title, {90.0f, 190.0f},
                                {320.0f, 140.0f});
  popup.SetCoinsCountText(&coins);
  // The popup and the CountUp component share this one label, and CountUp sits on the label's own
  // object, so replacing the label means changing both.
  coins.gameObject().AddComponent<CountUp>(coins);
  AddText(card, "CoinsCaption", "Coins earned", TypeSize::Body, Palette::Body, {0.0f, 70.0f},
          {800.0f, 70.0f});
  AddButton(card, "NextButton", "Next level", Palette::Go, {0.0f, -150.0f}, kWideButton,
            Call<&WinPopup::NextLevel>(popup));
  AddButton(card, "RestartButton", "Restart", Palette::Calm, {0.0f, -350.0f}, kButton,
            Call<&WinPopup::RestartLevel>(popup));
}

void BuildLosePopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<LosePopup>(root, panel);
  UsePopInRoot(popup, *panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {900.0f, 760.0f}, "Level failed").gameObject();
  // The header's lower edge is at 380 - 170 = 210, and this text box, centred at 110 with a height
  // of 200, reaches exactly up to it. A taller box needs a lower centre or a taller card.
  AddText(card, "Body", "The enemies broke through.\nDraw another road!", TypeSize::Body, Palette::Body,
          {0.0f, 110.0f}, {800.0f, 200.0f});
  AddButton(card, "RestartButton", "Try again", Palette::Warm, {0.0f, -170.0f}, kWideButton,
            Call<&LosePopup::RestartLevel>(popup));
}

void BuildSettingsPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<SettingsPopup>(root, panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {900.0f, 1300.0f}, "Settings").gameObject();
  // The toggle listeners capture this Ref instead of the popup reference, as Call does for
  // buttons; they need their own lambdas because they pass on the new value.
  Engine::Ref<SettingsPopup> self(&popup);
  AddText(card, "SoundLabel", "Sound", TypeSize::Body, Palette::Title, {-170.0f, 310.0f}, {400.0f, 110.0f});
  // The true is only a starting state. AddSwitch sets it without notifying, and the listener is
  // attached afterwards, so building the popup never calls SetSound; the same goes for the two
  // switches below.
  Engine::Toggle& sound = AddSwitch(card, "SoundToggle", {230.0f, 310.0f}, true);
  sound.OnValueChanged().AddListener([self](bool on) {
    if (self) self->SetSound(on);
  });
  AddText(card, "MusicLabel", "Music", TypeSize::Body, Palette::Title, {-170.0f, 165.0f}, {400.0f, 110.0f});
  Engine::Toggle& music = AddSwitch(card, "MusicToggle", {230.0f, 165.0f}, true);
  music.OnValueChanged().AddListener([self](bool on) {
    if (self) self->SetMusic(on);
  });
  AddText(card, "VibrationLabel", "Vibration", TypeSize::Body, Palette::Title, {-170.0f, 20.0f},
          {400.0f, 110.0f});
  Engine::Toggle& vibration = AddSwitch(card, "VibrationToggle", {230.0f, 20.0f}, true);
  vibration.OnValueChanged().AddListener([self](bool on) {
    if (self) self->SetVibration(on);
  });
  Engine::Text& build =
      AddText(card, "BuildVersion", "", TypeSize::Small, Palette::Body, {0.0f, -270.0f}, {800.0f, 60.0f});
  Engine::Text& bundle =
      AddText(card, "BundleVersion", "", TypeSize::Small, Palette::Body, {0.0f, -330.0f}, {800.0f, 60.0f});
  popup.SetToggles(&sound, &music);
  popup.SetVibrationToggle(&vibration);
  // This template has no label for the first of the three texts, so null is passed in its place.
  popup.SetTexts(nullptr, &build, &bundle);
  AddButton(card, "CloseButton", "Close", Palette::Calm, {0.0f, -480.0f}, {500.0f, 130.0f},
            Call<&Popup::Close>(popup));
  // The way between the two games: the arena from the game, the game from the arena.
  Engine::World& world = root.world();
  // The caption is chosen once, while the popup is being built, from the game that the world is in
  // at that moment. The handler captures the world by reference, so the world has to outlive the
  // button, which lives inside it. The button spans -200 to -70, between the vibration switch,
  // ending at -28, and the build text, starting at -240.
  AddButton(card, "ArenaButton", Arena::InArena(world) ? "Back to the game" : "Play the Arena", Palette::Warm,
            {0.0f, -135.0f}, {640.0f, 130.0f}, [&world] { Arena::SwitchGame(world); });
}

void BuildLicensePopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<LicensePopup>(root, panel);
  // Set before the link button can be clicked, since that button calls OpenURL on this popup.
  popup.URL = std::string(TermsUrl);
  Engine::GameObject& card = AddCard(panel->gameObject(), {940.0f, 1160.0f}, "Welcome!").gameObject();
  AddText(card, "Body",
          "Before you play, please read and accept our Terms of Use and Privacy Policy. You can read them at "
          "any time through the link below.",
          TypeSize::Body, Palette::Body, {0.0f, 230.0f}, {840.0f, 380.0f});
  // The face takes the card's own colour, so the button reads as a text link and not as a block.
  Engine::Button& link = AddButton(card, "TermsButton", "Read the terms", Palette::Card, {0.0f, -20.0f},
                                   {560.0f, 110.0f}, Call<&LicensePopup::OpenURL>(popup));
  // AddButton makes labels white, which would hardly show on the card's colour, hence the
  // recolouring. The argument true includes inactive objects in the search: AddPanel has already
  // switched the panel off, and the result is dereferenced without a test.
  link.GetComponentInChildren<Engine::Text>(true)->SetColor(Palette::Calm);
  AddButton(card, "AcceptButton", "Accept", Palette::Go, {0.0f, -210.0f}, {640.0f, 160.0f},
            Call<&LicensePopup::Accept>(popup));
  AddButton(card, "ExitButton", "Exit", Palette::Stop, {0.0f, -400.0f}, {400.0f, 120.0f},
            Call<&LicensePopup::Exit>(popup));
}

void BuildPausePopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<PausePopup>(root, panel);
  // No UsePopInRoot here, so the pause popup keeps the plain fade from BeginPopup.
  Engine::GameObject& card = AddCard(panel->gameObject(), {900.0f, 760.0f}, "Paused").gameObject();
  AddButton(card, "ResumeButton", "Resume", Palette::Go, {0.0f, 80.0f}, kWideButton,
            Call<&PausePopup::Resume>(popup));
  AddButton(card, "HomeButton", "Home", Palette::Calm, {0.0f, -130.0f}, kButton,
            Call<&PausePopup::Home>(popup));
}

void BuildTutorialPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<TutorialPopup>(root, panel);
  using ::Core::Input::ControlType;
  // One row per control type; the loop below turns each row into a prompt of its own, so a new
  // prompt needs only a new row.
  const struct {
    ControlType type;
    const char* name;
    const char* hint;
  } prompts[] = {
      {ControlType::Taps, "TapsPrompt", "Touch the ground and draw a road for the enemies"},
      {ControlType::LeftRigthSwipe, "LeftRightPrompt", "Swipe left and right"},
      {ControlType::UpDownSwipe, "UpDownPrompt", "Swipe up and down"},
      {ControlType::SwipeTorsion, "TorsionPrompt", "Swipe and twist"},
  };
  std::vector<ControlPrompt> controlPrompts;
  for (const auto& prompt : prompts) {
    Engine::RectTransform& rect =
        Engine::CreateUIObject(root.world(), prompt.name, &Engine::RectTransform::Of(panel->gameObject()));
    // Each prompt fills the panel and has its own canvas group, so it can be shown or hidden apart
    // from the others. The plates share one position and would cover each other if several prompts
    // were visible together.
    rect.Stretch();
    auto& group = rect.gameObject().AddComponent<Engine::CanvasGroup>();
    Engine::Image& plate =
        AddDecoration(rect.gameObject(), "Plate", {0.0f, -560.0f}, {920.0f, 240.0f}, Palette::Dim);
    AddText(plate.gameObject(), "Hint", prompt.hint, TypeSize::Body, Palette::Light, {0.0f, 0.0f},
            {860.0f, 220.0f});
    // Pairs the control type with the group that holds its prompt. The popup receives plain
    // pointers, so the prompt objects must stay alive as long as it uses them.
    controlPrompts.push_back({prompt.type, &group});
  }
  popup.SetControlPrompts(std::move(controlPrompts));
}

void BuildBonusLevelPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<BonusLevelPopup>(root, panel);
  UsePopInRoot(popup, *panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {900.0f, 820.0f}, "Bonus level!").gameObject();
  AddText(card, "Body", "Play a bonus level full of coins?", TypeSize::Body, Palette::Body, {0.0f, 120.0f},
          {800.0f, 160.0f});
  // The two buttons keep a gap of 35: this one ends at -100 - 85 = -185, and the next starts at
  // -290 + 70 = -220.
  AddButton(card, "PlayBonusButton", "Play bonus", Palette::Warm, {0.0f, -100.0f}, kWideButton,
            Call<&BonusLevelPopup::SetSpecialLevel>(popup));
  AddButton(card, "NoThanksButton", "No, thanks", Palette::Off, {0.0f, -290.0f}, kButton,
            Call<&BonusLevelPopup::NoThanks>(popup));
}

void BuildChestPopup(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  auto& popup = BeginPopup<ChestPopup>(root, panel);
  UsePopInRoot(popup, *panel);
  Engine::GameObject& card = AddCard(panel->gameObject(), {900.0f, 980.0f}, "Treasure chest").gameObject();
  AddImage(card, "Chest", {0.0f, 200.0f}, {220.0f, 180.0f}, Palette::Warm);
  // The two counters share a row: with centres at -200 and 200 and a width of 400 each, they meet
  // at the card's middle and leave 50 free at either side of the 900 wide card.
  Engine::Text& keys =
      AddText(card, "KeyCount", "Keys: 0", TypeSize::Body, Palette::Title, {-200.0f, 40.0f}, {400.0f, 80.0f});
  Engine::Text& coins =
      AddText(card, "CoinsCount", "0", TypeSize::Body, Palette::Title, {200.0f, 40.0f}, {400.0f, 80.0f});
  Engine::Text& addKeys = AddText(card, "AddKeysCount", "+3 keys", TypeSize::Small, Palette::Body,
                                  {0.0f, -60.0f}, {800.0f, 60.0f});
  Engine::Button& ads = AddButton(card, "AdsButton", "Get a key", Palette::Warm, {0.0f, -190.0f}, kWideButton,
                                  Call<&ChestPopup::ADSAddKey>(popup));
  // Continue closes through the base Popup::Close, while the button above calls a method of the
  // chest popup.
  Engine::Button& next = AddButton(card, "NextButton", "Continue", Palette::Go, {0.0f, -380.0f}, kButton,
                                   Call<&Popup::Close>(popup));
  popup.SetLabels(&keys, &coins, &addKeys);
  // The order here is the reverse of the creation order: Continue first, then the button for a
  // key. Both are passed as whole objects, not as Button components.
  popup.SetButtons(&next.gameObject(), &ads.gameObject());
}

}  // namespace

// Only stores the builders under their names; no popup is built here. It has to run before a
// template is first requested.
void RegisterPopupTemplates() {
  // The background is registered by name alone, with no popup type, whereas the entries below tie
  // a name to a popup class as well.
  Engine::Templates::Register("PopupBackground", BuildBackground);
  PopupTemplates::Register<StartGamePopup>("StartGamePopup", BuildStartGamePopup);
  PopupTemplates::Register<WinPopup>("WinPopup", BuildWinPopup);
  PopupTemplates::Register<LosePopup>("LosePopup", BuildLosePopup);
  PopupTemplates::Register<SettingsPopup>("SettingsPopup", BuildSettingsPopup);
  PopupTemplates::Register<LicensePopup>("LicensePopup", BuildLicensePopup);
  PopupTemplates::Register<PausePopup>("PausePopup", BuildPausePopup);
  PopupTemplates::Register<TutorialPopup>("TutorialPopup", BuildTutorialPopup);
  PopupTemplates::Register<BonusLevelPopup>("BonusLevelPopup", BuildBonusLevelPopup);
  PopupTemplates::Register<ChestPopup>("ChestPopup", BuildChestPopup);
  // The meta popups and the screens register their own templates, so this one call covers them
  // too.
  RegisterMetaPopupTemplates();
  RegisterScreenTemplates();
}

}  // namespace Content::Popups
