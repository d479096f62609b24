#pragma once
// Selection items: one item of a group is the selected one. A SelectionItem finds the
// SelectionContext on its object or above on creation; selecting it deselects the previous item of
// that context (its Deselected list) and then runs its own Selected list.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/shared/callback_list.h"

namespace Main::UI::Main {

class SelectionContext;

class SelectionItem : public Engine::Component {
 public:
  Engine::CallbackList<> Selected;
  Engine::CallbackList<> Deselected;

  /// The context found on creation; null when there was none (a warning is logged then).
  SelectionContext* Context() const { return _context.Get(); }
  /// Selects this item in its context; nothing without a context. Bound to the item's button.
  void Select();

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<SelectionContext> _context;
};

class SelectionContext : public Engine::Component {
 public:
  /// The selected item, or null.
  SelectionItem* PreviewSelected() const { return _previewSelected.Get(); }
  /// Runs the previous item's Deselected, then `item`'s Selected, and remembers `item` (the same
  /// item again runs both).
  void Select(SelectionItem& item);

 private:
  Engine::Ref<SelectionItem> _previewSelected;
};

}  // namespace Main::UI::Main
