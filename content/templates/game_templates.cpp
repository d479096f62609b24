/*
 * Fans one call out to the three functions that register the template families.
 */
#include "content/templates/game_templates.h"

#include "content/templates/template_parts.h"

namespace Content::Templates {

void RegisterGameTemplates() {
  RegisterEffectTemplates();
  RegisterUnitTemplates();
  RegisterHudTemplates();
}

}  // namespace Content::Templates
