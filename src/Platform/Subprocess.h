#pragma once

// One child process run to completion: started from an argument vector
// (never through a shell) in a process group of its own, standard input from
// /dev/null, standard output and standard error captured separately, no other
// open descriptor inherited, in the working directory it is given, ended
// when it outlives its time limit. A child never outlives its run: when the
// program ends meanwhile (a signal, exit(), an uncaught failure) its whole
// group is killed and waited for first, and it is killed when the program
// dies in a way that cannot be caught. When the program is stopped from the
// terminal, the child's group stops with it and continues with it; the time
// stopped does not count toward the limit. The child may take as much
// processor time as its limit in whole seconds, and dumps no core. One run
// at a time: the program starts no child while another runs.

#include <chrono>
#include <string>
#include <vector>

namespace Platform {

enum class SubprocessStatus {
  Exited,              // ended by itself; exitCode holds its status
  Signalled,           // ended by a signal it did not survive; signal holds it
  TimedOut,            // outlived its time limit and was killed
  OutOfProcessorTime,  // used up its processor time (processorLimitFor) and was ended
  FailedToStart,       // never ran; startError tells why
};

struct SubprocessResult {
  SubprocessStatus status = SubprocessStatus::FailedToStart;
  int exitCode = 0;
  int signal = 0;
  std::string out;  // standard output, at most kOutputLimit bytes
  std::string err;  // standard error, at most kOutputLimit bytes
  std::string startError;
};

// The processor time a child run with `timeLimit` may take: the limit in
// whole seconds, rounded up, at least one.
std::chrono::seconds processorLimitFor(std::chrono::milliseconds timeLimit);

class Subprocess {
 public:
  // Output beyond this many bytes per stream is read and dropped.
  static constexpr std::size_t kOutputLimit = 8u << 20;

  // argv[0] is the path of the program, used as it stands (no search).
  // The child sees exactly `environment` ("NAME=value" entries) and runs in
  // `workingDirectory`, or in the program's own when that is empty.
  Subprocess(std::vector<std::string> argv, std::vector<std::string> environment,
             std::string workingDirectory = {});

  // Runs the child and waits for it, at most `timeLimit`; the child and any
  // process it started in its group are killed when the limit passes.
  SubprocessResult run(std::chrono::milliseconds timeLimit) const;

 private:
  std::vector<std::string> argv_;
  std::vector<std::string> environment_;
  std::string workingDirectory_;
};

}  // namespace Platform
