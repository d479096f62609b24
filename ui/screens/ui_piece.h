#pragma once
// UIPiece: a piece of user interface that shows and hides through the canvas group on its object.

#include "platform/scene/component.h"
#include "platform/scene/ref.h"

namespace Engine {
class CanvasGroup;
}

namespace Main::UI::Main {

class UIPiece : public Engine::Component {
 public:
  /// The canvas group on this object, fetched again when missing; null when there is none.
  Engine::CanvasGroup* Group();
  /// Alpha 1 and touches reach the piece when active; alpha 0 and touches pass through when not.
  /// Throws std::logic_error when the object has no canvas group.
  void SetActive(bool isActive);

 protected:
  void OnCreated() override;

 private:
  Engine::Ref<Engine::CanvasGroup> _group;
};

}  // namespace Main::UI::Main
