#pragma once
// Configuration objects: tuning assets found by class name and loaded once.
//
// A configuration class derives from ObjectConfig<itself> and lists its fields:
//   class DrawingConfig : public Configuration::ObjectConfig<DrawingConfig> {
//    public:
//     float CancelDuration() const { return _cancelDuration; }
//    private:
//     float _cancelDuration = 0.0f;
//     QUILLON_CONFIG(DrawingConfig, _cancelDuration)
//   };
//   DrawingConfig::Instance().CancelDuration();
// The asset is "Configs/" + the class's short name, a JSON file whose "$type" is that name. It is
// loaded on first use and kept for the rest of the run; the asset registry hands out the same object
// for that path. Its layer's Register function adds it with AddConfig<T>(registry); a class that no
// program registers is unknown to the lookup.
//
// A class derived from the untyped base only (no `Instance`) uses QUILLON_CONFIG_BASE with
// `::Configuration::ObjectConfig<>` as its base; a class without fields of its own uses
// QUILLON_CONFIG_NO_FIELDS.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/type_name.h"
#include "platform/registry/registry.h"
#include "platform/resources/assets.h"

namespace Configuration {

template <class T = void>
class ObjectConfig;

/// One configuration class known to the program.
struct ConfigClass {
  std::type_index type;
  std::string shortName;  // "LevelsConfig": also its resource name under "Configs/"
  std::string fullName;   // "Main.Levels.LevelsConfig": used in messages
  bool (*isInstance)(const ObjectConfig<>&);
};

/// A name a configuration class may carry for tools. The lookup never reads it: the resource name of
/// a class is always its short name.
struct CustomConfigNameAttribute {
  std::string Name;
};

/// The error of a configuration that cannot be loaded: missing, not JSON, or not of its class.
/// Its message is "Имя конфига " + the class's full name + " занято не конфигом!"; the cause is logged.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The untyped base of every configuration asset, and the loading operations.
template <>
class ObjectConfig<void> : public Engine::Asset {
 public:
  /// The cached or freshly loaded instance of `cls`, always an instance of that class. Throws
  /// ConfigError; a failed load caches nothing, so the next call tries again.
  static std::shared_ptr<ObjectConfig<>> GetConfig(const ConfigClass& cls);
  /// The instance of T (null only if the cached object were not a T, which GetConfig(cls) rules out).
  /// Throws ConfigError as above, std::logic_error when T is not registered.
  template <class T>
  static std::shared_ptr<T> GetConfig() {
    return std::dynamic_pointer_cast<T>(GetConfig(ClassOf<T>()));
  }
  /// The instance of every configuration class, in registry order, loading those not yet cached.
  /// The first class that cannot be loaded fails the whole call with its ConfigError.
  static std::vector<std::shared_ptr<ObjectConfig<>>> GetAllConfigs();
  /// Every concrete configuration class the program knows, sorted by short name.
  static const std::vector<ConfigClass>& Registry();
  /// The registered class of T; throws std::logic_error when T was never registered.
  template <class T>
  static const ConfigClass& ClassOf() {
    return ClassOf(std::type_index(typeid(T)));
  }
  static const ConfigClass& ClassOf(std::type_index type);

  /// Puts `instance` in the cache in place of whatever was loaded (tests, and the developer console);
  /// null drops what is cached, so the next access goes back to the class's asset. Throws
  /// std::invalid_argument when `instance` is not of class `cls`.
  static void Override(const ConfigClass& cls, std::shared_ptr<ObjectConfig<>> instance);
  /// Whether the class's instance is cached.
  static bool IsCached(const ConfigClass& cls);
  /// Changes whenever an instance is overridden; typed `Instance` slots compare it to stay current.
  static std::uint64_t CacheGeneration();

  /// Adds T to the registry of configuration classes (AddConfig calls it); abstract classes are left
  /// out, and a class added twice keeps its first entry.
  template <class T>
  static bool Register() {
    if constexpr (std::is_abstract_v<T>) {
      return false;
    } else {
      return RegisterClass(
          ConfigClass{std::type_index(typeid(T)), Engine::ShortTypeName<T>(), Engine::QualifiedTypeName<T>(),
                      [](const ObjectConfig<>& o) { return dynamic_cast<const T*>(&o) != nullptr; }});
    }
  }

 private:
  static bool RegisterClass(ConfigClass cls);
};

/// The typed base: `T::Instance()` is the single instance of configuration class T.
template <class T>
class ObjectConfig : public ObjectConfig<> {
 public:
  /// The instance, loaded on first use and then kept. Throws ConfigError when its asset cannot be
  /// loaded; nothing is kept then, and the next access tries again.
  static T& Instance() {
    auto& slot = Engine::ProcessState<Slot>();
    const std::uint64_t generation = ObjectConfig<>::CacheGeneration();
    if (!slot.instance || slot.generation != generation) {
      slot.instance = ObjectConfig<>::GetConfig<T>();
      slot.generation = generation;
    }
    return *slot.instance;
  }
  /// Replaces the instance (tests, and the developer console); null forgets it. See Override.
  static void OverrideInstance(std::shared_ptr<T> instance) {
    ObjectConfig<>::Override(ObjectConfig<>::ClassOf<T>(), std::move(instance));
  }

 private:
  struct Slot {
    std::shared_ptr<T> instance;
    std::uint64_t generation = 0;
  };
};

/// Registers the configuration class T, declared with a QUILLON_CONFIG macro: its "$type" kind and its
/// entry in ObjectConfig<>::Registry().
template <class T>
void AddConfig(Engine::Registry& registry) {
  registry.AddKind<T>();
  ObjectConfig<>::Register<T>();
}

}  // namespace Configuration

/// Lists a configuration class's fields. Place it at the end of the class.
#define QUILLON_CONFIG(Self, ...) QUILLON_CONFIG_BASE(Self, ::Configuration::ObjectConfig<Self>, __VA_ARGS__)

/// The same for a class with another base: `::Configuration::ObjectConfig<>` for a class without a
/// typed `Instance`.
#define QUILLON_CONFIG_BASE(Self, Base, ...) QUILLON_SERIALIZABLE(Self, Base, __VA_ARGS__)

/// A configuration class without fields of its own, derived from `Base`.
#define QUILLON_CONFIG_NO_FIELDS(Self, Base) QUILLON_SERIALIZABLE_NO_FIELDS(Self, Base)
