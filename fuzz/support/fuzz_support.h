#pragma once
// What every fuzz target shares: registration, a quiet log, and a fresh headless world per input.
//
// A target is one file fuzz/<name>_fuzz.cpp with LLVMFuzzerTestOneInput. An input may be refused
// with the error its reader documents (caught by the target); anything else that escapes, a
// sanitizer report, or a broken round trip (Fuzz::Require) is a finding.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "platform/prefs/memory_preference_store.h"
#include "platform/scene/world.h"

namespace Fuzz {

/// Registers what the targets load (asset kinds, configurations, templates, scenes). Call it once,
/// from LLVMFuzzerInitialize. The one place for the explicit Register calls of every folder.
void RegisterAll();

/// Turns the engine's console log off: a refused input is not news, and printing costs time.
void QuietLog();

/// The bytes of an input as text.
inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// Stops the run as a finding when `holds` is false: a property the code promises does not hold.
void Require(bool holds, const char* what);

/// A headless world over a fresh in-memory preference store, after every process-wide state was
/// reset: each input starts from the same state.
class FuzzWorld {
 public:
  FuzzWorld();
  ~FuzzWorld();
  FuzzWorld(const FuzzWorld&) = delete;
  FuzzWorld& operator=(const FuzzWorld&) = delete;

  Engine::World& World() { return *_world; }
  Engine::MemoryPreferenceStore& Preferences() { return *_preferences; }

 private:
  std::shared_ptr<Engine::MemoryPreferenceStore> _preferences;
  std::unique_ptr<Engine::World> _world;
};

}  // namespace Fuzz
