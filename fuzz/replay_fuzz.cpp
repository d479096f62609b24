// The replay file reader on any bytes: a file it accepts encodes back to the very same bytes, and
// whatever it refuses is refused with its own error, never a crash or an unbounded allocation.

#include <stdexcept>
#include <string>

#include "content/replay/replay_file.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = Fuzz::Text(data, size);
  Content::Replay::ReplayFile file;
  try {
    file = Content::Replay::DecodeReplay(bytes, "0.1.0");
  } catch (const std::runtime_error&) {
    return 0;  // refused, with its message: what the reader promises for a broken file
  }
  Fuzz::Require(Content::Replay::EncodeReplay(file) == bytes, "a decoded replay encodes to other bytes");
  return 0;
}
