#include "Label.h"

#include "Cp932.h"
#include "Properties.h"

namespace toolkit {

TLabel::TLabel(TComponent* owner) : TControl(owner) { parentColor_ = true; }

void TLabel::FillCreateParams(WindowSpec& params) {
  params.className = L"Static";
  params.systemClass = true;
  params.style |= SS_LEFT | SS_NOPREFIX;
}

void TLabel::SetCaption(const std::string& caption) {
  TControl::SetCaption(caption);
  AdjustSize();
}

void TLabel::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "AutoSize") {
    autoSize_ = PropertyAs<bool>(name, value);
    AdjustSize();
  } else {
    TControl::SetProperty(name, value);
    if (name.starts_with("Font.")) AdjustSize();
  }
}

void TLabel::ScaleBy(int multiplier, int divisor) {
  TControl::ScaleBy(multiplier, divisor);
  AdjustSize();
}

void TLabel::Loaded() {
  TControl::Loaded();
  AdjustSize();
}

void TLabel::AdjustSize() {
  if (!autoSize_ || HasState(ComponentState::Loading)) return;
  WindowDc screen(nullptr);
  SelectedObject font(screen.Get(), Font().Handle());
  const std::wstring text = WideFromCp932(Caption());
  SIZE size{0, 0};
  if (text.empty()) {
    TEXTMETRICW metrics;
    GetTextMetricsW(screen.Get(), &metrics);
    size.cy = metrics.tmHeight;
  } else {
    GetTextExtentPoint32W(screen.Get(), text.c_str(), static_cast<int>(text.size()), &size);
  }
  SetBounds(Left(), Top(), size.cx, size.cy);
}

}  // namespace toolkit
