#pragma once

// The schema modules built once, when the system is built, into a package
// of their own: a shared library, an interface file for each module, and a
// package database that registers them, all in one directory, with a
// manifest written last that records GHC's version and a content hash of
// every schema source and of every file of the package. GHC's interpreter is
// given the package only while the manifest matches the files as they are
// now, or while the sources are gone and the rest matches (the package is
// what they built); otherwise it interprets the sources.

#include <optional>
#include <string>
#include <vector>

#include "Config/GhcInvocation.h"
#include "Platform/DiskInterface.h"

namespace Config {

inline constexpr const char* kSchemaManifestName = "manifest";
// Where the package's parts lie inside its directory.
inline constexpr const char* kSchemaInterfaceDirectory = "interfaces";
inline constexpr const char* kSchemaLibraryDirectory = "lib";

// The schema modules by name, and their sources relative to the search path.
std::vector<std::string> schemaModuleNames();
std::vector<std::string> schemaSourceFiles();

// The library's name as GHC looks for it: "libHS<package>-ghc<version>.so".
std::string schemaLibraryFile(const std::string& ghcVersion);

// Everything GHC reads of the package, relative to its directory; the
// directory holds these, its manifest, and nothing else.
std::vector<std::string> schemaPackageFiles(const std::string& ghcVersion);

// The manifest of the sources and the package as they are now; nothing
// when one of them cannot be read.
std::optional<std::string> schemaManifest(Platform::DiskInterface& disk,
                                          const std::string& sourceDir,
                                          const std::string& packageDir,
                                          const std::string& ghcVersion);

// Whether `packageDir` holds the package's files and the manifest and
// nothing else, and its manifest is the one the files give now.
bool schemaPackageMatches(Platform::DiskInterface& disk, const std::string& sourceDir,
                          const std::string& packageDir, const std::string& ghcVersion);

// Where GHC is to take the schema modules from.
enum class SchemaOrigin {
  Package,  // it matches the sources; or they are gone, and all else matches
  Sources,  // they are there, and the package does not match them
  Nowhere,  // they are gone, and the package does not match the rest
};
SchemaOrigin schemaOrigin(Platform::DiskInterface& disk, const std::string& sourceDir,
                          const std::string& packageDir, const std::string& ghcVersion);

// The settings with the schema's origin on the disk and the GHC fixed at
// build time: the package kept for Package and left out for Sources;
// nothing for Nowhere.
std::optional<GhcSettings> withServingSchema(const GhcSettings& settings);

// Why a load has no schema: "schema modules not found in <sources>, and the
// package in <package> cannot serve".
std::string schemaNotFoundText(const GhcSettings& settings);

}  // namespace Config
