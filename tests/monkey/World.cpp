/*
 * Sets up the bench for one case, runs the program on it and keeps what is expected of each run.
 * The constructor puts the program and its settings file in a folder and starts the lock or the
 * settings; the destructor ends the processes and restores the desktop. Expectations come from the
 * ini member at each start, not from the disk. When the file is held exclusively a start cannot
 * read it, so the time is noted and ReleaseIni later decides whether that run still got to read
 * it.
 */
#include "World.h"

#include <algorithm>
#include <vector>

#include "LockSteps.h"
#include "support/DisplaySize.h"

namespace monkey {
namespace {

constexpr UINT kKilledExitCode = 0xDEAD;

// The settings file that a case starts from.
std::optional<std::string> IniFor(Start start, bool allDisplays) {
  const std::string displays = allDisplays ? "Displays=All\r\n" : "";
  if (start == Start::kPassword) return lock_steps::IniWith(lock_steps::kPasswordVerifier) + displays;
  if (allDisplays) return "[Setting]\r\n" + displays;
  return std::nullopt;
}

// The second display's taskbar, which the bench of two displays lacks: a stand-in of its class.
std::unique_ptr<Program> StartStandIn(HWND& window) {
  auto standIn = std::make_unique<Program>(e2e::Wide(STAND_IN_EXE), L"", L"");
  WaitForInputIdle(standIn->Process(), e2e::kDefaultTimeout);
  window = e2e::WaitTopLevel({.processId = standIn->ProcessId(), .className = L"Shell_SecondaryTrayWnd"});
  return standIn;
}

}  // namespace

// The process handle is kept for the object's lifetime: Running and ExitCode work through it, and
// while it is open Windows does not give the process id to another process.
Program::Program(const std::wstring& program, const std::wstring& folder, const std::wstring& arguments) {
  const PROCESS_INFORMATION started = e2e::StartProcess(program, arguments, folder, 0, STARTUPINFOW{});
  CloseHandle(started.hThread);
  process_.Reset(started.hProcess);
  processId_ = started.dwProcessId;
  threadId_ = started.dwThreadId;
}

Program::~Program() {
  if (Running()) {
    TerminateProcess(process_.Get(), kKilledExitCode);
    // TerminateProcess returns before the process is gone, so the wait is needed before anything
    // relies on its end.
    WaitForSingleObject(process_.Get(), e2e::kDefaultTimeout);
  }
}

bool Program::Running() const { return WaitForSingleObject(process_.Get(), 0) == WAIT_TIMEOUT; }

// While the process runs this gives STILL_ACTIVE (259), so it means something only once Running is
// false.
DWORD Program::ExitCode() const {
  DWORD code = 0;
  GetExitCodeProcess(process_.Get(), &code);
  return code;
}

// The map starts with the verifier that a kPassword file holds, so that RightEntries knows its
// secret from the beginning.
World::World(Start start, bool twoDisplays)
    : ini(IniFor(start, twoDisplays)), allDisplays(twoDisplays), verifiers{{lock_steps::kPasswordVerifier, "password"}} {
  e2e::CopyProgram(e2e::BuiltMildanExe(), Folder() + L"mildan.exe");
  if (ini) testing_support::WriteBytes(IniPath(), *ini);
  // The desktop as a user has it: every taskbar shown.
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) ShowWindow(taskbar, SW_SHOWNA);
  // Started before the lock, so that the second taskbar is already there when the lock comes up.
  if (allDisplays) standIn = StartStandIn(standInTaskbar);
  if (start == Start::kSettingsBeforeFirstRun) {
    StartSettings();
  } else {
    StartLock();
  }
}

World::~World() {
  held.Reset();
  other.Reset();
  for (const auto& process : secondStarts) {
    TerminateProcess(process.Get(), kKilledExitCode);
    WaitForSingleObject(process.Get(), e2e::kDefaultTimeout);
  }
  // Killed if they still run; the taskbar shown again for the next case.
  secondSettings.clear();
  if (lock) lock->program.reset();
  if (settings) settings->program.reset();
  ended.clear();
  // Asked to close first; the reset below kills it if it has not ended within the wait.
  if (standInTaskbar) PostMessageW(standInTaskbar, WM_CLOSE, 0, 0);
  if (standIn) WaitForSingleObject(standIn->Process(), e2e::kDefaultTimeout);
  standIn.reset();
  if (HWND taskbar = FindWindowW(L"Shell_TrayWnd", nullptr)) ShowWindow(taskbar, SW_SHOWNA);
  // The single-display bench only: there the desktop's size is what a display change sets.
  if (!allDisplays) testing_support::RestoreBenchDisplaySize();
}

void World::StartLock() {
  // Moved aside because destroying a Program kills its process, and the earlier lock may still be
  // running.
  if (lock) ended.push_back(std::move(lock->program));
  LockRun run;
  const bool readable = !(held && heldExclusive);
  // With the file unreadable the lock is expected to cover all displays and to write no setup,
  // until ReleaseIni finds that it did read the file.
  run.coversAll = !readable || CoversAll(ini);
  run.setupWritePending = readable && NeedsSetup(ini);
  if (!readable) run.startedHeld = GetTickCount64();
  run.program = std::make_unique<Program>(Folder() + L"mildan.exe", Folder(), L"");
  lock = std::move(run);
}

