/*
 * Passes each declaration on to the static table for its sort of entry and returns the registry,
 * so that calls can be chained. The only state held here is the set of entered units.
 */
#include "platform/registry/registry.h"

namespace Engine {

bool Registry::Enter(std::string_view unit) {
  // The insertion itself is the test: a first "quillon_ui" is inserted and gives true, a repeat
  // changes nothing and gives false.
  return _units.emplace(unit).second;
}

bool Registry::Contains(std::string_view unit) const {
  return _units.contains(unit);
}

Registry& Registry::AddKind(std::string_view name, SerializableTypes::Factory factory) {
  SerializableTypes::Register(name, factory);
  return *this;
}

Registry& Registry::AddTemplate(const std::string& name, Template::Builder builder) {
  Templates::Register(name, std::move(builder));
  return *this;
}

Registry& Registry::AddScene(const std::string& name, SceneRegistry::Builder build) {
  SceneRegistry::Register(name, std::move(build));
  return *this;
}

Registry& Registry::AddClipGenerator(const std::string& name, AudioClips::Generator generate) {
  AudioClips::Register(name, std::move(generate));
  return *this;
}

Registry& Registry::AddBeforeFirstScene(StartupHooks::Hook hook) {
  StartupHooks::BeforeFirstScene(std::move(hook));
  return *this;
}

Registry& Registry::AddAfterFirstScene(StartupHooks::Hook hook) {
  StartupHooks::AfterFirstScene(std::move(hook));
  return *this;
}

}  // namespace Engine
