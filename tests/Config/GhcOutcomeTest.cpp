/*
 * Covers the two ends of a GHC run without starting the compiler: how its command line and
 * environment are built, and how a finished run is turned into a configuration or an error text.
 * Hand-made SubprocessResult values go through classifyGhcRun and then configFromOutcome, and the
 * final text is compared whole. The invocation tests look for flags in the argument list and check
 * their order where one flag acts on another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Config/GhcInterpret.h"
#include "Config/GhcInvocation.h"
#include "Config/GhcOutcome.h"
#include "Config/UserConfig.h"
#include "Core/Show.h"

using Config::InterpreterError;
using Config::InterpreterErrorKind;
using Platform::SubprocessResult;
using Platform::SubprocessStatus;
using namespace std::chrono_literals;

namespace {

// Makes a run that ended by itself, with the given exit code and output, so the cases below can be
// written without starting a process.
SubprocessResult exited(int code, std::string out, std::string err) {
  SubprocessResult r;
  r.status = SubprocessStatus::Exited;
  r.exitCode = code;
  r.out = std::move(out);
  r.err = std::move(err);
  return r;
}

// Takes a run through both steps, classification and conversion, as one string. Success becomes
// "ok", so one comparison serves good and bad runs alike. The path f.hs matters: the sample error
// output uses it in its location lines.
std::string errorTextOf(const SubprocessResult& run) {
  Config::ConfigResult result = Config::configFromOutcome(Config::classifyGhcRun(run, 20s, "f.hs"));
  return result.ok() ? "ok" : result.error();
}

// The marker line that opens the module listing, placed in front of most of the sample outputs.
const std::string kModules = std::string(Config::kModulesMarker) + "\n";

}  // namespace

TEST(GhcOutcome, EachKindHasItsPrefix) {
  EXPECT_EQ(Config::interpreterErrorText({InterpreterErrorKind::UnknownError, "s", {}}),
            "Config loading failed: s");
  // This kind is built from its list of messages, each closed by a newline. With an empty list the
  // heading stands alone.
  EXPECT_EQ(Config::interpreterErrorText({InterpreterErrorKind::WontCompile, "", {}}),
            "Config file has errors:\n");
  EXPECT_EQ(Config::interpreterErrorText({InterpreterErrorKind::WontCompile, "", {{"a"}, {"b"}}}),
            "Config file has errors:\na\nb\n");
  EXPECT_EQ(Config::interpreterErrorText({InterpreterErrorKind::NotAllowed, "s", {}}),
            "Config loading not allowed: s");
  EXPECT_EQ(Config::interpreterErrorText({InterpreterErrorKind::GhcException, "s", {}}),
            "GHC error loading config: s");
  EXPECT_EQ(Config::evaluationErrorText("Ratio has zero denominator"),
            "Config evaluation error: Ratio has zero denominator");
}

TEST(GhcOutcome, MessagesSplitAtTheirLocationLines) {
  // Four messages: two errors in the file, one of them with a span over several lines, a warning,
  // and an error at the prompt. The second error quotes a source line that itself contains
  // "error:", which must not start a new message.
  const std::string err =
      "\nf.hs:3:1: error:\n    parse error\n  |\n3 | x = (\n  | ^\n"
      "\nf.hs:4:1: warning: [-Wmissing-signatures]\n    Top-level binding\n"
      "\nf.hs:(5,1)-(6,2): error:\n    second\n  |\n5 | x = 1 -- note: error: quoted\n  | ^\n"
      "\n<interactive>:0:40: error: Not in scope: \xE2\x80\x98UserConfig.config\xE2\x80\x99\n";
  Config::Diagnostics d = Config::readDiagnostics(err);
  // The warning appears in neither list, which leaves two errors from the file and one from the
  // prompt. The blank lines between messages are trimmed away.
  ASSERT_EQ(d.loadErrors.size(), 2u);
  EXPECT_EQ(d.loadErrors[0].errMsg, "f.hs:3:1: error:\n    parse error\n  |\n3 | x = (\n  | ^");
  EXPECT_EQ(d.loadErrors[1].errMsg,
            "f.hs:(5,1)-(6,2): error:\n    second\n  |\n5 | x = 1 -- note: error: quoted\n  | ^");
  ASSERT_EQ(d.promptErrors.size(), 1u);
  EXPECT_EQ(d.unlocated, "");
}

TEST(GhcOutcome, RunsAreReadByWhatTheyPrinted) {
  const std::string value = Core::show(Config::defaultConfig());
  SubprocessResult signalled;
  signalled.status = SubprocessStatus::Signalled;
  signalled.signal = 9;
  SubprocessResult outlived;
  outlived.status = SubprocessStatus::TimedOut;
  SubprocessResult outOfProcessorTime;
  outOfProcessorTime.status = SubprocessStatus::OutOfProcessorTime;
  struct Case {
    std::string name;
    SubprocessResult run;
    std::string expected;
  };
  // The marker that comes first decides, so an exception whose text contains the value marker
  // stays an exception. Errors located in the file are reported without those from the prompt,
  // which are told only when the file has none. A panic counts only as a message of its own: the
  // words "ghc: panic!" quoted under a warning do not make the run a compiler failure. The value
  // must end the output exactly; a newline after it is refused at offset value.size() and is shown
  // as "?".
  const std::vector<Case> cases = {
      {"value after the listing",
       exited(0, kModules + "UserConfig ( f.hs, interpreted )\n" + Config::kValueMarker + value, ""),
       "ok"},
      {"value with a stray line after it",
       exited(0, kModules + Config::kValueMarker + value + "\n", ""),
       "Config loading failed: the interpreter's value cannot be read as a UserConfig: expected the "
       "end of the text at offset " + std::to_string(value.size()) + ", found \"?\""},
      {"exception", exited(0, kModules + Config::kExceptionMarker + "boom\nCallStack", ""),
       "Config evaluation error: boom\nCallStack"},
      {"exception whose text holds the value marker",
       exited(0, kModules + Config::kExceptionMarker + Config::kValueMarker + value, ""),
       "Config evaluation error: " + std::string(Config::kValueMarker) + value},
      {"load errors come before the module check",
       exited(1, kModules + "Core.Types ( src/Core/Types.hs, interpreted )\n",
              "\nf.hs:1:1: error:\n    bad\n\n<interactive>:0:1: error: Not in scope\n"),
       "Config file has errors:\nf.hs:1:1: error:\n    bad\n"},
      {"compiler panic",
       exited(1, "", "ghc: panic! (the 'impossible' happened)\n  (GHC version 9.0.2)\n"),
       "GHC error loading config: ghc: panic! (the 'impossible' happened)\n  (GHC version 9.0.2)"},
      {"bad command line",
       exited(1, "", "<command line>: cannot satisfy -package x\n    (use -v for more information)\n"),
       "GHC error loading config: <command line>: cannot satisfy -package x\n    (use -v for more "
       "information)"},
      {"compiler complaint quoted from the file",
       exited(1, kModules,
              "\nf.hs:9:1: warning: [-Wtabs]\n    Tab character found here.\n  |\n"
              "9 |         -- ghc: panic!\n  | ^^^^^^^^\n\n<interactive>:0:1: error: Couldn't match\n"),
       "Config file has errors:\n<interactive>:0:1: error: Couldn't match\n"},
      {"silent failure", exited(3, kModules, ""),
       "Config loading failed: GHC exited with status 3 and printed no value"},
      {"killed by a signal", signalled,
       "Config loading failed: GHC was ended by signal 9 and printed no value"},
      {"stopped by the clock", outlived,
       "Config loading failed: GHC did not finish within 20 seconds and was stopped; the "
       "configuration may never finish evaluating"},
      {"ended by its processor limit", outOfProcessorTime,
       "Config loading failed: GHC used its 20 seconds of processor time"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Compares the whole text, so a lost line break or an extra message also fails.
    EXPECT_EQ(errorTextOf(c.run), c.expected);
  }
}

// The processor limit is told in the whole seconds the child was given.
TEST(GhcOutcome, AProcessorLimitIsToldInItsWholeSeconds) {
  // Only the status is set, because the message is built from the limit passed in and not from any
  // output of the run.
  SubprocessResult run;
  run.status = SubprocessStatus::OutOfProcessorTime;
  // 1500 ms is told as 2 seconds: the fraction is rounded up, where cutting it off would give 1.
  const Config::ConfigResult result =
      Config::configFromOutcome(Config::classifyGhcRun(run, 1500ms, "f.hs"));
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error(), "Config loading failed: GHC used its 2 seconds of processor time");
}

TEST(GhcInvocation, HermeticCommandLineWithThePathAsOneArgument) {
  // The last field, the package directory, is left empty, so the schema comes from its sources.
  // The path below holds a space and a semicolon to show that it stays one argument, neither split
  // nor quoted.
  Config::GhcSettings settings{"/usr/bin/ghc", "/usr/lib/ghc", "/tree/src", 20s, ""};
  std::vector<std::string> args = Config::ghcArguments(settings, "/cfg dir/User;Config.hs", "/tmp/run");
  EXPECT_EQ(args.front(), "/usr/bin/ghc");
  // The file is interpreted even when an object file for it lies about.
  EXPECT_EQ(args.back(), "*/cfg dir/User;Config.hs");
  // These flags keep the user's own setup out of the run: no .ghci file, no user package database,
  // and a search path that the bare -i clears. The plain diagnostics matter as well, because
  // colour codes would get in the way of reading the location lines.
  for (const char* flag : {"-v0", "-ignore-dot-ghci", "-no-user-package-db",
                           "-fdiagnostics-color=never", "-i", "-B/usr/lib/ghc"}) {
    EXPECT_NE(std::find(args.begin(), args.end(), flag), args.end()) << flag;
  }
  // The flag and its value are separate arguments, so the value is checked in the place right
  // after the flag. A "-" tells GHC to use no package environment file.
  auto env = std::find(args.begin(), args.end(), "-package-env");
  ASSERT_NE(env, args.end());
  EXPECT_EQ(*(env + 1), "-");
  // Whatever GHC writes goes to the run's directory.
  auto output = std::find(args.begin(), args.end(), "-outputdir");
  ASSERT_NE(output, args.end());
  EXPECT_EQ(*(output + 1), "/tmp/run");
  // The heap is limited: its options stand between +RTS and -RTS.
  auto runtime = std::find(args.begin(), args.end(), "+RTS");
  auto limit = std::find(args.begin(), args.end(), std::string(Config::kGhcHeapLimit));
  // Comparing iterators checks order: an absent +RTS would give end(), which is not before the
  // limit.
  EXPECT_LT(runtime, limit);
  EXPECT_LT(limit, std::find(args.begin(), args.end(), "-RTS"));
  // A relative path that starts with a dash gets "./" in front, so GHC cannot take it for an
  // option.
  EXPECT_EQ(Config::ghcArguments(settings, "-odd.hs", "/tmp/run").back(), "*./-odd.hs");
  EXPECT_EQ(Config::ghcFilePath("-odd.hs"), "./-odd.hs");

  std::vector<std::string> childEnv = Config::ghcEnvironment("/tmp/quillfen-ghc-1");
  EXPECT_NE(std::find(childEnv.begin(), childEnv.end(), "LC_ALL=C.UTF-8"), childEnv.end());
  EXPECT_NE(std::find(childEnv.begin(), childEnv.end(), "TMPDIR=/tmp/quillfen-ghc-1"), childEnv.end());
  for (const std::string& entry : childEnv) {
    // rfind with position 0 can match only at the start, so a result of 0 means the entry begins
    // with that prefix. Variables such as GHC_PACKAGE_PATH would change which packages the child
    // sees, and HOME would lead it to the user's files.
    EXPECT_NE(entry.rfind("GHC", 0), 0u) << entry;
    EXPECT_NE(entry.rfind("HOME=", 0), 0u) << entry;
  }
}

