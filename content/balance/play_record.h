#pragma once
// The JSON line of one play, as the simulator writes it (--out, the workers' output, the shard files):
//   {"event": "play", "level_index": 2, "level": "Levels/Level1", "play": 17, "seed": 123..., "skill": 0.63,
//    "result": "win", "timeout": false, "enemies_total": 8, "enemies_left": 0, "road_length": 31.2,
//    "level_seconds": 18.4, "coins": 35}
// A shard file starts with its header line:
//   {"event": "balance_shard", "version": "0.1.0", "seed": 1, "players": 100, "levels": [0, 1, 2],
//    "shard": 1, "shards": 4}
// Shard files come from other machines: reading one checks every member's kind and range, so that a
// damaged or hostile line is refused with its line number, never half-read.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/balance/balance_play.h"

namespace Content::Balance {

/// Longest line a shard file may hold; a longer one is refused, unread.
inline constexpr std::size_t kMaxRecordLine = 64 * 1024;

/// Which plays a shard holds: the study (seed, players, levels) and its share.
struct ShardHeader {
  std::string version;
  std::uint64_t seed = 1;
  int players = 0;
  std::vector<int> levels;
  int shard = 1;
  int shards = 1;
};

/// The line of `play`, without its line end.
std::string PlayLine(const PlayResult& play);
/// The header line of `header`, without its line end.
std::string HeaderLine(const ShardHeader& header);

/// The play of one line. Throws std::runtime_error "PlayRecord.Parse: ... (got ...)" for a line
/// that is not a play's JSON object with every member of its kind and in its range.
PlayResult ParsePlayLine(std::string_view line);
/// The header of a header line; throws std::runtime_error as ParsePlayLine does.
ShardHeader ParseHeaderLine(std::string_view line);

}  // namespace Content::Balance
