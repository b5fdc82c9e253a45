// The base of everything on screen: bounds, caption, colour, font and state, and mostly a window.
// Child controls are the system's own window classes; the form that holds them forwards their
// notifications (WM_COMMAND, WM_CTLCOLOR*, WM_DRAWITEM) to them. A windowless control (a label
// that names nothing) has no window: its parent paints it.
#pragma once

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "Graphics.h"
#include "Raii.h"
#include "Window.h"

namespace toolkit {

class TControl : public TComponent, public TWindowObject {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  HWND Handle() const { return handle_.Get(); }
  bool HandleAllocated() const { return static_cast<bool>(handle_); }

  TControl* Parent() const { return parent_; }
  void SetParent(TControl* parent);
  const std::vector<TControl*>& Controls() const { return controls_; }

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);

  // While held (see LayoutHeld), bounds set on this control and on those it holds are kept but
  // reach the windows only when the hold ends, in one move per window.
  void HoldLayout() { ++layoutHolds_; }
  void ReleaseLayout();

  const std::string& Caption() const { return caption_; }
  virtual void SetCaption(const std::string& caption);

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  virtual void SetVisible(bool visible);

  TColor Color() const;  // the parent's when ParentColor
  void SetColor(TColor color);
  TFont& Font();  // the parent's when ParentFont
  // The font's colour as drawn: readable on the face drawn now (ReadableColor).
  TColor TextColor();
  void FontChanged();

  int TabOrder() const { return tabOrder_; }
  // Whether Tab moves the focus to it (when enabled and visible).
  virtual bool TabStop() const { return tabOrder_ >= 0; }

  void SetFocus();
  bool Focused() const;

  TNotifyEvent OnClick;
  virtual void Click();

  enum class DialogButton { Default, Cancel };
  // Whether Enter (Default) or Esc (Cancel) in the form clicks this control.
  virtual bool IsDialogButton(DialogButton /*kind*/) const { return false; }
  // Enter on a focused push button clicks that button.
  virtual bool IsPushButton() const { return false; }

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void SetEvent(std::string_view name, TNotifyEvent handler) override;

  // Lays the control out at that DPI from its 96-DPI design: bounds, font and what it holds.
  virtual void ScaleToDpi(int dpi);

  // Creates the window, then those of the child controls, in creation order.
  void CreateHandle();

  // Whether the control is a window of its own; else its parent paints it (Paint).
  virtual bool Windowed() const { return true; }
  // Draws a windowless control, in its parent's client coordinates.
  virtual void Paint(HDC /*dc*/) {}
  // Paints the windowless controls that this one holds.
  void PaintWindowless(HDC dc);

  // The control that a window of ours belongs to, if any.
  static TControl* FromHandle(HWND window);

  // A control's own messages; what it does not take goes to DefaultWindowMessage.
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowDestroyed() override;

  // Notifications that the form forwards from the child's window.
  virtual void HandleCommand(WORD /*code*/) {}
  virtual HBRUSH HandleColor(HDC dc);
  virtual void HandleDrawItem(const DRAWITEMSTRUCT& /*item*/) {}

 protected:
  // The window's class, styles and parent; the bounds and caption come from the control.
  virtual void FillCreateParams(WindowSpec& params) = 0;
  virtual void AfterCreateHandle() {}
  // Bounds as the window takes them.
  RECT WindowBounds() const;
  void ApplyBounds();
  bool LayoutHeld() const;
  void ApplyPendingBounds();
  // A brush of the control's colour, kept while the colour stays.
  HBRUSH BackgroundBrush() { return brush_.Handle(Color()); }
  // A windowless control's area of its parent is drawn again.
  void InvalidateArea();
  // The bounds and font as loaded, which are the design, kept for every later scaling; then the
  // control's font and what it holds at that DPI.
  void KeepDesign();
  void ScaleContentToDpi(int dpi);

  bool parentColor_ = false;
  bool parentFont_ = true;

 private:
  WindowHandle handle_;
  TControl* parent_ = nullptr;
  std::vector<TControl*> controls_;
  int left_ = 0, top_ = 0, width_ = 0, height_ = 0;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  TColor color_ = clBtnFace;
  TFont font_;
  TBrush brush_;
  int tabOrder_ = -1;
  struct Design {
    int left, top, width, height, fontHeight;
  };
  std::optional<Design> design_;
  int layoutHolds_ = 0;
  bool boundsPending_ = false;
};

// Holds a control's layout for one scope: a form laid out step by step is moved and drawn once.
class LayoutHeld {
 public:
  explicit LayoutHeld(TControl& control) : control_(control) { control_.HoldLayout(); }
  LayoutHeld(const LayoutHeld&) = delete;
  LayoutHeld& operator=(const LayoutHeld&) = delete;
  ~LayoutHeld() { control_.ReleaseLayout(); }

 private:
  TControl& control_;
};

}  // namespace toolkit
