/*
 * Holds the fixed event streams that main replays in table order under --regressions, each through
 * RunCase like a random one but without shrinking, as a row is meant to be short already. A row's
 * description is more than a label: --only searches it, the break report prints it and the
 * screenshot's name is built from it. A row runs whole or not at all: when --kinds leaves out one
 * of its events, main skips the row instead of dropping the event, since a break can hang on the
 * exact order. One break in any row makes the run return 1.
 */
#include "Regressions.h"

namespace monkey {

// Paste the line that the monkey prints for a shrunk stream, with one line on what it broke.
const std::vector<Regression>& Regressions() {
  // Built on the first call and kept until the program ends, so callers may hold references to its
  // rows. The line printed for a shrunk stream has the invariant's name as its first string; the
  // description takes that place here. A row that ends in true needs the bench with two displays,
  // and main skips it with a printed line unless --displays-all is given. For example, --only
  // taskbar matches three descriptions, but on one display the row about the second display's
  // taskbar is skipped and two run. The search is case-sensitive, so --only Taskbar finds none.
  static const std::vector<Regression> table = {
      // Orders that are easy to get wrong.
      {"display changes while the setup asks",
       {Start::kFirstRun, {{Kind::kDisplaySize, 0, 50}, {Kind::kDisplaySize, 1, 50}, {Kind::kDisplaySize, 2, 50}}}},
      {"Alt+F4 at the mismatch box",
       {Start::kPassword, {{Kind::kTypeAscii, 1, 0}, {Kind::kEnter, 0, 0}, {Kind::kAltF4, 0, 100}, {Kind::kEnter, 0, 100}}}},
      {"a new taskbar while the success box is up",
       {Start::kPassword, {{Kind::kRightPassword, 0, 0}, {Kind::kTaskbarCreated, 0, 100}, {Kind::kEnter, 0, 300}}}},
      {"a session end cancelled during the setup, then the setup answered",
       {Start::kFirstRun, {{Kind::kSessionEndCancelled, 0, 0}, {Kind::kRightPassword, 0, 100}, {Kind::kClickButton, 1, 300}}}},
      // The settings dialog over a file with comments, unknown keys and another section.
      {"a new password and master code saved, every other line kept",
       {Start::kSettingsBeforeFirstRun,
        {{Kind::kIniReplaced, 4, 0}, {Kind::kSettingsRightEntry, 0, 0}, {Kind::kNewSecretTwice, 0, 0},
         {Kind::kNewSecretTwice, 3, 0}, {Kind::kEnter, 0, 0}, {Kind::kEnter, 0, 100}}}},
      {"every choice changed, then Esc",
       {Start::kSettingsBeforeFirstRun,
        {{Kind::kIniReplaced, 4, 0}, {Kind::kSettingsRightEntry, 0, 0}, {Kind::kNewSecretTwice, 2, 0},
         {Kind::kNewSecretTwice, 5, 0}, {Kind::kArrow, 3, 0}, {Kind::kEsc, 0, 0}}}},
      {"passwords typed differently refused, then the file held against the save, then saved",
       {Start::kPassword,
        {{Kind::kSettingsStart, 2, 0}, {Kind::kTypeAscii, 7, 0}, {Kind::kEnter, 0, 0}, {Kind::kEnter, 0, 0},
         {Kind::kIniHeldShared, 0, 0}, {Kind::kEnter, 0, 0}, {Kind::kEnter, 0, 0}, {Kind::kIniReleased, 0, 0},
         {Kind::kEnter, 0, 0}, {Kind::kEnter, 0, 100}}}},
      {"the settings saved, then saved again unchanged while the file is held against writers",
       {Start::kPassword,
        {{Kind::kSettingsStart, 2, 0}, {Kind::kEnter, 0, 0}, {Kind::kEnter, 0, 0}, {Kind::kSettingsStart, 2, 0},
         {Kind::kIniHeldShared, 0, 0}, {Kind::kEnter, 0, 0}, {Kind::kEnter, 0, 0}}}},
      {"the settings started again while the dialog is open",
       {Start::kPassword, {{Kind::kSettingsStart, 2, 0}, {Kind::kSettingsStart, 0, 0}, {Kind::kAltF4, 0, 0}}}},
      // Breaks found by the monkey, shrunk.
      {"another program minimises the lock screen", {Start::kPassword, {{Kind::kMinimiseWindow, 0, 197}}}},
      {"the application minimised (its entry's Minimise, Win+M)",
       {Start::kPassword, {{Kind::kMinimiseApplication, 9315, 238}}}},
      {"another program minimises the unlock dialog", {Start::kPassword, {{Kind::kMinimiseWindow, 2, 100}}}},
      {"the taskbar shown with no message", {Start::kPassword, {{Kind::kTaskbarShown, 45747, 188}}}},
      {"a second start", {Start::kPassword, {{Kind::kSecondStart, 0, 100}}}},
      {"a second start during the setup", {Start::kFirstRun, {{Kind::kSecondStart, 0, 100}}}},
      {"WM_CLOSE to the other display's cover", {Start::kPassword, {{Kind::kCloseWindow, 24705, 427}}}, true},
      {"the second display's taskbar shown with no message", {Start::kPassword, {{Kind::kTaskbarShown, 62269, 0}}}, true},
      {"the settings' application minimised, then switched to",
       {Start::kSettingsBeforeFirstRun, {{Kind::kMinimiseApplication, 65375, 27}, {Kind::kSwitchToMildan, 31127, 3}}}},
      {"the settings' application minimised, then the settings started again",
       {Start::kSettingsBeforeFirstRun, {{Kind::kMinimiseApplication, 0, 0}, {Kind::kSettingsStart, 0, 0}}}},
      {"the settings' application minimised after a lock's close, then the settings started again",
       {Start::kPassword,
        {{Kind::kDisplaySize, 6000, 400}, {Kind::kSettingsStart, 44292, 2}, {Kind::kClickButton, 40413, 14},
         {Kind::kEnter, 65460, 10}, {Kind::kCloseApplication, 26474, 7}, {Kind::kMinimiseApplication, 39048, 18},
         {Kind::kSettingsStart, 8804, 3}}}},
      {"another program minimises the settings' password check, then the settings started again",
       {Start::kSettingsBeforeFirstRun, {{Kind::kMinimiseWindow, 0, 0}, {Kind::kSettingsStart, 0, 0}}}},
      {"another program minimises the settings' password check, then the settings switched to",
       {Start::kSettingsBeforeFirstRun,
        {{Kind::kTypeAscii, 22722, 192}, {Kind::kMinimiseWindow, 41076, 22}, {Kind::kSettingsRightEntry, 9249, 6},
         {Kind::kClearBox, 52126, 96}, {Kind::kEnter, 11653, 25}, {Kind::kTypeKana, 25049, 14},
         {Kind::kSwitchToMildan, 45776, 14}}}},
      // Breaks of the monkey's own: a box closed by keys typed ahead, before a look could see it.
      {"the right password, Enter typed ahead at the success box",
       {Start::kPassword, {{Kind::kRightPassword, 9408, 7}, {Kind::kCtrlEnter, 32715, 0}, {Kind::kTab, 0, 500}}}},
      {"the master code, Enter typed ahead at the success box",
       {Start::kPassword, {{Kind::kMasterCode, 0, 0}, {Kind::kEnter, 0, 0}, {Kind::kTab, 0, 500}}}},
      {"the settings started with an entry, Enter typed ahead at the dialog",
       {Start::kPassword, {{Kind::kSettingsStart, 33578, 25}, {Kind::kEnter, 41581, 1}}}},
      {"the settings' report minimised before their entry is up, then a switch to them",
       {Start::kPassword,
        {{Kind::kIniHeldExclusive, 0, 0}, {Kind::kSettingsStart, 0, 0}, {Kind::kMinimiseWindow, 4, 0},
         {Kind::kSwitchToMildan, 1, 0}}}},
      // And of its knowledge: a password the setup chose; a settings' start as the one before ends.
      {"the settings opened with the password that the first run's setup chose",
       {Start::kFirstRun, {{Kind::kRightPassword, 30992, 21}, {Kind::kSettingsStart, 43299, 13}, {Kind::kRightPassword, 53475, 5}}}},
      {"a second settings' start as Esc ends the first",
       {Start::kFirstRun,
        {{Kind::kSettingsStart, 3207, 8}, {Kind::kMinimiseWindow, 19312, 8}, {Kind::kEsc, 57416, 21},
         {Kind::kSettingsStart, 22654, 4}}}},
  };
  return table;
}

}  // namespace monkey
