/*
 * Keeps one map from name to template, filled by Register and read by the lookups and the JSON
 * codec. Lookups return copies, so replacing an entry leaves templates already handed out
 * unchanged. The codec resolves a name while reading, so the template must be registered by then.
 */
#include "platform/scene/template.h"

#include <fmt/format.h>

#include <map>
#include <stdexcept>

namespace Engine {

namespace {
// Built on the first call, so registration can run from another file's static initialiser.
std::map<std::string, Template, std::less<>>& Table() {
  static std::map<std::string, Template, std::less<>> table;
  return table;
}
}  // namespace

void Templates::Register(const std::string& name, Template::Builder builder) {
  Table()[name] = Template(name, std::move(builder));
}

Template Templates::Find(std::string_view name) {
  auto it = Table().find(name);
  return it == Table().end() ? Template() : it->second;
}

Template Templates::Get(std::string_view name) {
  auto it = Table().find(name);
  if (it == Table().end())
    throw std::invalid_argument(fmt::format("Templates.Get: no template of that name (got \"{}\")", name));
  return it->second;
}

std::vector<std::string> Templates::Names() {
  std::vector<std::string> names;
  for (const auto& [name, t] : Table()) names.push_back(name);
  return names;
}

void JsonCodec<Template>::Read(const Json& j, Template& t) {
  if (j.is_null()) {
    t = Template();
    return;
  }
  if (!j.is_string()) Detail::ThrowKind("a template name", j);
  t = Templates::Find(j.get<std::string>());
  if (!t) throw JsonError("", fmt::format("no template of that name (got \"{}\")", j.get<std::string>()));
}

}  // namespace Engine
