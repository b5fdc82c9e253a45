// A copy of a program that runs with another ANSI code page: its manifest's activeCodePage, which
// Wine 8 honours ("UTF-8", or a locale name whose ANSI code page the process then has).
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The manifest element's text for a code page: 932 "ja-JP", 1252 "en-US", 65001 "UTF-8".
// DriverError for any other.
std::string ActiveCodePageName(UINT codePage);

// Copies the program from to to. A copy in use is waited for: after an unlock, the copy's watcher
// process ends a moment after the lock's.
void CopyProgram(const std::wstring& from, const std::wstring& to);

// Copies from to to, with activeCodePage set in the copy's manifest (made when it has none).
void CopyWithCodePage(const std::wstring& from, const std::wstring& to, UINT codePage);

}  // namespace e2e
