// The skins popup's template: the selected skin drawn large, the theme buttons, the skins four a page
// with page toggles, the gauge towards the next progress skin, the buy or select button and the close
// button, over a card with the coin counter in its header.

#include <memory>
#include <string>
#include <vector>

#include "content/meta/theme_chooser.h"
#include "content/popups/coin_counter.h"
#include "content/popups/meta_popup_parts.h"
#include "meta/skins/skins_manager.h"
#include "meta/skins/visual_config.h"
#include "meta/skins/visual_manager.h"
#include "platform/scene/template.h"
#include "platform/scene/world.h"
#include "platform/ui/page_scroller.h"
#include "platform/ui/page_toggles.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/toggle.h"
#include "ui/popups/skin_element.h"
#include "ui/popups/skins_popup.h"
#include "ui/screens/popup_template.h"
#include "ui/views/price_presenters.h"
#include "ui/views/selection_item.h"
#include "ui/views/value_views.h"

namespace Content::Popups {

namespace {

using namespace Content::Templates;
using Engine::Vector2;
using Main::Meta::Skins::VisualManager;
using Main::UI::Popups::SkinElement;
using Main::UI::Popups::SkinsPopup;

// A page is exactly as large as the viewport that clips it, so one page fills the view. Four
// elements of 200 take 800 of the 880 units, which leaves 80 for the gaps between them; a wider
// element has to be weighed against this sum.
constexpr Vector2 kPageSize{880.0f, 300.0f};
constexpr Vector2 kElementSize{200.0f, 290.0f};

/// A small tower drawn from three images in the skin's colours: accent foot, main body, second head.
void AddTowerIcon(SkinElement& element, Engine::GameObject& parent, Vector2 center, float scale) {
  // The order matters, because the images enter _iconParts in this order: body at 0, head at 1,
  // foot at 2. Offsets and sizes are for scale 1 and are both multiplied, so at 1.3 the head sits
  // 106.6 above the centre and measures 153.4 × 67.6.
  const struct {
    const char* name;
    Vector2 offset;
    Vector2 size;
  } parts[] = {{"Body", {0.0f, 0.0f}, {90.0f, 120.0f}},
               {"Head", {0.0f, 82.0f}, {118.0f, 52.0f}},
               {"Foot", {0.0f, -70.0f}, {140.0f, 26.0f}}};
  for (const auto& part : parts) {
    Engine::Image& image =
        AddImage(parent, part.name, center + part.offset * scale, part.size * scale, Palette::Off);
    // The drawing takes no raycasts, so on a skin button the taps are left to the image on the
    // root.
    image.SetRaycastTarget(false);
    element._iconParts.emplace_back(&image);
  }
  // The barrel is left out of _iconParts on purpose: it keeps the title colour whatever skin the
  // element shows.
  Engine::Image& barrel = AddImage(parent, "Barrel", center + Vector2{72.0f, 86.0f} * scale,
                                   Vector2{40.0f, 16.0f} * scale, Palette::Title);
  barrel.SetRaycastTarget(false);
}

/// A label on a coloured strip, hidden at first (the element shows it).
Engine::GameObject& AddBadge(Engine::GameObject& parent, const char* name, const char* text, Vector2 center,
                             Vector2 size, Engine::Color color) {
  Engine::Image& strip = AddImage(parent, name, center, size, color);
  strip.SetRaycastTarget(false);
  AddText(strip.gameObject(), "Label", text, TypeSize::Small, Palette::Light, {0.0f, 0.0f}, size);
  // The label is a child of the strip, so switching the returned object on or off switches both
  // together.
  strip.gameObject().SetActive(false);
  return strip.gameObject();
}

/// One skin of a page: a button with the skin drawn on it, its title, a lock badge and an "in use"
/// badge; a yellow frame marks the tapped one.
void BuildSkinElement(Engine::GameObject& root) {
  Engine::RectTransform& rect = Engine::RectTransform::Of(root);
  rect.SetSizeDelta(kElementSize);
  // The frame measures 216 × 306 and so reaches 8 units past the element on each side. It stays
  // inactive until the selection item raises Selected.
  Engine::Image& frame =
      AddImage(root, "Frame", {0.0f, 0.0f}, kElementSize + Vector2{16.0f, 16.0f}, Palette::Coin);
  frame.SetRaycastTarget(false);
  frame.gameObject().SetActive(false);
  root.AddComponent<Engine::Image>().SetColor(Palette::Light);
  auto& button = root.AddComponent<Engine::Button>();
  auto& selection = root.AddComponent<Main::UI::Main::SelectionItem>();
  auto& element = root.AddComponent<SkinElement>();
  AddTowerIcon(element, root, {0.0f, 20.0f}, 0.9f);
  element._title =
      &AddText(root, "Title", "", TypeSize::Small, Palette::Title, {0.0f, -118.0f}, {190.0f, 50.0f});
  // Both badges occupy the same spot, so they would cover each other if they were active together.
  element._lockedMark = &AddBadge(root, "Locked", "LOCKED", {0.0f, 120.0f}, {190.0f, 44.0f}, Palette::Stop);
  element._inUseMark = &AddBadge(root, "InUse", "IN USE", {0.0f, 120.0f}, {190.0f, 44.0f}, Palette::Go);
  // A tap travels from the button to SelectionItem::Select, and the item's Selected and Deselected
  // events then switch the frame. The button never touches the frame itself, so a selection made
  // by other means than a tap shows in the same way. The listeners capture Refs and test them
  // before use instead of relying on bare references.
  Engine::Ref<Main::UI::Main::SelectionItem> item(&selection);
  button.OnClick().AddListener([item] {
    if (item) item->Select();
  });
  Engine::Ref<Engine::GameObject> shownFrame(&frame.gameObject());
  selection.Selected.AddListener([shownFrame] {
    if (shownFrame) shownFrame->SetActive(true);
  });
  selection.Deselected.AddListener([shownFrame] {
    if (shownFrame) shownFrame->SetActive(false);
  });
}

// A bare rectangle with no children of its own: the popup receives it as _pageTemplate, next to
// the template of the elements.
void BuildSkinsPage(Engine::GameObject& root) {
  Engine::RectTransform::Of(root).SetSizeDelta(kPageSize);
}

/// A page dot: grey, covered by a blue face for the page in view.
void BuildPageToggle(Engine::GameObject& root) {
  Engine::RectTransform& rect = Engine::RectTransform::Of(root);
  rect.SetSizeDelta({44.0f, 44.0f});
  root.AddComponent<Engine::Image>().SetColor(Palette::Off);
  Engine::Image& face = AddImage(root, "On", {0.0f, 0.0f}, {44.0f, 44.0f}, Palette::Calm);
  face.SetRaycastTarget(false);
  root.AddComponent<Engine::Toggle>().SetCheckmark(&face);
}

/// The themes in a row: each button selects its theme once unlocked; a locked one says how many
/// levels it waits for. The selected theme's button is green.
class ThemeButtons final : public Engine::Component {
 public:
  // The theme is held by shared ownership, while the button's image and caption belong to the card
  // and are only referred to, hence the tests in Refresh.
  struct Entry {
    std::shared_ptr<Meta::ThemeVisual> theme;
    Engine::Ref<Engine::Image> face;
    Engine::Ref<Engine::Text> caption;
  };
  // An entry's position is the index its button passes to Choose, so entries may not be reordered
  // or removed once the buttons exist.
  std::vector<Entry> entries;

