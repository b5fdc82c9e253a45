/*
 * Changes the primary display's mode through the Windows display settings and formats rectangles
 * as text.
 */
#include "DisplaySize.h"

#include <cstdio>

namespace testing_support {

bool SetDisplaySize(SIZE size) {
  DEVMODEW mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = static_cast<DWORD>(size.cx);
  mode.dmPelsHeight = static_cast<DWORD>(size.cy);
  // Only the fields flagged here are applied; the zeroed rest of the mode is ignored.
  mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT;
  return ChangeDisplaySettingsExW(nullptr, &mode, nullptr, 0, nullptr) == DISP_CHANGE_SUCCESSFUL;
}

void RestoreBenchDisplaySize() {
  if (GetSystemMetrics(SM_CXSCREEN) == kBenchDisplaySize.cx && GetSystemMetrics(SM_CYSCREEN) == kBenchDisplaySize.cy) {
    return;
  }
  SetDisplaySize(kBenchDisplaySize);
}

std::string Describe(const RECT& r) {
  // Four longs of at most 11 characters, 7 of punctuation and the NUL make 52.
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

}  // namespace testing_support
