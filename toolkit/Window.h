// The one path of every window of ours: a window class registered once, the object attached at
// creation, one window procedure that hands each message to the object, and no exception past it.
#pragma once

#include <windows.h>

#include <exception>
#include <string>
#include <vector>

namespace toolkit {

// What answers the messages of a window of ours.
class TWindowObject {
 public:
  virtual LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) = 0;
  // The window is gone (WM_NCDESTROY): its handle must not be used again.
  virtual void WindowDestroyed() {}

 protected:
  ~TWindowObject() = default;
};

struct WindowSpec {
  std::wstring className;              // a class of ours, registered here
  const wchar_t* systemClass = nullptr;  // else one of the system's (Edit, Button, Static)
  HICON icon = nullptr;      // of a class registered here
  std::wstring caption;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT bounds{};
  HWND parent = nullptr;  // a child's parent, a top-level window's owner
};

// Creates the window with the object attached; a class of ours is registered on first use.
// Raises the system's error text.
HWND CreateObjectWindow(const WindowSpec& spec, TWindowObject* object);

// The object attached to a window of ours; nullptr for any other window or once detached.
TWindowObject* WindowObject(HWND window);

// No message reaches the object any more: called before the object goes.
void DetachWindowObject(HWND window);

// Messages of a control of the system's class go through its object first.
void SubclassWindow(HWND window);

// What the window does without its object: the control's own procedure for a subclassed
// control, DefWindowProc for a window of our classes.
LRESULT DefaultWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The application's error handler for what CallGuarded caught.
void ReportGuarded(const std::exception& error) noexcept;
void ReportGuardedUnknown() noexcept;

// Runs a callback of the system's, handing an exception of any type to the application's error
// handler: none may cross back into the system. A template, so that no message allocates.
template <typename Callback>
void CallGuarded(Callback&& callback) noexcept {
  try {
    callback();
  } catch (const std::exception& error) {
    ReportGuarded(error);
  } catch (...) {
    ReportGuardedUnknown();
  }
}

// The visible, enabled top-level windows of the calling thread, the one in front first.
std::vector<HWND> UsableWindowsOfThisThread();
// The visible top-level windows of the calling thread, the one in front first.
std::vector<HWND> VisibleWindowsOfThisThread();
// All the top-level windows of the calling thread, hidden ones too, the one in front first.
std::vector<HWND> WindowsOfThisThread();
// All the top-level windows of a thread, of this process or another, the one in front first.
std::vector<HWND> WindowsOfThread(DWORD thread);

}  // namespace toolkit
