#pragma once
// JsonPreflight: one linear pass over JSON text before any tree is built.
//
// The tree a parser builds, and every recursive walk over it (copies, comparisons, dumps), costs
// stack in proportion to the nesting: a file of 100,000 '[' would overflow the stack long after it
// was read. The pass refuses nesting deeper than kMaxDepth and numbers beyond the range of a double
// with the member path at fault, and it names the member at any byte, so that a syntax error can say
// where in the record it sits. It never allocates more than the path it stands on.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class JsonPreflight {
 public:
  /// Deepest nesting of arrays and objects a JSON text may have.
  static constexpr int kMaxDepth = 64;

  /// Throws JsonError naming `source`, the line and column and the member path when `text` nests
  /// deeper than kMaxDepth or holds a number too large for a double. Text that is not JSON passes:
  /// the parser reports that.
  static void Check(std::string_view text, std::string_view source);
  /// The member path at byte `offset` of `text` ("Enemies.Count", "Road.Start[1]"); "" at the top.
  static std::string PathAt(std::string_view text, std::size_t offset);
  /// "`source`:line:column" of byte `offset` of `text`.
  static std::string Position(std::string_view text, std::string_view source, std::size_t offset);

 private:
  struct Level {
    bool object = false;
    bool expectKey = false;
    std::size_t index = 0;
    std::string key;
  };

  explicit JsonPreflight(std::string_view text) : _text(text) {}
  /// Walks the text up to byte `stop`; with `check`, throws at the first fault.
  void Walk(std::size_t stop, bool check, std::string_view source);
  std::size_t SkipString(std::size_t at) const;
  std::size_t SkipNumber(std::size_t at) const;
  std::string Path() const;

  std::string_view _text;
  std::vector<Level> _levels;
};

}  // namespace Engine
