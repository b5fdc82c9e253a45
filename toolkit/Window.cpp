/*
 * Ties each window to its TWindowObject and routes the window's messages to it. Windows of our
 * classes get the object at WM_NCCREATE and come in through WindowProc; controls of a system class
 * get it as a property after creation, and their messages reach it only once SubclassWindow has
 * put SubclassProc in front. Both paths go through Dispatch to WindowMessage, and what the object
 * leaves to the system goes to DefaultWindowMessage. At WM_NCDESTROY the tie is cut first and the
 * object is told last, through WindowDestroyed. The rest lists a thread's windows.
 */
#include "Window.h"

#include <exception>

#include "Application.h"
#include "Exception.h"
#include "SystemErrorText.h"

namespace toolkit {
namespace {

// A window of our classes keeps its object in its user data, read without a request to the system's
// server; a control of the system's class in window properties, so that no use of the control's
// own window data can collide with ours.
constexpr int kObjectSlot = GWLP_USERDATA;
constexpr wchar_t kObjectProperty[] = L"mildan.toolkit.object";
constexpr wchar_t kSystemProcProperty[] = L"mildan.toolkit.systemproc";

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// A window of this process whose class is one of ours.
bool OfOurClass(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  // The procedure's address means something only within this process, so the process is compared
  // first.
  return process == GetCurrentProcessId() &&
         reinterpret_cast<WNDPROC>(GetClassLongPtrW(window, GCLP_WNDPROC)) == WindowProc;
}

// Messages are handled inside CallGuarded because a C++ exception must not travel through the
// system's code that called the window procedure. The result is 0 if the handler does not get as
// far as returning one.
LRESULT Dispatch(TWindowObject* object, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  CallGuarded([&] { result = object->WindowMessage(window, message, wParam, lParam); });
  return result;
}

LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // The first message that carries the creation parameter. Messages that come before it, such as
  // WM_GETMINMAXINFO, find no object and get the default handling.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(window, kObjectSlot,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams));
  }
  auto* object = reinterpret_cast<TWindowObject*>(GetWindowLongPtrW(window, kObjectSlot));
  if (!object) return DefWindowProcW(window, message, wParam, lParam);
  if (message != WM_NCDESTROY) return Dispatch(object, window, message, wParam, lParam);
  // From here WindowObject finds nothing for this window; the last message still reaches the
  // object through the local pointer. WindowDestroyed comes after it, and the object is not
  // touched again.
  DetachWindowObject(window);
  const LRESULT result = Dispatch(object, window, message, wParam, lParam);
  object->WindowDestroyed();
  return result;
}

LRESULT CALLBACK SubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  TWindowObject* object = WindowObject(window);
  // WM_NCDESTROY does not go to the object's WindowMessage: DefaultWindowMessage undoes the
  // subclassing and tells the object itself.
  if (!object || message == WM_NCDESTROY) return DefaultWindowMessage(window, message, wParam, lParam);
  return Dispatch(object, window, message, wParam, lParam);
}

void RegisterOnce(const WindowSpec& spec) {
  const HINSTANCE instance = GetModuleHandleW(nullptr);
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // A class that is already registered stays as it is, so the icon of the first spec with that
  // name is the one in use.
  if (GetClassInfoExW(instance, spec.className.c_str(), &windowClass)) return;
  // Without this style the windows would get no double-click messages.
  windowClass.style = CS_DBLCLKS;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance;
  windowClass.hIcon = spec.icon;
  windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  windowClass.lpszClassName = spec.className.c_str();
  if (!RegisterClassExW(&windowClass)) throw Exception(SystemErrorText(GetLastError()));
}

}  // namespace

HWND CreateObjectWindow(const WindowSpec& spec, TWindowObject* object) {
  if (!spec.systemClass) RegisterOnce(spec);
  const RECT& bounds = spec.bounds;
  const wchar_t* className = spec.systemClass ? spec.systemClass : spec.className.c_str();
  HWND window = CreateWindowExW(spec.exStyle, className, spec.caption.c_str(), spec.style, bounds.left, bounds.top,
                                bounds.right - bounds.left, bounds.bottom - bounds.top, spec.parent, nullptr,
                                GetModuleHandleW(nullptr), object);
  if (!window) throw Exception(SystemErrorText(GetLastError()));
  // A system control makes no use of the creation parameter, so the object is attached here.
  // Messages sent during the control's creation therefore do not reach it.
  if (spec.systemClass) SetPropW(window, kObjectProperty, object);
  return window;
}

TWindowObject* WindowObject(HWND window) {
  if (!window) return nullptr;
  if (OfOurClass(window)) return reinterpret_cast<TWindowObject*>(GetWindowLongPtrW(window, kObjectSlot));
  return static_cast<TWindowObject*>(GetPropW(window, kObjectProperty));
}

void DetachWindowObject(HWND window) {
  if (OfOurClass(window)) {
    SetWindowLongPtrW(window, kObjectSlot, 0);
  } else {
    RemovePropW(window, kObjectProperty);
  }
}

// Call it once per window, after CreateObjectWindow has attached the object. A second call would
// store SubclassProc as the system's procedure, and forwarding a message would then never end.
void SubclassWindow(HWND window) {
  const LONG_PTR systemProc = SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(SubclassProc));
  SetPropW(window, kSystemProcProperty, reinterpret_cast<HANDLE>(systemProc));
}

LRESULT DefaultWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Only a control of the system's class is subclassed.
  if (const HANDLE systemProc = OfOurClass(window) ? nullptr : GetPropW(window, kSystemProcProperty)) {
    // What SetWindowLongPtrW returned may be a handle instead of an address, so it is called only
    // through CallWindowProcW.
    const auto procedure = reinterpret_cast<WNDPROC>(systemProc);
    if (message != WM_NCDESTROY) return CallWindowProcW(procedure, window, message, wParam, lParam);
    // Read before the properties go, as it is needed for WindowDestroyed at the end.
    TWindowObject* object = WindowObject(window);
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure));
    RemovePropW(window, kSystemProcProperty);
    DetachWindowObject(window);
    // The control's own procedure still has to see WM_NCDESTROY, where it frees its data; only
    // then is the object told.
    const LRESULT result = CallWindowProcW(procedure, window, message, wParam, lParam);
    if (object) object->WindowDestroyed();
    return result;
  }
  return DefWindowProcW(window, message, wParam, lParam);
}

void ReportGuarded(const std::exception& error) noexcept { Application->HandleException(error); }

void ReportGuardedUnknown() noexcept { Application->HandleUnknownException(); }

std::vector<HWND> WindowsOfThisThread() { return WindowsOfThread(GetCurrentThreadId()); }

// Gives the thread's top-level windows, hidden and disabled ones too; child controls are not among
// them. The two functions below narrow the list step by step: of three windows, one hidden and one
// disabled, the visible ones are two and the usable ones one.
std::vector<HWND> WindowsOfThread(DWORD thread) {
  std::vector<HWND> windows;
  EnumThreadWindows(
      thread,
      [](HWND window, LPARAM found) -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(found)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

std::vector<HWND> VisibleWindowsOfThisThread() {
  std::vector<HWND> windows = WindowsOfThisThread();
  std::erase_if(windows, [](HWND window) { return !IsWindowVisible(window); });
  return windows;
}

std::vector<HWND> UsableWindowsOfThisThread() {
  std::vector<HWND> windows = VisibleWindowsOfThisThread();
  std::erase_if(windows, [](HWND window) { return !IsWindowEnabled(window); });
  return windows;
}

}  // namespace toolkit
