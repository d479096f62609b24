/*
 * Writes plays and shard headers as one JSON object per line and reads them back strictly. Both
 * parsers go through ObjectOf, then ExpectEvent, then typed readers that check kind and range; a
 * failed check ends in Fail, which throws, so a caller never gets a half-filled result. Members
 * that the parsers do not ask for are ignored. A member added to a writer needs a matching read in
 * its parser to survive the round trip.
 */
#include "content/balance/play_record.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "content/autoplay/level_report.h"
#include "platform/json/json.h"

namespace Content::Balance {

namespace {

using Autoplay::RoundedTo;

// Being noreturn matters to the readers below, which go on to use a value straight after their
// check without a return or else.
[[noreturn]] void Fail(std::string_view what, std::string_view got) {
  throw std::runtime_error(fmt::format("PlayRecord.Parse: {} (got {})", what, got));
}

Engine::Json ObjectOf(std::string_view line) {
  // The length is tested before parsing, so an oversized line costs no parsing work.
  if (line.size() > kMaxRecordLine) Fail("the line is too long", fmt::format("{} bytes", line.size()));
  Engine::Json json;
  try {
    json = Engine::ParseJson(line, "line");
  } catch (const std::exception& e) {
    // Turned into this reader's own error: the caller learns the line was not JSON, and why.
    Fail("the line is not JSON", e.what());
  }
  if (!json.is_object()) Fail("the line is not a JSON object", Engine::JsonKindName(json));
  return json;
}

// The reference points into json, so it is valid only while the caller keeps that object alive and
// unchanged.
const Engine::Json& Member(const Engine::Json& json, const char* name) {
  auto it = json.find(name);
  if (it == json.end()) Fail(fmt::format("member \"{}\" is missing", name), "nothing");
  return *it;
}

// Both ends are inclusive. A number written as 3.0 is refused, since it is stored as floating
// point. high must be non-negative and below the largest int64, because it is cast to unsigned and
// may have 1 added.
std::int64_t Integer(const Engine::Json& json, const char* name, std::int64_t low, std::int64_t high) {
  const Engine::Json& value = Member(json, name);
  if (!value.is_number_integer())
    Fail(fmt::format("member \"{}\" is not a whole number", name), value.dump());
  // An unsigned value too big for int64 would turn negative when converted: 18446744073709551615
  // would read as -1 and pass as a coin count. It becomes high + 1 instead, which the range test
  // refuses.
  const std::int64_t n =
      value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(high)
          ? high + 1
          : value.get<std::int64_t>();
  if (n < low || n > high)
    Fail(fmt::format("member \"{}\" is outside {} to {}", name, low, high), value.dump());
  return n;
}

// Seeds use the full 64 bits, so they cannot go through Integer, whose limits are signed.
std::uint64_t Unsigned(const Engine::Json& json, const char* name) {
  const Engine::Json& value = Member(json, name);
  if (!value.is_number_unsigned() && !(value.is_number_integer() && value.get<std::int64_t>() >= 0))
    Fail(fmt::format("member \"{}\" is not a whole number from 0", name), value.dump());
  return value.get<std::uint64_t>();
}

double Number(const Engine::Json& json, const char* name, double low, double high) {
  const Engine::Json& value = Member(json, name);
  if (!value.is_number()) Fail(fmt::format("member \"{}\" is not a number", name), value.dump());
  const double x = value.get<double>();
  // Written as a negated "inside" test so that NaN, for which both comparisons are false, is
  // refused too. Whole numbers are accepted, so 12 reads as 12.0.
  if (!(x >= low && x <= high))
    Fail(fmt::format("member \"{}\" is outside {} to {}", name, low, high), value.dump());
  return x;
}

std::string Text(const Engine::Json& json, const char* name, std::size_t longest) {
  const Engine::Json& value = Member(json, name);
  if (!value.is_string()) Fail(fmt::format("member \"{}\" is not a text", name), value.dump());
  // Borrowed by reference so that the length, counted in bytes, is checked before the text is
  // copied for the caller.
  const auto& text = value.get_ref<const std::string&>();
  if (text.size() > longest)
    Fail(fmt::format("member \"{}\" is longer than {} bytes", name, longest), text.substr(0, 40));
  return text;
}

bool Flag(const Engine::Json& json, const char* name) {
  const Engine::Json& value = Member(json, name);
  if (!value.is_boolean()) Fail(fmt::format("member \"{}\" is not true or false", name), value.dump());
  return value.get<bool>();
}

// Called before the other members are read, so a header line handed to the play parser is reported
// as the wrong kind of line and not as a missing member.
void ExpectEvent(const Engine::Json& json, const char* event) {
  if (Text(json, "event", 64) != event)
    Fail(fmt::format("the line is not a \"{}\" line", event), Member(json, "event").dump());
}

constexpr int kMaxLevels = 100000;
constexpr int kMaxPlays = 10000000;

}  // namespace

// The rounding matches the one PlayOnce applies to its result, so a play read back equals the one
// kept in memory. dump() without an indent puts everything on one line, with line breaks inside
// texts escaped.
std::string PlayLine(const PlayResult& play) {
  return Engine::Json{{"event", "play"},
                      {"level_index", play.levelIndex},
                      {"level", play.level},
                      {"play", play.play},
                      {"seed", play.seed},
                      {"skill", RoundedTo(play.skill, 4)},
                      {"result", play.won ? "win" : "fail"},
                      {"timeout", play.timedOut},
                      {"enemies_total", play.enemiesTotal},
                      {"enemies_left", play.enemiesLeft},
                      {"road_length", RoundedTo(play.roadLength, 3)},
                      {"level_seconds", RoundedTo(play.levelSeconds, 3)},
                      {"coins", play.coins}}
      .dump();
}

std::string HeaderLine(const ShardHeader& header) {
  return Engine::Json{{"event", "balance_shard"},  {"version", header.version}, {"seed", header.seed},
                      {"players", header.players}, {"levels", header.levels},   {"shard", header.shard},
                      {"shards", header.shards}}
      .dump();
}

PlayResult ParsePlayLine(std::string_view line) {
  const Engine::Json json = ObjectOf(line);
  ExpectEvent(json, "play");
  PlayResult play;
  // The narrowing casts here lose nothing, because each range given to Integer fits in an int.
  play.levelIndex = static_cast<int>(Integer(json, "level_index", 0, kMaxLevels));
  play.level = Text(json, "level", 256);
  play.play = static_cast<int>(Integer(json, "play", 0, kMaxPlays));
  play.seed = Unsigned(json, "seed");
  play.skill = static_cast<float>(Number(json, "skill", 0.0, 1.0));
  const std::string result = Text(json, "result", 8);
  if (result != "win" && result != "fail") Fail("member \"result\" is neither \"win\" nor \"fail\"", result);
  play.won = result == "win";
  play.timedOut = Flag(json, "timeout");
  play.enemiesTotal = static_cast<int>(Integer(json, "enemies_total", 0, 1000000));
  // enemiesTotal must be read first, as it is the upper limit here: 41 left of 40 is refused.
  play.enemiesLeft = static_cast<int>(Integer(json, "enemies_left", 0, play.enemiesTotal));
  play.roadLength = Number(json, "road_length", 0.0, 1e6);
  play.levelSeconds = Number(json, "level_seconds", 0.0, 1e7);
  play.coins = static_cast<int>(Integer(json, "coins", -1000000000, 1000000000));
  return play;
}

ShardHeader ParseHeaderLine(std::string_view line) {
  const Engine::Json json = ObjectOf(line);
  ExpectEvent(json, "balance_shard");
  ShardHeader header;
  header.version = Text(json, "version", 64);
  header.seed = Unsigned(json, "seed");
  header.players = static_cast<int>(Integer(json, "players", 1, kMaxPlays));
  const Engine::Json& levels = Member(json, "levels");
  if (!levels.is_array() || levels.empty() || levels.size() > static_cast<std::size_t>(kMaxLevels))
    Fail("member \"levels\" is not a list of 1 to 100000 level indexes", levels.dump().substr(0, 40));
  for (const Engine::Json& level : levels) {
    // The kind is tested first so that get runs only on whole numbers. An unsigned value beyond
    // int64 converts to a negative one and fails the second test.
    if (!level.is_number_integer() || level.get<std::int64_t>() < 0 || level.get<std::int64_t>() > kMaxLevels)
      Fail("member \"levels\" holds something other than a level index", level.dump());
    header.levels.push_back(level.get<int>());
  }
  // Sorting brings duplicates together, so 3, 1, 3 becomes 1, 3, 3 and is refused. It works on a
  // copy, which leaves header.levels in the order of the line.
  std::vector<int> sorted = header.levels;
  std::sort(sorted.begin(), sorted.end());
  if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end())
    Fail("member \"levels\" names a level twice", levels.dump().substr(0, 40));
  // shards is read before shard because it limits it. Shards count from 1, so 4 of 4 is valid,
  // while 0 of 4 and 5 of 4 are not.
  header.shards = static_cast<int>(Integer(json, "shards", 1, 100000));
  header.shard = static_cast<int>(Integer(json, "shard", 1, header.shards));
  return header;
}

}  // namespace Content::Balance
