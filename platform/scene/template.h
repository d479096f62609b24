#pragma once
// Templates: object descriptions that World::Instantiate builds into scene objects.
//
// A template is a function that builds a hierarchy on a fresh root object: it adds components and
// children and wires them. Lifecycle callbacks of everything it creates run after it returns.
// Templates are registered by name in content code and referred to by name in data.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/json/json.h"

namespace Engine {

class GameObject;

class Template {
 public:
  using Builder = std::function<void(GameObject& root)>;

  Template() = default;
  Template(std::string name, Builder builder) : _name(std::move(name)), _builder(std::move(builder)) {}

  const std::string& Name() const { return _name; }
  bool IsSet() const { return static_cast<bool>(_builder); }
  explicit operator bool() const { return IsSet(); }
  void Build(GameObject& root) const { _builder(root); }

 private:
  std::string _name;
  Builder _builder;
};

/// The process-wide table of named templates.
class Templates {
 public:
  /// Adds or replaces the template `name`.
  static void Register(const std::string& name, Template::Builder builder);
  /// The template `name`, or an unset template.
  static Template Find(std::string_view name);
  /// The template `name`; throws std::invalid_argument naming it when there is none.
  static Template Get(std::string_view name);
  static std::vector<std::string> Names();
};

/// In data a template is its name.
template <>
struct JsonCodec<Template> {
  static void Read(const Json& j, Template& t);
  static Json Write(const Template& t) { return t.IsSet() ? Json(t.Name()) : Json(nullptr); }
};

}  // namespace Engine
