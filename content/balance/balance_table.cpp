/*
 * Turns a list of plays into one row per level and prints the rows as a text table or an SVG
 * chart. BuildTable sums the plays by level, divides the sums into means, and takes each row's
 * uncertainty from WilsonInterval and its target from BandOf before setting flags. FormatTable and
 * ChartSvg only read the finished rows, so both show the same rates and flags. No state is kept
 * between calls.
 */
#include "content/balance/balance_table.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace Content::Balance {

namespace {

/// `text` safe inside an XML element: a level's name comes from files other machines wrote.
std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    // Each input character is handled once, so the ampersand of an inserted entity is not escaped
    // again, as it could be with one replacement pass after another.
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

}  // namespace

// Unlike a plain p plus or minus an error, this keeps a width when all plays agree: 10 wins of 10
// give a center near 0.861 and a half width near 0.139, so about 0.72 to 1. The final clamps keep
// rounding from pushing an end outside 0 to 1.
Interval WilsonInterval(int wins, int plays) {
  if (plays <= 0) return {};
  constexpr double z = 1.96;
  const double n = plays;
  const double p = wins / n;
  const double denominator = 1.0 + z * z / n;
  const double center = (p + z * z / (2.0 * n)) / denominator;
  const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denominator;
  return {std::max(0.0, center - half), std::min(1.0, center + half)};
}

// Tutorial levels share one band; main levels slide between two. With the default config and 11
// main levels, the sixth has position 5 and t = 0.5, so its band is 0.575 to 0.80.
Band BandOf(const BalanceConfig& config, int levelIndex, int tutorialCount, int mainCount) {
  if (levelIndex < tutorialCount) return {config.TutorialMin, config.TutorialMax};
  // An index past the last main level wraps: with 3 tutorial and 10 main levels, index 13 gets the
  // first main level's band again. The max avoids a remainder by zero when there are no main
  // levels.
  const int position = (levelIndex - tutorialCount) % std::max(mainCount, 1);
  // A single main level takes the first band, as mainCount - 1 would be a zero divisor.
  const double t = mainCount > 1 ? static_cast<double>(position) / (mainCount - 1) : 0.0;
  return {config.MainFirstMin + t * (config.MainLastMin - config.MainFirstMin),
          config.MainFirstMax + t * (config.MainLastMax - config.MainFirstMax)};
}

