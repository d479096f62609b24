#pragma once
// AnalyticsConfig: the switches of the variable tracker.

#include "framework/config/object_config.h"

namespace Main::Meta::Analytics {

class AnalyticsConfig : public Configuration::ObjectConfig<AnalyticsConfig> {
 public:
  /// Master switch: when false every operation of the tracker does nothing.
  bool EnableVariableTracking() const { return _enableVariableTracking; }
  /// Save after every change: tracking on and auto-save on.
  bool IsAutoSave() const { return _enableVariableTracking && _isAutoSave; }

 private:
  bool _enableVariableTracking = true;
  bool _isAutoSave = true;

  QUILLON_CONFIG(AnalyticsConfig, _enableVariableTracking, _isAutoSave)
};

}  // namespace Main::Meta::Analytics
