#include <cstdio>
#include <exception>

#include "Core/ProgramError.h"
#include "Interface/Lanternfall/StartUp.h"

// Runs the interface; a failure nothing else catches ends the program with
// its report on standard error and a failure status.
int main() {
  try {
    Interface::Lanternfall::lfTuiMain();
    return 0;
  } catch (const Core::ProgramError& e) {
    std::fprintf(stderr, "quillfen-optimizer: %s\n", Core::stopReport(e).c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillfen-optimizer: %s\n", e.what());
    return 1;
  } catch (...) {
    std::fprintf(stderr, "quillfen-optimizer: unknown failure\n");
    return 1;
  }
}
