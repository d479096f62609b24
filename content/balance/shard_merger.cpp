/*
 * Gathers the plays of one study from many files, one line at a time, refusing a wrong line as
 * soon as it comes. Add reads a file's first line as its header and the later ones as plays;
 * EndFile checks the count and makes the next line a header again; Finish hands out the sorted
 * whole. The first header fixes the study, and later headers and plays are measured against it.
 * Two bitmaps, one of shards and one of play ordinals, catch whatever comes twice.
 */
#include "content/balance/shard_merger.h"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>

namespace Content::Balance {

namespace {

// Counts the ordinals shard - 1, shard - 1 + shards and so on that lie below count. With 10 plays
// in 4 shards, shard 1 holds (10 - 1) / 4 + 1 = 3 and shard 3 holds (10 - 3) / 4 + 1 = 2; with 2
// plays, shard 4 holds none.
std::int64_t ShardSize(std::int64_t count, int shard, int shards) {
  return count >= shard ? (count - shard) / shards + 1 : 0;
}

}  // namespace

void ShardMerger::Fail(std::string_view source, int lineNumber, const std::string& what) const {
  throw std::runtime_error(fmt::format("ShardMerger.Add: {}:{}: {}", source, lineNumber, what));
}

void ShardMerger::TakeHeader(std::string_view source, int lineNumber, std::string_view line) {
  ShardHeader header;
  try {
    header = ParseHeaderLine(line);
  } catch (const std::runtime_error& e) {
    // Said again with the file and the line it came from.
    Fail(source, lineNumber, fmt::format("the first line is not a shard header: {}", e.what()));
  }
  if (header.version != _version)
    Fail(source, lineNumber,
         fmt::format("the shard was made by version {}, this program is version {} (got \"{}\")",
                     header.version, _version, header.version));
  // Must stay ahead of the _seen allocation below, which takes its size from the header. The
  // product is taken in 64 bits, so large counts don't overflow an int: 3 levels of 4,000,000
  // players make 12,000,000 and are refused.
  if (static_cast<std::int64_t>(header.levels.size()) * header.players > kMaxStudyPlays)
    Fail(source, lineNumber,
         fmt::format("the study holds more than {} plays (got {} levels of {} players)", kMaxStudyPlays,
                     header.levels.size(), header.players));
  // The version is left out of the comparison because each header has already matched _version.
  if (!_haveStudy) {
    _haveStudy = true;
    _study = header;
    _plan = {header.seed, header.players, header.levels};
    _shardsSeen.assign(static_cast<std::size_t>(header.shards), false);
    _seen.assign(static_cast<std::size_t>(_plan.Count()), false);
  } else if (header.seed != _study.seed || header.players != _study.players ||
             header.levels != _study.levels || header.shards != _study.shards) {
    Fail(source, lineNumber,
         fmt::format(
             "the shard belongs to another study (got seed {}, {} players, {} levels, {} shards; the first "
             "file has seed {}, {} players, {} levels, {} shards)",
             header.seed, header.players, header.levels.size(), header.shards, _study.seed, _study.players,
             _study.levels.size(), _study.shards));
  }
  if (_shardsSeen[static_cast<std::size_t>(header.shard - 1)])
    Fail(source, lineNumber,
         fmt::format("shard {} of {} came twice (got it again)", header.shard, header.shards));
  _shardsSeen[static_cast<std::size_t>(header.shard - 1)] = true;
  _fileShard = header.shard;
  _filePlays = 0;
  _inFile = true;
}

void ShardMerger::Add(std::string_view source, int lineNumber, std::string_view line) {
  if (!_inFile) {
    TakeHeader(source, lineNumber, line);
    return;
  }
  PlayResult play;
  try {
    play = ParsePlayLine(line);
  } catch (const std::runtime_error& e) {
    // Said again with the file and the line it came from.
    Fail(source, lineNumber, e.what());
  }
  // The ordinal is built from the level's position in the study, not its index: with levels 0, 2,
  // 5 and 100 players, play 17 of level 2 has ordinal 1 * 100 + 17 = 117.
  const auto position = std::find(_plan.levels.begin(), _plan.levels.end(), play.levelIndex);
  if (position == _plan.levels.end())
    Fail(source, lineNumber,
         fmt::format("the play's level is not in the study (got level {})", play.levelIndex));
  if (play.play >= _plan.players)
    Fail(source, lineNumber,
         fmt::format("the play's number is not below {} (got {})", _plan.players, play.play));
  const std::int64_t ordinal =
      static_cast<std::int64_t>(position - _plan.levels.begin()) * _plan.players + play.play;
  // Ordinal 117 of 4 shards leaves 1 over, so it is taken only from a file of shard 2.
  if (ordinal % _study.shards != _fileShard - 1)
    Fail(source, lineNumber,
         fmt::format("the play belongs to another shard than {} of {} (got level {} play {})", _fileShard,
                     _study.shards, play.levelIndex, play.play));
  if (_seen[static_cast<std::size_t>(ordinal)])
    Fail(source, lineNumber,
         fmt::format("the play came twice (got level {} play {})", play.levelIndex, play.play));
  // Marked and counted only after every check has passed, so _filePlays is the number of distinct
  // plays of this shard.
  _seen[static_cast<std::size_t>(ordinal)] = true;
  ++_filePlays;
  _plays.push_back(std::move(play));
}

void ShardMerger::EndFile(std::string_view source) {
  if (!_inFile)
    throw std::runtime_error(
        fmt::format("ShardMerger.EndFile: {}: the file is empty (got no header)", source));
  // Foreign and repeated plays never reach the count, so an equal count proves that none is
  // missing.
  const std::int64_t expected = ShardSize(_plan.Count(), _fileShard, _study.shards);
  if (_filePlays != expected)
    throw std::runtime_error(
        fmt::format("ShardMerger.EndFile: {}: shard {} of {} is not whole (got {} of its {} plays)", source,
                    _fileShard, _study.shards, _filePlays, expected));
  _inFile = false;
}

// A shard is marked as seen at its header, so its wholeness rests on EndFile having been called
// for each source.
std::vector<PlayResult> ShardMerger::Finish() const {
  if (!_haveStudy) throw std::runtime_error("ShardMerger.Finish: no shard came (got no file)");
  for (std::size_t i = 0; i < _shardsSeen.size(); ++i)
    if (!_shardsSeen[i])
      throw std::runtime_error(fmt::format("ShardMerger.Finish: shard {} of {} is missing (got {} files)",
                                           i + 1, _shardsSeen.size(),
                                           std::count(_shardsSeen.begin(), _shardsSeen.end(), true)));
  std::vector<PlayResult> plays = _plays;
  const auto ordinal = [&](const PlayResult& p) {
    const auto position =
        std::find(_plan.levels.begin(), _plan.levels.end(), p.levelIndex) - _plan.levels.begin();
    return static_cast<std::int64_t>(position) * _plan.players + p.play;
  };
  // Ordinals are unique here, so the result doesn't depend on the order in which the files came.
  std::sort(plays.begin(), plays.end(),
            [&](const PlayResult& a, const PlayResult& b) { return ordinal(a) < ordinal(b); });
  return plays;
}

}  // namespace Content::Balance
