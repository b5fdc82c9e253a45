// A text label; with AutoSize it takes its caption's drawn size in its font, the left edge staying.
// Drawn by its form, as labels are; a label that names a control (FocusControl) is a window of its
// own just before that control, so that screen readers read it as the control's name. With
// EllipsisPosition epPathEllipsis it is one line, a path in it cut in the middle to its width.
#pragma once

#include <string>

#include "Control.h"

namespace toolkit {

enum TEllipsisPosition : int { epNone, epPathEllipsis };

class TLabel : public TControl {
 public:
  explicit TLabel(TComponent* owner);

  void SetCaption(const std::string& caption) override;
  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void ScaleToDpi(int dpi) override;
  void Loaded() override;

  bool Windowed() const override { return !focusControl_.empty(); }
  void Paint(HDC dc) override;

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override { AdjustSize(); }

 private:
  void AdjustSize();
  bool autoSize_ = true;
  bool pathEllipsis_ = false;
  std::string focusControl_;  // the name of the control it names, a sibling
};

}  // namespace toolkit
