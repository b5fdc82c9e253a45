// The shell's taskbar, hidden while the desktop is locked. Both look the window up anew
// and do nothing when there is none.
#pragma once

#include <windows.h>

#include <vector>

// The shell's taskbar of the primary display, or nullptr; and each taskbar of the other displays.
// Only look windows up: they throw nothing and allocate nothing, for a failing process too.
HWND FindPrimaryTaskbar() noexcept;
template <typename Each>
void ForEachSecondaryTaskbar(Each each) noexcept;
bool IsSecondaryTaskbar(HWND window) noexcept;

// The lock's first hide shows the taskbar and then hides it.
void HideTaskbar();
void ShowTaskbar();
// Every later hide: only a taskbar that the shell has shown again (it does after a display change)
// is hidden, and it is never shown first (on Windows the taskbar is topmost: it would flash over
// the cover).
void HideTaskbarIfShown();

// Whether a message is the shell's announcement of a new taskbar ("TaskbarCreated").
bool IsTaskbarCreatedMessage(UINT message);

// The taskbars of the other displays: those visible are hidden, and exactly those are shown
// again by ShowAgain or at the latest when this goes.
class SecondaryTaskbarsHidden {
 public:
  SecondaryTaskbarsHidden() = default;
  ~SecondaryTaskbarsHidden() { ShowAgain(); }
  SecondaryTaskbarsHidden(const SecondaryTaskbarsHidden&) = delete;
  SecondaryTaskbarsHidden& operator=(const SecondaryTaskbarsHidden&) = delete;

  // Hides every one visible now; after a display change, new ones may have come.
  void HideVisible();
  void ShowAgain();

 private:
  std::vector<HWND> hidden_;
};

inline constexpr char kSecondaryTaskbarClass[] = "Shell_SecondaryTrayWnd";

template <typename Each>
void ForEachSecondaryTaskbar(Each each) noexcept {
  for (HWND taskbar = nullptr; (taskbar = FindWindowExA(nullptr, taskbar, kSecondaryTaskbarClass, nullptr));) {
    each(taskbar);
  }
}