std::vector<LevelRow> BuildTable(const std::vector<PlayResult>& plays, const BalanceConfig& config,
                                 int tutorialCount, int mainCount) {
  struct Sums {
    LevelRow row;
    int losses = 0;
    double left = 0.0;
  };
  // The map's ascending keys give the rows their order, and the comparison with rows.back() below
  // depends on it. The order of the plays does not affect which rows come out.
  std::map<int, Sums> byLevel;
  for (const PlayResult& play : plays) {
    Sums& sums = byLevel[play.levelIndex];
    sums.row.levelIndex = play.levelIndex;
    if (sums.row.level.empty()) sums.row.level = play.level;
    ++sums.row.plays;
    sums.row.wins += play.won ? 1 : 0;
    if (!play.won) {
      ++sums.losses;
      sums.left += play.enemiesLeft;
    }
    // These three row fields hold sums until the second loop divides them by the number of plays.
    sums.row.roadLength += play.roadLength;
    sums.row.levelSeconds += play.levelSeconds;
    sums.row.coinsPerPlay += play.coins;
  }
  std::vector<LevelRow> rows;
  for (auto& [index, sums] : byLevel) {
    // Only the row is moved out; losses and left stay readable for the mean below. An entry exists
    // only once a play has created it, so n is at least 1.
    LevelRow row = std::move(sums.row);
    const double n = row.plays;
    row.winRate = row.wins / n;
    row.interval = WilsonInterval(row.wins, row.plays);
    row.band = BandOf(config, index, tutorialCount, mainCount);
    row.enemiesLeftOnLoss = sums.losses > 0 ? sums.left / sums.losses : 0.0;
    row.roadLength /= n;
    row.levelSeconds /= n;
    row.coinsPerPlay /= n;
    // Rates are compared at the precision the table prints, so that a flag never hangs on a
    // rounding the reader cannot see.
    const double rate = std::round(row.winRate * 1000.0) / 1000.0;
    if (rate > row.band.max + 1e-9) row.flags.push_back("above the band");
    if (rate < row.band.min - 1e-9) row.flags.push_back("below the band");
    // The last row may belong to an earlier level than index - 1 when levels were skipped, hence
    // the adjacency test. The tutorialCount test keeps the first main level from being compared
    // with the last tutorial. With a margin of 0.05, a rate of 0.66 after 0.60 is flagged and 0.64
    // is not.
    if (!rows.empty() && rows.back().levelIndex == index - 1 && index - 1 >= tutorialCount &&
        row.winRate > rows.back().winRate + config.EasierMargin + 1e-9)
      row.flags.push_back(fmt::format("easier than {}", rows.back().level));
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string FormatTable(const std::vector<LevelRow>& rows) {
  std::string text =
      fmt::format("{:<18} {:>6} {:>8} {:>16} {:>11} {:>8} {:>8} {:>7} {:>12}  {}\n", "level", "plays", "win",
                  "95 % interval", "left/loss", "road", "time s", "coins", "band", "flags");
  for (const LevelRow& row : rows) {
    std::string flags;
    for (const std::string& flag : row.flags) flags += (flags.empty() ? "" : "; ") + flag;
    // The widths must match the header's format above. The win column uses 7 plus the percent sign
    // to fill the header's 8. Widths are minimums, so a level name over 18 characters shifts its
    // line instead of being cut.
    text += fmt::format("{:<18} {:>6} {:>7.1f}% {:>16} {:>11.2f} {:>8.2f} {:>8.2f} {:>7.2f} {:>12}  {}\n",
                        row.level, row.plays, 100.0 * row.winRate,
                        fmt::format("{:.1f}-{:.1f}%", 100.0 * row.interval.low, 100.0 * row.interval.high),
                        row.enemiesLeftOnLoss, row.roadLength, row.levelSeconds, row.coinsPerPlay,
                        fmt::format("{:.0f}-{:.0f}%", 100.0 * row.band.min, 100.0 * row.band.max),
                        flags.empty() ? "ok" : flags);
  }
  return text;
}

std::string ChartSvg(const std::vector<LevelRow>& rows) {
  constexpr double kLeft = 60.0, kTop = 30.0, kPlotHeight = 300.0, kColumn = 70.0, kBottom = 80.0;
  // Counting at least one column gives an empty table a valid 150 wide chart with just the grid.
  const double width = kLeft + kColumn * static_cast<double>(std::max<std::size_t>(rows.size(), 1)) + 20.0;
  const double height = kTop + kPlotHeight + kBottom;
  // SVG's y grows downwards, so the rate is flipped: 1 lands at 30, 0.5 at 180 and 0 at 330.
  auto y = [&](double rate) { return kTop + (1.0 - rate) * kPlotHeight; };
  std::string svg = fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0:.0f}\" height=\"{1:.0f}\" viewBox=\"0 0 {0:.0f} "
      "{1:.0f}\" "
      "font-family=\"sans-serif\" font-size=\"12\">\n"
      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
      "<text x=\"{2:.0f}\" y=\"18\" font-size=\"14\">Win rate per level, 95 % interval and target "
      "band</text>\n",
      width, height, kLeft);
  for (int tick = 0; tick <= 10; ++tick) {
    const double rate = tick / 10.0;
    svg += fmt::format(
        "<line x1=\"{0:.0f}\" x2=\"{1:.0f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#ddd\"/>"
        "<text x=\"{3:.0f}\" y=\"{4:.1f}\" text-anchor=\"end\">{5}%</text>\n",
        kLeft, width - 20.0, y(rate), kLeft - 6.0, y(rate) + 4.0, tick * 10);
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const LevelRow& row = rows[i];
    const double x = kLeft + kColumn * (static_cast<double>(i) + 0.5);
    const bool flagged = !row.flags.empty();
    // Later elements paint over earlier ones, so the band goes first, then the interval, then the
    // point. A rectangle starts at its top edge, which is the band's max.
    svg += fmt::format(
        "<rect x=\"{:.1f}\" y=\"{:.1f}\" width=\"{:.1f}\" height=\"{:.1f}\" fill=\"#9fd69f\" "
        "fill-opacity=\"0.5\"/>\n",
        x - kColumn * 0.4, y(row.band.max), kColumn * 0.8, y(row.band.min) - y(row.band.max));
    svg += fmt::format(
        "<line x1=\"{0:.1f}\" x2=\"{0:.1f}\" y1=\"{1:.1f}\" y2=\"{2:.1f}\" stroke=\"#333\" "
        "stroke-width=\"2\"/>\n",
        x, y(row.interval.high), y(row.interval.low));
    for (double end : {row.interval.low, row.interval.high})
      svg += fmt::format(
          "<line x1=\"{0:.1f}\" x2=\"{1:.1f}\" y1=\"{2:.1f}\" y2=\"{2:.1f}\" stroke=\"#333\" "
          "stroke-width=\"2\"/>\n",
          x - 8.0, x + 8.0, y(end));
    svg += fmt::format("<circle cx=\"{:.1f}\" cy=\"{:.1f}\" r=\"5\" fill=\"{}\"/>\n", x, y(row.winRate),
                       flagged ? "#d33" : "#236");
    // Without a slash, find_last_of returns npos, and adding 1 wraps to 0, which keeps the whole
    // name; "Levels/Level3" becomes "Level3".
    const std::string label = XmlEscaped(row.level.substr(row.level.find_last_of('/') + 1));
    svg += fmt::format(
        "<text x=\"{0:.1f}\" y=\"{1:.1f}\" text-anchor=\"end\" transform=\"rotate(-40 {0:.1f} {1:.1f})\">"
        "{2}</text>\n",
        x, kTop + kPlotHeight + 16.0, label);
  }
  svg += "</svg>\n";
  return svg;
}

}  // namespace Content::Balance
