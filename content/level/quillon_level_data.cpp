/*
 * Loads and saves a level's design on top of the base class's fields, and wraps a snapshot of it
 * in a template that builds the level.
 */
#include "content/level/quillon_level_data.h"

#include "content/level/level_builder.h"
#include "platform/scene/game_object.h"

namespace Content::Level {

void QuillonLevelData::RefreshTemplate() {
  // The template keeps its own copy: it may outlive this asset in whoever copied it.
  auto design = std::make_shared<const LevelDesign>(Design);
  Template =
      Engine::Template(kLevelTemplateName, [design](Engine::GameObject& root) { BuildLevel(root, design); });
}

void QuillonLevelData::ReadFields(const Engine::Json& j) {
  Main::Levels::LevelDataBase::ReadFields(j);
  Engine::Detail::ReadRecordFields(j, Design);
  // Validation comes before the refresh, so a design that fails the read never replaces the
  // template's snapshot.
  Design.Validate();
  RefreshTemplate();
}

void QuillonLevelData::WriteFields(Engine::Json& j) const {
  Main::Levels::LevelDataBase::WriteFields(j);
  Engine::Detail::WriteRecordFields(j, Design);
}

void QuillonLevelData::VisitFields(const Engine::FieldVisitor& visit) {
  Main::Levels::LevelDataBase::VisitFields(visit);
  Engine::Detail::VisitRecordFields(Design, visit);
}

}  // namespace Content::Level
