#include <cstdio>
#include <exception>

#include "Interface/Lanternfall/StartUp.h"

// Runs the interface; a failure nothing else catches ends the program with
// its message on standard error and a failure status.
int main() {
  try {
    Interface::Lanternfall::lfTuiMain();
    return 0;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillfen-optimizer: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "quillfen-optimizer: unknown failure\n");
    return 1;
  }
}
