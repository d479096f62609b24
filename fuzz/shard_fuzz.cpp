// The balancing simulator's shard reader on any text: the lines go to a merger as one shard file;
// it accepts a whole study or refuses it with its own error, never a crash or an unbounded
// allocation, and what it accepts holds each play of the study once.

#include <stdexcept>
#include <string>

#include "content/balance/shard_merger.h"
#include "fuzz/support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text = Fuzz::Text(data, size);
  Content::Balance::ShardMerger merger("0.1.0");
  try {
    int line = 0;
    std::size_t begin = 0;
    for (std::size_t end; (end = text.find('\n', begin)) != std::string_view::npos; begin = end + 1)
      merger.Add("fuzz", ++line, text.substr(begin, end - begin));
    if (begin < text.size()) merger.Add("fuzz", ++line, text.substr(begin));
    merger.EndFile("fuzz");
    const auto plays = merger.Finish();
    Fuzz::Require(static_cast<std::int64_t>(plays.size()) == merger.Plan().Count(),
                  "a merged study lacks plays");
  } catch (const std::runtime_error&) {
    return 0;  // refused, with its message
  }
  return 0;
}
