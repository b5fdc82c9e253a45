// Finding windows by what a user would see: class, caption, visible, enabled; top-level or child.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "Wait.h"

namespace e2e {

// What a top-level window must have; each field left out matches anything.
struct TopLevelSpec {
  DWORD processId = 0;  // 0: any process
  std::wstring className;
  std::optional<std::wstring> caption;
  std::optional<bool> visible;
  std::optional<bool> enabled;
};

// The top-level windows that match, topmost first.
std::vector<HWND> TopLevelWindows(const TopLevelSpec& spec = {});
HWND WaitTopLevel(const TopLevelSpec& spec, Milliseconds timeout = kDefaultTimeout);
void WaitNoTopLevel(const TopLevelSpec& spec, Milliseconds timeout = kDefaultTimeout);

// What a child window must have (at any depth below the parent).
struct ChildSpec {
  std::wstring className;             // "Edit", "Button", "Static"; empty: any
  std::optional<std::wstring> text;   // its Caption()
  std::optional<int> id;              // its control id
  std::optional<bool> visible;
};

// The children that match, in the order the system lists them (z-order, depth first).
std::vector<HWND> ChildWindows(HWND parent, const ChildSpec& spec = {});
HWND WaitChild(HWND parent, const ChildSpec& spec, Milliseconds timeout = kDefaultTimeout);

// Until the window is destroyed or hidden.
void WaitGone(HWND window, Milliseconds timeout = kDefaultTimeout);

// The top-level windows of a process, one Describe() line each, for failure messages.
std::string DescribeWindowsOf(DWORD processId);

}  // namespace e2e
