#include "Graphics.h"

#include "Contrast.h"
#include "Cp932.h"

namespace toolkit {

COLORREF ColorToRGB(TColor color) {
  if (color & kSystemColor) return GetSysColor(color & 0xFF);
  return static_cast<COLORREF>(color);
}

bool HighContrastOn() {
  HIGHCONTRASTW contrast{};
  contrast.cbSize = sizeof contrast;
  return SystemParametersInfoW(SPI_GETHIGHCONTRAST, sizeof contrast, &contrast, 0) &&
         (contrast.dwFlags & HCF_HIGHCONTRASTON);
}

TColor ReadableColor(TColor designed, TColor face, TColor system, bool highContrast) {
  if ((designed & kSystemColor) || !(face & kSystemColor)) return designed;
  return highContrast || !ReadableOn(static_cast<COLORREF>(designed), ColorToRGB(face)) ? system : designed;
}

HFONT TFont::Handle() {
  // Color is left out: text colour is set on the device context when drawing, so changing it needs
  // no new font.
  const std::string key = Name + '\0' + std::to_string(Height) + '\0' + std::to_string(Charset) + '\0' +
                          std::to_string(Style);
  if (!handle_ || key != madeFor_) {
    LOGFONTW font{};
    font.lfHeight = Height;
    font.lfWeight = (Style & fsBold) ? FW_BOLD : FW_NORMAL;
    font.lfCharSet = static_cast<BYTE>(Charset);
    font.lfQuality = DEFAULT_QUALITY;
    const std::wstring face = WideFromCp932(Name);
    // At most 31 characters, so the zeroed structure still ends the name with a NUL.
    face.copy(font.lfFaceName, LF_FACESIZE - 1);
    handle_.Reset(CreateFontIndirectW(&font));
    madeFor_ = key;
  }
  return static_cast<HFONT>(handle_.Get());
}

HBRUSH TBrush::Handle(TColor color) {
  const COLORREF value = ColorToRGB(color);
  if (!handle_ || value != madeFor_) {
    handle_.Reset(CreateSolidBrush(value));
    madeFor_ = value;
  }
  return static_cast<HBRUSH>(handle_.Get());
}

}  // namespace toolkit
