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
};

std::string Occupied(const ConfigClass& cls) { return "Имя конфига " + cls.fullName + " занято не конфигом!"; }

/// Reads and builds the class's asset; on failure logs why and returns null.
std::shared_ptr<ObjectConfig<>> LoadConfig(const ConfigClass& cls) {
  const std::string path = "Configs/" + cls.shortName;
  auto text = Engine::Resources::ReadText(path);
  if (!text) {
    Engine::Log::Error("Configuration {}: no resource {}", cls.fullName, Engine::Resources::FileOf(path).string());
    return nullptr;
  }
  // Load errors are reported here with the file and position; the caller gets the configuration error.
  try {
    auto json = Engine::ParseJson(*text, Engine::Resources::FileOf(path).string());
    auto config = std::dynamic_pointer_cast<ObjectConfig<>>(Engine::Assets::FromJson(json, Engine::Resources::FileOf(path).string()));
    if (!config || !cls.isInstance(*config)) {
      Engine::Log::Error("Configuration {}: {} holds a {}", cls.fullName, path,
                         json.value("$type", std::string("value without \"$type\"")));
      return nullptr;
    }
    config->SetName(path);
    return config;
  } catch (const std::exception& e) {
    Engine::Log::Error("Configuration {}: {}", cls.fullName, e.what());
    return nullptr;
  }
}
}  // namespace

bool ObjectConfig<>::RegisterClass(ConfigClass cls) {
  auto& classes = Classes();
  if (std::any_of(classes.begin(), classes.end(), [&](const ConfigClass& c) { return c.type == cls.type; })) return false;
  auto at = std::lower_bound(classes.begin(), classes.end(), cls.shortName,
                             [](const ConfigClass& c, const std::string& name) { return c.shortName < name; });
  classes.insert(at, std::move(cls));
  return true;
}

const std::vector<ConfigClass>& ObjectConfig<>::Registry() { return Classes(); }

const ConfigClass& ObjectConfig<>::ClassOf(std::type_index type) {
  for (const auto& c : Classes())
    if (c.type == type) return c;
  throw std::logic_error(fmt::format("ObjectConfig: {} is not a registered configuration class", type.name()));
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
  for (const auto& cls : Classes()) all.push_back(GetConfig(cls));
  return all;
}

void ObjectConfig<>::Override(const ConfigClass& cls, std::shared_ptr<ObjectConfig<>> instance) {
  Engine::ProcessState<Cache>().configs[cls.type] = std::move(instance);
}

bool ObjectConfig<>::IsCached(const ConfigClass& cls) { return Engine::ProcessState<Cache>().configs.contains(cls.type); }

}  // namespace Configuration
