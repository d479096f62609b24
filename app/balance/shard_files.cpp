/*
 * Reads a shard file in 64 KiB pieces, cuts them into lines and feeds these to the merger with the
 * path and a line number from 1.
 */
#include "app/balance/shard_files.h"

#include <fmt/format.h>

#include <fstream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "content/balance/play_record.h"
#include "content/balance/shard_merger.h"

namespace App::Balance {

void ReadShardFile(const std::string& path, Content::Balance::ShardMerger& merger) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    throw std::runtime_error(fmt::format("Balance.Merge: cannot open the shard file (got \"{}\")", path));
  std::vector<char> buffer(64 * 1024);
  std::string pending;
  int lineNumber = 0;
  while (file) {
    file.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    pending.append(buffer.data(), static_cast<std::size_t>(file.gcount()));
    std::size_t begin = 0;
    // The view points into `pending`, so the lines are erased only after the loop.
    for (std::size_t end; (end = pending.find('\n', begin)) != std::string::npos; begin = end + 1)
      merger.Add(path, ++lineNumber, std::string_view(pending).substr(begin, end - begin));
    pending.erase(0, begin);
    // Bounds the unfinished rest, so a file without line ends cannot fill the memory.
    if (pending.size() > Content::Balance::kMaxRecordLine)
      throw std::runtime_error(
          fmt::format("Balance.Merge: {}:{}: the line is longer than {} bytes (got more)", path,
                      lineNumber + 1, Content::Balance::kMaxRecordLine));
  }
  // Reaching the end sets the fail state as well; only `bad` tells of a read error.
  if (file.bad())
    throw std::runtime_error(fmt::format("Balance.Merge: cannot read the shard file (got \"{}\")", path));
  // A last line without a line end still counts.
  if (!pending.empty()) merger.Add(path, ++lineNumber, pending);
  merger.EndFile(path);
}

}  // namespace App::Balance
