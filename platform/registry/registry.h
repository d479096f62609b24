#pragma once
// Registry: where a program declares, before it runs, the kinds, templates, scenes, clip generators
// and start-up hooks it is made of.
//
// Each layer has one Register…(Engine::Registry&) function. It enters its unit, calls the Register
// functions of the layers it links, then adds its own entries:
//
//   void RegisterUi(Engine::Registry& registry) {
//     if (!registry.Enter("quillon_ui")) return;  // already registered through another layer
//     Main::Meta::RegisterMeta(registry);
//     Configuration::AddConfig<PopupsConfig>(registry);
//   }
//
// The programs and the test fixture call the top ones once, before any data is read. Nothing
// registers itself from a static initialiser, so no library has to be linked whole.
//
// The tables it fills are process-wide (SerializableTypes, Templates, SceneRegistry, AudioClips,
// StartupHooks) and survive ResetProcessState(): a test program registers once for all its tests.
// Main thread only.

#include <set>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/audio/audio_clips.h"
#include "platform/json/json.h"
#include "platform/scene/scene_manager.h"
#include "platform/scene/template.h"

namespace Engine {

class Registry {
 public:
  /// True the first time `unit` is named on this registry, false after: a Register function returns
  /// at once on false, so a layer that several others link registers once.
  [[nodiscard]] bool Enter(std::string_view unit);
  /// Whether `unit` has entered this registry.
  bool Contains(std::string_view unit) const;

  /// Adds the kind T, declared with QUILLON_SERIALIZABLE, under its class name, so that data can
  /// name it in "$type". Abstract kinds and kinds without a default constructor are left out. The
  /// first kind added under a name keeps it.
  template <class T>
  Registry& AddKind() {
    static_assert(std::is_same_v<typename T::QuillonKind, T>,
                  "Registry.AddKind: the class must declare its own kind with QUILLON_SERIALIZABLE");
    Detail::RegisterSerializable<T>(T::QuillonKindName);
    return *this;
  }
  /// Adds a kind under `name` made by `factory`, for kinds whose name is not a class name.
  Registry& AddKind(std::string_view name, SerializableTypes::Factory factory);
  /// Adds the template `name`, replacing one of the same name.
  Registry& AddTemplate(const std::string& name, Template::Builder builder);
  /// Adds the scene `name`, replacing one of the same name.
  Registry& AddScene(const std::string& name, SceneRegistry::Builder build);
  /// Adds the generator of the clip `name` to the clip library, replacing one of the same name.
  Registry& AddClipGenerator(const std::string& name, AudioClips::Generator generate);
  /// Adds a hook run just before the application's first scene loads.
  Registry& AddBeforeFirstScene(StartupHooks::Hook hook);
  /// Adds a hook run once the application's first scene has loaded.
  Registry& AddAfterFirstScene(StartupHooks::Hook hook);

 private:
  std::set<std::string, std::less<>> _units;
};

}  // namespace Engine
