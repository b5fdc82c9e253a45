#include "Control.h"

#include <algorithm>
#include <utility>

#include "Cp932.h"
#include "Dpi.h"
#include "Properties.h"

namespace toolkit {

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // The owned controls' windows go first, while the parent's window still holds them.
  DestroyComponents();
  SetParent(nullptr);
  // What is left here is owned elsewhere and lives on. The pointer is cleared directly, as
  // SetParent would erase from the list that this loop runs over.
  for (TControl* child : controls_) child->parent_ = nullptr;
  if (handle_) DetachWindowObject(handle_.Get());
}

// Updates the lists and the pointer and leaves the window alone: CreateHandle reads the parent
// when it makes the window, so the parent has to be set before that.
void TControl::SetParent(TControl* parent) {
  if (parent_ == parent) return;
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->controls_.push_back(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
  // A windowless control that stays where it is has nothing to draw again.
  if (!Windowed() && left == left_ && top == top_ && width == width_ && height == height_) return;
  InvalidateArea();  // where it was
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  ApplyBounds();
}

RECT TControl::WindowBounds() const { return RECT{left_, top_, left_ + width_, top_ + height_}; }

bool TControl::LayoutHeld() const {
  for (const TControl* control = this; control; control = control->parent_) {
    if (control->layoutHolds_ > 0) return true;
  }
  return false;
}

void TControl::ReleaseLayout() {
  // Holds nest by counting: with two on, the first release leaves 1 and moves nothing.
  if (--layoutHolds_ == 0) ApplyPendingBounds();
}

// The control first, then what it holds: children are placed in their parent's final client area.
void TControl::ApplyPendingBounds() {
  if (LayoutHeld()) return;  // an outer hold is still on
  if (std::exchange(boundsPending_, false)) ApplyBounds();
  for (TControl* child : controls_) child->ApplyPendingBounds();
}

void TControl::ApplyBounds() {
  InvalidateArea();
  if (!handle_) return;
  if (LayoutHeld()) {
    // Many changes leave one flag: with Left set to 10, then 20, then 30 under a hold, the window
    // later makes one move, to 30.
    boundsPending_ = true;
    return;
  }
  const RECT bounds = WindowBounds();
  // A window that has them already is not moved: no message, nothing drawn again.
  RECT current;
  GetWindowRect(handle_.Get(), &current);
  // GetWindowRect answers in screen coordinates, while a child's bounds are in its parent's client
  // area. The two points mapped are the rectangle's corners.
  if (parent_) MapWindowPoints(HWND_DESKTOP, parent_->Handle(), reinterpret_cast<POINT*>(&current), 2);
  if (EqualRect(&current, &bounds)) return;
  SetWindowPos(handle_.Get(), nullptr, bounds.left, bounds.top, bounds.right - bounds.left,
               bounds.bottom - bounds.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  InvalidateArea();
  if (handle_) SetWindowTextW(handle_.Get(), WideFromCp932(caption_).c_str());
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (handle_) EnableWindow(handle_.Get(), enabled);
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  InvalidateArea();
  if (!handle_) return;
  // A window shown already is not shown again: that would take it through the system once more.
  if (visible && (GetWindowLongW(handle_.Get(), GWL_STYLE) & WS_VISIBLE)) return;
  ShowWindow(handle_.Get(), visible ? SW_SHOWNA : SW_HIDE);
}

TColor TControl::Color() const { return parentColor_ && parent_ ? parent_->Color() : color_; }

void TControl::SetColor(TColor color) {
  color_ = color;
  parentColor_ = false;
  InvalidateArea();
  if (handle_) InvalidateRect(handle_.Get(), nullptr, TRUE);
}

TFont& TControl::Font() { return parentFont_ && parent_ ? parent_->Font() : font_; }

void TControl::FontChanged() {
  InvalidateArea();
  if (handle_) SendMessageW(handle_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), TRUE);
}

void TControl::SetFocus() {
  if (handle_) ::SetFocus(handle_.Get());
}

bool TControl::Focused() const { return handle_ && GetFocus() == handle_.Get(); }

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "Left") {
    SetLeft(PropertyAs<int>(name, value));
  } else if (name == "Top") {
    SetTop(PropertyAs<int>(name, value));
  } else if (name == "Width") {
    SetWidth(PropertyAs<int>(name, value));
  } else if (name == "Height") {
    SetHeight(PropertyAs<int>(name, value));
  } else if (name == "Caption") {
    SetCaption(PropertyAs<std::string>(name, value));
  } else if (name == "Enabled") {
    SetEnabled(PropertyAs<bool>(name, value));
  } else if (name == "Visible") {
    SetVisible(PropertyAs<bool>(name, value));
  } else if (name == "Color") {
    SetColor(PropertyAs<int>(name, value));
  } else if (name == "TabOrder") {
    tabOrder_ = PropertyAs<int>(name, value);
  } else if (name.starts_with("Font.")) {
    // The first font property ends the inheritance. It starts from a copy of the parent's font, so
    // fields that are not stored keep the inherited values; later ones skip the copy, which would
    // undo what the first has set.
    if (parentFont_ && parent_) font_.Assign(parent_->Font());
    parentFont_ = false;
    const std::string_view field = name.substr(5);
    if (field == "Name") font_.Name = PropertyAs<std::string>(name, value);
    else if (field == "Height") font_.Height = PropertyAs<int>(name, value);
    else if (field == "Charset") font_.Charset = PropertyAs<int>(name, value);
    else if (field == "Color") font_.Color = PropertyAs<int>(name, value);
    else if (field == "Style") font_.Style = PropertyAs<int>(name, value);
    else TComponent::SetProperty(name, value);
    FontChanged();
  } else {
    TComponent::SetProperty(name, value);
  }
}

