// Registers the shared asset kinds so data files can name them in "$type".
#include "platform/shared/shared_value.h"
#include "platform/shared/signal_event.h"

namespace Engine {
namespace {
// Returning the base pointer gives every instantiation the same signature, so one registry can
// hold them all.
template <class T>
std::shared_ptr<Serializable> Make() {
  return std::make_shared<T>();
}

// Initializing this constant runs the registrations during static initialization. Each name equals
// what that type's TypeName() returns, so change both together.
const bool registered = [] {
  SerializableTypes::Register("SharedBool", &Make<SharedBool>);
  SerializableTypes::Register("SharedInt", &Make<SharedInt>);
  SerializableTypes::Register("SharedFloat", &Make<SharedFloat>);
  SerializableTypes::Register("SharedVector3", &Make<SharedVector3>);
  SerializableTypes::Register("SignalEvent", &Make<SignalEvent<>>);
  SerializableTypes::Register("SignalEventBool", &Make<SignalEvent<bool>>);
  SerializableTypes::Register("SignalEventFloat", &Make<SignalEvent<float>>);
  SerializableTypes::Register("SignalEventVector3", &Make<SignalEvent<Vector3>>);
  return true;
}();
}  // namespace
}  // namespace Engine
