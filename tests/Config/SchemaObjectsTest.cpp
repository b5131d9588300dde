// When the compiled schema modules are taken: only while the directory holds
// exactly what its manifest records and the manifest matches the sources and
// the GHC version as they are now.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Config/ContentHash.h"
#include "Config/SchemaObjects.h"
#include "Platform/InMemoryDiskInterface.h"

namespace {

using Platform::InMemoryDiskInterface;

const std::string kSource = "/tree/src";
const std::string kObjects = "/build/objects";
const std::string kVersion = "9.0.2";

void writeWithDirectory(InMemoryDiskInterface& disk, const std::string& path,
                        const std::string& text) {
  // For /tree/src/Core/Types.hs this makes /tree/src/Core first. A failed assertion returns only
  // from this helper: the test is marked failed, yet its caller runs on.
  ASSERT_EQ(disk.makeDirectories(path.substr(0, path.rfind('/'))), std::nullopt);
  ASSERT_EQ(disk.writeFile(path, text), std::nullopt);
}

// The sources and compiled files of one build, each with a content of its
// own; all but `omitted`.
void writeBuild(InMemoryDiskInterface& disk, const std::string& omitted = "") {
  for (const std::string& file : Config::schemaSourceFiles()) {
    const std::string path = kSource + "/" + file;
    // The omitted path is compared in full, so it has to start with kSource or kObjects; a bare
    // Core/Types.o would leave nothing out.
    if (path != omitted) writeWithDirectory(disk, path, "module text of " + file);
  }
  for (const std::string& file : Config::schemaObjectFiles()) {
    const std::string path = kObjects + "/" + file;
    // The length 18 counts eight letters, the null byte and nine characters after it. Without it
    // the string would end at the null byte, and object contents holding such bytes would go
    // untested.
    if (path != omitted) writeWithDirectory(disk, path, std::string("compiled\0bytes of ", 18) + file);
  }
}

// A build with its manifest written last.
void writeCompleteBuild(InMemoryDiskInterface& disk) {
  writeBuild(disk);
  // The manifest hashes the files present on the disk, so they have to be written first; a later
  // change leaves it describing the earlier state.
  std::optional<std::string> manifest = Config::schemaManifest(disk, kSource, kObjects, kVersion);
  ASSERT_TRUE(manifest);
  ASSERT_EQ(disk.writeFile(kObjects + "/manifest", *manifest), std::nullopt);
}

// The empty text yields FNV's starting value, and "a" separates FNV-1a, which mixes a byte in
// before multiplying, from FNV-1. hashText pads to sixteen digits, so 1 gets fifteen zeros in
// front.
TEST(ContentHash, IsSixtyFourBitFnv1a) {
  EXPECT_EQ(Config::contentHash(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(Config::contentHash("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(Config::contentHash("foobar"), 0x85944171f73967e8ULL);
  EXPECT_EQ(Config::hashText(0x85944171f73967e8ULL), "85944171f73967e8");
  EXPECT_EQ(Config::hashText(0x1ULL), "0000000000000001");
}

TEST(SchemaObjects, ManifestRecordsTheVersionAndEveryFile) {
  InMemoryDiskInterface disk;
  writeBuild(disk);
  std::optional<std::string> manifest = Config::schemaManifest(disk, kSource, kObjects, kVersion);
  ASSERT_TRUE(manifest);
  const std::string typesHash =
      Config::hashText(Config::contentHash(*disk.readFile(kSource + "/Core/Types.hs")));
  const std::string objectHash =
      Config::hashText(Config::contentHash(*disk.readFile(kObjects + "/Core/Types.o")));
  EXPECT_EQ(manifest->rfind("ghc 9.0.2\n", 0), 0u) << *manifest;
  EXPECT_NE(manifest->find("source Core/Types.hs " + typesHash + "\n"), std::string::npos);
  EXPECT_NE(manifest->find("compiled Core/Types.o " + objectHash + "\n"), std::string::npos);
  // One line for the version, three for the sources and six for the compiled files make ten, so an
  // extra entry fails even when the lines above are found.
  EXPECT_EQ(std::count(manifest->begin(), manifest->end(), '\n'), 1 + 3 + 6);
}

TEST(SchemaObjects, TakenOnlyWhileEverythingMatches) {
  struct Case {
    std::string name;
    std::function<void(InMemoryDiskInterface&)> change;
    bool matches;
    std::string objectDir = kObjects;
    std::string version = kVersion;
  };
  // The inner lambda holds copies of path and text, since it runs in the loop below, after the
  // arguments given to write are gone.
  auto write = [](const std::string& path, const std::string& text) {
    return [path, text](InMemoryDiskInterface& disk) {
      ASSERT_EQ(disk.writeFile(path, text), std::nullopt);
    };
  };
  // Each case but the first is one departure from a complete build. The manifest of other hashes
  // has the right version line but no entries. Even an empty planted directory counts, and one
  // that cannot be listed is refused because extra files in it cannot be ruled out. The last three
  // leave the disk alone and change only the arguments.
  const std::vector<Case> cases = {
      {"as built", [](InMemoryDiskInterface&) {}, true},
      {"a source edited", write(kSource + "/Core/Defaults.hs", "module text, edited"), false},
      {"a compiled file changed", write(kObjects + "/Config/UserConfig.o", "other bytes"), false},
      {"a manifest of other hashes", write(kObjects + "/manifest", "ghc 9.0.2\n"), false},
      {"an object planted for the configuration's own module",
       write(kObjects + "/UserConfig.o", "planted"), false},
      {"an interface file planted beside the others", write(kObjects + "/Core/Extra.hi", "x"),
       false},
      {"a directory planted",
       [](InMemoryDiskInterface& disk) { ASSERT_EQ(disk.makeDirectories(kObjects + "/Main"), std::nullopt); },
       false},
      {"a directory that cannot be listed",
       [](InMemoryDiskInterface& disk) { disk.failListing(kObjects + "/Core"); }, false},
      {"compiled by another GHC", [](InMemoryDiskInterface&) {}, false, kObjects, "9.4.7"},
      {"no object directory given", [](InMemoryDiskInterface&) {}, false, ""},
      {"a missing object directory", [](InMemoryDiskInterface&) {}, false, "/build/elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InMemoryDiskInterface disk;
    writeCompleteBuild(disk);
    c.change(disk);
    EXPECT_EQ(Config::schemaObjectsMatch(disk, kSource, c.objectDir, c.version), c.matches);
  }
}

TEST(SchemaObjects, NotTakenWhenAFileIsMissing) {
  InMemoryDiskInterface complete;
  writeCompleteBuild(complete);
  // Building twice gives the same contents, so the manifest of the complete build fits the second
  // disk in all but the missing file.
  const std::string manifest = *complete.readFile(kObjects + "/manifest");
  for (const std::string& missing :
       {kObjects + "/manifest", kObjects + "/Core/Types.hi", kObjects + "/Config/UserConfig.o",
        kSource + "/Core/Types.hs"}) {
    SCOPED_TRACE(missing);
    InMemoryDiskInterface disk;
    writeBuild(disk, missing);
    if (missing == kObjects + "/manifest") {
      // In its place a directory: a manifest that cannot be read.
      ASSERT_EQ(disk.makeDirectories(missing), std::nullopt);
    } else {
      ASSERT_EQ(disk.writeFile(kObjects + "/manifest", manifest), std::nullopt);
    }
    EXPECT_FALSE(Config::schemaObjectsMatch(disk, kSource, kObjects, kVersion));
  }
}

}  // namespace
