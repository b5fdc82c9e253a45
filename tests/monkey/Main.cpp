// The monkey: seeded random streams of desktop events against the real mildan.exe, the lock's
// invariants checked after each event; a break is shrunk to a short stream for the regression table.
//
//   monkey_driver [--seeds FIRST[-LAST]] [--events N] [--minutes M] [--kinds MASK] [--regressions]
//                 [--only TEXT] [--shrink-runs N] [--displays-all] [--summary FILE] [--verbose]
// --kinds: "all,-TaskbarShown" (see Event.h for the names). --minutes runs seeds from FIRST on
// until the time is up; --only runs the regression rows whose description holds TEXT. Ends with the
// line "monkey: N events, S seeds, B invariant breaks (U not sent, T s, R events/s)": N counts the
// events sent, U those that found nothing to act on. --summary writes that line to FILE after each
// case too, so that a run stopped midway leaves its figures.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

#include "Regressions.h"
#include "Session.h"
#include "World.h"
#include "support/ShellFolders.h"
#include "support/TestFiles.h"

using namespace monkey;

namespace {

struct Options {
  std::uint64_t firstSeed = 1, lastSeed = 1;
  unsigned events = 40;
  double minutes = 0;
  KindMask mask = kAllKinds;
  bool regressions = false;
  std::string only;
  unsigned shrinkRuns = 40;
  std::string summary;
  Limits limits;
};

Options Parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string name = argv[i];
    const auto value = [&]() -> std::string {
      if (i + 1 >= argc) throw std::invalid_argument(name + " needs a value");
      return argv[++i];
    };
    if (name == "--seeds") {
      const std::string seeds = value();
      const auto dash = seeds.find('-');
      options.firstSeed = std::stoull(seeds.substr(0, dash));
      options.lastSeed = dash == std::string::npos ? options.firstSeed : std::stoull(seeds.substr(dash + 1));
    } else if (name == "--events") {
      options.events = static_cast<unsigned>(std::stoul(value()));
    } else if (name == "--minutes") {
      options.minutes = std::stod(value());
    } else if (name == "--kinds") {
      options.mask = ParseMask(value());
    } else if (name == "--regressions") {
      options.regressions = true;
    } else if (name == "--only") {
      options.only = value();
    } else if (name == "--shrink-runs") {
      options.shrinkRuns = static_cast<unsigned>(std::stoul(value()));
    } else if (name == "--verbose") {
      options.limits.verbose = true;
    } else if (name == "--displays-all") {
      options.limits.allDisplays = true;
    } else if (name == "--summary") {
      options.summary = value();
    } else {
      throw std::invalid_argument("unknown option " + name);
    }
  }
  return options;
}

// The first kind of event of the case that the mask leaves out; nothing when it allows them all.
std::optional<Kind> KindLeftOut(const Case& c, KindMask mask) {
  for (const Event& event : c.events) {
    if (!Allows(mask, event.kind)) return event.kind;
  }
  return std::nullopt;
}

struct Totals {
  unsigned long events = 0, unsent = 0, seeds = 0, breaks = 0, settingsOpened = 0, settingsSaved = 0;
  ULONGLONG began = GetTickCount64();

  std::string Line() const {
    const double seconds = (GetTickCount64() - began) / 1000.0;
    char line[200];
    std::snprintf(line, sizeof line, "monkey: %lu events, %lu seeds, %lu invariant breaks (%lu not sent, %.1f s, %.2f events/s)",
                  events, seeds, breaks, unsent, seconds, seconds > 0 ? events / seconds : 0.0);
    return line;
  }
};

// The figures so far, in a file of their own for the test command to print.
void WriteSummary(const std::string& path, const Totals& totals) {
  if (path.empty()) return;
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) throw std::runtime_error("cannot write " + path);
  std::fprintf(file, "%s\n", totals.Line().c_str());
  if (std::fclose(file) != 0) throw std::runtime_error("cannot write " + path);
}

void Report(const char* name, const Case& c, const Break& broken) {
  std::printf("monkey: BREAK in %s after %s: %s\n  %s\n", name,
              broken.event < c.events.size() ? Describe(c.events[broken.event]).c_str() : "the start",
              broken.invariant.c_str(), broken.detail.c_str());
  e2e::Screenshot::Capture().Save(std::string("monkey-") + name);
  std::fflush(stdout);
}

void RunOne(const char* name, const Case& c, const Options& options, Totals& totals, bool shrink) {
  const Outcome outcome = RunCase(c, options.limits);
  totals.events += outcome.applied;
  totals.unsent += outcome.unsent;
  totals.settingsOpened += outcome.settingsOpened;
  totals.settingsSaved += outcome.settingsSaved;
  ++totals.seeds;
  if (outcome.broken) ++totals.breaks;
  WriteSummary(options.summary, totals);
  if (!outcome.broken) return;
  Report(name, c, *outcome.broken);
  if (!shrink) return;
  const Case shrunk = Shrink(c, *outcome.broken, options.limits, options.shrinkRuns);
  std::printf("monkey: shrunk %s to %zu events (%s):\n    {\"%s\", %s},\n", name, shrunk.events.size(),
              outcome.broken->invariant.c_str(), outcome.broken->invariant.c_str(), AsTableEntry(shrunk).c_str());
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    const Options options = Parse(argc, argv);
    // A Startup shortcut from a setup answered Yes, and a Start menu shortcut saved with a key in
    // the settings, go to folders of the run's own.
    testing_support::ShellFoldersGuard shellFolders;
    testing_support::TempDir startup, programs;
    testing_support::SetStartupValue(REG_SZ, startup.Path().substr(0, startup.Path().size() - 1) + '\0');
    testing_support::SetShellFolder(L"Programs", programs.WidePath().substr(0, programs.WidePath().size() - 1));

    Totals totals;
    if (options.regressions) {
      for (const Regression& regression : Regressions()) {
        if (std::string(regression.what).find(options.only) == std::string::npos) continue;
        // Each row runs on the bench it needs, in the run of the table there (CMakeLists.txt).
        if (regression.allDisplays != options.limits.allDisplays) {
          std::printf("monkey: regression %s skipped (it runs on the bench of %s)\n", regression.what,
                      regression.allDisplays ? "two displays" : "one display");
          continue;
        }
        if (const std::optional<Kind> kind = KindLeftOut(regression.stream, options.mask)) {
          std::printf("monkey: regression %s skipped (its event kind %s is left out)\n", regression.what,
                      KindName(*kind));
          continue;
        }
        RunOne(regression.what, regression.stream, options, totals, false);
      }
    } else {
      const ULONGLONG until = totals.began + static_cast<ULONGLONG>(options.minutes * 60000);
      for (std::uint64_t seed = options.firstSeed;
           options.minutes > 0 ? GetTickCount64() < until : seed <= options.lastSeed; ++seed) {
        std::printf("monkey: seed %llu\n", static_cast<unsigned long long>(seed));
        std::fflush(stdout);
        const Case c = RandomCase(seed, options.events, options.mask);
        RunOne(("seed-" + std::to_string(seed)).c_str(), c, options, totals, true);
      }
    }
    WriteSummary(options.summary, totals);
    std::printf("monkey: the settings dialog opened %lu times, saved %lu\n", totals.settingsOpened, totals.settingsSaved);
    std::printf("%s\n", totals.Line().c_str());
    return totals.breaks == 0 ? 0 : 1;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "monkey: %s\n", error.what());
    return 2;
  }
}
