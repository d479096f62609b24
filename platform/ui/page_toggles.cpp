/*
 * Keeps a row of toggles and a page scroller in step, in both directions. A toggle switched on
 * calls GoToPage; the scroller's page change comes back through ShowPage, which sets the toggle
 * without notifying, so the loop ends there. The scroller is listened to only while this component
 * is enabled, and enabling it shows the current page again to catch up.
 */
#include "platform/ui/page_toggles.h"

#include "platform/ui/page_scroller.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/toggle.h"

namespace Engine {

namespace {
using PageListener = Delegate<void(int)>;
}

void PageToggles::OnCreated() {
  RectTransform::Of(gameObject());
  Group();
  Refresh();
}

void PageToggles::OnEnabled() {
  Listen(true);
  ShowPage(_scroller ? _scroller->CurrentPage() : 0);
}

void PageToggles::OnDisabled() {
  Listen(false);
}

ToggleGroup& PageToggles::Group() {
  if (auto* group = GetComponent<ToggleGroup>()) return *group;
  return gameObject().AddComponent<ToggleGroup>();
}

void PageToggles::SetScroller(PageScroller* scroller) {
  // The listener has to leave the old scroller before _scroller is replaced, since Listen acts on
  // whichever one is stored.
  bool listening = _listening;
  Listen(false);
  _scroller = scroller;
  if (listening) Listen(true);
  ShowPage(scroller != nullptr ? scroller->CurrentPage() : 0);
}

void PageToggles::Listen(bool listen) {
  PageScroller* scroller = _scroller.Get();
  if (listen == _listening) return;
  // The flag is set even without a scroller, so that SetScroller attaches to one given later.
  _listening = listen;
  if (scroller == nullptr) return;
  auto listener = PageListener::Bind<&PageToggles::ShowPage>(this);
  if (listen)
    scroller->OnPageChanged().AddListener(listener);
  else
    scroller->OnPageChanged().RemoveListener(listener);
}

void PageToggles::Refresh() {
  // Every listener of ours carries this object as its identity, so it can be taken off again.
  const Delegate<void(bool)> ours(this, [](bool) {});
  for (Toggle* old : Toggles()) old->OnValueChanged().RemoveListener(ours);
  _toggles.clear();
  ToggleGroup& group = Group();
  int index = 0;
  for (Transform* child : transform().Children()) {
    Toggle* toggle = child->gameObject().GetComponent<Toggle>();
    if (toggle == nullptr) continue;
    toggle->SetGroup(&group);
    Ref<PageToggles> self(this);
    // Counts toggles, not children: with a toggle, a label and a toggle, the second toggle stands
    // for page 1.
    int page = index++;
    toggle->OnValueChanged().AddListener(Delegate<void(bool)>(this, [self, page](bool on) {
      if (!on || !self) return;
      if (PageScroller* scroller = self->Scroller()) scroller->GoToPage(page);
    }));
    _toggles.emplace_back(toggle);
  }
  ShowPage(_scroller ? _scroller->CurrentPage() : 0);
}

std::vector<Toggle*> PageToggles::Toggles() const {
  std::vector<Toggle*> out;
  for (const auto& t : _toggles)
    if (Toggle* toggle = t.Get()) out.push_back(toggle);
  return out;
}

void PageToggles::ShowPage(int page) {
  // A page beyond the last toggle leaves the row as it was.
  if (page < 0 || page >= static_cast<int>(_toggles.size())) return;
  if (Toggle* toggle = _toggles[static_cast<std::size_t>(page)].Get()) toggle->SetIsOnWithoutNotify(true);
}

}  // namespace Engine
