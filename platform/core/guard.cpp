/*
 * Formats a caught failure as one error line, which attached captures receive too.
 */
#include "platform/core/guard.h"

#include "platform/core/log.h"

namespace Engine::Detail {

void LogGuardedError(std::string_view what, std::string_view where) {
  Log::Error("{} (in {})", what, where);
}

}  // namespace Engine::Detail
