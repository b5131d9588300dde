#include <cstdio>
#include <exception>

#include "Core/ProgramError.h"
#include "Interface/Lanternfall/StartUp.h"
#include "Platform/TemporaryDirectory.h"

// Runs the interface, with the temporary directory fixed from where the
// program started; a failure nothing else catches ends the program with its
// report on standard error and a failure status.
int main() {
  try {
    Platform::settleTemporaryParent();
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
