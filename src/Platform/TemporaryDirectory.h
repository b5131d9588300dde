#pragma once

// A directory of the program's own under the usual temporary directory
// ($TMPDIR, else /tmp): made on construction, readable only by its owner,
// and removed with everything in it on destruction. Its name holds the
// run's owner tag (Leftovers.h), so that one left by a killed run goes with
// the next one made.

#include <string>

namespace Platform {

class TemporaryDirectory {
 public:
  // The directory is named "<prefix><owner tag>XXXXXX" (see Leftovers.h).
  explicit TemporaryDirectory(const std::string& prefix);
  ~TemporaryDirectory();
  TemporaryDirectory(const TemporaryDirectory&) = delete;
  TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

  bool made() const { return !path_.empty(); }
  const std::string& path() const { return path_; }  // empty unless made()
  const std::string& error() const { return error_; }  // why it was not made

 private:
  std::string path_;
  std::string error_;
};

}  // namespace Platform
