#pragma once
// Presentation data of meta features (an icon and its background). No code reads them; the views
// that show a feature take them from their templates.

#include <string>

#include "platform/resources/assets.h"

namespace Main::Meta::Daily {

/// The base of a meta feature's presentation data; it has no members of its own.
class MetaExtensionBase : public Engine::Asset {
 public:
  QUILLON_SERIALIZABLE_NO_FIELDS(MetaExtensionBase, Engine::Asset)
};

class SimpleMetaDisplay : public MetaExtensionBase {
 public:
  std::string Icon;
  std::string Background;

  QUILLON_SERIALIZABLE(SimpleMetaDisplay, MetaExtensionBase, Icon, Background)
};

}  // namespace Main::Meta::Daily
