// Which text a line drawn on the screen shows, read from its ink: the test draws the text it
// expects in the same font and compares the pixels.
#pragma once

#include <windows.h>

#include <string>

#include "Screenshot.h"

namespace e2e {

struct FontSpec {
  std::wstring face;
  int height = 0;  // a LOGFONT height: negative for the characters' height in pixels
  bool bold = false;
};

// "" when the pixels of that colour inside ink (a line's bounds, as Screenshot::Bounds gives them)
// are exactly those that the text covers drawn in that font; else how they differ.
std::string InkDiffersFromText(const Screenshot& shot, const RECT& ink, Rgb colour, const std::wstring& text,
                               const FontSpec& font);

}  // namespace e2e
