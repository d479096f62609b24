/*
 * Maps resource paths to files under one root folder and reads them within strict limits. The path
 * checks look only at the text of a path; ReadText then resolves the real file on disk, compares
 * it with the real root and reads it through a single descriptor. The root and the first recorded
 * fault are held in ProcessState, and each ResourceError records itself there when constructed.
 * SetRoot affects later calls only, since paths are built from the current root each time.
 */
#include "platform/resources/resources.h"

#include <fmt/format.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>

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
  // The default is filled in whenever the root is empty, so SetRoot with an empty path returns to
  // it.
  if (state.root.empty()) state.root = QUILLON_SOURCE_RESOURCES;
  return state.root;
}

/// Whether `path` is `root` or lies below it; both are real paths.
bool IsInside(const std::filesystem::path& path, const std::filesystem::path& root) {
  // Compares whole path components, not characters: "/data/res2/a" is not inside "/data/res",
  // though the text begins the same.
  auto p = path.begin();
  for (auto r = root.begin(); r != root.end(); ++r, ++p) {
    if (r->empty() && std::next(r) == root.end()) break;  // the trailing "" of a root that ends in '/'
    if (p == path.end() || *p != *r) return false;
  }
  return true;
}

std::string_view KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode)) return "a character device";
  if (S_ISBLK(mode)) return "a block device";
  if (S_ISSOCK(mode)) return "a socket";
  return "a special file";
}

// Closes the descriptor on every way out of ReadText, the throwing ones included.
struct FileDescriptor {
  int fd;
  ~FileDescriptor() {
    if (fd >= 0) ::close(fd);
  }
};

[[noreturn]] void ReadFailed(const std::filesystem::path& file, const char* why) {
  throw ResourceError(
      fmt::format("Resources.ReadText: cannot read the file (got {}: {})", file.string(), why),
      ResourceError::Reason::Unreadable);
}

[[noreturn]] void TooLarge(const std::filesystem::path& file, std::uintmax_t size, std::size_t maxBytes) {
  throw ResourceError(fmt::format("Resources.ReadText: {} is larger than {} bytes (got {} bytes or more)",
                                  file.string(), maxBytes, size),
                      ResourceError::Reason::Unreadable);
}

bool IsSafeSegment(std::string_view segment) {
  // Slashes are not looked for here: IsSafePath has already split at them, and IsSafeName checks
  // for them itself.
  if (segment.empty() || segment == "." || segment == "..") return false;
  return std::none_of(segment.begin(), segment.end(),
                      [](char c) { return c == '\\' || c == '\0' || c == ':'; });
}
}  // namespace

ResourceError::ResourceError(const std::string& message, Reason reason)
    : std::runtime_error(message), _reason(reason) {
  ResourceFaults::Note(message);
}

namespace {
struct FaultState {
  std::string first;
};
}  // namespace

void ResourceFaults::Note(const std::string& message) {
  std::string& first = ProcessState<FaultState>().first;
  // With "x: too large" recorded, "cannot load A (x: too large)" replaces it, while an unrelated
  // message is dropped.
  if (first.empty() || message.find(first) != std::string::npos) first = message;
}

const std::string& ResourceFaults::First() {
  return ProcessState<FaultState>().first;
}

void Resources::SetRoot(std::filesystem::path root) {
  RootPath() = std::move(root);
}

const std::filesystem::path& Resources::Root() {
  return RootPath();
}

std::filesystem::path Resources::LocateRoot(const std::filesystem::path& executable) {
  std::error_code ec;
  auto dir = std::filesystem::weakly_canonical(executable, ec).parent_path();
  for (const auto& candidate : {dir / "resources", dir / ".." / "share" / "quillon" / "resources"}) {
    // A candidate counts only if it holds a "Configs" folder. For "/opt/q/bin/game" the candidates
    // are "/opt/q/bin/resources" and "/opt/q/share/quillon/resources".
    if (std::filesystem::is_directory(candidate / "Configs", ec))
      return std::filesystem::weakly_canonical(candidate, ec);
  }
  return QUILLON_SOURCE_RESOURCES;
}

