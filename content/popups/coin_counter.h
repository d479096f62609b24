#pragma once
// The coin counter of the game screen and of the shop and skins popups: a dark plate with a coin and
// the count, which rolls towards every new count (DigitalCounter fed by a CurrencyCounterPresenter).
// With gains shown, every increase also drops a "+N" that rises and fades (a FallingCounter fed by a
// CoinGainFeed) — the game screen's counter does, where the player sees a level's coins arrive.

#include "platform/math/math.h"

namespace Engine {
class GameObject;
}

namespace Content::Popups {

/// Builds the counter under `parent`, anchored and pivoted at `anchor`, its pivot `position` away;
/// `showGains` adds the falling "+N". Registers the "CoinGainText" template on first use.
Engine::GameObject& AddCoinCounter(Engine::GameObject& parent, Engine::Vector2 anchor,
                                   Engine::Vector2 position, bool showGains);

/// Registers the "CoinGainText" template (the falling "+N"); RegisterPopupTemplates calls it.
void RegisterCoinGainText();

}  // namespace Content::Popups