  // An index out of range or a locked theme is ignored. A ThemeChooser found in the world gets the
  // choice first; VisualManager is set directly only when there is none. No colour is changed
  // here: the buttons are repainted when VisualManager reports the change.
  void Choose(std::size_t index) {
    if (index >= entries.size() || entries[index].theme->IsLocked()) return;
    if (auto* chooser = world().FindObjectOfType<Meta::ThemeChooser>())
      chooser->SetSelected(entries[index].theme);
    else
      VisualManager::SetSelectedVisual(entries[index].theme);
  }

 protected:
  // The event tells of later changes only, so the current selection is painted here at once.
  void OnCreated() override {
    VisualManager::OnChangeVisual().AddListener(Listener::Bind<&ThemeButtons::Changed>(this));
    Refresh(VisualManager::SelectedVisual());
  }
  // The event belongs to VisualManager and not to this component, so the listener must come off
  // here or it would be called on a destroyed object. The binding has to name the same method and
  // object as in OnCreated.
  void OnDestroyed() override {
    VisualManager::OnChangeVisual().RemoveListener(Listener::Bind<&ThemeButtons::Changed>(this));
  }

 private:
  using Listener = VisualManager::ChangeEvent::Callback;
  void Changed(const std::shared_ptr<Main::Meta::Skins::VisualData>& visual) { Refresh(visual); }
  void Refresh(const std::shared_ptr<Main::Meta::Skins::VisualData>& selected) {
    for (const Entry& entry : entries) {
      const bool locked = entry.theme->IsLocked();
      // The lock is tested first, so a locked theme is grey even if it is the selected one.
      // Selection is compared by pointer: the selected visual must be the very object taken from
      // VisualConfig, and an equal copy would leave the button blue.
      if (entry.face)
        entry.face->SetColor(locked ? Palette::Off : entry.theme == selected ? Palette::Go : Palette::Calm);
      // With levelsToUnlock at 5 the caption reads "after 5 levels"; unlocking empties it at the
      // next refresh.
      if (entry.caption)
        entry.caption->SetText(locked ? "after " + std::to_string(entry.theme->levelsToUnlock) + " levels"
                                      : "");
    }
  }
};

void AddThemeButtons(Engine::GameObject& card, float y) {
  auto& buttons = card.AddComponent<ThemeButtons>();
  std::vector<std::shared_ptr<Meta::ThemeVisual>> themes;
  // The configuration lists visuals of several kinds in one sequence. The cast yields null for one
  // that is not a theme, and for an empty reference, so both are skipped and the themes keep their
  // configured order.
  for (const auto& visual : Main::Meta::Skins::VisualConfig::Instance()._allVisualVatiantsInGame)
    if (auto theme = std::dynamic_pointer_cast<Meta::ThemeVisual>(visual.Get())) themes.push_back(theme);
  const float spacing = 290.0f;
  for (std::size_t i = 0; i < themes.size(); ++i) {
    // Centres the row on the card: two themes stand at -145 and 145, three at -290, 0 and 290.
    // Buttons 270 wide leave gaps of 20, and three of them span 850 of the card's 980; a fourth
    // would bring the row to 1140.
    const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(themes.size() - 1)) * spacing;
    Engine::Ref<ThemeButtons> self(&buttons);
    Engine::Button& button = AddButton(card, "Theme " + themes[i]->ID, themes[i]->Title, Palette::Calm,
                                       {x, y}, {270.0f, 96.0f}, [self, i] {
                                         if (self) self->Choose(i);
                                       });
    Engine::Text& caption = AddText(card, "ThemeCaption " + themes[i]->ID, "", TypeSize::Small, Palette::Body,
                                    {x, y - 80.0f}, {280.0f, 50.0f});
    // Pushed once per pass of the loop, so this entry lands at index i, the one the button's
    // listener captured.
    buttons.entries.push_back({themes[i], button.GetComponent<Engine::Image>(), &caption});
  }
}

/// Shows SkinsManager's progress towards the next progress skin when the popup is shown.
class NextSkinGauge final : public Engine::Component {
 public:
  Engine::Ref<Misc::VariableViews::TweenImageFillView> bar;
  Engine::Ref<Misc::VariableViews::PercentageView> label;

