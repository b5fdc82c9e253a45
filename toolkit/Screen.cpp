#include "Screen.h"

#include "Raii.h"

namespace toolkit::Screen {

int Width() { return GetSystemMetrics(SM_CXSCREEN); }
int Height() { return GetSystemMetrics(SM_CYSCREEN); }

int PixelsPerInch() {
  WindowDc screen(nullptr);
  return GetDeviceCaps(screen.Get(), LOGPIXELSY);
}

std::vector<Monitor> Monitors() {
  std::vector<Monitor> monitors;
  auto add = [](HMONITOR monitor, HDC, RECT*, LPARAM data) -> BOOL {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    if (GetMonitorInfoW(monitor, &info)) {
      reinterpret_cast<std::vector<Monitor>*>(data)->push_back(
          Monitor{info.rcMonitor, (info.dwFlags & MONITORINFOF_PRIMARY) != 0});
    }
    return TRUE;
  };
  EnumDisplayMonitors(nullptr, nullptr, add, reinterpret_cast<LPARAM>(&monitors));
  return monitors;
}

}  // namespace toolkit::Screen
