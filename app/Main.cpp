#include <cstdio>
#include <exception>

#include "Core/ProgramError.h"

int main() {
  try {
    std::puts("quillfen-optimizer: the interface is not built yet.");
    return 0;
  } catch (const Core::ProgramError& e) {
    std::fprintf(stderr, "quillfen-optimizer: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "quillfen-optimizer: %s\n", e.what());
    return 1;
  }
}
