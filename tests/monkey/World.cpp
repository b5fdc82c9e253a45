#include "World.h"

#include "LockSteps.h"
#include "support/DisplaySize.h"

namespace monkey {
namespace {

// The settings file that a case starts from.
std::optional<std::string> IniFor(Start start, bool allDisplays) {
  const std::string displays = allDisplays ? "Displays=All\r\n" : "";
  if (start == Start::kPassword) return lock_steps::IniWith(lock_steps::kPasswordVerifier) + displays;
  if (allDisplays) return "[Setting]\r\n" + displays;
  return std::nullopt;
}


}  // namespace

World::World(Start start, bool coverAll)
    : run({.ini = IniFor(start, coverAll)}),
      ini(IniFor(start, coverAll)),
      allDisplays(coverAll),
      setupWritePending(start == Start::kFirstRun) {}

World::~World() {
  held.Reset();
  other.Reset();
  for (const auto& process : secondStarts) {
    TerminateProcess(process.Get(), 0xDEAD);
    WaitForSingleObject(process.Get(), e2e::kDefaultTimeout);
  }
  // The single-display bench only: there the desktop's size is what a display change sets.
  if (!allDisplays) testing_support::RestoreBenchDisplaySize();
  // The run's own end follows: mildan killed if it still runs, the taskbar shown.
}

std::optional<std::string> World::ReadIni() const {
  HANDLE file = held.Get();
  toolkit::FileHandle opened;
  if (!file) {
    const HANDLE handle = CreateFileW(e2e::Wide(run.IniPath()).c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      const DWORD error = GetLastError();
      if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) return std::nullopt;
      return "(cannot be read: " + e2e::SystemErrorUtf8(error) + ")";
    }
    opened.Reset(handle);
    file = handle;
  }
  LARGE_INTEGER start{};
  SetFilePointerEx(file, start, nullptr, FILE_BEGIN);
  std::string bytes;
  char buffer[4096];
  DWORD read = 0;
  while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0) bytes.append(buffer, read);
  return bytes;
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
    const auto left = static_cast<DWORD>((until - now.QuadPart + perMs - 1) / perMs);
    MsgWaitForMultipleObjects(0, nullptr, FALSE, left, QS_ALLINPUT);
  }
}

}  // namespace monkey
