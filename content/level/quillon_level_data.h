#pragma once
// QuillonLevelData: a level of the game as data. Its template is not named in the file: reading the
// data makes `Template` a template that builds the whole level from it (BuildLevel), so the scene's
// SimpleLevelGenerator builds these levels as it builds any TemplateLevelData.
//
// A level file (resources/Levels/<Name>.json); every member but "$type" may be left out and keeps
// the default of level_design.h:
//   {"$type": "QuillonLevelData",
//    "Title": "Level 1", "Hint": "Draw the road past the towers",
//    "Ground": {"Size": [14, 26], "Color": "#7CC56B", "EdgeColor": "#5C9E50", "SurroundColor": "#4D8599"},
//    "Gathering": {"Center": [0, 0, 10.5], "Size": [8, 3.5]},
//    "Enemies": {"Templates": ["Enemy", "EnemyTough"], "Count": 10, "SpacingRadius": 0.8},
//    "Grid": {"Position": [0, 0, 0], "CellWidth": 3, "CellHeight": 5, "CellSize": 3.5,
//             "ManualCells": [{"_x": 0, "_y": 1}, {"_x": 2, "_y": 3}]},
//    "Towers": {"Count": 2, "Radius": 4, "Damage": 10},
//    "Road": {"Start": [[0, 0, 9], [0, 0, 8]], "MaxLength": 26, "Width": 1.1},
//    "Base": {"Radius": 4, "Damage": 10, "GunCount": 2},
//    "Grenade": {"Offset": [0, -0.3, 3]},
//    "Camera": {"Position": [0, 27, -19], "Euler": [58, 0, 0], "FieldOfView": 50},
//    "Light": {"Euler": [50, -30, 0], "Intensity": 1.1},
//    "AdditionsData": [{"ExtensionData": {"$type": "Fog", "IsEnable": true, "Color": "#CFE8F5",
//                                         "StartDistance": 30, "EndDistance": 90}}]}
// A value no level can be built from (a road start without two points, say) fails the read with
// the member's path in the message.

#include <memory>

#include "content/level/level_design.h"
#include "framework/levels/level_data.h"

namespace Content::Level {

class QuillonLevelData : public Main::Levels::TemplateLevelData {
 public:
  /// The level as the designer set it; `Template` builds a copy of it taken when it was read.
  LevelDesign Design;

  /// Makes `Template` build `Design` as it is now (reading the data does this itself).
  void RefreshTemplate();

  QUILLON_SERIALIZABLE_NO_FIELDS(QuillonLevelData, Main::Levels::TemplateLevelData)

  /// The additions, then the design's members; then validates the design and refreshes `Template`.
  /// A "Template" member of the file is not read: this kind of level always builds its own.
  void ReadFields(const Engine::Json& j) override;
  void WriteFields(Engine::Json& j) const override;
  void VisitFields(const Engine::FieldVisitor& visit) override;
};

/// The name the built level's root object carries.
inline constexpr const char* kLevelTemplateName = "QuillonLevel";

}  // namespace Content::Level
