/*
 * Checks where the desktop front-end's shared library is expected, first for a given program path
 * and then for the running program, and how loading fails when it is absent. The library's path
 * follows the program's folder, not the working directory.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "app/desktop_module.h"

namespace {

TEST(DesktopModule, IsLookedForBesideTheProgramAndAMissingOneIsNamed) {
  EXPECT_EQ(App::DesktopModulePath("/opt/quillon/bin/quillon"), "/opt/quillon/bin/libquillon_desktop.so");
  // The running program's folder (this test program's, here).
  EXPECT_EQ(App::DesktopModulePath().parent_path(),
            std::filesystem::read_symlink("/proc/self/exe").parent_path());

  const std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "no-such-folder" / App::kDesktopModuleName;
  // The message must carry both the full path tried and the system's own reason, so a user can
  // tell which file is absent.
  EXPECT_THAT(
      [&] { App::LoadDesktopModule(missing); },
      testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
          testing::StartsWith("DesktopModule.Load: cannot open the desktop front-end " + missing.string()),
          testing::HasSubstr("No such file"))));
}

}  // namespace
