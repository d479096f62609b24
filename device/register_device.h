#pragma once
// The device services' kinds: the vibration back ends "DesktopVibration" and "RecordingVibration",
// and the configuration class VibrationConfig.

#include "platform/registry/registry.h"

namespace Core {

/// Registers the device services and the engine beneath them.
void RegisterDevice(Engine::Registry& registry);

}  // namespace Core
