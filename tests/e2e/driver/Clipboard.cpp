/*
 * Moves text to and from the system clipboard, which stays open no longer than one call.
 */
#include "Clipboard.h"

#include <windows.h>

#include <cstring>

#include "DriverError.h"
#include "Wait.h"

namespace e2e {
namespace {

// Open for one scope; another program may hold it for a moment.
class OpenClipboardScope {
 public:
  // When the wait throws, the object was never constructed, so the destructor does not close a
  // clipboard that was not opened.
  OpenClipboardScope() { WaitUntil([] { return OpenClipboard(nullptr) != FALSE; }, "the clipboard free"); }
  ~OpenClipboardScope() { CloseClipboard(); }
  OpenClipboardScope(const OpenClipboardScope&) = delete;
  OpenClipboardScope& operator=(const OpenClipboardScope&) = delete;
};

}  // namespace

void SetClipboardText(const std::wstring& text) {
  OpenClipboardScope open;
  EmptyClipboard();
  // The terminator is counted, as CF_UNICODETEXT must end in a null: "ab" takes (2 + 1) * 2 = 6
  // bytes.
  const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
  if (!memory) throw DriverError("GlobalAlloc failed");
  std::memcpy(GlobalLock(memory), text.c_str(), bytes);
  GlobalUnlock(memory);
  // The clipboard owns the memory from here on.
  if (!SetClipboardData(CF_UNICODETEXT, memory)) {
    GlobalFree(memory);
    throw DriverError("SetClipboardData failed");
  }
}

std::wstring ClipboardText() {
  OpenClipboardScope open;
  HANDLE data = GetClipboardData(CF_UNICODETEXT);
  if (!data) return L"";
  const auto* text = static_cast<const wchar_t*>(GlobalLock(data));
  // Copied before the unlock and the close, after which the pointer may no longer hold.
  std::wstring copy = text ? text : L"";
  GlobalUnlock(data);
  return copy;
}

}  // namespace e2e
