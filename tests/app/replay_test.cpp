// Deterministic replays through the program: a level played by the bot is recorded and replayed in
// a fresh process, frame hash for frame hash; one input event changed makes the replay diverge, and
// it says at which frame.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "content/replay/replay_file.h"
#include "content/replay/replay_recorder.h"
#include "platform/services/application.h"

namespace {

namespace fs = std::filesystem;
using namespace Content::Replay;

struct ProgramRun {
  int exitCode = -1;
  std::string output;
};

/// Runs the game's program with `arguments`, standard output and error together.
ProgramRun RunProgram(std::vector<std::string> arguments) {
  int out[2];
  if (pipe(out) != 0) throw std::runtime_error("pipe");
  arguments.insert(arguments.begin(), "quillon");
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    dup2(out[1], STDERR_FILENO);
    close(out[0]);
    execv(QUILLON_EXECUTABLE, argv.data());
    _exit(127);
  }
  close(out[1]);
  ProgramRun run;
  char buffer[4096];
  for (ssize_t got; (got = read(out[0], buffer, sizeof buffer)) > 0;)
    run.output.append(buffer, static_cast<std::size_t>(got));
  close(out[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

class ReplayTest : public ::testing::Test {
 protected:
  ReplayTest() {
    std::string pattern = (fs::temp_directory_path() / "quillon-replay-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    _dir = pattern;
  }
  ~ReplayTest() override {
    std::error_code ec;
    fs::remove_all(_dir, ec);
  }

  /// Records one level played by the bot on the test's data folder into `name`.
  fs::path Record(const std::string& name) {
    const fs::path file = _dir / name;
    const ProgramRun run = RunProgram({"--headless", "--autoplay", "--accept-terms", "--levels", "1",
                                       "--data-dir", (_dir / "data").string(), "--record", file.string()});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return file;
  }

  ProgramRun Replay(const fs::path& file) { return RunProgram({"--headless", "--replay", file.string()}); }

  fs::path _dir;
};

TEST_F(ReplayTest, ARecordedLevelReplaysInAFreshProcessAgreeingOnEveryHash) {
  // The first from a fresh store, the second from the store the first left (the next level).
  for (const char* name : {"first.qrp", "second.qrp"}) {
    SCOPED_TRACE(name);
    const fs::path file = Record(name);
    const ReplayFile recorded = ReadReplay(file, Engine::Application::Version());
    EXPECT_EQ(recorded.store.empty(), std::string(name) == "first.qrp");
    const ProgramRun run = Replay(file);
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Replay: agrees with the recording"), std::string::npos) << run.output;
    // The replay prints the very level_end line the recording holds.
    ASSERT_FALSE(recorded.texts.empty());
    EXPECT_NE(run.output.find(recorded.texts.back()), std::string::npos) << run.output;
  }
}

TEST_F(ReplayTest, OneChangedInputEventDivergesAtTheFirstHashAfterIt) {
  const fs::path file = Record("level.qrp");
  ReplayFile replay = ReadReplay(file, Engine::Application::Version());
  // The road's stroke: the press followed by the most pointer moves before its release.
  std::size_t bestStart = 0, bestMoves = 0;
  for (std::size_t i = 0; i < replay.records.size(); ++i) {
    if (replay.records[i].kind != RecordKind::MouseDown) continue;
    std::size_t moves = 0;
    for (std::size_t j = i + 1; j < replay.records.size() && replay.records[j].kind != RecordKind::MouseUp;
         ++j)
      moves += replay.records[j].kind == RecordKind::MouseMove ? 1 : 0;
    if (moves > bestMoves) {
      bestMoves = moves;
      bestStart = i;
    }
  }
  ASSERT_GT(bestMoves, 20u);
  std::size_t changed = bestStart;
  for (std::size_t seen = 0; seen < bestMoves / 2; ++changed)
    seen += replay.records[changed + 1].kind == RecordKind::MouseMove ? 1 : 0;
  ASSERT_EQ(replay.records[changed].kind, RecordKind::MouseMove);
  replay.records[changed].x += 60.0f;
  std::uint32_t frame = 1;  // the frame the changed event feeds
  for (std::size_t i = 0; i < changed; ++i) frame += replay.records[i].kind == RecordKind::Frame ? 1 : 0;
  const std::uint32_t firstHash = (frame + kHashEvery - 1) / kHashEvery * kHashEvery;
  const fs::path altered = _dir / "altered.qrp";
  WriteReplay(altered, replay);

  const ProgramRun run = Replay(altered);
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("Replay: diverges at frame " + std::to_string(firstHash) + ": the state hash is"),
            std::string::npos)
      << "changed at frame " << frame << ": " << run.output;
}

TEST_F(ReplayTest, AReplayOfAnotherVersionIsRefusedNamingBoth) {
  ReplayFile replay = ReadReplay(Record("level.qrp"), Engine::Application::Version());
  replay.version = "0.0.1";
  WriteReplay(_dir / "old.qrp", replay);
  const ProgramRun run = Replay(_dir / "old.qrp");
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.output.find("the replay was recorded by version 0.0.1; this program is version " +
                            Engine::Application::Version()),
            std::string::npos)
      << run.output;
}

}  // namespace
