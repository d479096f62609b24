#include "content/templates/game_templates.h"

#include "content/templates/template_parts.h"

namespace Content::Templates {

void RegisterGameTemplates() {
  RegisterUnitTemplates();
  RegisterHudTemplates();
}

namespace {
// Registered at start-up, before any level file is read.
const bool kRegistered = (RegisterGameTemplates(), true);
}  // namespace

}  // namespace Content::Templates
