#include "Session.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <exception>

#include "World.h"

namespace monkey {
namespace {

constexpr unsigned kStartMs = 15000;  // a fresh start on a loaded machine
// A new password's verifier is made on the GUI thread: seconds on a loaded machine.
constexpr unsigned kBusyMs = 20000;
constexpr unsigned kPollMs = 10;  // between looks while the invariants do not hold yet

// Waits until the GUI threads of the lock and of the settings are at their message loops (at most
// kBusyMs in all); returns how long.
ULONGLONG WaitWhileBusy(const World& world) {
  const ULONGLONG asked = GetTickCount64();
  for (HWND application : {world.windows.application, world.settingsWindows.application}) {
    const ULONGLONG waited = GetTickCount64() - asked;
    if (application && waited < kBusyMs) {
      SendMessageTimeoutW(application, WM_NULL, 0, 0, SMTO_NORMAL, static_cast<UINT>(kBusyMs - waited), nullptr);
    }
  }
  return GetTickCount64() - asked;
}

// Polls the invariants until they all hold, or the limit has passed: then the violation of the
// last look, the only one that names the windows. The limit is for the time mildan has had to
// answer: while its GUI thread is busy, nothing it shows can change.
std::optional<Violation> Settle(World& world, unsigned limitMs) {
  ULONGLONG until = GetTickCount64() + limitMs, busy = 0;
  for (;;) {
    const bool last = GetTickCount64() >= until;
    std::optional<Violation> violation;
    try {
      violation = Check(world, last);
    } catch (const std::exception& error) {  // a window that went while it was looked at
      violation = Violation{"looking", error.what()};
    }
    if (!violation) return std::nullopt;
    if (last) return violation;
    Idle(kPollMs);
    if (busy < kBusyMs) {
      const ULONGLONG waited = std::min<ULONGLONG>(WaitWhileBusy(world), kBusyMs - busy);
      busy += waited;
      until += waited;
    }
  }
}

Break At(std::size_t event, const Violation& violation) { return {event, violation.invariant, violation.detail}; }

}  // namespace

Outcome RunCase(const Case& c, const Limits& limits) {
  Outcome outcome;
  World world(c.start, limits.allDisplays);
  // Not a look every few milliseconds while the program starts on a loaded machine.
  WaitForInputIdle((world.lock ? world.lock->program : world.settings->program)->Process(), kStartMs);
  if (auto violation = Settle(world, kStartMs)) {
    outcome.broken = At(SIZE_MAX, *violation);
    return outcome;
  }
  for (std::size_t i = 0; i < c.events.size() && world.AnyRunning(); ++i) {
    const Event& event = c.events[i];
    Idle(event.pause);
    // A break that shows only after the pause belongs to the event before (or to the start). The
    // look that holds is also what the event acts on.
    if (auto violation = Settle(world, limits.settleMs)) {
      outcome.broken = At(i > 0 ? i - 1 : SIZE_MAX, *violation);
      return outcome;
    }
    if (limits.verbose) std::printf("monkey:   %zu %s\n", i, Describe(event).c_str());
    bool sent = false;
    try {
      sent = Apply(world, event);
      if (!sent && limits.verbose) std::printf("monkey:   not sent: nothing to act on\n");
    } catch (const std::exception& error) {
      std::printf("monkey: %s could not be sent: %s\n", Describe(event).c_str(), error.what());
    }
    ++(sent ? outcome.applied : outcome.unsent);
    WaitUntilHandled(world, kBusyMs);
    const unsigned opened = world.settingsOpened, saved = world.settingsSaved;
    if (auto violation = Settle(world, world.startedNow ? kStartMs : limits.settleMs)) {
      outcome.broken = At(i, *violation);
      return outcome;
    }
    if (limits.verbose && world.settingsOpened > opened) std::printf("monkey:   the settings dialog opened\n");
    if (limits.verbose && world.settingsSaved > saved) std::printf("monkey:   the settings saved\n");
  }
  outcome.settingsOpened = world.settingsOpened;
  outcome.settingsSaved = world.settingsSaved;
  if (limits.verbose && !world.AnyRunning()) {
    std::printf("monkey:   mildan ended (%s)\n", world.lock && world.lock->successSeen ? "unlocked" : "closed");
  }
  return outcome;
}

Case Shrink(const Case& failing, const Break& broken, const Limits& limits, unsigned maxRuns) {
  unsigned runs = 0;
  // Breaks the same invariant; the candidate is cut after the event that broke it.
  const auto breaks = [&](Case& candidate) {
    ++runs;
    const Outcome outcome = RunCase(candidate, limits);
    const bool same = outcome.broken && outcome.broken->invariant == broken.invariant;
    if (same && outcome.broken->event != SIZE_MAX && outcome.broken->event + 1 < candidate.events.size()) {
      candidate.events.resize(outcome.broken->event + 1);
    }
    std::printf("monkey: shrink run %u: %zu events, %s\n", runs, candidate.events.size(),
                same ? "breaks it" : "holds");
    std::fflush(stdout);
    return same;
  };
  Case best = failing;
  if (broken.event != SIZE_MAX && broken.event + 1 < best.events.size()) best.events.resize(broken.event + 1);
  if (!breaks(best)) {
    std::printf("monkey: the break did not come again; the stream is left as it was\n");
    return best;
  }
  std::size_t parts = 2;
  while (best.events.size() >= 2 && runs < maxRuns) {
    const std::size_t size = best.events.size(), chunk = (size + parts - 1) / parts;
    bool smaller = false;
    for (std::size_t start = 0; start < size && runs < maxRuns; start += chunk) {
      Case candidate = best;
      candidate.events.erase(candidate.events.begin() + start,
                             candidate.events.begin() + std::min(start + chunk, size));
      if (breaks(candidate)) {
        best = candidate;
        parts = std::max<std::size_t>(parts - 1, 2);
        smaller = true;
        break;
      }
    }
    if (!smaller) {
      if (parts >= size) break;
      parts = std::min(size, parts * 2);
    }
  }
  return best;
}

}  // namespace monkey