bool Resources::IsSafePath(std::string_view path) {
  if (path.empty() || path.front() == '/') return false;
  std::size_t start = 0;
  while (true) {
    auto slash = path.find('/', start);
    // A trailing slash is refused too: in "Configs/" the last segment starts at 8, the end of the
    // text, and is empty.
    if (!IsSafeSegment(
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start)))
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
    throw ResourceError(
        fmt::format("Resources.CheckPath: not a resource path inside the resource root (got \"{}\")", path));
}

void Resources::CheckName(std::string_view name) {
  if (!IsSafeName(name))
    throw ResourceError(fmt::format("Resources.CheckName: not a plain resource name (got \"{}\")", name));
}

std::filesystem::path Resources::FileOf(std::string_view path, std::string_view extension) {
  CheckPath(path);
  // The extension is added as text, so a dot in the name survives: "a.b" becomes "a.b.json".
  return Root() / (std::string(path) + std::string(extension));
}

std::optional<std::string> Resources::ReadText(std::string_view path, std::string_view extension,
                                               std::size_t maxBytes) {
  const std::filesystem::path file = FileOf(path, extension);
  std::error_code ec;
  // symlink_status does not follow the link, so a dangling one passes here and is settled by
  // canonical below.
  if (!std::filesystem::exists(std::filesystem::symlink_status(file, ec))) return std::nullopt;
  const std::filesystem::path real = std::filesystem::canonical(file, ec);
  if (ec) return std::nullopt;  // a symlink that leads nowhere: there is no such file
  // The root is resolved as well; otherwise a root reached through a symlink would never match the
  // real path of its files.
  const std::filesystem::path realRoot = std::filesystem::canonical(Root(), ec);
  if (ec || !IsInside(real, realRoot))
    throw ResourceError(fmt::format("Resources.ReadText: {} lies outside the resource root {} (got {})",
                                    file.string(), Root().string(), real.string()),
                        ResourceError::Reason::UnsafePath);
  // Not blocking: opening a FIFO without a writer would wait for one. The real path has no symlink left.
  FileDescriptor fd{::open(real.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOFOLLOW)};
  if (fd.fd < 0) ReadFailed(file, std::strerror(errno));
  struct stat info {};
  // Asks the open descriptor rather than the path, so the file examined is the one that is read.
  if (::fstat(fd.fd, &info) != 0) ReadFailed(file, std::strerror(errno));
  if (!S_ISREG(info.st_mode))
    throw ResourceError(fmt::format("Resources.ReadText: {} is not a regular file (got {})", file.string(),
                                    KindOf(info.st_mode)),
                        ResourceError::Reason::Unreadable);
  // Refuses a large file before any memory is set aside for it.
  if (static_cast<std::uintmax_t>(info.st_size) > maxBytes)
    TooLarge(file, static_cast<std::uintmax_t>(info.st_size), maxBytes);
  std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
  std::size_t have = 0;
  // The file may grow while it is read: one byte beyond the limit tells.
  while (true) {
    // A full buffer must grow before the next read, because a read of zero bytes would look like
    // the end of the file. A 100-byte file fills its 100 bytes, grows to 4096, reads 0 and stops.
    // With a limit of 1048576 the buffer stops at 1048577: a file of exactly the limit leaves the
    // last byte unused and passes, one byte more fills it and throws.
    if (have == bytes.size()) {
      if (bytes.size() > maxBytes) TooLarge(file, bytes.size(), maxBytes);
      bytes.resize(std::min(maxBytes + 1, std::max<std::size_t>(bytes.size() * 2, 4096)));
    }
    const ssize_t got = ::read(fd.fd, bytes.data() + have, bytes.size() - have);
    // A signal interrupted the read before it got data; nothing is lost by trying again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ReadFailed(file, std::strerror(errno));
    if (got == 0) break;
    have += static_cast<std::size_t>(got);
  }
  // Cuts off the unused tail, which is also there when the file shrank after fstat.
  bytes.resize(have);
  return bytes;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view extension) {
  CheckPath(folder);
  std::vector<std::string> out;
  std::error_code ec;
  // With the error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& entry : std::filesystem::directory_iterator(Root() / std::string(folder), ec)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
    std::string stem = entry.path().stem().string();
    // Skips files whose names the path rules refuse, such as "a:b.json", so that ReadText does not
    // reject a listed path as unsafe.
    if (IsSafeName(stem)) out.push_back(std::string(folder) + "/" + stem);
  }
  // Directory iteration has no specified order; sorting makes the result, and the load order of
  // Assets::LoadAll, repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace Engine
