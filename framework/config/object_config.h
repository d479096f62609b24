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
// loaded on first use and kept for the rest of the run.

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/process_state.h"
#include "platform/core/type_name.h"
#include "platform/resources/assets.h"

namespace Configuration {

template <class T = void>
class ObjectConfig;

/// One configuration class known to the program.
struct ConfigClass {
  std::type_index type;
  std::string shortName;   // "LevelsConfig": also its resource name under "Configs/"
  std::string fullName;    // "Main.Levels.LevelsConfig": used in messages
  bool (*isInstance)(const ObjectConfig<>&);
};

/// The error of a configuration that cannot be loaded: missing, not JSON, or not of its class.
class ConfigError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// The untyped base of every configuration asset, and the loading operations.
template <>
class ObjectConfig<void> : public Engine::Asset {
 public:
  /// The cached or freshly loaded instance of `cls`. Throws ConfigError with the class's full name.
  static std::shared_ptr<ObjectConfig<>> GetConfig(const ConfigClass& cls);
  /// The instance of T, or null when the loaded object is not a T.
  template <class T>
  static std::shared_ptr<T> GetConfig() {
    return std::dynamic_pointer_cast<T>(GetConfig(ClassOf<T>()));
  }
  /// The instance of every configuration class, in registry order (loading those not yet cached).
  static std::vector<std::shared_ptr<ObjectConfig<>>> GetAllConfigs();
  /// Every configuration class the program knows, sorted by short name.
  static const std::vector<ConfigClass>& Registry();
  /// The registered class of T; throws std::logic_error when T was never registered.
  template <class T>
  static const ConfigClass& ClassOf() {
    return ClassOf(std::type_index(typeid(T)));
  }
  static const ConfigClass& ClassOf(std::type_index type);

  /// Puts `instance` in the cache in place of whatever was loaded (tests, and the developer console).
  static void Override(const ConfigClass& cls, std::shared_ptr<ObjectConfig<>> instance);
  /// Whether the class's instance is cached.
  static bool IsCached(const ConfigClass& cls);

  template <class T>
  static bool Register() {
    return RegisterClass(ConfigClass{std::type_index(typeid(T)), Engine::ShortTypeName<T>(),
                                     Engine::QualifiedTypeName<T>(),
                                     [](const ObjectConfig<>& o) { return dynamic_cast<const T*>(&o) != nullptr; }});
  }

 private:
  static bool RegisterClass(ConfigClass cls);
};

/// The typed base: `T::Instance()` is the single instance of configuration class T.
template <class T>
class ObjectConfig : public ObjectConfig<> {
 public:
  /// The instance, loaded on first use. Throws ConfigError when its asset cannot be loaded.
  static T& Instance() {
    auto& slot = Engine::ProcessState<Slot>();
    if (!slot.instance) slot.instance = ObjectConfig<>::GetConfig<T>();
    if (!slot.instance) throw ConfigError("ObjectConfig.Instance: " + Engine::QualifiedTypeName<T>() + " is not loaded");
    return *slot.instance;
  }
  /// Replaces the instance (tests, and the developer console).
  static void OverrideInstance(std::shared_ptr<T> instance) {
    Engine::ProcessState<Slot>().instance = instance;
    ObjectConfig<>::Override(ObjectConfig<>::ClassOf<T>(), std::move(instance));
  }

 private:
  struct Slot {
    std::shared_ptr<T> instance;
  };
};

}  // namespace Configuration

/// Lists a configuration class's fields and registers the class. Place it at the end of the class.
#define QUILLON_CONFIG(Self, ...)                                    \
  QUILLON_SERIALIZABLE(Self, ::Configuration::ObjectConfig<Self>, __VA_ARGS__) \
  inline static const bool quillonConfigRegistered = ::Configuration::ObjectConfig<>::Register<Self>();

/// A configuration class without fields of its own (or derived from the untyped base only).
#define QUILLON_CONFIG_BASE(Self, Base, ...)           \
  QUILLON_SERIALIZABLE(Self, Base, __VA_ARGS__)        \
  inline static const bool quillonConfigRegistered = ::Configuration::ObjectConfig<>::Register<Self>();
