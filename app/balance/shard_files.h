#pragma once
// Reading shard files (quillon balance --merge): files from other machines, read in bounded pieces.

#include <string>

namespace Content::Balance {
class ShardMerger;
}

namespace App::Balance {

/// Feeds every line of the file at `path` to `merger` and ends the file; a line longer than
/// Content::Balance::kMaxRecordLine is refused before it is held. Throws std::runtime_error naming
/// the file when it cannot be read, or the merger's error.
void ReadShardFile(const std::string& path, Content::Balance::ShardMerger& merger);

}  // namespace App::Balance
