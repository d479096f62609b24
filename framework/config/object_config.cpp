#include "framework/config/object_config.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>

#include "platform/core/log.h"
#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace Configuration {

namespace {
std::vector<ConfigClass>& Classes() {
  static std::vector<ConfigClass> classes;
  return classes;
}

struct Cache {
  std::map<std::type_index, std::shared_ptr<ObjectConfig<>>> configs;
  std::uint64_t generation = 0;
};

std::string Occupied(const ConfigClass& cls) {
  return "Имя конфига " + cls.fullName + " занято не конфигом!";
}

/// The asset at `path`: the one the asset registry already holds, else one built from its file.
/// Logs why and returns null when there is no such file or it cannot be read.
std::shared_ptr<Engine::Asset> ReadAsset(const ConfigClass& cls, const std::string& path,
                                         const std::string& file) {
  if (Engine::Assets::IsCached(path)) return Engine::Assets::Load(path);
  // A file that is missing, cannot be read, is not JSON, names an unknown kind or holds a value of the
  // wrong shape or out of its range is reported here with the file and the position or field, and
  // kept as the run's resource fault; the caller raises the configuration error.
  auto fail = [&](const std::string& why) -> std::shared_ptr<Engine::Asset> {
    const std::string message =
        fmt::format("ObjectConfig.GetConfig: cannot load the configuration {} ({})", cls.fullName, why);
    Engine::Log::Error("{}", message);
    Engine::ResourceFaults::Note(message);
    return nullptr;
  };
  try {
    auto text = Engine::Resources::ReadText(path, ".json", Engine::Assets::kMaxFileBytes);
    if (!text) return fail("no resource " + file);
    return Engine::Assets::FromJson(Engine::ParseJson(*text, file), file);
  } catch (const std::runtime_error& e) {
    return fail(e.what());
  }
}

/// Loads the class's asset; on failure logs why and returns null.
std::shared_ptr<ObjectConfig<>> LoadConfig(const ConfigClass& cls) {
  const std::string path = "Configs/" + cls.shortName;
  const std::string file = Engine::Resources::FileOf(path).string();
  auto asset = ReadAsset(cls, path, file);
  if (!asset) return nullptr;
  auto config = std::dynamic_pointer_cast<ObjectConfig<>>(asset);
  if (!config || !cls.isInstance(*config)) {
    const std::string message =
        fmt::format("ObjectConfig.GetConfig: the configuration {} holds a {}, not a {} (got {})",
                    cls.fullName, asset->TypeName(), cls.shortName, file);
    Engine::Log::Error("{}", message);
    Engine::ResourceFaults::Note(message);
    return nullptr;
  }
  // One object per asset: references to "Configs/<name>" through the asset registry get this one.
  Engine::Assets::Add(path, config);
  return config;
}
}  // namespace

bool ObjectConfig<>::RegisterClass(ConfigClass cls) {
  auto& classes = Classes();
  if (std::any_of(classes.begin(), classes.end(), [&](const ConfigClass& c) { return c.type == cls.type; }))
    return false;
  auto at =
      std::lower_bound(classes.begin(), classes.end(), cls.shortName,
                       [](const ConfigClass& c, const std::string& name) { return c.shortName < name; });
  classes.insert(at, std::move(cls));
  return true;
}

const std::vector<ConfigClass>& ObjectConfig<>::Registry() {
  return Classes();
}

const ConfigClass& ObjectConfig<>::ClassOf(std::type_index type) {
  for (const auto& c : Classes())
    if (c.type == type) return c;
  throw std::logic_error(
      fmt::format("ObjectConfig.ClassOf: not a registered configuration class (got {})", type.name()));
}

std::shared_ptr<ObjectConfig<>> ObjectConfig<>::GetConfig(const ConfigClass& cls) {
  auto& cache = Engine::ProcessState<Cache>().configs;
  if (auto it = cache.find(cls.type); it != cache.end()) return it->second;
  auto config = LoadConfig(cls);
  if (!config) throw ConfigError(Occupied(cls));
  cache.emplace(cls.type, config);
  return config;
}

std::vector<std::shared_ptr<ObjectConfig<>>> ObjectConfig<>::GetAllConfigs() {
  std::vector<std::shared_ptr<ObjectConfig<>>> all;
  all.reserve(Classes().size());
  for (const auto& cls : Classes()) all.push_back(GetConfig(cls));
  return all;
}

void ObjectConfig<>::Override(const ConfigClass& cls, std::shared_ptr<ObjectConfig<>> instance) {
  auto& cache = Engine::ProcessState<Cache>();
  if (!instance) {
    cache.configs.erase(cls.type);
  } else if (!cls.isInstance(*instance)) {
    throw std::invalid_argument(
        fmt::format("ObjectConfig.Override: the instance cannot stand for {} (got a {})", cls.fullName,
                    instance->TypeName()));
  } else {
    cache.configs[cls.type] = std::move(instance);
  }
  ++cache.generation;
}

bool ObjectConfig<>::IsCached(const ConfigClass& cls) {
  return Engine::ProcessState<Cache>().configs.contains(cls.type);
}

std::uint64_t ObjectConfig<>::CacheGeneration() {
  return Engine::ProcessState<Cache>().generation;
}

}  // namespace Configuration
