#include "BitBtn.h"

#include "CheckGlyph.h"
#include "Cp932.h"
#include "Properties.h"

namespace toolkit {

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {}

void TBitBtn::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "Kind") {
    kind_ = static_cast<TBitBtnKind>(PropertyAs<int>(name, value));
    // Takes effect at once, so a Default property read after Kind replaces the value set here. Any
    // other kind leaves caption and default as they are.
    if (kind_ == bkOK) {
      SetCaption("OK");
      SetDefault(true);
    }
  } else {
    TButton::SetProperty(name, value);
  }
}

void TBitBtn::FillCreateParams(WindowSpec& params) {
  // The base runs first: it adds a push button type, which the mask then swaps for owner draw
  // while WS_TABSTOP stays.
  TButton::FillCreateParams(params);
  // Drawn here, with its picture.
  params.style = (params.style & ~BS_TYPEMASK) | BS_OWNERDRAW;
}

void TBitBtn::ScaleToDpi(int dpi) {
  dpi_ = dpi;
  TButton::ScaleToDpi(dpi);
}

void TBitBtn::HandleDrawItem(const DRAWITEMSTRUCT& item) {
  HDC dc = item.hDC;
  RECT rect = item.rcItem;
  const bool pressed = item.itemState & ODS_SELECTED;
  const bool disabled = item.itemState & ODS_DISABLED;
  const bool focused = item.itemState & ODS_FOCUS;
  const int pixel = ScaledToDpi(1, dpi_);

  const bool highContrast = HighContrastOn();
  // The default button wears a dark outline around its frame, in the theme's text colour where the
  // dark one would not be seen.
  if (Default()) {
    HBRUSH outline = outline_.Handle(ReadableColor(clBlack, clBtnFace, clBtnText, highContrast));
    for (int ring = 0; ring < pixel; ++ring) {
      FrameRect(dc, &rect, outline);
      InflateRect(&rect, -1, -1);
    }
  }
  DrawFrameControl(dc, &rect, DFC_BUTTON, DFCS_BUTTONPUSH | (pressed ? DFCS_PUSHED : 0));

  const std::wstring caption = WideFromCp932(Caption());
  SelectedObject font(dc, Font().Handle());
  SIZE textSize{0, 0};
  GetTextExtentPoint32W(dc, caption.c_str(), static_cast<int>(caption.size()), &textSize);
  const bool withGlyph = kind_ == bkOK;
  const int spacing = withGlyph ? ScaledToDpi(4, dpi_) : 0;
  const int glyphSize = withGlyph ? ScaledToDpi(kCheckGlyphSize, dpi_) : 0;
  const int contentWidth = glyphSize + spacing + textSize.cx;
  const int offset = pressed ? pixel : 0;
  int x = rect.left + (rect.right - rect.left - contentWidth) / 2 + offset;
  const int middle = (rect.top + rect.bottom) / 2 + offset;

  if (withGlyph) {
    DrawCheckGlyph(dc, x, middle - glyphSize / 2, dpi_, disabled, highContrast);
    x += glyphSize + spacing;
  }
  SetBkMode(dc, TRANSPARENT);
  RECT textRect{x, middle - textSize.cy / 2, x + textSize.cx, middle - textSize.cy / 2 + textSize.cy};
  if (disabled) {
    SetTextColor(dc, GetSysColor(COLOR_BTNHIGHLIGHT));
    OffsetRect(&textRect, pixel, pixel);
    DrawTextW(dc, caption.c_str(), -1, &textRect, DT_SINGLELINE | DT_NOPREFIX);
    OffsetRect(&textRect, -pixel, -pixel);
    SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
  } else {
    SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
  }
  DrawTextW(dc, caption.c_str(), -1, &textRect, DT_SINGLELINE | DT_NOPREFIX);

  if (focused) {
    RECT focusRect = rect;
    InflateRect(&focusRect, -ScaledToDpi(4, dpi_), -ScaledToDpi(4, dpi_));
    DrawFocusRect(dc, &focusRect);
  }
}

}  // namespace toolkit
