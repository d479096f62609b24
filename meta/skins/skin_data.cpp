/*
 * Cuts an asset name after its last slash: "a/b" gives "b".
 */
#include "meta/skins/skin_data.h"

namespace Main::Meta::Skins {

std::string SkinData::DisplayName() const {
  const std::string& name = Name();
  const auto slash = name.rfind('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

}  // namespace Main::Meta::Skins
