#include "ui/views/selection_item.h"

#include "platform/core/log.h"
#include "platform/scene/game_object.h"
#include "platform/scene/transform.h"

namespace Main::UI::Main {

void SelectionItem::OnCreated() {
  for (Engine::Transform* at = &transform(); at != nullptr; at = at->Parent())
    if (auto* context = at->gameObject().GetComponent<SelectionContext>()) {
      _context = context;
      return;
    }
  Engine::Log::Warning("у выбераемого айтема нету контекста ({})", gameObject().Name());
}

void SelectionItem::Select() {
  if (_context) _context->Select(*this);
}

void SelectionContext::Select(SelectionItem& item) {
  if (SelectionItem* previous = _previewSelected.Get()) previous->Deselected.Invoke();
  item.Selected.Invoke();
  _previewSelected = &item;
}

}  // namespace Main::UI::Main
