#pragma once
// QuestProgressBar: a quest row's bar: "3/5" and a fill of current ÷ target, or "Collect!" and the
// completed marker once current reaches target.

#include <string>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Main::UI::Quests {

class QuestProgressBar : public Engine::Component {
 public:
  Engine::Ref<Engine::Text> _progressText;
  std::string _progressTextFormat = "{0}/{1}";
  std::string _completedText = "Collect!";
  /// Shown exactly when the quest is done; may be empty.
  Engine::Ref<Engine::GameObject> _completed;
  /// Filled to current ÷ target (held to 0..1; a target of 0 or less counts as done).
  Engine::Ref<Engine::Image> _filling;

  /// Shows `currentValue` of `targetValue`.
  void UpdateView(int currentValue, int targetValue);
};

}  // namespace Main::UI::Quests
