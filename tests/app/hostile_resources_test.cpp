// Hostile resource files met by the game's own program. Each case copies the shipped resources,
// puts one hostile file in place of the first tutorial level (or of a configuration) and runs
// `quillon --headless --autoplay` on the copy. The run must end with exit code 2 and a message that
// names the file and the member, and cost at most a second of processor time and 100 MB more than a
// run whose level file is merely missing: nothing hangs, nothing grows.

#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "tests/platform/prefs/sqlite_test_support.h"

namespace {

namespace fs = std::filesystem;

// Relative to the resource root. Removing this file makes the baseline run, and most cases replace
// it.
constexpr const char* kLevel = "Levels/Tutorial1.json";
// Wall-clock limit for one run. It is far above the expected duration, as it only has to stop a
// hung program from blocking the suite.
constexpr auto kHang = std::chrono::seconds(60);

// The outcome of one run; output holds standard output and standard error together, in the order
// they were written to the pipe.
struct ProgramRun {
  int exitCode = -1;
  std::string output;
  double cpuSeconds = 0.0;
  long maxRssKb = 0;
  bool hung = false;
};

/// Runs the game's program headless with the bot on `resources`, collecting its output and cost.
ProgramRun RunGame(const fs::path& resources, const fs::path& data) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  const pid_t pid = fork();
  if (pid == 0) {
    // Both streams go into the one pipe, so the error message is found whichever stream the
    // program writes it to.
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    execl(QUILLON_EXECUTABLE, "quillon", "--headless", "--autoplay", "--accept-terms", "--levels", "1",
          "--data-dir", data.c_str(), "--resources", resources.c_str(), static_cast<char*>(nullptr));
    // Reached only if execl fails. _exit leaves without running the exit handlers or flushing the
    // buffers copied from the test process, and 127 is the shell's code for a command that could
    // not be run.
    _exit(127);
  }
  // The parent must give up its copy of the write end. Otherwise read would never report the end
  // of the output, and each run would last until the hang limit.
  close(out[1]);
  ProgramRun run;
  const auto deadline = std::chrono::steady_clock::now() + kHang;
  char buffer[4096];
  while (true) {
    // Worked out anew on each pass against a fixed deadline, so a program that keeps printing
    // cannot extend its time.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd wait{out[0], POLLIN, 0};
    // poll returns 0 when the remaining time passes without output. The child is then killed,
    // which also lets wait4 below return.
    if (left.count() <= 0 || poll(&wait, 1, static_cast<int>(left.count())) == 0) {
      run.hung = true;
      kill(pid, SIGKILL);
      break;
    }
    const ssize_t got = read(out[0], buffer, sizeof buffer);
    // 0 means that every write end is closed, normally because the program has ended.
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  // wait4 reaps the child and reports the resources of that child alone, so the costs of earlier
  // runs do not add up.
  wait4(pid, &status, 0, &usage);
  // A death by signal is given as 128 plus the signal number, as shells do: SIGKILL, 9, becomes
  // 137. A crash can thus never be mistaken for the expected 2.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  // User and system time are added, so work done in the kernel, such as reading an endless device,
  // counts too.
  run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                   static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
  // Linux gives the peak resident size in kilobytes.
  run.maxRssKb = usage.ru_maxrss;
  return run;
}

enum class Kind { Text, Fifo, LinkToZero, LinkOutOfTheRoot };

struct HostileFile {
  const char* name;
  const char* file;  // relative to the resource root
  Kind kind;
  std::string text;  // for Kind::Text; for a link out of the root, what the outside file holds
  // Each of these must occur somewhere in the output; their order does not matter.
  std::vector<std::string> fragments;
};

/// A level file with `members`; its enemies have a template unless `members` sets them.
std::string Level(const std::string& members) {
  // Searches for the name with its quotes. Supplying a template by default keeps cases about other
  // members from failing on absent enemies instead of on their own fault.
  const bool enemies = members.find("\"Enemies\"") != std::string::npos;
  return R"({"$type": "QuillonLevelData", )" +
         std::string(enemies ? "" : R"("Enemies": {"Templates": ["Enemy"]}, )") + members + "}";
}

// GoogleTest finds this by its name and uses it to print the parameter; without it, failures would
// show the struct's raw bytes.
void PrintTo(const HostileFile& c, std::ostream* out) {
  *out << c.name;
}

// The values are chosen to get past a careless check. 4294967297 is 2^32 + 1 and would become 1 if
// cut to 32 bits, a valid count, so the error must quote the full number. The oversized file is
// valid JSON followed by 2097152 spaces, twice the limit of 1048576 bytes, so only its size can be
// at fault.
const std::vector<HostileFile>& Cases() {
  static const std::vector<HostileFile> cases = {
      {"Nesting",
       kLevel,
       Kind::Text,
       Level(R"("Title": )" + std::string(100000, '[')),
       {"Tutorial1.json:1:", "at 'Title[0][0]", "nested deeper than 64 levels"}},
      {"CountBeyondInt",
       kLevel,
       Kind::Text,
       Level(R"("Enemies": {"Templates": ["Enemy"], "Count": 1e15})"),
       {"Tutorial1.json", "at 'Enemies.Count'", "from -2147483648 to 2147483647 (got 1"}},
      {"CountThatWouldWrap",
       kLevel,
       Kind::Text,
       Level(R"("Enemies": {"Templates": ["Enemy"], "Count": 4294967297})"),
       {"Tutorial1.json", "at 'Enemies.Count'", "(got 4294967297)"}},
      {"CountThatIsNotWhole",
       kLevel,
       Kind::Text,
       Level(R"("Enemies": {"Templates": ["Enemy"], "Count": 2.5})"),
       {"Tutorial1.json", "at 'Enemies.Count'", "expected a whole number"}},
      {"RadiusBeyondDouble",
       kLevel,
       Kind::Text,
       Level(R"("Towers": {"Radius": 1e999})"),
       {"Tutorial1.json:1:", "at 'Towers.Radius'", "the number is too large (got 1e999)"}},
      {"TenMillionEnemies",
       kLevel,
       Kind::Text,
       Level(R"("Enemies": {"Templates": ["Enemy"], "Count": 1e7})"),
       {"Tutorial1.json", "at 'Enemies.Count'", "from 0 to 1000 (got 10000000)"}},
      {"GroundOf1e30",
       kLevel,
       Kind::Text,
       Level(R"("Ground": {"Size": [1e30, 1e30]})"),
       {"Tutorial1.json", "at 'Ground.Size.x'", "from 0.01 to 100"}},
      {"GridOf50000By50000",
       kLevel,
       Kind::Text,
       Level(R"("Grid": {"CellWidth": 50000, "CellHeight": 50000, "CellSize": 1})"),
       {"Tutorial1.json", "at 'Grid.CellWidth'", "from 0 to 64 (got 50000)"}},
      {"InvalidUtf8",
       kLevel,
       Kind::Text,
       Level("\"Title\": \"Lev\xC3\x28l\""),
       {"Tutorial1.json:1:", "invalid JSON at 'Title'", "ill-formed UTF-8 byte", "\\xC3"}},
      {"EmptyFile", kLevel, Kind::Text, "", {"Json.Parse: invalid JSON", "Tutorial1.json:1:1"}},
      {"FileBeyondTheSizeLimit",
       kLevel,
       Kind::Text,
       Level(R"("Title": "x")") + std::string(2 << 20, ' '),
       {"Tutorial1.json is larger than 1048576 bytes"}},
      {"Fifo", kLevel, Kind::Fifo, "", {"Tutorial1.json is not a regular file (got a FIFO)"}},
      {"LinkToDevZero",
       kLevel,
       Kind::LinkToZero,
       "",
       {"Tutorial1.json lies outside the resource root", "/dev/zero"}},
      {"LinkOutOfTheRoot",
       kLevel,
       Kind::LinkOutOfTheRoot,
       Level(R"("Title": "elsewhere")"),
       {"Tutorial1.json lies outside the resource root"}},
      {"ConfigurationOutOfRange",
       "Configs/EnemiesConfig.json",
       Kind::Text,
       R"({"$type": "EnemiesConfig", "_movementSpeed": 3, "_angularSpeed": 10, "_health": 5000000})",
       {"EnemiesConfig.json", "at '_health'", "from 0 to 1000000 (got 5000000)"}},
  };
  return cases;
}

class HostileResourcesTest : public ::testing::TestWithParam<HostileFile> {
 protected:
  /// A fresh copy of the shipped resources and a data folder, under a folder of the test's own.
  fs::path CopyResources(const std::string& name) {
    const fs::path root = _folder.Path() / name;
    // The cases remove and replace files, so they work on a copy and leave the shipped resources
    // as they are.
    fs::copy(Engine::Resources::Root(), root, fs::copy_options::recursive);
    fs::create_directories(_folder.Path() / (name + "-data"));
    return root;
  }
  fs::path Data(const std::string& name) const { return _folder.Path() / (name + "-data"); }

