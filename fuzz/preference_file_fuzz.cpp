// Opening the preference file on any bytes: a damaged file is set aside and an empty store opens in
// its place, or the file is refused as unavailable; a store that opens reads, writes and commits.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/fuzz_support.h"
#include "platform/prefs/preference_files.h"

namespace {

/// A folder of this run's own; in memory where the system has one, so the store's syncs cost nothing.
std::filesystem::path& Folder() {
  static std::filesystem::path folder = [] {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    std::string pattern = (base / "quillon-fuzz-prefs-XXXXXX").string();
    Fuzz::Require(mkdtemp(pattern.data()) != nullptr, "a temporary folder");
    return std::filesystem::path(pattern);
  }();
  return folder;
}

void RemoveFolder() {
  std::error_code ec;
  std::filesystem::remove_all(Folder(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Fuzz::QuietLog();
  std::atexit(RemoveFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Folder() / "prefs.db";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  try {
    auto store = Engine::OpenPreferenceFile(file);
    for (const std::string& key : store->Keys()) {
      (void)store->GetInt(key, -1);
      (void)store->GetFloat(key, -1.0f);
      (void)store->GetString(key, "");
      (void)store->KindOf(key);
    }
    store->SetInt("LevelIndex", 3);
    store->SetString("Skins", "{}");
    store->Commit();
    Fuzz::Require(store->GetInt("LevelIndex") == 3, "a written value reads back");
  } catch (const Engine::PreferenceStoreError&) {
    // refused as documented (unavailable, or a damaged file that cannot be moved aside)
  }
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder(), ec))
    std::filesystem::remove_all(entry.path(), ec);
  return 0;
}