// A process that is already running can be handed over as started; otherwise one is launched with
// /settings.
void World::StartSettings(std::unique_ptr<Program> started) {
  if (settings) ended.push_back(std::move(settings->program));
  SettingsRun run;
  if (!(held && heldExclusive)) run.entries = RightEntries(ini, verifiers);
  if (held && heldExclusive) run.startedHeld = GetTickCount64();
  run.program = started ? std::move(started) : std::make_unique<Program>(Folder() + L"mildan.exe", Folder(), L"/settings");
  settings = std::move(run);
}

namespace {
// After a start: the file let go before this still reads; after the other, the start gave up on it.
constexpr ULONGLONG kStillReadMs = 1500, kGivenUpMs = 4000;
}  // namespace

void World::ReleaseIni() {
  std::vector<std::optional<ULONGLONG>*> starts;
  if (lock && lock->startedHeld) starts.push_back(&lock->startedHeld);
  if (settings && settings->startedHeld) starts.push_back(&settings->startedHeld);
  ULONGLONG latest = 0;
  bool undecided = false;
  for (const auto* started : starts) {
    const ULONGLONG age = GetTickCount64() - **started;
    undecided = undecided || (age >= kStillReadMs && age < kGivenUpMs);
    latest = std::max(latest, **started);
  }
  // Waits until the youngest start is past kGivenUpMs, so that none is left in doubt. With starts
  // 2000 and 500 ms ago it sleeps 3500 ms, and both then count as given up.
  if (undecided) Sleep(static_cast<DWORD>(latest + kGivenUpMs - GetTickCount64()));
  held.Reset();
  // Decides which expectations to renew from ini. If there was no sleep, starts under kStillReadMs
  // pass; older ones keep what was assumed when they started.
  const auto readsNow = [](const std::optional<ULONGLONG>& started) {
    return started && GetTickCount64() - *started < kGivenUpMs;
  };
  if (lock && readsNow(lock->startedHeld)) {
    lock->coversAll = CoversAll(ini);
    lock->setupWritePending = NeedsSetup(ini);
  }
  if (settings && readsNow(settings->startedHeld)) settings->entries = RightEntries(ini, verifiers);
  for (auto* started : starts) started->reset();
}

std::optional<std::string> World::ReadIni() const {
  // An exclusive hold would refuse a second opening even from this process, so the file is read
  // through the held handle.
  HANDLE file = held.Get();
  toolkit::FileHandle opened;
  if (!file) {
    const HANDLE handle = CreateFileW(IniPath().c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      // Only a missing file is nullopt. Other errors come back as text, so they are not mistaken
      // for "no file".
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
      return "(cannot be read: " + e2e::SystemErrorUtf8(error) + ")";
    }
    opened.Reset(handle);
    file = handle;
  }
  // The held handle keeps its position between calls; without the rewind a second read would start
  // at the end.
  LARGE_INTEGER start{};
  SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
}

// Windows makes WM_PAINT only when a thread's queue has nothing else to deliver, so once an
// invalidated window has been painted, the input posted before it has been taken. The windows
// share one deadline.
void WaitUntilHandled(const World& world, unsigned limitMs) {
  std::vector<HWND> painted;
  if (world.LockRunning() && !world.windows.covers.empty()) painted.push_back(world.windows.covers.front());
  if (world.SettingsRunning()) {
    HWND shown = nullptr;
    for (const SeenWindow& window : world.settingsWindows.all) {
      // A hidden or minimized window would not be painted, so it could not serve as a sign.
      if (window.visible && !window.iconic && window.handle != world.settingsWindows.application) {
        shown = window.handle;
        break;
      }
    }
    // Settings started by the event itself, not yet looked at: their check, where the entry went.
    if (!shown) shown = world.settings->checkForm;
    if (shown) painted.push_back(shown);
  }
  const ULONGLONG until = GetTickCount64() + limitMs;
  for (HWND window : painted) {
    if (!RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE)) continue;  // gone
    while (IsWindowVisible(window) && GetUpdateRect(window, nullptr, FALSE) && GetTickCount64() < until) Idle(1);
  }
}

void Idle(unsigned milliseconds) {
  // Not GetTickCount64: under Wine it moves in steps of several milliseconds, and the polls and
  // most pauses are only a few.
  LARGE_INTEGER frequency, now;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&now);
  const LONGLONG perMs = frequency.QuadPart / 1000, until = now.QuadPart + milliseconds * perMs;
  for (;;) {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    QueryPerformanceCounter(&now);
    if (now.QuadPart >= until) return;
    // Rounded up, so that a remainder under a millisecond does not become a wait of 0 and a busy
    // loop: at 10000 ticks per millisecond, 15000 ticks left give 2.
    const auto left = static_cast<DWORD>((until - now.QuadPart + perMs - 1) / perMs);
    // Returns early when a message arrives; the loop then handles it and works out the remaining
    // time anew.
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
  }
}

}  // namespace monkey
