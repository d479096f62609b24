/*
 * Compares current with target once and lets that result choose both the marker and the text,
 * while the fill is worked out separately.
 */
#include "ui/views/quest_progress_bar.h"

#include <algorithm>

#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/views/placeholders.h"

namespace Main::UI::Quests {

void QuestProgressBar::UpdateView(int currentValue, int targetValue) {
  const bool done = currentValue >= targetValue;
  if (_completed) _completed->SetActive(done);
  if (_progressText) {
    if (done) {
      _progressText->SetText(_completedText);
    } else {
      _progressText->SetText(FillPlaceholders(_progressTextFormat, {currentValue, targetValue}));
    }
  }
  if (_filling) {
    const float fill =
        targetValue > 0 ? static_cast<float>(currentValue) / static_cast<float>(targetValue) : 1.0f;
    // 3 of 5 fills 0.6; 7 of 5 is held to 1 and a negative current to 0.
    _filling->SetFillAmount(std::clamp(fill, 0.0f, 1.0f));
  }
}

}  // namespace Main::UI::Quests
