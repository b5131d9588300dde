#pragma once

// The schema modules compiled once, when the system is built, into a
// directory of their own: a dynamic object and an interface file for each,
// and a manifest written last that records GHC's version and a content hash
// of every schema source and every compiled file. GHC's interpreter is
// pointed at the directory only while the manifest matches the files as they
// are now; otherwise it interprets the sources.

#include <optional>
#include <string>
#include <vector>

#include "Config/GhcInvocation.h"
#include "Platform/DiskInterface.h"

namespace Config {

inline constexpr const char* kSchemaManifestName = "manifest";

// The schema modules' sources, relative to the search path.
std::vector<std::string> schemaSourceFiles();
// What the directory of compiled modules holds besides its manifest,
// relative to it.
std::vector<std::string> schemaObjectFiles();

// The manifest of the sources and compiled files as they are now; nothing
// when one of them cannot be read.
std::optional<std::string> schemaManifest(Platform::DiskInterface& disk,
                                          const std::string& sourceDir,
                                          const std::string& objectDir,
                                          const std::string& ghcVersion);

// Whether `objectDir` holds the compiled files and the manifest and nothing
// else, and its manifest is the one the files give now.
bool schemaObjectsMatch(Platform::DiskInterface& disk, const std::string& sourceDir,
                        const std::string& objectDir, const std::string& ghcVersion);

// The settings, with the compiled modules left out unless they match the
// sources and the GHC fixed at build time.
GhcSettings withMatchingSchemaObjects(const GhcSettings& settings);

}  // namespace Config
