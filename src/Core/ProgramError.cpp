/*
 * Builds the final text for a program error: the message alone when it has no origin, otherwise
 * the message, the place and the module name derived from the path.
 */
#include "Core/ProgramError.h"

#include <algorithm>

namespace Core {

namespace {
// "src\Builder\Lanternfall\Manual" names the module Builder.Lanternfall.Manual.
std::string moduleOf(std::string file) {
  std::replace(file.begin(), file.end(), '/', '\\');
  // Slashes are unified first, so this one test covers "src/" too; only a leading prefix is cut.
  if (file.rfind("src\\", 0) == 0) file.erase(0, 4);
  std::replace(file.begin(), file.end(), '\\', '.');
  return file;
}
}  // namespace

std::string stopReport(const ProgramError& error) {
  std::string report = error.what();
  if (const auto& origin = error.origin()) {
    report += "\nCallStack (from HasCallStack):\n  error, called at ";
    report += origin->file + ":" + std::to_string(origin->line) + ":" +
              std::to_string(origin->column) + " in " + moduleOf(origin->file);
  }
  return report;
}

}  // namespace Core
