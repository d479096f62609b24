/*
 * The first read of an unknown key binds it, which raises DataChange and may trigger a save.
 */
#include "meta/tracker/tracking_variable.h"

#include "meta/tracker/variable_tracker.h"

namespace Main::Meta::Analytics {

VariableData TrackingVariable::GetData() const {
  VariableData data;
  if (VariableTracker::TryGetData(Key, data)) return data;
  VariableTracker::BindKey(Key);
  VariableTracker::TryGetData(Key, data);
  return data;
}

}  // namespace Main::Meta::Analytics
