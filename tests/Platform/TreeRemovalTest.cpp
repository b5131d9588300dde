// The one remover of trees: at the program's end, in a handler, and when a
// temporary directory or a leftover goes.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "Platform/RemovedAtEnd.h"
#include "Platform/TempDir.h"
#include "Platform/TemporaryDirectory.h"

namespace Platform {
namespace {

namespace fs = std::filesystem;

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// A chain of `depth` directories "d" below `top`, each also holding a file,
// an empty directory and a link to `outside`; made through descriptors, so
// the chain may run far past the longest path the system takes.
void makeChain(const std::string& top, int depth, const std::string& outside) {
  ASSERT_EQ(::mkdir(top.c_str(), 0700), 0);
  int dir = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(dir, 0);
  for (int level = 0; level < depth; ++level) {
    const int file = ::openat(dir, "f", O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(file, 0);
    ::close(file);
    ASSERT_EQ(::mkdirat(dir, "empty", 0700), 0);
    ASSERT_EQ(::symlinkat(outside.c_str(), dir, "link"), 0);
    ASSERT_EQ(::mkdirat(dir, "d", 0700), 0);
    const int next = ::openat(dir, "d", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ::close(dir);
    ASSERT_GE(next, 0);
    dir = next;
  }
  ::close(dir);
}

// However deep a tree goes, it goes whole, and a link in it is removed
// without its target being touched; so too a name the remover itself
// would choose for the entries it moves.
TEST(TreeRemoval, ATreeOfAnyDepthGoesWholeAndLinksAreNeverFollowed) {
  struct Case {
    std::string name;
    int depth;
  };
  const std::vector<Case> cases = {{"flat", 1}, {"just past eight levels", 9},
                                   {"deeper than the longest path", 2100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir tmp;
    const std::string outside = tmp.path() + "/outside";
    fs::create_directory(outside);
    std::ofstream(outside + "/kept") << "kept";
    const std::string top = tmp.path() + "/tree";
    makeChain(top, c.depth, outside);
    fs::create_directories(top + "/.quillfen-lifted-0/inner");
    std::ofstream(top + "/.quillfen-lifted-1") << "taken";

    removeWithoutLibrary(top.c_str());
    EXPECT_FALSE(exists(top));
    EXPECT_TRUE(exists(outside + "/kept"));
  }
}

TEST(TreeRemoval, ALinkOrAFileIsRemovedItself) {
  TempDir tmp;
  const std::string target = tmp.path() + "/target";
  fs::create_directory(target);
  std::ofstream(target + "/kept") << "kept";
  fs::create_directory_symlink(target, tmp.path() + "/link");
  std::ofstream(tmp.path() + "/file") << "x";
  removeWithoutLibrary((tmp.path() + "/link").c_str());
  removeWithoutLibrary((tmp.path() + "/file").c_str());
  EXPECT_FALSE(exists(tmp.path() + "/link"));
  EXPECT_FALSE(exists(tmp.path() + "/file"));
  EXPECT_TRUE(exists(target + "/kept"));
}

// What cannot be removed stays, with the directory that holds it, and the
// removal still comes to an end.
TEST(TreeRemoval, WhatCannotBeRemovedStaysAndTheRemovalEnds) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempDir tmp;
  const std::string top = tmp.path() + "/tree";
  fs::create_directories(top + "/a/locked");
  fs::create_directories(top + "/b/c/d");
  std::ofstream(top + "/a/locked/file") << "x";
  ASSERT_EQ(::chmod((top + "/a/locked").c_str(), 0500), 0);
  removeWithoutLibrary(top.c_str());
  ASSERT_TRUE(exists(top));
  std::vector<std::string> files;
  for (const auto& entry : fs::recursive_directory_iterator(top)) {
    const std::string name = entry.path().filename();
    EXPECT_NE(name, "d");
    if (entry.is_regular_file()) files.push_back(name);
  }
  EXPECT_EQ(files, std::vector<std::string>{"file"});
}

// A temporary directory removes all it holds, however deep, when it goes.
TEST(TreeRemoval, ATemporaryDirectoryGoesWithAllItHolds) {
  TempDir tmp;
  std::string path;
  {
    const TemporaryDirectory run("quillfen-test-");
    ASSERT_TRUE(run.made()) << run.error();
    path = run.path();
    makeChain(path + "/tree", 40, tmp.path());
  }
  EXPECT_FALSE(exists(path));
  EXPECT_TRUE(exists(tmp.path()));
}

}  // namespace
}  // namespace Platform
