/*
 * Finds windows by listing them, filtering the list against a spec, and polling until the result
 * is as wanted. The listing functions take one look and return; the waiting ones repeat that look
 * and pass along a function that builds the failure text, so it shows the windows present when it
 * is called. The windows may belong to other processes and can vanish between two calls, so a
 * handle is checked again after the listing.
 */
#include "FindWindows.h"

#include <iterator>

#include "Text.h"
#include "WindowInfo.h"

namespace e2e {
namespace {

// Follows the fields Matches() checks, leaving out the unset ones: visible = false and processId =
// 7 give "a top-level window, hidden of process 7".
std::string DescribeSpec(const TopLevelSpec& spec) {
  std::string text = "a top-level window";
  if (!spec.className.empty()) text += " of class " + Quoted(spec.className);
  if (spec.caption) text += " captioned " + Quoted(*spec.caption);
  if (spec.visible) text += *spec.visible ? ", visible" : ", hidden";
  if (spec.enabled) text += *spec.enabled ? ", enabled" : ", disabled";
  if (spec.processId) text += " of process " + std::to_string(spec.processId);
  return text;
}

std::string DescribeSpec(const ChildSpec& spec) {
  std::string text = "a child window";
  if (!spec.className.empty()) text += " of class " + Quoted(spec.className);
  if (spec.text) text += " with text " + Quoted(*spec.text);
  if (spec.id) text += " with id " + std::to_string(*spec.id);
  if (spec.visible) text += *spec.visible ? ", visible" : ", hidden";
  return text;
}

// Not ClassName(): a window that goes while we look is no match, not an error.
bool SameClass(HWND window, const std::wstring& className) {
  if (className.empty()) return true;
  wchar_t name[256];
  const int length = GetClassNameW(window, name, static_cast<int>(std::size(name)));
  // Ignores case, as the system does for class names: "EDIT" matches "Edit". The length is passed
  // for name, -1 for the null-terminated className.
  return length > 0 && CompareStringOrdinal(name, length, className.c_str(), -1, TRUE) == CSTR_EQUAL;
}

// An optional is tested for being set, not for its value: visible = false demands a hidden window,
// unset accepts both. A caption set to "" demands an empty one, while an empty className matches
// any class.
bool Matches(HWND window, const TopLevelSpec& spec) {
  if (spec.processId && ProcessOf(window) != spec.processId) return false;
  if (!SameClass(window, spec.className)) return false;
  if (spec.caption && Caption(window) != *spec.caption) return false;
  if (spec.visible && (IsWindowVisible(window) != FALSE) != *spec.visible) return false;
  if (spec.enabled && (IsWindowEnabled(window) != FALSE) != *spec.enabled) return false;
  return true;
}

bool Matches(HWND window, const ChildSpec& spec) {
  if (!SameClass(window, spec.className)) return false;
  if (spec.text && Caption(window) != *spec.text) return false;
  if (spec.id && GetDlgCtrlID(window) != *spec.id) return false;
  // IsWindowVisible() also looks at the parents, so a child of a hidden window counts as hidden.
  if (spec.visible && (IsWindowVisible(window) != FALSE) != *spec.visible) return false;
  return true;
}

// TRUE keeps the enumeration going to the end; filtering comes afterwards.
BOOL CALLBACK Collect(HWND window, LPARAM windows) {
  reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
  return TRUE;
}

std::string DescribeChildren(HWND parent) {
  std::string text;
  for (HWND child : ChildWindows(parent)) text += "\n  " + Describe(child);
  return text.empty() ? "\n  (no children)" : text;
}

}  // namespace

std::vector<HWND> TopLevelWindows(const TopLevelSpec& spec) {
  std::vector<HWND> all;
  EnumWindows(Collect, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> found;
  for (HWND window : all) {
    // A window can go while we look at it.
    if (IsWindow(window) && Matches(window, spec)) found.push_back(window);
  }
  return found;
}

HWND WaitTopLevel(const TopLevelSpec& spec, Milliseconds timeout) {
  return WaitFor(
      [&]() -> HWND {
        const auto found = TopLevelWindows(spec);
        // Of several matches the topmost wins.
        return found.empty() ? nullptr : found.front();
      },
      [&] {
        // Process 0 stands for any, for which DescribeWindowsOf() would list the windows of the
        // whole desktop.
        return DescribeSpec(spec) + (spec.processId ? "; the process has:" + DescribeWindowsOf(spec.processId) : "");
      },
      timeout);
}

// Without visible in the spec, a window that is merely hidden still counts as left.
void WaitNoTopLevel(const TopLevelSpec& spec, Milliseconds timeout) {
  WaitUntil([&] { return TopLevelWindows(spec).empty(); },
            [&] {
              std::string text = "no " + DescribeSpec(spec) + " to be left; there are:";
              for (HWND window : TopLevelWindows(spec)) text += "\n  " + Describe(window);
              return text;
            },
            timeout);
}

std::vector<HWND> ChildWindows(HWND parent, const ChildSpec& spec) {
  std::vector<HWND> all;
  EnumChildWindows(parent, Collect, reinterpret_cast<LPARAM>(&all));
  std::vector<HWND> found;
  for (HWND window : all) {
    if (IsWindow(window) && Matches(window, spec)) found.push_back(window);
  }
  return found;
}

HWND WaitChild(HWND parent, const ChildSpec& spec, Milliseconds timeout) {
  return WaitFor(
      [&]() -> HWND {
        const auto found = ChildWindows(parent, spec);
        return found.empty() ? nullptr : found.front();
      },
      [&] { return DescribeSpec(spec) + " in " + Describe(parent) + "; it has:" + DescribeChildren(parent); },
      timeout);
}

void WaitGone(HWND window, Milliseconds timeout) {
  // A dialog may be hidden and kept rather than destroyed; either ends the wait.
  WaitUntil([&] { return !IsWindow(window) || !IsWindowVisible(window); },
            [&] { return Describe(window) + " to close"; }, timeout);
}

std::string DescribeWindowsOf(DWORD processId) {
  std::string text;
  for (HWND window : TopLevelWindows({.processId = processId})) text += "\n  " + Describe(window);
  return text.empty() ? "\n  (no windows)" : text;
}

}  // namespace e2e
