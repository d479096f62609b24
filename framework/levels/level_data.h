#pragma once
// Level data: the assets that LevelsConfig lists, one per level, and the additions a level carries.
//
// A level file under resources/Levels/ names its kind:
//   {"$type": "TemplateLevelData", "Template": "PlaceholderLevel",
//    "AdditionsData": [{"ExtensionData": {"$type": "Fog", "IsEnable": true, "Color": "#B0C4DE"}}]}
// Every generator of the scene receives every level and accepts only its own kind of data.

#include <memory>
#include <vector>

#include "platform/resources/assets.h"
#include "platform/scene/template.h"

namespace Main::Levels {

/// A part of a level record that only its own generator reads: the members the asset gives, kept
/// as they are (an object; null reads as an empty object).
struct OpaqueRecord {
  Engine::Json Fields = Engine::Json::object();
};

}  // namespace Main::Levels

namespace Engine {

template <>
struct JsonCodec<Main::Levels::OpaqueRecord> {
  static void Read(const Json& j, Main::Levels::OpaqueRecord& record) {
    if (j.is_null()) {
      record.Fields = Json::object();
      return;
    }
    if (!j.is_object()) Detail::ThrowKind("an object", j);
    record.Fields = j;
  }
  static Json Write(const Main::Levels::OpaqueRecord& record) { return record.Fields; }
};

}  // namespace Engine

namespace Main::Levels {

/// Something a level adds to the scene besides its template (a background, fog, a sky). The
/// generator that builds a level applies its additions after the level's own objects, and clears
/// them when it builds the next level.
class ILevelExtensionData : public Engine::Serializable {
 public:
  /// Puts the addition into the scene.
  virtual void Apply() = 0;
  /// Takes back what Apply did, where there is something to take back.
  virtual void Clear() = 0;
};

/// One entry of a level's additions. The extension object is shared with the level asset, so what
/// it remembers from Apply (an instantiated object) is there for the Clear of a later build.
struct AdditionData {
  std::shared_ptr<ILevelExtensionData> ExtensionData;

  QUILLON_FIELDS(AdditionData, ExtensionData)
};

/// Base of every kind of level data.
class LevelDataBase : public Engine::Asset {
 public:
  /// Applied in order after the level is built; an entry without extension is skipped.
  std::vector<AdditionData> AdditionsData;

  QUILLON_SERIALIZABLE(LevelDataBase, Engine::Asset, AdditionsData)

 protected:
  // Only the concrete kinds below are levels; the base is never created from data.
  LevelDataBase() = default;
};

/// A level that is one template holding all of the level's scene objects (SimpleLevelGenerator).
class TemplateLevelData : public LevelDataBase {
 public:
  Engine::Template Template;

  QUILLON_SERIALIZABLE(TemplateLevelData, LevelDataBase, Template)
};

/// A level of the runner generator (RunnerLevelGenerator), which builds nothing of its own.
class RunnerLevelData : public LevelDataBase {
  QUILLON_SERIALIZABLE_NO_FIELDS(RunnerLevelData, LevelDataBase)
};

/// A level that is a scene of its own, by build index. No generator of the game consumes it.
class SceneLevelData : public LevelDataBase {
 public:
  int BuildIndex = 0;

  QUILLON_SERIALIZABLE(SceneLevelData, LevelDataBase, BuildIndex)
};

/// The data of the older runner levels. Its generator is not part of this game: the records for the
/// player, the level elements and the view are carried for it unread.
class LegacyRunnerLevelData : public LevelDataBase {
 public:
  float distance = 50.0f;
  OpaqueRecord player;
  OpaqueRecord levelElements;
  OpaqueRecord view;

  QUILLON_SERIALIZABLE(LegacyRunnerLevelData, LevelDataBase, distance, player, levelElements, view)
};

}  // namespace Main::Levels
