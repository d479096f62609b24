#include "platform/resources/resources.h"

#include <fmt/format.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/process_state.h"

#ifndef QUILLON_SOURCE_RESOURCES
#define QUILLON_SOURCE_RESOURCES ""
#endif

namespace Engine {

namespace {
struct RootState {
  std::filesystem::path root;
};

std::filesystem::path& RootPath() {
  auto& state = ProcessState<RootState>();
  if (state.root.empty()) state.root = QUILLON_SOURCE_RESOURCES;
  return state.root;
}

bool IsSafeSegment(std::string_view segment) {
  if (segment.empty() || segment == "." || segment == "..") return false;
  return std::none_of(segment.begin(), segment.end(), [](char c) { return c == '\\' || c == '\0' || c == ':'; });
}
}  // namespace

void Resources::SetRoot(std::filesystem::path root) { RootPath() = std::move(root); }

const std::filesystem::path& Resources::Root() { return RootPath(); }

std::filesystem::path Resources::LocateRoot(const std::filesystem::path& executable) {
  std::error_code ec;
  auto dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
  for (const auto& candidate : {dir / "resources", dir / ".." / "share" / "quillon" / "resources"}) {
    if (std::filesystem::is_directory(candidate / "Configs", ec)) return std::filesystem::weakly_canonical(candidate, ec);
  }
  return QUILLON_SOURCE_RESOURCES;
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  while (true) {
    auto slash = path.find('/', start);
    if (!IsSafeSegment(path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
      return false;
    if (slash == std::string_view::npos) return true;
    start = slash + 1;
  }
}

bool Resources::IsSafeName(std::string_view name) {
  return IsSafeSegment(name) && name.find('/') == std::string_view::npos;
}

void Resources::CheckPath(std::string_view path) {
  if (!IsSafePath(path))
    throw ResourceError(fmt::format("Resources: \"{}\" is not a resource path inside the resource root", path));
}

void Resources::CheckName(std::string_view name) {
  if (!IsSafeName(name))
    throw ResourceError(fmt::format("Resources: \"{}\" is not a plain resource name", name));
}

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view extension) {
  CheckPath(path);
  return Root() / (std::string(path) + std::string(extension));
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension) {
  std::ifstream in(FileOf(path, extension), std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  CheckPath(folder);
  std::vector<std::string> out;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Root() / std::string(folder), ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
    std::string stem = entry.path().stem().string();
    if (IsSafeName(stem)) out.push_back(std::string(folder) + "/" + stem);
  }
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace Engine
