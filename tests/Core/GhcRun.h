#pragma once

// Test-only: runs GHC as a child process from an argument vector (no shell)
// and collects what it writes.

#include <string>
#include <vector>

namespace CoreTest {

struct ChildOutput {
  bool started = false;
  int exitStatus = -1;  // the child's exit status; -1 when it did not exit normally
  std::string out;
  std::string err;
};

// argv[0] is the program's path, used as it stands; the child runs in
// `workDir`. Standard input is /dev/null; standard output and standard
// error are read to their ends.
ChildOutput runChild(const std::vector<std::string>& argv, const std::string& workDir);

}  // namespace CoreTest
