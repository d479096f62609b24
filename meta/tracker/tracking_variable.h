#pragma once
// TrackingVariable: a reference to a tracked variable by key, held as a field of quest and unlock assets.

#include <string>

#include "meta/tracker/variable_data.h"

namespace Main::Meta::Analytics {

struct TrackingVariable {
  std::string Key;

  /// The variable's figures: the known or stored variable, else a newly bound one. All zero when
  /// tracking is switched off.
  VariableData GetData() const;

  QUILLON_FIELDS(TrackingVariable, Key)
};

}  // namespace Main::Meta::Analytics
