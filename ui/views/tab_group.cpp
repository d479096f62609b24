#include "ui/views/tab_group.h"

#include "platform/scene/game_object.h"
#include "platform/ui/image.h"

namespace Main::UI::TabSystem {

namespace {
void Run(const CallbackList& callbacks) {
  const CallbackList snapshot = callbacks;  // a callback may change the list
  for (const auto& callback : snapshot)
    if (callback) callback();
}

void Show(const Engine::Ref<TabGroupElement>& panel, bool shown) {
  if (!panel) return;
  if (shown) {
    panel->Show();
  } else {
    panel->Hide();
  }
}
}  // namespace

void TabGroupElement::Show() {
  if (_root) _root->TryEnable();
}

void TabGroupElement::Hide() {
  if (_root) _root->TryDisable();
}

void TabButton::Paint(const Engine::Color& color) {
  if (!_background) _background = GetComponent<Engine::Image>();
  if (_background) _background->SetColor(color);
}

void TabButton::Init(TabGroup& group, int index) {
  _tabGroup = &group;
  Index = index;
  Paint(group._tabIdleColor);
}

void TabButton::Select() {
  if (TabGroup* group = _tabGroup.Get()) Paint(group->_tabActiveColor);
  _isSelected = true;
  Run(_onTabSelected);
}

void TabButton::Deselect() {
  if (TabGroup* group = _tabGroup.Get()) Paint(group->_tabIdleColor);
  _isSelected = false;
  Run(_onTabDeselected);
}

void TabButton::OnPointerEnter(const Engine::PointerEventData&) {
  Run(_onTabEnter);
}

void TabButton::OnPointerExit(const Engine::PointerEventData&) {
  if (!_isSelected) Run(_onTabExit);
}

void TabButton::OnPointerClick(const Engine::PointerEventData&) {
  if (TabGroup* group = _tabGroup.Get()) group->OnTabSelected(this);
}

void TabGroup::InitButtons() {
  for (std::size_t i = 0; i < _tabButtons.size(); ++i)
    if (_tabButtons[i]) _tabButtons[i]->Init(*this, static_cast<int>(i));
}

void TabGroup::Init(std::vector<Engine::Ref<TabButton>> buttons,
                    std::vector<Engine::Ref<TabGroupElement>> panels) {
  _tabButtons = std::move(buttons);
  _elements = std::move(panels);
  InitButtons();
}

void TabGroup::OnCreated() {
  InitButtons();
}

void TabGroup::OnFirstFrame() {
  if (!_isCanBeInactive && !_tabButtons.empty() && !_activeTab) OnTabSelected(_tabButtons[0].Get());
}

void TabGroup::OnEnabled() {
  if (_isCanBeInactive || _activeTab || _tabButtons.empty()) return;
  if (_lastSelectedTab) {
    OnTabSelected(_lastSelectedTab.Get());
  } else {
    ShowNextTab();
  }
}

int TabGroup::ActiveIndex() const {
  for (std::size_t i = 0; i < _tabButtons.size(); ++i)
    if (_activeTab && _tabButtons[i].Get() == _activeTab.Get()) return static_cast<int>(i);
  return -1;
}

void TabGroup::OnTabSelected(TabButton* button) {
  TabButton* const selected = _activeTab.Get();
  if (selected != nullptr) selected->Deselect();
  if (button == nullptr) return;
  if (button == selected && _isCanBeInactive) {
    _activeTab = nullptr;
    button->Deselect();
    const auto index = static_cast<std::size_t>(button->Index);
    if (index < _elements.size()) Show(_elements[index], false);
  } else {
    _activeTab = button;
    _lastSelectedTab = button;
    button->Select();
    for (std::size_t i = 0; i < _elements.size(); ++i)
      Show(_elements[i], static_cast<int>(i) == button->Index);
  }
  for (const auto& tab : _tabButtons)
    if (tab && tab.Get() != _activeTab.Get()) tab->Deselect();
}

void TabGroup::ShowNextTab() {
  if (_tabButtons.empty()) return;
  const int at = ActiveIndex();
  const int next = at < 0 ? 0 : (at + 1) % static_cast<int>(_tabButtons.size());
  OnTabSelected(_tabButtons[static_cast<std::size_t>(next)].Get());
}

void TabGroup::ShowPreviousTab() {
  if (_tabButtons.empty()) return;
  const int count = static_cast<int>(_tabButtons.size());
  const int at = ActiveIndex();
  const int previous = at <= 0 ? count - 1 : at - 1;
  OnTabSelected(_tabButtons[static_cast<std::size_t>(previous)].Get());
}

void TabGroup::OnPanelClosed(const TabGroupElement* panel) {
  if (!_activeTab || panel == nullptr) return;
  const auto index = static_cast<std::size_t>(_activeTab->Index);
  if (index < _elements.size() && _elements[index].Get() == panel) {
    TabButton* tab = _activeTab.Get();
    _activeTab = nullptr;
    tab->Deselect();
  }
}

}  // namespace Main::UI::TabSystem
