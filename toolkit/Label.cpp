/*
 * Shows a caption in one of two ways: Paint draws it into a device context it is handed, or, when
 * FocusControl is set, a system Static window shows it. Changes to the caption, the font
 * properties, the DPI or AutoSize end in AdjustSize, which measures the text and sets the bounds.
 * It does nothing while the component is loading, so Loaded makes the measurement once the
 * properties are in.
 */
#include "Label.h"

#include <algorithm>

#include "Cp932.h"
#include "Exception.h"
#include "Properties.h"

namespace toolkit {

TLabel::TLabel(TComponent* owner) : TControl(owner) { parentColor_ = true; }

void TLabel::FillCreateParams(WindowSpec& params) {
  params.systemClass = L"Static";
  params.style |= SS_LEFT | SS_NOPREFIX;
}

// The same text layout as the window's (a Static with SS_LEFT | SS_NOPREFIX).
constexpr UINT kTextFormat = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_EXPANDTABS;

void TLabel::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  AdjustSize();
}

void TLabel::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "AutoSize") {
    autoSize_ = PropertyAs<bool>(name, value);
    AdjustSize();
  } else if (name == "EllipsisPosition") {
    pathEllipsis_ = PropertyAs<int>(name, value) == epPathEllipsis;
  } else if (name == "FocusControl") {
    focusControl_ = PropertyAs<std::string>(name, value);
  } else {
    TControl::SetProperty(name, value);
    // Measured after the base class has taken the font property, so that the new font counts.
    if (name.starts_with("Font.")) AdjustSize();
  }
}

void TLabel::ScaleToDpi(int dpi) {
  TControl::ScaleToDpi(dpi);
  AdjustSize();
}

void TLabel::Loaded() {
  TControl::Loaded();
  if (Windowed()) {
    const auto named = [&](const TControl* c) { return c->Name() == focusControl_; };
    // A name that matches no sibling raises here, at load, as does a label without a parent.
    if (!Parent() || std::none_of(Parent()->Controls().begin(), Parent()->Controls().end(), named)) {
      throw Exception("TLabel " + Name() + ": FocusControl " + focusControl_ + " is not on its form");
    }
  }
  AdjustSize();
}

void TLabel::Paint(HDC dc) {
  RECT area{Left(), Top(), Left() + Width(), Top() + Height()};
  FillRect(dc, &area, BackgroundBrush());
  const SelectedObject font(dc, Font().Handle());
  SetTextColor(dc, ColorToRGB(TextColor()));
  SetBkMode(dc, TRANSPARENT);
  const std::wstring text = WideFromCp932(Caption());
  // With the ellipsis the text must be a single line, so that format replaces the wrapping one
  // rather than adding to it.
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
            pathEllipsis_ ? DT_NOPREFIX | DT_SINGLELINE | DT_PATH_ELLIPSIS : kTextFormat);
}

void TLabel::AdjustSize() {
  if (!autoSize_ || HasState(ComponentState::Loading)) return;
  WindowDc screen(nullptr);
  // Declared after the device context, so it is destroyed first: the old font is selected back
  // before the context is released.
  SelectedObject font(screen.Get(), Font().Handle());
  const std::wstring text = WideFromCp932(Caption());
  SIZE size{0, 0};
  if (text.empty()) {
    // An empty caption has no extent to measure: it gets width 0 but keeps the height of one line
    // of the font.
    TEXTMETRICW metrics;
    GetTextMetricsW(screen.Get(), &metrics);
    size.cy = metrics.tmHeight;
  } else {
    GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  SetBounds(Left(), Top(), size.cx, size.cy);
}

}  // namespace toolkit
