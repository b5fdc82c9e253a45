// Starts a program for a test.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// CreateProcessW with `arguments` after the quoted program name, in `folder` (the caller's when
// empty). Wine now and then fails a start with an internal error (seen after some hundreds of
// starts in one long run): the program never ran, and is started once more a moment later. Any
// other failure, or a second one, is a DriverError. The caller owns both handles returned.
PROCESS_INFORMATION StartProcess(const std::wstring& program, const std::wstring& arguments,
                                 const std::wstring& folder, DWORD flags, STARTUPINFOW startup);

}  // namespace e2e
