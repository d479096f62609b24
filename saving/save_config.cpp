#include "saving/save_config.h"

namespace Main::Saving {

// The key function: the class's virtual members are compiled here only, not in every file that
// includes the header.
SaveConfig::~SaveConfig() = default;

}  // namespace Main::Saving
