#pragma once
// Popup templates: engine templates whose root object carries a popup of a known class.
//
// A popup template is registered with its class, so that a screen can find "the first template whose
// popup is a T" without building it:
//   PopupTemplates::Register<WinPopup>("WinPopup", [](Engine::GameObject& root) { ... });
// Registration also registers the engine template of that name. In data a popup template is its name.

#include <string>
#include <string_view>
#include <type_traits>

#include "platform/json/json.h"
#include "platform/scene/game_object.h"
#include "platform/scene/template.h"

namespace Main::UI::Popups {

class Popup;

class PopupTemplate {
 public:
  PopupTemplate() = default;

  bool IsSet() const { return _template.IsSet(); }
  explicit operator bool() const { return IsSet(); }
  /// The template's name, which is also the name of the objects built from it.
  const std::string& Name() const { return _template.Name(); }
  const Engine::Template& Template() const { return _template; }
  /// Whether the template's popup is a T (its class or one derived from it).
  template <class T>
  bool Is() const {
    return dynamic_cast<const T*>(_kind) != nullptr;
  }

 private:
  friend class PopupTemplates;
  Engine::Template _template;
  /// The prototype of the popup's class (see PopupTemplates::Register): only its type is looked at.
  const Popup* _kind = nullptr;
};

/// The process-wide table of popup templates (filled by the Register functions; never reset).
class PopupTemplates {
 public:
  /// Answers the one prototype of a popup class.
  using Factory = const Popup* (*)();

  /// Adds or replaces the popup template `name`, whose builder puts a T on the root object.
  /// The class is known by a prototype: one T per class, built on first lookup, never attached to an
  /// object and deliberately never destroyed (static destruction would otherwise run after the
  /// engine's identity table has gone).
  template <class T>
  static void Register(const std::string& name, Engine::Template::Builder builder) {
    static_assert(std::is_base_of_v<Popup, T> && !std::is_abstract_v<T>,
                  "a popup template carries a concrete Popup");
    RegisterKind(
        name,
        []() -> const Popup* {
          static const T* const prototype = new T();
          return prototype;
        },
        [name, builder = std::move(builder)](Engine::GameObject& root) {
          builder(root);
          if (root.GetComponent<T>() == nullptr) ThrowWrongRoot(name);
        });
  }

  /// The popup template `name`, or an unset one.
  static PopupTemplate Find(std::string_view name);

 private:
  static void RegisterKind(const std::string& name, Factory factory, Engine::Template::Builder builder);
  [[noreturn]] static void ThrowWrongRoot(const std::string& name);
};

}  // namespace Main::UI::Popups

namespace Engine {
/// In data a popup template is its name; a name that is not a registered popup template is an error.
template <>
struct JsonCodec<Main::UI::Popups::PopupTemplate> {
  static void Read(const Json& j, Main::UI::Popups::PopupTemplate& t);
  static Json Write(const Main::UI::Popups::PopupTemplate& t) {
    return t.IsSet() ? Json(t.Name()) : Json(nullptr);
  }
};
}  // namespace Engine