void TControl::SetEvent(std::string_view name, TNotifyEvent handler) {
  if (name == "OnClick") {
    OnClick = std::move(handler);
  } else {
    TComponent::SetEvent(name, std::move(handler));
  }
}

void TControl::KeepDesign() {
  if (!design_) design_ = Design{left_, top_, width_, height_, font_.Height};
  for (TControl* child : controls_) child->KeepDesign();
}

void TControl::ScaleToDpi(int dpi) {
  KeepDesign();
  SetBounds(ScaledToDpi(design_->left, dpi), ScaledToDpi(design_->top, dpi), ScaledToDpi(design_->width, dpi),
            ScaledToDpi(design_->height, dpi));
  ScaleContentToDpi(dpi);
}

void TControl::ScaleContentToDpi(int dpi) {
  KeepDesign();
  // A font of another height is a new object; the old one is deleted only once every window that
  // drew with it, this one's and those it holds, has the new one.
  GdiObject previous;
  const int height = ScaledToDpi(design_->fontHeight, dpi);
  if (!parentFont_ && font_.Height != height) {
    font_.Height = height;
    previous = font_.Detach();
  }
  FontChanged();
  for (TControl* child : controls_) child->ScaleToDpi(dpi);
}

void TControl::CreateHandle() {
  if (!Windowed()) return;
  // On a repeated call an existing window stays, and the children still get the windows they lack.
  if (!handle_) {
    WindowSpec params;
    if (parent_) {
      params.parent = parent_->Handle();
      params.style = WS_CHILD | WS_CLIPSIBLINGS;
    }
    // Called after the defaults for a child are in, so that a class can add to them or, as a form
    // does, replace them.
    FillCreateParams(params);
    if (!enabled_) params.style |= WS_DISABLED;
    params.caption = WideFromCp932(caption_);
    params.bounds = WindowBounds();
    handle_.Reset(CreateObjectWindow(params, this));
    SendMessageW(handle_.Get(), WM_SETFONT, reinterpret_cast<WPARAM>(Font().Handle()), FALSE);
    AfterCreateHandle();
  }
  for (TControl* child : controls_) child->CreateHandle();
  // Shown last, when the windows it holds exist; a form without a parent waits for Show.
  if (parent_ && visible_) ShowWindow(handle_.Get(), SW_SHOWNA);
}

void TControl::PaintWindowless(HDC dc) {
  for (TControl* child : controls_) {
    if (!child->Windowed() && child->visible_) child->Paint(dc);
  }
}

void TControl::InvalidateArea() {
  if (Windowed() || !parent_ || !parent_->handle_) return;
  const RECT area = WindowBounds();
  InvalidateRect(parent_->handle_.Get(), &area, TRUE);
}

void TControl::WindowDestroyed() { handle_.Forget(); }

TControl* TControl::FromHandle(HWND window) { return dynamic_cast<TControl*>(WindowObject(window)); }

LRESULT TControl::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  return DefaultWindowMessage(window, message, wParam, lParam);
}

TColor TControl::TextColor() { return ReadableColor(Font().Color, Color(), clWindowText, HighContrastOn()); }

HBRUSH TControl::HandleColor(HDC dc) {
  SetTextColor(dc, ColorToRGB(TextColor()));
  SetBkColor(dc, ColorToRGB(Color()));
  return BackgroundBrush();
}

}  // namespace toolkit