 protected:
  // The first frame is used because AddNextSkinGauge assigns bar and label only after adding the
  // component. The progress is read once, so bar and percentage agree, but neither follows a
  // change made while the popup stays open.
  void OnFirstFrame() override {
    const float progress = Main::Meta::Skins::SkinsManager::NextSkinProgress();
    if (bar) bar->SetValue(progress);
    if (label) label->SetValue(progress);
  }
};

void AddNextSkinGauge(Engine::GameObject& card, float y) {
  AddText(card, "NextSkinLabel", "Next reward skin", TypeSize::Small, Palette::Body, {-250.0f, y},
          {360.0f, 60.0f});
  AddImage(card, "NextSkinTrack", {120.0f, y}, {340.0f, 34.0f}, Palette::Off).SetRaycastTarget(false);
  // The fill has the same rectangle as the grey track and covers it by its fill amount: a progress
  // of 0.5 covers 170 of the 340 units. It starts at zero so that the tween has an empty bar to
  // grow from.
  Engine::Image& fill = AddImage(card, "NextSkinFill", {120.0f, y}, {340.0f, 34.0f}, Palette::Warm);
  fill.SetRaycastTarget(false);
  fill.SetFillMethod(Engine::ImageFillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  Engine::Text& percent =
      AddText(card, "NextSkinPercent", "0%", TypeSize::Small, Palette::Title, {360.0f, y}, {130.0f, 60.0f});
  auto& gauge = card.AddComponent<NextSkinGauge>();
  auto& bar = fill.gameObject().AddComponent<Misc::VariableViews::TweenImageFillView>();
  bar.FillingImage = &fill;
  bar._duration = 0.6f;
  auto& label = percent.gameObject().AddComponent<Misc::VariableViews::PercentageView>();
  label._textComponent = &percent;
  gauge.bar = &bar;
  gauge.label = &label;
}

void BuildSkinsPopupTemplate(Engine::GameObject& root) {
  Engine::CanvasGroup* panel = nullptr;
  // BeginMetaPopup sets panel through its reference parameter; it is null before this call, so the
  // card can only be built afterwards.
  auto& popup = BeginMetaPopup<SkinsPopup>(root, panel);
  root.AddComponent<Main::UI::Main::SelectionContext>();
  Engine::GameObject& card = AddCard(panel->gameObject(), {980.0f, 1600.0f}, "Skins").gameObject();
  AddCoinCounter(card, {1.0f, 1.0f}, {0.0f, 112.0f}, false);  // above the card's right corner

  // The tapped skin, drawn large.
  Engine::GameObject& preview = AddRect(card, "Preview", {0.0f, 400.0f}, {420.0f, 260.0f}).gameObject();
  // The preview is a SkinElement like those on the pages but has no button and no SelectionItem,
  // so it displays a skin without being selectable. Its title hangs on the card and not on the
  // preview, above the drawing.
  auto& selected = preview.AddComponent<SkinElement>();
  AddTowerIcon(selected, preview, {0.0f, -20.0f}, 1.3f);
  selected._title =
      &AddText(card, "PreviewTitle", "", TypeSize::Title, Palette::Title, {0.0f, 575.0f}, {700.0f, 90.0f});
  selected._lockedMark =
      &AddBadge(preview, "Locked", "LOCKED", {190.0f, 120.0f}, {200.0f, 50.0f}, Palette::Stop);
  selected._inUseMark = &AddBadge(preview, "InUse", "IN USE", {190.0f, 120.0f}, {200.0f, 50.0f}, Palette::Go);
  popup._selected = &selected;

  AddThemeButtons(card, 210.0f);

  // The pages: a clipped viewport whose content the scroller moves.
  Engine::Image& viewport = AddImage(card, "Pages", {0.0f, -100.0f}, kPageSize, Engine::Color::Clear());
  viewport.gameObject().AddComponent<Engine::RectMask>();
  auto& scroller = viewport.gameObject().AddComponent<Engine::PageScroller>();
  Engine::RectTransform& content =
      Engine::CreateUIObject(root.world(), "Content", &Engine::RectTransform::Of(viewport.gameObject()));
  // The scroller's content and the popup's _pageParent are the same rectangle, so pages added by
  // the popup move with the scroller.
  scroller.SetContent(&content);
  popup._scrollSnap = &scroller;
  popup._pageParent = &content;
  // The templates are looked up when a popup is built, not when it is registered, so the three
  // piece names must be registered before the first skins popup is created.
  popup._pageTemplate = Engine::Templates::Get(kSkinsPage);
  popup._skinElementTemplate = Engine::Templates::Get(kSkinElement);

  Engine::RectTransform& dots = AddRect(card, "PageToggles", {0.0f, -290.0f}, {400.0f, 50.0f});
  auto& toggles = dots.gameObject().AddComponent<Engine::PageToggles>();
  toggles.SetScroller(&scroller);
  popup._pagination = &toggles;
  popup._pageToggleTemplate = Engine::Templates::Get(kPageToggle);
  // The dots stand in a row: each new one is placed after the others.
  popup.SelectionShown.AddListener([dots = Engine::Ref<Engine::RectTransform>(&dots)](int) {
    if (!dots) return;
    const auto& children = dots->transform().Children();
    for (std::size_t i = 0; i < children.size(); ++i)
      Engine::RectTransform::Of(children[i]->gameObject())
          .SetAnchoredPosition(
              {(static_cast<float>(i) - 0.5f * static_cast<float>(children.size() - 1)) * 64.0f, 0.0f});
  });

  AddNextSkinGauge(card, -385.0f);

  Engine::Button& buy = AddButton(card, "BuyButton", "", Palette::Go, {0.0f, -520.0f}, {600.0f, 140.0f},
                                  Call<&SkinsPopup::BuyButton>(popup));
  auto& buttonView = buy.gameObject().AddComponent<Main::UI::Popups::SkinSelectionButtonPresentor>();
  // The caption is searched for before AddPriceView puts its own objects under the button, so the
  // search meets only what AddButton made.
  buttonView._text = buy.GetComponentInChildren<Engine::Text>(true);
  buttonView._price = &AddPriceView(buy.gameObject(), {0.0f, 0.0f});
  popup._buttonView = &buttonView;

  AddButton(card, "CloseButton", "Close", Palette::Calm, {0.0f, -690.0f}, {420.0f, 110.0f},
            Call<&Main::UI::Popups::Popup::Close>(popup));
}

}  // namespace

// The pieces are registered under the same constants that the popup's builder looks up, so a
// renamed piece needs no second edit here. The popup itself goes through PopupTemplates, which
// ties its name to the class SkinsPopup.
void RegisterSkinsPopupTemplates() {
  Engine::Templates::Register(std::string(kSkinElement), BuildSkinElement);
  Engine::Templates::Register(std::string(kSkinsPage), BuildSkinsPage);
  Engine::Templates::Register(std::string(kPageToggle), BuildPageToggle);
  Main::UI::Popups::PopupTemplates::Register<SkinsPopup>("SkinsPopup", BuildSkinsPopupTemplate);
}

}  // namespace Content::Popups
