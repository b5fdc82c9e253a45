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

void HideTaskbar();
void ShowTaskbar();
// HideTaskbar when the shell has shown its taskbar again (it does after a display change).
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
