// The system clipboard's text, set and read as another program would.
#pragma once

#include <string>

namespace e2e {

void SetClipboardText(const std::wstring& text);
// CF_UNICODETEXT on the clipboard now; "" when there is none.
std::wstring ClipboardText();

}  // namespace e2e
