/*
 * Passes a component's requests on to its object and its world's routine scheduler, all through
 * _object, which is null until the component is attached.
 */
#include "platform/scene/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/scene/detail/scene_versions.h"
#include "platform/scene/world.h"

namespace Engine {

Component::~Component() = default;

Transform& Component::transform() const {
  return _object->transform();
}

World& Component::world() const {
  return _object->world();
}

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  // Set before the refresh, so code reached from it already reads the new value in
  // IsActiveAndEnabled.
  _enabled = enabled;
  Detail::BumpStructureVersion();
  Detail::Lifecycle::Of(*_object).RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const {
  return _enabled && _object->ActiveInHierarchy();
}

std::string Component::TypeName() const {
  const char* raw = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'd buffer, hence free as the deleter; the returned string
  // copies the text before the buffer goes.
  std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(raw, nullptr, nullptr, &status),
                                                   std::free);
  return status == 0 && demangled ? demangled.get() : raw;
}

RoutineHandle Component::StartRoutine(Routine routine) {
  return world().Routines().Start(std::move(routine), this);
}

void Component::StopRoutine(RoutineHandle handle) {
  world().Routines().Stop(handle);
}

void Component::StopAllRoutines() {
  world().Routines().StopAll(this);
}

}  // namespace Engine
