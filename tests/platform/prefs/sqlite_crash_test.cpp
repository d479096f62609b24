// A writer process killed with SIGKILL while it commits frame after frame.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>
#include <string>

#include "platform/core/log.h"
#include "platform/prefs/sqlite_preference_store.h"
#include "tests/platform/prefs/sqlite_test_support.h"

namespace {

constexpr int kCounters = 10;

/// A text that is several pages long and differs for every frame, so a torn write would show.
std::string Payload(int frame) {
  return std::to_string(frame) + ":" + std::string(6000 + frame % 97, static_cast<char>('a' + frame % 26));
}

/// One frame of writes: counters in a changing order, a long text, a float, a key added, a key deleted.
void WriteFrame(Engine::PreferenceStore& store, int frame) {
  for (int i = 0; i < kCounters; ++i)
    store.SetInt("counter." + std::to_string((i * 7 + frame) % kCounters), frame);
  store.SetString("payload", Payload(frame));
  store.SetFloat("half", static_cast<float>(frame) * 0.5f);
  store.SetInt("seen." + std::to_string(frame), frame);
  store.DeleteKey("latest." + std::to_string(frame - 1));
  store.SetInt("latest." + std::to_string(frame), frame);
  store.SetInt("frame", frame);
}

/// The child: writes and commits frames from `first` on, telling the parent each committed frame.
[[noreturn]] void RunWriter(const std::filesystem::path& file, int first, int report) {
  alarm(60);  // never outlives a parent that failed to kill it
  Engine::Log::SetConsoleEnabled(false);
  // The child has no test framework to report to: any failure ends it with a code the parent checks.
  try {
    Engine::SqlitePreferenceStore store(file);
    for (int frame = first;; ++frame) {
      WriteFrame(store, frame);
      store.Commit();
      if (store.HasPendingWrites() || write(report, &frame, sizeof frame) != sizeof frame) _exit(3);
    }
  } catch (...) {
    _exit(2);
  }
}

/// Expects the store to hold exactly frames 0 ... `frame`, the last one whole.
void ExpectWholeFrames(const Engine::PreferenceStore& store, int frame) {
  for (int i = 0; i < kCounters; ++i) EXPECT_EQ(store.GetInt("counter." + std::to_string(i), -1), frame) << i;
  EXPECT_EQ(store.GetString("payload"), Payload(frame));
  EXPECT_EQ(store.GetFloat("half", -1.0f), static_cast<float>(frame) * 0.5f);
  for (int f = 0; f <= frame; ++f) ASSERT_TRUE(store.HasKey("seen." + std::to_string(f))) << f;
  EXPECT_FALSE(store.HasKey("seen." + std::to_string(frame + 1)));
  int latest = 0;
  for (const auto& key : store.Keys()) latest += key.starts_with("latest.") ? 1 : 0;
  EXPECT_EQ(latest, 1);
  EXPECT_EQ(store.GetInt("latest." + std::to_string(frame), -1), frame);
}

TEST(SqlitePreferenceStoreCrashTest, AKilledWriterKeepsEveryCommittedFrameWholeAndTearsNothing) {
  Testing::TempFolder folder;
  const auto file = folder.Path() / "prefs.db";
  std::mt19937 random(7);
  int next = 0;
  for (int round = 0; round < 5; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      RunWriter(file, next, pipeEnds[1]);
    }
    close(pipeEnds[1]);

    // Let it commit a good number of frames, then kill it at an arbitrary point of one.
    int acknowledged = next - 1;
    auto readReport = [&] {
      int frame = 0;
      const auto got = read(pipeEnds[0], &frame, sizeof frame);
      if (got == static_cast<ssize_t>(sizeof frame)) acknowledged = frame;
      return got > 0;
    };
    while (acknowledged < next + 150 && readReport()) {
    }
    usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(random));
    kill(child, SIGKILL);
    while (readReport()) {
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
        << "the writer stopped by itself: " << status;
    ASSERT_GE(acknowledged, next + 150);

    EXPECT_EQ(Testing::QueryRows(file, "PRAGMA quick_check"),
              (std::vector<std::vector<std::string>>{{"ok"}}));
    Engine::LogCapture log;
    Engine::SqlitePreferenceStore store(file);
    const int frame = store.GetInt("frame", -1);
    EXPECT_GE(frame, acknowledged) << "a frame whose commit returned is on disk";
    EXPECT_LE(frame, acknowledged + 1)
        << "only the frame being committed at the kill may have landed unreported";
    ExpectWholeFrames(store, frame);
    EXPECT_TRUE(log.Lines().empty());
    next = frame + 1;
  }
}

}  // namespace