  Testing::TempFolder _folder;
};

TEST_P(HostileResourcesTest, EndsWithExitCode2NamingTheFileAndTheMemberAtLittleCost) {
  const HostileFile& c = GetParam();
  // The baseline fails in the same way, with code 2, but without a hostile file to read. Its cost
  // covers start-up and the other resources on this machine, so the limits below measure only what
  // the hostile file adds.
  const fs::path missing = CopyResources("missing");
  fs::remove(missing / kLevel);
  const ProgramRun baseline = RunGame(missing, Data("missing"));
  ASSERT_EQ(baseline.exitCode, 2) << baseline.output;

  const fs::path root = CopyResources("hostile");
  const fs::path file = root / c.file;
  // The shipped file has to go first: mkfifo and create_symlink both fail if the name already
  // exists.
  fs::remove(file);
  switch (c.kind) {
    case Kind::Text:
      // The temporary stream closes at the end of the statement, so the file is complete before
      // the program starts. Binary mode keeps the bytes as given, including the ill-formed UTF-8.
      std::ofstream(file, std::ios::binary) << c.text;
      break;
    case Kind::Fifo:
      ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
      break;
    case Kind::LinkToZero:
      fs::create_symlink("/dev/zero", file);
      break;
    case Kind::LinkOutOfTheRoot:
      // Written beside the copied root, not in it. Its content is a well-formed level, so the
      // refusal must come from where the link leads.
      std::ofstream(_folder.Path() / "outside.json") << c.text;
      fs::create_symlink(_folder.Path() / "outside.json", file);
      break;
  }
  const ProgramRun run = RunGame(root, Data("hostile"));
  // Fatal, because the exit code and the cost of a killed run say nothing about the program. The
  // output is cut to 4000 characters to keep the report readable.
  ASSERT_FALSE(run.hung) << "still running after " << kHang.count() << " s:\n" << run.output.substr(0, 4000);
  EXPECT_EQ(run.exitCode, 2) << run.output.substr(0, 4000);
  for (const std::string& fragment : c.fragments)
    EXPECT_NE(run.output.find(fragment), std::string::npos) << "no \"" << fragment << "\" in:\n"
                                                            << run.output.substr(0, 4000);
  EXPECT_LT(run.cpuSeconds, baseline.cpuSeconds + 1.0)
      << "the missing file's run took " << baseline.cpuSeconds << " s";
  // Both sides are in kilobytes, so 100 * 1024 is 100 MB.
  EXPECT_LT(run.maxRssKb, baseline.maxRssKb + 100 * 1024)
      << "the missing file's run took " << baseline.maxRssKb << " KB";
}

INSTANTIATE_TEST_SUITE_P(Files, HostileResourcesTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<HostileFile>& value) {
                           // The case name becomes part of the test's name, so it must be unique
                           // and hold only letters, digits and underscores.
                           return std::string(value.param.name);
                         });

}  // namespace
