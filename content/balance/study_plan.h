#pragma once
// StudyPlan: the plays of a balancing study and how they are shared out.
//
// A study is every level of `levels` played `players` times. Its plays are numbered by their
// ordinal, level position * players + play; shard I of N (1 <= I <= N) holds the plays whose
// ordinal leaves I - 1 over when divided by N. A worker of shard I of N with J jobs plays shard
// I + N * w of N * J (w = 0 .. J - 1): those shares split shard I exactly.

#include <cstdint>
#include <utility>
#include <vector>

namespace Content::Balance {

/// The most plays one study may hold (levels times players).
inline constexpr std::int64_t kMaxStudyPlays = 10'000'000;

struct StudyPlan {
  std::uint64_t seed = 1;
  int players = 0;
  /// Level indexes, in the order the study plays them.
  std::vector<int> levels;

  /// levels.size() * players.
  std::int64_t Count() const { return static_cast<std::int64_t>(levels.size()) * players; }
  /// The (level index, play) of ordinal `ordinal`.
  std::pair<int, int> PlayAt(std::int64_t ordinal) const {
    return {levels[static_cast<std::size_t>(ordinal / players)], static_cast<int>(ordinal % players)};
  }
  /// The ordinals of shard `shard` of `shards`, in order.
  std::vector<std::int64_t> ShardOrdinals(int shard, int shards) const {
    std::vector<std::int64_t> ordinals;
    for (std::int64_t k = shard - 1; k < Count(); k += shards) ordinals.push_back(k);
    return ordinals;
  }
};

}  // namespace Content::Balance
