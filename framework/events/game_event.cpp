// Defines the asset kinds' registrations in one object file of the framework, so every program that
// links it can name BoolEvent, IntEvent, VoidEvent, FloatVariable and IntVariable in "$type".
#include "framework/events/game_event.h"

namespace Tessel::GameEvents {
namespace {
[[maybe_unused]] const bool kindsRegistered = BoolEvent::quillonKindRegistered && IntEvent::quillonKindRegistered &&
                                              VoidEvent::quillonKindRegistered &&
                                              FloatVariable::quillonKindRegistered &&
                                              IntVariable::quillonKindRegistered;
}  // namespace
}  // namespace Tessel::GameEvents
