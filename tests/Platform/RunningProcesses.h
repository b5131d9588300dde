#pragma once

// The system's process table as /proc shows it, for tests that check what
// outlives a program.

#include <sys/types.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace Platform {

struct ProcessFacts {
  pid_t pid = 0;
  char state = '?';
  pid_t parent = 0;
  pid_t group = 0;
  std::string name;
};

inline std::string firstLineOf(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::getline(in, line);
  return line;
}

inline std::optional<ProcessFacts> processFacts(pid_t pid) {
  const std::string dir = "/proc/" + std::to_string(pid);
  const std::string stat = firstLineOf(dir + "/stat");
  const std::size_t nameEnd = stat.rfind(')');
  if (nameEnd == std::string::npos) return std::nullopt;
  ProcessFacts facts;
  facts.pid = pid;
  std::istringstream rest(stat.substr(nameEnd + 1));
  rest >> facts.state >> facts.parent >> facts.group;
  facts.name = firstLineOf(dir + "/comm");
  return facts;
}

// Every process that still runs, leaving out those that ended and wait to be reaped.
inline std::vector<ProcessFacts> runningProcesses() {
  std::vector<ProcessFacts> running;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
    const std::string name = entry.path().filename().string();
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    std::optional<ProcessFacts> facts = processFacts(std::stoi(name));
    if (facts && facts->state != 'Z' && facts->state != 'X') running.push_back(*facts);
  }
  return running;
}

// The processes of the group that still run.
inline std::vector<pid_t> runningInGroup(pid_t group) {
  std::vector<pid_t> members;
  for (const ProcessFacts& p : runningProcesses()) {
    if (p.group == group) members.push_back(p.pid);
  }
  return members;
}

inline bool running(pid_t pid) {
  std::optional<ProcessFacts> facts = processFacts(pid);
  return facts && facts->state != 'Z' && facts->state != 'X';
}

}  // namespace Platform