TEST(GhcInvocation, SchemaModulesFromThePackageOrElseFromTheirSources) {
  // Tells whether the flag is present and, when next is given, whether that value comes directly
  // after it. A null next asks for the flag alone.
  auto has = [](const std::vector<std::string>& args, const std::string& flag, const char* next) {
    auto at = std::find(args.begin(), args.end(), flag);
    return at != args.end() && (next == nullptr || (at + 1 != args.end() && *(at + 1) == next));
  };
  // Looks for -i joined to a directory. The bare -i only clears the path, and -ignore-dot-ghci
  // merely begins with the same letters, so both are left out.
  auto searchesSources = [](const std::vector<std::string>& args) {
    return std::any_of(args.begin(), args.end(),
                       [](const std::string& a) {
                         return a.rfind("-i", 0) == 0 && a != "-i" && a != "-ignore-dot-ghci";
                       });
  };
  Config::GhcSettings settings{"/usr/bin/ghc", "/usr/lib/ghc", "/tree/src", 20s, "/build/pkg"};
  std::vector<std::string> compiled = Config::ghcArguments(settings, "/cfg/UserConfig.hs", "/tmp/run");
  EXPECT_TRUE(has(compiled, "-package-db", "/build/pkg/package.db"));
  EXPECT_TRUE(has(compiled, "-package", Config::kSchemaPackageName));
  // With the sources on the search path GHC would quietly take them instead.
  EXPECT_FALSE(searchesSources(compiled));
  EXPECT_FALSE(has(compiled, "-fforce-recomp", nullptr));

  // An empty package directory switches the same settings over to the schema sources.
  settings.packageDirectory.clear();
  std::vector<std::string> source = Config::ghcArguments(settings, "/cfg/UserConfig.hs", "/tmp/run");
  EXPECT_FALSE(has(source, "-package-db", nullptr));
  EXPECT_TRUE(has(source, "-i/tree/src", nullptr));
  // Order matters here: a bare -i empties the search path, so after -i/tree/src it would remove
  // the directory just added.
  EXPECT_LT(std::find(source.begin(), source.end(), "-i"),
            std::find(source.begin(), source.end(), "-i/tree/src"));
  // No object is taken, not even one lying next to a source.
  EXPECT_TRUE(has(source, "-fforce-recomp", nullptr));
}
