// One case under the monkey: the runs of mildan it started in one installation (the lock, the
// settings dialog, later starts), and what the monkey knows about them: only what it did itself
// and what it saw on the screen.
#pragma once

#include <windows.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Event.h"
#include "Outside.h"
#include "SettingsKnowledge.h"
#include "e2e/driver/Driver.h"
#include "support/Owners.h"
#include "support/TestFiles.h"
#include "toolkit/Raii.h"

namespace monkey {

// A start of the installation's mildan.exe, as a shortcut or a command line starts it.
class Program {
 public:
  // Started in folder (empty: the monkey's own) with the arguments (may be empty).
  Program(const std::wstring& program, const std::wstring& folder, const std::wstring& arguments);
  ~Program();  // killed if it still runs
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  HANDLE Process() const { return process_.Get(); }
  DWORD ProcessId() const { return processId_; }
  DWORD MainThreadId() const { return threadId_; }
  bool Running() const;
  DWORD ExitCode() const;

 private:
  toolkit::KernelHandle process_;
  DWORD processId_ = 0;
  DWORD threadId_ = 0;
};

// What the monkey knows of the lock it started (the latest one).
struct LockRun {
  std::unique_ptr<Program> program;
  bool coversAll = false;  // Displays=All when it read the file (or the file could not be read)
  // A first run's setup writes the file once, before its Startup question or the unlock dialog
  // comes up (either can be answered before the monkey looks).
  bool setupWritePending = false;
  bool setupEnded = false;
  bool successSeen = false;     // the unlock's success box came up
  bool closeRequested = false;  // WM_CLOSE to the application's window or its main form, as the task list sends it
  // Started while the monkey held the file without sharing, at this tick count: its read waits.
  std::optional<ULONGLONG> startedHeld;
};

// What the monkey knows of the settings' run it started (the latest one).
struct SettingsRun {
  std::unique_ptr<Program> program;
  // Its two forms (made at its start, shown in turn), their secret boxes and the dialog's choices, once found.
  HWND checkForm = nullptr, dialogForm = nullptr;
  HWND checkBox = nullptr;
  std::vector<HWND> dialogBoxes;  // the new password, again, the new master code, again
  HWND keepMasterCode = nullptr, newMasterCode = nullptr, noMasterCode = nullptr, allDisplays = nullptr;
  // The entries that open the dialog, from the file as it was read at the start.
  Entries entries;
  // The secret boxes as the monkey typed into them.
  std::map<HWND, BoxKnowledge> boxes;
  // The check's entries as the monkey found them before something could submit them, since the
  // check last refused one (nullopt: not known); the dialog as last found so.
  std::vector<std::optional<std::wstring>> checkEntries;
  std::optional<DialogChoices> dialog;  // nullopt: the dialog was never up
  bool dialogSeen = false;
  std::vector<HWND> boxesSeen;  // message boxes already judged
  std::optional<DialogChoices> writePending;  // an OK confirmed by the box "設定を保存しました。"
  // The monkey minimised it (or a window of it) and has not brought it back since as a user does
  // (its entry in the task list activated, or restored when minimised).
  bool minimised = false;
  // Started while the monkey held the file without sharing, at this tick count: its read waits.
  std::optional<ULONGLONG> startedHeld;
};

struct World {
  // allDisplays: the bench of two displays; the file asks for every display (Displays=All).
  World(Start start, bool allDisplays);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // Made first, removed last: every run of the case is of this folder's copy of mildan.exe.
  testing_support::TempDir installation;

  // The settings file as it must be now (nullopt: absent): what the monkey wrote, or what a
  // completed setup or settings dialog wrote over it.
  std::optional<std::string> ini;
  toolkit::FileHandle held;  // the monkey's own handle on the settings file
  bool heldExclusive = false;
  // Lets the file go. A start waits about 2 s for a file held against it: let go well within that,
  // the start reads the file after all; between that and when it has surely given up, the monkey
  // waits until it has, so that what the start found is known.
  void ReleaseIni();
  bool allDisplays = false;  // the bench of two displays
  // The texts of the verifiers the case's files hold, as the monkey typed them.
  std::map<std::string, std::string> verifiers;
  std::wstring passwordSet;  // the password that the settings dialog saved last

  // Error boxes that the events explain.
  bool readErrorExplained = false;
  bool writeErrorExplained = false;
  bool damagedExplained = false;

  std::optional<LockRun> lock;
  std::optional<SettingsRun> settings;
  std::vector<std::unique_ptr<Program>> ended;  // earlier runs, kept so that their windows are not taken for new ones
  // The last event activated the lock's (or the settings') application: the keyboard must be back in it.
  enum class Switched { kNone, kLock, kSettings } switched = Switched::kNone;
  bool startedNow = false;  // the last event started a lock or the settings: it may take a fresh start's time
  unsigned settingsOpened = 0, settingsSaved = 0;  // how far the case took the settings dialog

  Desktop desktop;
  MildanWindows windows;          // the lock's, as the last check saw them while it ran
  MildanWindows settingsWindows;  // the settings' run's, likewise

  std::vector<toolkit::KernelHandle> secondStarts;  // starts that must end at once
  // Settings started while the settings ran: each ends at once, or is the settings' run once the
  // one before has ended (it may have been ending as this one started).
  std::vector<std::unique_ptr<Program>> secondSettings;
  toolkit::WindowHandle other;  // a window of the monkey's own, to take the foreground
  std::unique_ptr<Program> standIn;  // the second display's taskbar, on the bench of two displays
  HWND standInTaskbar = nullptr;

  std::wstring Folder() const { return installation.WidePath(); }
  std::wstring IniPath() const { return Folder() + L"mildan.ini"; }
  bool LockRunning() const { return lock && lock->program->Running(); }
  bool SettingsRunning() const { return settings && settings->program->Running(); }
  bool AnyRunning() const { return LockRunning() || SettingsRunning(); }
  DWORD LockId() const { return lock ? lock->program->ProcessId() : 0; }
  DWORD SettingsId() const { return settings ? settings->program->ProcessId() : 0; }

  // A lock, or the settings dialog, started now in the installation: what it reads from the file is
  // what the monkey knows the file to hold.
  void StartLock();
  void StartSettings(std::unique_ptr<Program> started = nullptr);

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

// Waits until the GUI threads of the lock and of the settings have handled all that they were given
// (at most limitMs), so that a box an event brings up is looked at before the next event's keys
// can close it. Under Wine WaitForInputIdle answers at once after the start; but a window of the
// program asked to be painted again is painted only once no input or posted message is left before
// the paint.
void WaitUntilHandled(const World& world, unsigned limitMs);

}  // namespace monkey
