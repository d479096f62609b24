#pragma once
// WorkerPool: runs our own program in worker processes and gathers their output lines.
//
// Each worker is started with fork and exec of this very executable (/proc/self/exe) with an
// argument vector (no shell), its standard output on a pipe, its standard error shared with ours,
// and a temporary folder of its own (mkdtemp under the system's temporary folder) as its
// XDG_DATA_HOME and TMPDIR, removed once it has ended. Run reads every worker's output as it comes
// and hands each complete line to the callback, in the order lines arrive.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace App::Balance {

class WorkerPool {
 public:
  /// Called with each output line of worker `worker` (its position in Run's list), without its end;
  /// answers "" or what is wrong with the line, which fails that worker (it is stopped).
  using LineHandler = std::function<std::string(int worker, std::string_view line)>;

  /// Starts one worker per argument vector (arguments after the program's name), waits for all and
  /// returns the first failure's message ("" when every worker exited with 0). A line longer than
  /// `longestLine` fails its worker. Throws std::runtime_error when a worker cannot be started.
  static std::string Run(const std::vector<std::vector<std::string>>& arguments, const LineHandler& onLine,
                         std::size_t longestLine);
};

}  // namespace App::Balance
