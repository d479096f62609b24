#include "content/reload/checked_asset.h"

#include <fmt/format.h>

#include <algorithm>

#include "platform/json/json.h"
#include "platform/resources/resources.h"

namespace Content::Reload {

namespace {

int LineAt(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  return 1 +
         static_cast<int>(std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(offset), '\n'));
}

}  // namespace

std::string ReloadFault::Message() const {
  const std::string where = line > 0 ? fmt::format("{}, line {}", file, line) : file;
  return fmt::format("{}: {} (the old values stay in use)", where, problem);
}

int LineOfMember(std::string_view text, std::string_view path) {
  std::size_t at = 0;
  bool found = false;
  for (std::size_t begin = 0; begin < path.size();) {
    std::size_t end = path.find_first_of(".[", begin);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view key = path.substr(begin, end - begin);
    if (!key.empty()) {
      const std::size_t hit = text.find(fmt::format("\"{}\"", key), at);
      if (hit == std::string_view::npos) break;
      at = hit;
      found = true;
    }
    if (end < path.size() && path[end] == '[') end = path.find(']', end);
    begin = end == std::string_view::npos ? path.size() : end + 1;
  }
  return found ? LineAt(text, at) : 1;
}

std::variant<std::shared_ptr<Engine::Asset>, ReloadFault> ReadChecked(const std::string& path,
                                                                      std::string_view expectedKind) {
  ReloadFault fault{path + ".json", 0, {}};
  std::optional<std::string> text;
  // The edited file may be unreadable for a moment, or for good: either way a fault to show.
  try {
    text = Engine::Resources::ReadText(path, ".json", Engine::Assets::kMaxFileBytes);
  } catch (const std::exception& e) {
    fault.problem = e.what();
    return fault;
  }
  if (!text) {
    fault.problem = "the file is gone";
    return fault;
  }
  // The syntax first, with nlohmann's byte offset for the line; then our own parse, which also
  // refuses deep nesting and huge numbers.
  try {
    [[maybe_unused]] const Engine::Json syntax = Engine::Json::parse(*text);
  } catch (const Engine::Json::parse_error& e) {
    fault.line = LineAt(*text, e.byte > 0 ? e.byte - 1 : 0);
    const std::string what = e.what();
    fault.problem = fmt::format("the JSON does not parse: {}", what.substr(what.find("parse error")));
    return fault;
  }
  Engine::Json json;
  try {
    json = Engine::ParseJson(*text, fault.file);
  } catch (const Engine::JsonError& e) {
    fault.line = LineOfMember(*text, e.Path());
    fault.problem = e.what();
    return fault;
  }
  if (!json.is_object() || !json.contains("$type") || !json["$type"].is_string() ||
      json["$type"].get<std::string>() != expectedKind) {
    fault.line = LineOfMember(*text, "$type");
    fault.problem = fmt::format("\"$type\" must be \"{}\"", expectedKind);
    return fault;
  }
  auto asset = std::dynamic_pointer_cast<Engine::Asset>(Engine::SerializableTypes::Create(expectedKind));
  if (!asset) {
    fault.problem = fmt::format("\"{}\" is not an asset class", expectedKind);
    return fault;
  }
  // The fields' kinds and ranges: a fault names the member, found again in the text for its line.
  try {
    asset->ReadFields(json);
    asset->Validate();
  } catch (const Engine::JsonError& e) {
    fault.line = LineOfMember(*text, e.Path());
    fault.problem = e.what();
    return fault;
  } catch (const std::exception& e) {
    // A class's own check with an error of another kind: still the file's fault, shown, not fatal.
    fault.problem = e.what();
    return fault;
  }
  return asset;
}

}  // namespace Content::Reload
