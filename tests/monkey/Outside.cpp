/*
 * Turns one pass over the top-level windows into lists that the invariant checks can read: the
 * lock's windows, the settings' windows, the taskbars, and mildan forms that belong to some other
 * process. LookAt gathers the handles, sorts each window by owning process and class name, and
 * leaves it to Sort to derive covers, usable windows and message boxes once a process's list is
 * complete. The process and class found in one look are kept in known_ for the next, while
 * visibility and enabled state are asked afresh. TextOf and Displays keep nothing between calls.
 */
#include "Outside.h"

#include <algorithm>
#include <iterator>

#include "e2e/driver/Driver.h"

namespace monkey {
namespace {

// EnumWindows calls this before it returns, so the list can be a local of the caller, passed by
// address. Returning FALSE would end the enumeration early.
BOOL CALLBACK Collect(HWND window, LPARAM list) {
  reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
  return TRUE;
}

// The primary display goes to the front whenever it turns up and the others keep the order of
// enumeration: B, primary A, C becomes A, B, C. A display whose data can't be read is left out and
// the enumeration goes on.
BOOL CALLBACK AddDisplay(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  // GetMonitorInfoW fails unless the size is filled in before the call.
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

namespace {

// The first two classes also count as covers in Sort; TInputForm does not, so a visible and
// enabled one is listed as usable.
bool IsLockForm(const std::wstring& name) {
  return name == L"TForm1" || name == L"TCoverForm" || name == L"TInputForm";
}

bool IsSettingsForm(const std::wstring& name) { return name == L"TSettingsPasswordForm" || name == L"TSettingsForm"; }

// Sorting first makes the result independent of the stacking order in which EnumWindows lists
// windows, and the lists derived below inherit that order. They are appended to, so they must be
// empty on entry, as they are in the fresh Look that LookAt passes.
void Sort(MildanWindows& found) {
  std::sort(found.all.begin(), found.all.end(), [](const SeenWindow& a, const SeenWindow& b) {
    return a.className != b.className ? a.className < b.className : a.handle < b.handle;
  });
  for (const SeenWindow& seen : found.all) {
    const std::wstring& name = seen.className;
    // Leaving the loop early here keeps the application's window out of the usable list, even when
    // it is visible and enabled.
    if (name == L"TApplication") {
      found.application = seen.handle;
      continue;
    }
    const bool cover = name == L"TForm1" || name == L"TCoverForm";
    // A cover counts even while disabled, as it still hides the display. It is never usable,
    // whereas a visible and enabled message box lands in both usable and messageBoxes.
    if (seen.visible && cover) found.covers.push_back(seen.handle);
    if (seen.visible && seen.enabled && !seen.iconic && !cover) found.usable.push_back(seen.handle);
    if (seen.visible && name == L"#32770") found.messageBoxes.push_back(seen.handle);
  }
}

}  // namespace

Look Desktop::LookAt(DWORD lockId, DWORD settingsId) {
  std::vector<HWND> top;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&top));
  std::unordered_map<HWND, Known> known;  // the windows of this look only: gone ones are let go
  Look look;
  for (HWND window : top) {
    Known about;
    if (const auto found = known_.find(window); found != known_.end()) {
      // Moving out of the old map is harmless, because known_ is replaced as a whole at the end of
      // the pass.
      about = std::move(found->second);
    } else {
      wchar_t name[256];
      const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
      about.processId = e2e::ProcessOf(window);
      // Skipped windows are not remembered either, so process 0 never enters the map and an id of
      // 0 from the caller matches no window.
      if (length == 0 || about.processId == 0) continue;  // gone while we looked
      about.className.assign(name, static_cast<std::size_t>(length));
    }
    const std::wstring& name = about.className;
    // The two watched processes come first, so the branches below see only windows of other
    // processes, or of a lock or settings whose id the caller did not give.
    if (about.processId == lockId || (settingsId && about.processId == settingsId)) {
      const bool visible = IsWindowVisible(window) != FALSE;
      SeenWindow seen{window, name, visible, IsWindowEnabled(window) != FALSE};
      if (about.processId == settingsId) {
        seen.iconic = visible && IsIconic(window);
        look.settings.all.push_back(seen);
      } else {
        look.mildan.all.push_back(seen);
      }
      if (visible && IsSettingsForm(name)) look.settingsForms.push_back(window);
      // A lock form shown by the settings' process is listed here as well as among the settings'
      // own windows.
      if (visible && IsLockForm(name) && about.processId != lockId) look.lockFormsElsewhere.push_back(window);
    } else if ((name == L"Shell_TrayWnd" || name == L"Shell_SecondaryTrayWnd") && IsWindowVisible(window)) {
      (name == L"Shell_TrayWnd" ? look.taskbars : look.secondaryTaskbars).push_back(window);
    } else if ((IsSettingsForm(name) || IsLockForm(name)) && IsWindowVisible(window)) {
      // Another start's: a second lock or settings, which must show nothing of its own.
      (IsSettingsForm(name) ? look.settingsForms : look.lockFormsElsewhere).push_back(window);
    }
    // This has to stay the last step for a window: name refers into about, which the move empties.
    known.emplace(window, std::move(about));
  }
  known_ = std::move(known);
  Sort(look.mildan);
  Sort(look.settings);
  return look;
}

// If several labels match, the last one gives the text; if none does, the text stays empty and
// only the caption is filled.
BoxText TextOf(HWND box) {
  BoxText text{e2e::Caption(box), {}};
  for (HWND label : e2e::ChildWindows(box, {.className = L"Static", .id = 0xFFFF})) text.text = e2e::Caption(label);
  return text;
}

// The rectangles are whole displays, taskbar area included, in virtual screen coordinates, so a
// display left of or above the primary has negative ones.
std::vector<RECT> Displays() {
  std::vector<RECT> displays;
  EnumDisplayMonitors(nullptr, nullptr, AddDisplay, reinterpret_cast<LPARAM>(&displays));
  return displays;
}

}  // namespace monkey
