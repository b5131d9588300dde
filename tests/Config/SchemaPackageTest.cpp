// When the schema package is taken: only while its directory holds exactly
// what its manifest records and the manifest matches the sources and the GHC
// version as they are now.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "Config/ContentHash.h"
#include "Config/SchemaPackage.h"
#include "Platform/DiskPaths.h"
#include "Platform/InMemoryDiskInterface.h"

namespace {

using Platform::InMemoryDiskInterface;

// Both trees exist on the in-memory disk alone, so the tests touch nothing under these paths on
// the machine. Neither path ends in a slash; the helpers and cases add one before a relative file
// name.
const std::string kSource = "/tree/src";
const std::string kPackage = "/build/package";
// The library's file name contains this version, and the tests below spell that name and the
// manifest's "ghc 9.0.2" line out as literals, so a new value here has to be carried into them
// too.
const std::string kVersion = "9.0.2";

// A failing ASSERT returns from this helper alone, not from the test that called it; the failure
// is still recorded, but the test's next statement runs.
void writeWithDirectory(InMemoryDiskInterface& disk, const std::string& path,
                        const std::string& text) {
  // The directory has to exist before the file goes into it. Both calls report success as nullopt.
  ASSERT_EQ(disk.makeDirectories(Platform::parentOf(path)), std::nullopt);
  ASSERT_EQ(disk.writeFile(path, text), std::nullopt);
}

// The sources and the package's files of one build, each with a content of
// its own; all but `omitted`.
void writeBuild(InMemoryDiskInterface& disk, const std::string& omitted = "") {
  // `omitted` is a full path, compared after the root is joined on, so one parameter can leave out
  // either a source or a package file.
  for (const std::string& file : Config::schemaSourceFiles()) {
    const std::string path = kSource + "/" + file;
    if (path != omitted) writeWithDirectory(disk, path, "module text of " + file);
  }
  for (const std::string& file : Config::schemaPackageFiles(kVersion)) {
    const std::string path = kPackage + "/" + file;
    // The explicit length keeps the bytes behind the NUL: 8 for "compiled", 1 for the NUL and 9
    // for "bytes of " make 18. Without it the string would end after "compiled", and no content
    // here would show that hashing and reading go past a NUL.
    if (path != omitted) writeWithDirectory(disk, path, std::string("compiled\0bytes of ", 18) + file);
  }
}

// A build with its manifest written last.
void writeCompleteBuild(InMemoryDiskInterface& disk) {
  // The manifest records hashes of files read from the disk, so they must all be written before it
  // is computed.
  writeBuild(disk);
  std::optional<std::string> manifest = Config::schemaManifest(disk, kSource, kPackage, kVersion);
  ASSERT_TRUE(manifest);
  ASSERT_EQ(disk.writeFile(kPackage + "/manifest", *manifest), std::nullopt);
}

// Manifests store these hashes as text, so a change of algorithm or of the printed form would make
// manifests already written stop matching.
TEST(ContentHash, IsSixtyFourBitFnv1a) {
  EXPECT_EQ(Config::contentHash(""), 0xcbf29ce484222325ULL);
  EXPECT_EQ(Config::contentHash("a"), 0xaf63dc4c8601ec8cULL);
  EXPECT_EQ(Config::contentHash("foobar"), 0x85944171f73967e8ULL);
  EXPECT_EQ(Config::hashText(0x85944171f73967e8ULL), "85944171f73967e8");
  // The text is padded with zeros to sixteen lowercase hex digits, so small hashes keep the same
  // width as large ones.
  EXPECT_EQ(Config::hashText(0x1ULL), "0000000000000001");
}

// The manifest is plain text, one record to a line: the version first, then "source" and "package"
// records that end in the hash of the file's content.
TEST(SchemaPackage, ManifestRecordsTheVersionAndEveryFile) {
  InMemoryDiskInterface disk;
  writeBuild(disk);
  std::optional<std::string> manifest = Config::schemaManifest(disk, kSource, kPackage, kVersion);
  ASSERT_TRUE(manifest);
  // The expected hashes are taken from the files as the disk returns them, so the test does not
  // depend on the texts that writeBuild makes up.
  const std::string typesHash =
      Config::hashText(Config::contentHash(*disk.readFile(kSource + "/Core/Types.hs")));
  auto hashOf = [&disk](const std::string& file) {
    return Config::hashText(Config::contentHash(*disk.readFile(kPackage + "/" + file)));
  };
  // Searching backwards from position 0 can match at the very start alone, which makes this a test
  // for the prefix.
  EXPECT_EQ(manifest->rfind("ghc 9.0.2\n", 0), 0u) << *manifest;
  EXPECT_NE(manifest->find("source Core/Types.hs " + typesHash + "\n"), std::string::npos);
  // Everything GHC reads of the package: its library, the interface files,
  // and the database with its cache.
  for (const std::string file :
       {"lib/libHSquillfen-schema-ghc9.0.2.so", "interfaces/Core/Types.dyn_hi",
        "interfaces/Config/UserConfig.dyn_hi", "interfaces/Core/Defaults.dyn_hi",
        "package.db/package.cache", "package.db/quillfen-schema.conf"}) {
    // The newline in the searched text makes the hash end its line, so a record with anything
    // after the hash is not accepted.
    EXPECT_NE(manifest->find("package " + file + " " + hashOf(file) + "\n"), std::string::npos)
        << file << "\n" << *manifest;
  }
  // One version line, three sources and six package files make ten lines; a record too many fails
  // here although the searches above would still succeed.
  EXPECT_EQ(std::count(manifest->begin(), manifest->end(), '\n'), 1 + 3 + 6);
}

// Each case starts from a complete, matching build and changes one thing, so a refusal can be put
// down to that change. The first case changes nothing and shows that the starting point itself is
// accepted.
TEST(SchemaPackage, TakenOnlyWhileEverythingMatches) {
  struct Case {
    std::string name;
    std::function<void(InMemoryDiskInterface&)> change;
    bool matches;
    // Cases that leave the disk alone and ask about another directory or version override these
    // two; the others keep the values of the build.
    std::string packageDir = kPackage;
    std::string version = kVersion;
  };
  // The path and text are captured by value because the returned function runs later, in the loop,
  // when the arguments it was made from are gone.
  auto write = [](const std::string& path, const std::string& text) {
    return [path, text](InMemoryDiskInterface& disk) {
      ASSERT_EQ(disk.writeFile(path, text), std::nullopt);
    };
  };
  const std::vector<Case> cases = {
      {"as built", [](InMemoryDiskInterface&) {}, true},
      {"a source edited", write(kSource + "/Core/Defaults.hs", "module text, edited"), false},
      {"the library changed",
       write(kPackage + "/lib/libHSquillfen-schema-ghc9.0.2.so", "other bytes"), false},
      {"an interface file changed",
       write(kPackage + "/interfaces/Config/UserConfig.dyn_hi", "other bytes"), false},
      {"the database's cache changed", write(kPackage + "/package.db/package.cache", "x"), false},
      {"the package's description changed",
       write(kPackage + "/package.db/quillfen-schema.conf", "x"), false},
      {"a manifest of other hashes", write(kPackage + "/manifest", "ghc 9.0.2\n"), false},
      {"an interface planted for the configuration's own module",
       write(kPackage + "/interfaces/UserConfig.dyn_hi", "planted"), false},
      {"an interface file planted beside the others",
       write(kPackage + "/interfaces/Core/Extra.dyn_hi", "x"), false},
      {"a second package registered", write(kPackage + "/package.db/other.conf", "x"), false},
      {"a directory planted",
       [](InMemoryDiskInterface& disk) { ASSERT_EQ(disk.makeDirectories(kPackage + "/Main"), std::nullopt); },
       false},
      {"a directory that cannot be listed",
       [](InMemoryDiskInterface& disk) { disk.failListing(kPackage + "/interfaces/Core"); }, false},
      {"compiled by another GHC", [](InMemoryDiskInterface&) {}, false, kPackage, "9.4.7"},
      {"no package directory given", [](InMemoryDiskInterface&) {}, false, ""},
      {"a missing package directory", [](InMemoryDiskInterface&) {}, false, "/build/elsewhere"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new disk for each case keeps one case's change from reaching the next.
    InMemoryDiskInterface disk;
    writeCompleteBuild(disk);
    c.change(disk);
    EXPECT_EQ(Config::schemaPackageMatches(disk, kSource, c.packageDir, c.version), c.matches);
  }
}

// The manifest comes from a complete build of the same contents, so it still records the missing
// file with its right hash. The refusal then rests on the file's absence and not on a faulty
// manifest.
TEST(SchemaPackage, NotTakenWhenAFileIsMissing) {
  InMemoryDiskInterface complete;
  writeCompleteBuild(complete);
  const std::string manifest = *complete.readFile(kPackage + "/manifest");
  for (const std::string& missing :
       {kPackage + "/manifest", kPackage + "/interfaces/Core/Types.dyn_hi",
        kPackage + "/lib/libHSquillfen-schema-ghc9.0.2.so", kPackage + "/package.db/package.cache",
        kSource + "/Core/Types.hs"}) {
    SCOPED_TRACE(missing);
    InMemoryDiskInterface disk;
    writeBuild(disk, missing);
    if (missing == kPackage + "/manifest") {
      // In its place a directory: a manifest that cannot be read.
      ASSERT_EQ(disk.makeDirectories(missing), std::nullopt);
    } else {
      ASSERT_EQ(disk.writeFile(kPackage + "/manifest", manifest), std::nullopt);
    }
    EXPECT_FALSE(Config::schemaPackageMatches(disk, kSource, kPackage, kVersion));
  }
}

// With the sources gone from where they were built, the package serves as
// long as everything else its manifest records still holds; with the
// sources there, only a package that matches them serves.
TEST(SchemaPackage, ServesForSourcesThatAreGoneWhileAllElseMatches) {
  using Config::SchemaOrigin;
  // writeCompleteBuild puts nothing here, so the sources count as gone unless a case creates
  // something under this directory.
  const std::string moved = "/moved/src";
  // Unlike the helper of the same name above, this one makes the parent directories, which a file
  // under `moved` needs.
  auto write = [](const std::string& path, const std::string& text) {
    return [path, text](InMemoryDiskInterface& disk) { writeWithDirectory(disk, path, text); };
  };
  // Drops the lines that start with `prefix` and leaves the other records as they were, so that
  // one kind of record is missing and the rest still hold.
  auto manifestWithout = [](const std::string& prefix) {
    return [prefix](InMemoryDiskInterface& disk) {
      std::string manifest = *disk.readFile(kPackage + "/manifest");
      std::string kept;
      // Steps from newline to newline: for "ghc 9.0.2\n" at 0 the newline is found at 9, ten
      // characters are taken and the next line starts at 10. It counts on a newline after the last
      // line too.
      for (std::size_t at = 0, end; at < manifest.size(); at = end + 1) {
        end = manifest.find('\n', at);
        const std::string line = manifest.substr(at, end - at + 1);
        if (line.rfind(prefix, 0) != 0) kept += line;
      }
      ASSERT_EQ(disk.writeFile(kPackage + "/manifest", kept), std::nullopt);
    };
  };
  // `origin` is one of three answers: the package, the sources, or nowhere when the sources are
  // gone and the package does not hold either.
  struct Case {
    std::string name;
    std::function<void(InMemoryDiskInterface&)> change;
    std::string sourceDir;
    SchemaOrigin origin;
    std::string packageDir = kPackage;
    std::string version = kVersion;
  };
  const std::vector<Case> cases = {
      {"as built", [](InMemoryDiskInterface&) {}, kSource, SchemaOrigin::Package},
      {"sources moved away", [](InMemoryDiskInterface&) {}, moved, SchemaOrigin::Package},
      {"their directory now a file",
       [](InMemoryDiskInterface& disk) { ASSERT_EQ(disk.writeFile("/moved", "x"), std::nullopt); },
       moved, SchemaOrigin::Package},
      {"moved, and an interface changed",
       write(kPackage + "/interfaces/Core/Types.dyn_hi", "other bytes"), moved,
       SchemaOrigin::Nowhere},
      {"moved, and the library changed",
       write(kPackage + "/lib/libHSquillfen-schema-ghc9.0.2.so", "other bytes"), moved,
       SchemaOrigin::Nowhere},
      {"moved, and a file planted in the package",
       write(kPackage + "/interfaces/UserConfig.dyn_hi", "planted"), moved, SchemaOrigin::Nowhere},
      {"moved, and a manifest that records no source", manifestWithout("source "), moved,
       SchemaOrigin::Nowhere},
      {"moved, and a manifest without its version", manifestWithout("ghc "), moved,
       SchemaOrigin::Nowhere},
      {"moved, compiled by another GHC", [](InMemoryDiskInterface&) {}, moved,
       SchemaOrigin::Nowhere, kPackage, "9.4.7"},
      {"moved, and no package directory given", [](InMemoryDiskInterface&) {}, moved,
       SchemaOrigin::Nowhere, ""},
      {"one source left", write(moved + "/Core/Types.hs", "module text of Core/Types.hs"), moved,
       SchemaOrigin::Sources},
      {"a source edited", write(kSource + "/Core/Defaults.hs", "edited"), kSource,
       SchemaOrigin::Sources},
      {"sources that cannot be read",
       [&](InMemoryDiskInterface& disk) {
         // These sources exist but are no regular files. They must not pass for sources that are
         // gone, or the package would be taken in their place.
         for (const std::string& file : Config::schemaSourceFiles()) {
           ASSERT_EQ(disk.makeDirectories(Platform::parentOf(moved + "/" + file)), std::nullopt);
           disk.makeSpecialFile(moved + "/" + file);
         }
       },
       moved, SchemaOrigin::Sources},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InMemoryDiskInterface disk;
    writeCompleteBuild(disk);
    c.change(disk);
    // A single source left under `moved` is enough for Sources, even with the very text the
    // package was built from.
    EXPECT_EQ(Config::schemaOrigin(disk, c.sourceDir, c.packageDir, c.version), c.origin);
  }
}

}  // namespace
