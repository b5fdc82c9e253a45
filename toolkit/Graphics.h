// Colours and fonts as forms describe them: colours as 0x00BBGGRR or a system colour,
// fonts by name, height (negative: character height in pixels), character set and style.
#pragma once

#include <windows.h>

#include <string>
#include <utility>

#include "Raii.h"

namespace toolkit {

using TColor = int;
inline constexpr TColor kSystemColor = static_cast<int>(0x80000000u);
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clBtnFace = kSystemColor | COLOR_BTNFACE;
inline constexpr TColor clWindowText = kSystemColor | COLOR_WINDOWTEXT;
inline constexpr TColor clBtnText = kSystemColor | COLOR_BTNTEXT;

// The colour's value now: a system colour is looked up at each call, as the user's theme may have
// changed it since.
COLORREF ColorToRGB(TColor color);

// Whether a contrast theme is in force (SPI_GETHIGHCONTRAST), asked anew at each call.
bool HighContrastOn();

// The colour to draw a designed colour in on a face: the designed one, except on a system-coloured
// face (the theme's choice), where it gives way to the system's colour given when a contrast theme
// is in force or when it cannot be read on that face's value now (ReadableOn). Designed colours on
// designed faces (lime on black) stay.
TColor ReadableColor(TColor designed, TColor face, TColor system, bool highContrast);

enum TFontStyle : int { fsRegular = 0, fsBold = 1 };

class TFont {
 public:
  std::string Name = "ＭＳ Ｐゴシック";
  int Height = -12;
  int Charset = SHIFTJIS_CHARSET;
  TColor Color = clWindowText;
  int Style = fsRegular;

  // Takes the other font's settings (not its font object).
  void Assign(const TFont& other) {
    Name = other.Name;
    Height = other.Height;
    Charset = other.Charset;
    Color = other.Color;
    Style = other.Style;
  }

  // A font object for the current settings, made anew when they changed.
  HFONT Handle();
  // Lets go of the font object, undeleted: its owner deletes it once no window draws with it.
  GdiObject Detach() {
    madeFor_.clear();
    return std::move(handle_);
  }

 private:
  GdiObject handle_;
  std::string madeFor_;
};

// A solid brush for a colour, made anew when the colour's value changes (a system colour too).
class TBrush {
 public:
  HBRUSH Handle(TColor color);

 private:
  GdiObject handle_;
  COLORREF madeFor_ = 0;
};

}  // namespace toolkit
