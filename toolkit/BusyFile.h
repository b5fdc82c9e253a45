// A file that another program holds for a moment (antivirus, the search indexer, backup and sync
// clients open a file that has just changed) is waited out: the operation is tried again.
#pragma once

#include <windows.h>

#include <functional>

namespace toolkit {

// Milliseconds after the first attempt during which a busy file is tried again, and the pause
// between attempts.
inline constexpr ULONGLONG kBusyFileWait = 2000;
inline constexpr DWORD kBusyFilePause = 100;

// Whether an attempt that failed with this error, this many milliseconds after the first attempt
// began, is made again.
bool TriedAgain(DWORD error, ULONGLONG elapsed);

// Makes the attempt (a file operation: false with the last error set) until it succeeds or its
// failure is not tried again; false then, with that failure's error as the last error.
bool RetriedWhileBusy(const std::function<bool()>& attempt);

}  // namespace toolkit
