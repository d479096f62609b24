/*
 * Starts copies of this program and reads all their outputs in one poll loop on the calling
 * thread. Start prepares and forks a child; Run's loop appends what arrives to that worker's
 * pending text, and TakeLines cuts it into lines for the callback. Once every pipe is closed, Run
 * waits for the processes, removes their folders and answers the first failure in list order.
 */
#include "app/balance/worker_pool.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/format.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace App::Balance {

namespace {

// `output` is the read end of the pipe, or -1 once closed, which takes the worker out of the
// polling. The first `failure` set is kept.
struct Worker {
  pid_t pid = -1;
  int output = -1;
  std::filesystem::path folder;
  std::string pending;
  std::string failure;
};

std::filesystem::path SelfExecutable() {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error)
    throw std::runtime_error(
        fmt::format("WorkerPool.Run: cannot find this program (got {})", error.message()));
  return self;
}

std::filesystem::path TemporaryFolder() {
  // mkdtemp replaces the six X in place, so it needs a writable string; the folder it makes is
  // open to this user alone.
  std::string pattern = (std::filesystem::temp_directory_path() / "quillon-worker-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr)
    throw std::runtime_error(
        fmt::format("WorkerPool.Run: cannot create a temporary folder (got {})", std::strerror(errno)));
  return pattern;
}

/// Forks and execs `self` with `arguments`; the child's standard output goes to the returned pipe.
Worker Start(const std::filesystem::path& self, const std::vector<std::string>& arguments) {
  Worker worker;
  worker.folder = TemporaryFolder();
  // Everything the child needs is prepared before the fork: between fork and exec only
  // async-signal-safe calls happen.
  std::vector<std::string> texts{self.string()};
  texts.insert(texts.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // The pointers lead into the strings of `texts`, so that list must be complete before the first
  // one is taken.
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    std::string_view text(*entry);
    // Left out here and added below with the worker's folder, so the child does not see two
    // entries of one name.
    if (text.starts_with("XDG_DATA_HOME=") || text.starts_with("TMPDIR=")) continue;
    environment.emplace_back(text);
  }
  environment.push_back("XDG_DATA_HOME=" + worker.folder.string());
  environment.push_back("TMPDIR=" + worker.folder.string());
  std::vector<char*> envp;
  for (std::string& text : environment) envp.push_back(text.data());
  envp.push_back(nullptr);

  int pipeEnds[2];
  // With O_CLOEXEC later workers do not inherit the read ends of earlier ones. The copy that dup2
  // makes for standard output does not carry the flag and survives the exec.
  if (pipe2(pipeEnds, O_CLOEXEC) != 0)
    throw std::runtime_error(
        fmt::format("WorkerPool.Run: cannot make a pipe (got {})", std::strerror(errno)));
  const pid_t pid = fork();
  if (pid < 0) {
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    throw std::runtime_error(
        fmt::format("WorkerPool.Run: cannot start a worker (got {})", std::strerror(errno)));
  }
  if (pid == 0) {
    // _exit, not exit: the child must not flush stdio buffers copied from the parent or run its
    // exit handlers. Run reports the 127 as a failed exit code.
    if (dup2(pipeEnds[1], STDOUT_FILENO) < 0) _exit(127);
    if (chdir(worker.folder.c_str()) != 0) _exit(127);
    execve(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  // While the parent held a write end, read would never report the end of the output and Run's
  // loop would not finish.
  close(pipeEnds[1]);
  worker.pid = pid;
  worker.output = pipeEnds[0];
  return worker;
}

/// Hands the complete lines of `worker.pending` to `onLine`; keeps the unfinished rest.
void TakeLines(Worker& worker, int index, const WorkerPool::LineHandler& onLine, std::size_t longestLine) {
  std::size_t begin = 0;
  // Stops at the first refused line. The views handed out point into `pending`, so the erasing
  // waits until the loop is over.
  for (std::size_t end;
       worker.failure.empty() && (end = worker.pending.find('\n', begin)) != std::string::npos;
       begin = end + 1)
    worker.failure = onLine(index, std::string_view(worker.pending).substr(begin, end - begin));
  worker.pending.erase(0, begin);
  // What is left has no line end yet; the limit keeps a worker that never ends its line from
  // growing this text without bound.
  if (worker.pending.size() > longestLine && worker.failure.empty())
    worker.failure = fmt::format("WorkerPool.Run: worker {} wrote a line longer than {} bytes (got {})",
                                 index + 1, longestLine, worker.pending.size());
}

}  // namespace

std::string WorkerPool::Run(const std::vector<std::vector<std::string>>& arguments, const LineHandler& onLine,
                            std::size_t longestLine) {
  const std::filesystem::path self = SelfExecutable();
  std::vector<Worker> workers;
  for (const auto& args : arguments) workers.push_back(Start(self, args));

  std::vector<char> buffer(64 * 1024);
  for (;;) {
    std::vector<pollfd> polls;
    std::vector<int> indexes;
    for (std::size_t i = 0; i < workers.size(); ++i)
      if (workers[i].output >= 0) {
        polls.push_back({workers[i].output, POLLIN, 0});
        indexes.push_back(static_cast<int>(i));
      }
    if (polls.empty()) break;
    if (poll(polls.data(), polls.size(), -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (std::size_t p = 0; p < polls.size(); ++p) {
      // A hangup without data counts as well: the read below then returns 0 and the pipe is
      // closed.
      if (polls[p].revents == 0) continue;
      Worker& worker = workers[static_cast<std::size_t>(indexes[p])];
      const ssize_t got = read(worker.output, buffer.data(), buffer.size());
      if (got > 0) {
        worker.pending.append(buffer.data(), static_cast<std::size_t>(got));
        TakeLines(worker, indexes[p], onLine, longestLine);
        // A worker that broke the protocol is stopped: nothing more it writes is trusted.
        if (!worker.failure.empty())
          kill(worker.pid, SIGKILL);
        else
          continue;
      } else if (got < 0 && errno == EINTR) {
        continue;
      }
      // Reached at the end of the output, after a read error or after the kill.
      close(worker.output);
      worker.output = -1;
    }
  }

  std::string failure;
  // Waiting starts only after the reading: a worker with a full pipe could not end while nobody
  // read it. A failure does not cut the loop short, so the remaining processes and folders are
  // cleared too.
  for (std::size_t i = 0; i < workers.size(); ++i) {
    Worker& worker = workers[i];
    int status = 0;
    while (waitpid(worker.pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A failure found while reading is kept; otherwise a worker stopped above would be reported as
    // merely killed by a signal.
    if (worker.failure.empty()) {
      if (WIFEXITED(status) && WEXITSTATUS(status) != 0)
        worker.failure =
            fmt::format("WorkerPool.Run: worker {} failed (got exit code {})", i + 1, WEXITSTATUS(status));
      else if (WIFSIGNALED(status))
        worker.failure =
            fmt::format("WorkerPool.Run: worker {} was killed (got signal {})", i + 1, WTERMSIG(status));
      else if (!worker.pending.empty())
        worker.failure = fmt::format("WorkerPool.Run: worker {} ended in the middle of a line (got {} bytes)",
                                     i + 1, worker.pending.size());
    }
    std::error_code ignored;
    std::filesystem::remove_all(worker.folder, ignored);
    if (failure.empty()) failure = worker.failure;
  }
  return failure;
}

}  // namespace App::Balance
