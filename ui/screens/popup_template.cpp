/*
 * Ties each popup template's name to its class. Registration stores the builder with the engine's
 * templates and the class's factory in a local table; Find joins the two into a PopupTemplate, and
 * the JSON reader resolves names through Find.
 */
#include "ui/screens/popup_template.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

#include "ui/screens/popup.h"

namespace Main::UI::Popups {

namespace {
/// The class of each popup template, by name (filled at registration; never reset).
std::map<std::string, PopupTemplates::Factory, std::less<>>& Table() {
  // A function-local static is built on first use, so registration does not depend on the order of
  // static initialisation.
  static std::map<std::string, PopupTemplates::Factory, std::less<>> table;
  return table;
}
}  // namespace

void PopupTemplates::RegisterKind(const std::string& name, Factory factory,
                                  Engine::Template::Builder builder) {
  Engine::Templates::Register(name, std::move(builder));
  Table()[name] = factory;
}

PopupTemplate PopupTemplates::Find(std::string_view name) {
  auto it = Table().find(name);
  // A name known only as an engine template has no popup class, so it also yields an unset result.
  if (it == Table().end()) return {};
  Engine::Template engineTemplate = Engine::Templates::Find(name);
  if (!engineTemplate) return {};
  PopupTemplate found;
  found._template = std::move(engineTemplate);
  found._kind = it->second();
  return found;
}

void PopupTemplates::ThrowWrongRoot(const std::string& name) {
  throw std::logic_error(fmt::format(
      "PopupTemplates.Register: the template did not put its popup on its root (got \"{}\")", name));
}

}  // namespace Main::UI::Popups

namespace Engine {

void JsonCodec<Main::UI::Popups::PopupTemplate>::Read(const Json& j, Main::UI::Popups::PopupTemplate& t) {
  if (j.is_null()) {
    t = {};
    return;
  }
  if (!j.is_string()) Detail::ThrowKind("a popup template name", j);
  // Assigned before the check, so an unknown name leaves the target unset when the error is
  // thrown.
  t = Main::UI::Popups::PopupTemplates::Find(j.get<std::string>());
  if (!t)
    throw JsonError("", fmt::format("no popup template of that name (got \"{}\")", j.get<std::string>()));
}

}  // namespace Engine
