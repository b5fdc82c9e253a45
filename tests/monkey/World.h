// One run of mildan under the monkey, and what the monkey knows about it: only what it did
// itself and what it saw on the screen.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "Event.h"
#include "Outside.h"
#include "e2e/driver/Driver.h"
#include "support/Owners.h"
#include "toolkit/Raii.h"

namespace monkey {

struct World {
  // allDisplays: mildan is told to cover every display (Displays=All).
  World(Start start, bool allDisplays);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  e2e::MildanRun run;

  // The settings file as it must be now (nullopt: absent): what the monkey wrote, or what a
  // completed setup wrote over it.
  std::optional<std::string> ini;
  toolkit::FileHandle held;  // the monkey's own handle on the settings file
  bool heldExclusive = false;
  bool allDisplays = false;  // Displays=All: every display must be covered

  // Error boxes that the events explain.
  bool readErrorExplained = false;
  bool writeErrorExplained = false;
  bool damagedExplained = false;

  // A first run's setup writes the file once, before its Startup question or the unlock dialog
  // comes up (either can be answered before the monkey looks).
  bool setupWritePending = false;
  bool setupEnded = false;
  bool successSeen = false;    // the unlock's success box came up
  bool closeRequested = false; // WM_CLOSE to the application's window or its main form, as the task list sends it
  bool switchedToMildan = false;  // the last event activated mildan: the keyboard must be back in it

  Desktop desktop;
  MildanWindows windows;  // as the last check saw them while mildan ran

  std::vector<toolkit::KernelHandle> secondStarts;
  toolkit::WindowHandle other;  // a window of the monkey's own, to take the foreground

  // The settings file's bytes now, read so as to disturb no other reader or writer.
  std::optional<std::string> ReadIni() const;
};

// Sends one event to the windows that the last check saw (it runs right after a check that held).
// Returns false when there was nothing it could act on (no such window): it was not sent.
bool Apply(World& world, const Event& event);

struct Violation {
  std::string invariant;  // a short name, the same for the same break
  std::string detail;
};

// The invariants, looked at once. nullopt: all hold. describe: name the windows in the violation's
// detail (costly: only for the look that reports).
std::optional<Violation> Check(World& world, bool describe);

// Pumps the monkey's own window while it waits.
void Idle(unsigned milliseconds);

}  // namespace monkey
