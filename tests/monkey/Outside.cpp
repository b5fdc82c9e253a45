#include "Outside.h"

#include <algorithm>

#include "e2e/driver/Driver.h"

namespace monkey {

MildanWindows WindowsOf(DWORD processId) {
  MildanWindows found;
  found.all = e2e::TopLevelWindows({.processId = processId});
  std::sort(found.all.begin(), found.all.end(), [](HWND a, HWND b) {
    const std::wstring ca = e2e::ClassName(a), cb = e2e::ClassName(b);
    return ca != cb ? ca < cb : a < b;
  });
  for (HWND window : found.all) {
    const std::wstring name = e2e::ClassName(window);
    const bool visible = IsWindowVisible(window), enabled = IsWindowEnabled(window);
    if (name == L"TApplication") {
      found.application = window;
      continue;
    }
    if (visible && (name == L"TForm1" || name == L"TCoverForm")) found.covers.push_back(window);
    if (visible && enabled && name != L"TForm1" && name != L"TCoverForm") found.usable.push_back(window);
    if (visible && name == L"#32770") found.messageBoxes.push_back(window);
  }
  return found;
}

BoxText TextOf(HWND box) {
  BoxText text{e2e::Caption(box), {}};
  for (HWND label : e2e::ChildWindows(box, {.className = L"Static", .id = 0xFFFF})) text.text = e2e::Caption(label);
  return text;
}

std::vector<HWND> VisibleTaskbars() {
  std::vector<HWND> shown;
  for (const wchar_t* name : {L"Shell_TrayWnd", L"Shell_SecondaryTrayWnd"}) {
    for (HWND bar : e2e::TopLevelWindows({.className = name, .visible = true})) shown.push_back(bar);
  }
  return shown;
}

namespace {
BOOL CALLBACK AddDisplay(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!GetMonitorInfoW(monitor, &info)) return TRUE;
  auto& displays = *reinterpret_cast<std::vector<RECT>*>(list);
  if (info.dwFlags & MONITORINFOF_PRIMARY) {
    displays.insert(displays.begin(), info.rcMonitor);
  } else {
    displays.push_back(info.rcMonitor);
  }
  return TRUE;
}
}  // namespace

std::vector<RECT> Displays() {
  std::vector<RECT> displays;
  EnumDisplayMonitors(nullptr, nullptr, AddDisplay, reinterpret_cast<LPARAM>(&displays));
  return displays;
}

}  // namespace monkey
