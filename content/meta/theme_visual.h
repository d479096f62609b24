#pragma once
// ThemeVisual: one of the game's visual themes (meadow, desert, snow): the colours of the level's
// ground and scenery, its props, sky and fog. The level builds one scenery per theme and shows the
// selected one; themes unlock as levels are passed (levelsToUnlock, against "Level Passed").

#include <string>

#include "meta/skins/sky_parameters.h"
#include "meta/skins/visual_data.h"
#include "platform/core/enum_names.h"
#include "platform/json/json.h"
#include "platform/rendering/color.h"

namespace Content::Meta {

/// The shapes of a theme's props: leafy trees and rocks, cacti and boulders, snowy pines and drifts.
QUILLON_ENUM(PropStyle, Trees, Cacti, Pines);

struct ThemeGround {
  Engine::Color Color{0.49f, 0.77f, 0.42f, 1.0f};
  Engine::Color EdgeColor{0.36f, 0.62f, 0.32f, 1.0f};
  Engine::Color SurroundColor{0.30f, 0.52f, 0.60f, 1.0f};
  /// The enemies' gathering pad.
  Engine::Color CampColor{0.72f, 0.58f, 0.40f, 1.0f};

  QUILLON_FIELDS(ThemeGround, Color, EdgeColor, SurroundColor, CampColor)
};

struct ThemeScenery {
  PropStyle Style = PropStyle::Trees;
  /// Leaves, cactus flesh or pine needles.
  Engine::Color Crown{0.20f, 0.55f, 0.26f, 1.0f};
  Engine::Color Trunk{0.45f, 0.30f, 0.18f, 1.0f};
  Engine::Color Rock{0.58f, 0.58f, 0.62f, 1.0f};
  /// Snow caps and blossoms; alpha 0 for none.
  Engine::Color Accent{1.0f, 1.0f, 1.0f, 0.0f};

  QUILLON_FIELDS(ThemeScenery, Style, Crown, Trunk, Rock, Accent)
};

/// The drawn road's colours under a theme; a colour with alpha 0 keeps the level's own.
struct ThemeRoad {
  Engine::Color Color{0.0f, 0.0f, 0.0f, 0.0f};
  Engine::Color EdgeColor{0.0f, 0.0f, 0.0f, 0.0f};

  QUILLON_FIELDS(ThemeRoad, Color, EdgeColor)
};

class ThemeVisual : public Main::Meta::Skins::UnlockableVisualData {
 public:
  /// The theme's name as players read it.
  std::string Title;
  ThemeGround Ground;
  ThemeScenery Scenery;
  ThemeRoad Road;
  Main::Meta::Skins::SkyParameters Sky;
  Main::Meta::Skins::FogParameters Fog;
  /// What the camera clears to where no sky is drawn.
  Engine::Color Background{0.55f, 0.78f, 0.95f, 1.0f};

  QUILLON_SERIALIZABLE(ThemeVisual, Main::Meta::Skins::UnlockableVisualData, Title, Ground, Scenery, Road,
                       Sky, Fog, Background)
};

}  // namespace Content::Meta
