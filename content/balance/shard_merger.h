#pragma once
// ShardMerger: the plays of a study gathered from its shard files (or from the workers' output).
//
// Every file begins with its header line (see play_record.h); all headers must describe the same
// study (version, seed, players, levels, number of shards) and each shard may come once. Every play
// must belong to its file's shard and come once. Finish checks that every shard came, whole. Lines
// are checked as they come, so a hostile file costs no more memory than the study its header names
// (at most kMaxStudyPlays plays), and is refused with its name and line number.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "content/balance/play_record.h"
#include "content/balance/study_plan.h"

namespace Content::Balance {

class ShardMerger {
 public:
  /// `version`: the program's version, which every header must carry.
  explicit ShardMerger(std::string version) : _version(std::move(version)) {}

  /// Takes line `lineNumber` (from 1) of `source`. Throws std::runtime_error
  /// "ShardMerger.Add: <source>:<line>: what went wrong (got ...)".
  void Add(std::string_view source, int lineNumber, std::string_view line);
  /// Ends `source`: it must have had its header and every play of its shard.
  void EndFile(std::string_view source);
  /// Every play of the study, by ordinal. Throws std::runtime_error "ShardMerger.Finish: ..." when
  /// no file came or a shard is missing.
  std::vector<PlayResult> Finish() const;
  /// The study's plan (seed, players, levels), once a header came.
  const StudyPlan& Plan() const { return _plan; }

 private:
  [[noreturn]] void Fail(std::string_view source, int lineNumber, const std::string& what) const;
  void TakeHeader(std::string_view source, int lineNumber, std::string_view line);

  std::string _version;
  bool _haveStudy = false;
  ShardHeader _study;
  StudyPlan _plan;
  std::vector<bool> _shardsSeen;
  std::vector<bool> _seen;
  std::vector<PlayResult> _plays;
  // The file being read.
  bool _inFile = false;
  int _fileShard = 0;
  std::int64_t _filePlays = 0;
};

}  // namespace Content::Balance
