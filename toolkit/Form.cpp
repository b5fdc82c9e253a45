#include "Form.h"

#include <dbt.h>

#include <algorithm>

#include "Application.h"
#include "Cp932.h"
#include "DialogPlacement.h"
#include "Keyboard.h"
#include "ModalScope.h"
#include "PrivateMessages.h"
#include "Properties.h"
#include "Screen.h"

namespace toolkit {

TForm::TForm(TComponent* owner) : TControl(owner) {
  // A control starts visible; a form stays hidden until Show.
  SetVisible(false);
  SetColor(clBtnFace);
  if (Application) Application->AddForm(this);
}

TForm::~TForm() {
  if (Application) Application->RemoveForm(this);
}

void TForm::RestoreIfMinimized() {
  if (!HandleAllocated() || !Visible()) return;
  // Minimised itself, or hidden with its minimised owner.
  if (IsIconic(Handle()) || !IsWindowVisible(Handle())) ShowWindow(Handle(), SW_SHOWNOACTIVATE);
}

DWORD TForm::Style() const {
  DWORD style = WS_CLIPCHILDREN;
  switch (borderStyle_) {
    case bsNone: style |= WS_POPUP; break;
    case bsSingle: style |= WS_CAPTION | WS_BORDER; break;
    case bsSizeable: style |= WS_CAPTION | WS_THICKFRAME; break;
    case bsDialog: style |= WS_POPUP | WS_CAPTION; break;
  }
  if (borderStyle_ != bsNone && (borderIcons_ & biSystemMenu)) {
    // The minimise and maximise boxes sit inside this test because the system needs WS_SYSMENU for
    // them.
    style |= WS_SYSMENU;
    if (borderStyle_ != bsDialog && (borderIcons_ & biMinimize)) style |= WS_MINIMIZEBOX;
    if (borderStyle_ != bsDialog && (borderIcons_ & biMaximize)) style |= WS_MAXIMIZEBOX;
  }
  return style;
}

DWORD TForm::ExStyle() const { return borderStyle_ == bsDialog ? WS_EX_DLGMODALFRAME | WS_EX_WINDOWEDGE : 0; }

SIZE TForm::FrameSize() const { return toolkit::FrameSize(Style(), ExStyle(), dpi_); }

SIZE TForm::SizeAtDpi(int dpi) const {
  const SIZE frame = toolkit::FrameSize(Style(), ExStyle(), dpi);
  return SIZE{ScaledToDpi(designedClient_.cx, dpi) + frame.cx, ScaledToDpi(designedClient_.cy, dpi) + frame.cy};
}

void TForm::SetClientSize(int width, int height) {
  const SIZE frame = FrameSize();
  SetBounds(Left(), Top(), width + frame.cx, height + frame.cy);
}

void TForm::SetProperty(std::string_view name, const PropertyValue& value) {
  if (name == "BorderStyle") {
    borderStyle_ = static_cast<TFormBorderStyle>(PropertyAs<int>(name, value));
  } else if (name == "BorderIcons") {
    borderIcons_ = PropertyAs<int>(name, value);
  } else if (name == "Position") {
    position_ = static_cast<TPosition>(PropertyAs<int>(name, value));
  } else if (name == "ClientWidth") {
    // The frame is that of the border style set so far, so BorderStyle has to be applied before
    // the client sizes. With a frame 6 wide, ClientWidth 300 makes the form 306 wide.
    SetClientSize(PropertyAs<int>(name, value), Height() - FrameSize().cy);
  } else if (name == "ClientHeight") {
    SetClientSize(Width() - FrameSize().cx, PropertyAs<int>(name, value));
  } else {
    TControl::SetProperty(name, value);
  }
}

void TForm::SetEvent(std::string_view name, TNotifyEvent handler) {
  if (name == "OnActivate") {
    OnActivate = std::move(handler);
  } else if (name == "OnCreate") {
    OnCreate = std::move(handler);
  } else if (name == "OnDestroy") {
    OnDestroy = std::move(handler);
  } else if (name == "OnDisplayChange") {
    OnDisplayChange = std::move(handler);
  } else {
    TControl::SetEvent(name, std::move(handler));
  }
}

void TForm::ScaleToDpi(int dpi) {
  const toolkit::LayoutHeld layout(*this);
  if (borderStyle_ != bsNone) {
    const SIZE size = SizeAtDpi(dpi);
    SetBounds(Left(), Top(), size.cx, size.cy);
  }
  dpi_ = dpi;
  ScaleContentToDpi(dpi);
}

void TForm::Loaded() {
  TControl::Loaded();
  KeepDesign();
  const SIZE frame = FrameSize();
  designedClient_ = SIZE{Width() - frame.cx, Height() - frame.cy};
  // Until it has a window: the system DPI, the primary display's at sign-in.
  const int dpi = Screen::PixelsPerInch();
  if (dpi != dpi_) ScaleToDpi(dpi);
}

void TForm::AfterCreateHandle() { TakeWindowDpi(); }

void TForm::TakeWindowDpi() {
  const int dpi = WindowDpi(Handle());
  if (dpi != dpi_) ScaleToDpi(dpi);
}

void TForm::DpiChanged(int dpi, const RECT* suggested) {
  const toolkit::LayoutHeld layout(*this);
  ScaleToDpi(dpi);
  // The system's rectangle keeps a dialog where the user took it, at the size WM_GETDPISCALEDSIZE
  // gave; a cover stays on its display.
  if (borderStyle_ != bsNone) {
    SetBounds(suggested->left, suggested->top, suggested->right - suggested->left, suggested->bottom - suggested->top);
  }
  // The scale of a display changed: what lays itself out over the displays does it again.
  if (OnDisplayChange) OnDisplayChange(this);
}

void TForm::BeforeDestruction() {
  if (OnDestroy) OnDestroy(this);
}

void TForm::FillCreateParams(WindowSpec& params) {
  params.className = WideFromCp932(className_);
  params.style = Style();
  params.exStyle = ExStyle();
  params.parent = Application->Handle();  // the owner
}

LRESULT TForm::WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client;
      GetClientRect(window, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, BackgroundBrush());
      return 1;
    }
    case WM_PAINT: {
      const PaintDc paint(window);
      PaintWindowless(paint.Get());
      return 0;
    }
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORBTN:
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        return reinterpret_cast<LRESULT>(child->HandleColor(reinterpret_cast<HDC>(wParam)));
      }
      break;
    case WM_COMMAND:
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lParam))) {
        child->HandleCommand(HIWORD(wParam));
        return 0;
      }
      break;
    case WM_DRAWITEM:
      if (TControl* child = FromHandle(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem)) {
        child->HandleDrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
        return TRUE;
      }
      break;
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && IsChild(window, focus)) lastFocus_ = focus;
        break;
      } else {
        HWND target = lastFocus_ && IsWindow(lastFocus_) ? lastFocus_
                      : activeControl_                    ? activeControl_->Handle()
                                                          : nullptr;
        PostMessageW(window, kFormActivateMessage, 0, 0);
        if (target) {
          ::SetFocus(target);
          return 0;
        }
      }
      break;
    case kFormActivateMessage:
      Activated();
      return 0;
    // Moved onto a display of another scale, or the scale changed: laid out at the new DPI.
    case WM_GETDPISCALEDSIZE:
      if (borderStyle_ == bsNone) break;
      *reinterpret_cast<SIZE*>(lParam) = SizeAtDpi(static_cast<int>(wParam));
      return TRUE;
    case WM_DPICHANGED:
      DpiChanged(HIWORD(wParam), reinterpret_cast<const RECT*>(lParam));
      return 0;
    case WM_CLOSE:
      Close();
      return 0;
    case WM_DISPLAYCHANGE:
      if (OnDisplayChange) OnDisplayChange(this);
      break;
    // A display plugged in or out, or the work area changed (a taskbar moved): the displays are
    // looked at again.
    case WM_DEVICECHANGE:
      if (wParam == DBT_DEVNODES_CHANGED && OnDisplayChange) OnDisplayChange(this);
      break;
    case WM_SETTINGCHANGE:
      if (wParam == SPI_SETWORKAREA && OnDisplayChange) OnDisplayChange(this);
      if (wParam == SPI_SETHIGHCONTRAST) RepaintInNewColours(window);
      break;
    // The user's theme changed the system colours: nothing painted keeps the old ones.
    case WM_SYSCOLORCHANGE:
      for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        SendMessageW(child, WM_SYSCOLORCHANGE, 0, 0);  // the common controls take it from their parent
      }
      RepaintInNewColours(window);
      break;
    case WM_THEMECHANGED:
      RepaintInNewColours(window);
      break;
  }
  return DefaultWindowMessage(window, message, wParam, lParam);
}

void TForm::RepaintInNewColours(HWND window) {
  // Brushes follow the colours' values at the next paint; the frame and every control are drawn anew.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
}

void TForm::Activated() {
  // A modal dialog passes: the form that opened it stays the active form.
  if (modal_ || Application->ActiveForm() == this) return;
  Application->SetActiveForm(this);
  if (OnActivate) OnActivate(this);
}

void TForm::Show() {
  const bool centre = !shownBefore_ && position_ == poScreenCenter;
  const RECT display = centre ? Application->DialogDisplay() : RECT{};
  // Centred before its window is made, so that the window is made on that display; again once it
  // is laid out at that display's DPI (a window made before and moved there hidden may not have
  // been told).
  if (centre) CentreForm(*this, display);
  shownBefore_ = true;
  HandleNeeded();
  if (centre) {
    TakeWindowDpi();
    CentreForm(*this, display);
  }
  if (IsWindowVisible(Handle())) {
    SetWindowPos(Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  } else {
    ShowWindow(Handle(), SW_SHOW);  // shown on top and activated in one step, drawn once
  }
  TControl::SetVisible(true);  // the window is shown: the state alone changes
  SetActiveWindow(Handle());
}

void TForm::HandleNeeded() {
  if (!HandleAllocated()) CreateHandle();
}

void TForm::Close() {
  bool canClose = true;
  if (OnCloseQuery) OnCloseQuery(this, canClose);
  if (!canClose) return;
  // The loop in ShowModal sees the result and hides the form itself.
  if (modal_) {
    modalResult_ = mrCancel;
    return;
  }
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else {
    Hide();
  }
}

TModalResult TForm::ShowModal() {
  // A result left from an earlier run would end the loop at once.
  modalResult_ = mrNone;
  if (Application->Terminating()) return mrCancel;
  HandleNeeded();
  bool ended = true;
  {
    ModalScope modal(Handle());
    // Set before Show, since Activated and Close act on it as soon as messages run.
    modal_ = true;
    Show();
    SetForegroundWindow(Handle());
    ended = Application->ProcessMessagesUntil([this] { return modalResult_ != mrNone; });
    modal_ = false;
    Hide();
  }
  return ended ? modalResult_ : mrCancel;
}

bool TForm::HandleDialogKey(const MSG& message) {
  if (message.message != WM_KEYDOWN) return false;
  // A copy: the Tab branch filters and sorts it, and a Click handler may change the form's own
  // list during the loop.
  std::vector<TControl*> controls = Controls();
  switch (message.wParam) {
    case VK_RETURN:
    case VK_ESCAPE: {
      if (ModifierDown()) return false;
      const bool enter = message.wParam == VK_RETURN;
      const auto kind = enter ? TControl::DialogButton::Default : TControl::DialogButton::Cancel;
      TControl* focused = FromHandle(GetFocus());
      if (enter && focused && focused->Parent() == this && focused->IsPushButton()) {
        focused->Click();
        return true;
      }
      for (TControl* control : controls) {
        if (control->IsDialogButton(kind) && control->Enabled() && control->Visible()) {
          control->Click();
          return true;
        }
      }
      // Enter is used up even when no default button takes it; Esc without a cancel button is left
      // to the caller.
      return enter;
    }
    case VK_TAB: {
      std::erase_if(controls, [](TControl* c) { return !c->TabStop() || !c->Enabled() || !c->Visible(); });
      if (controls.empty()) return true;
      // Stable, so equal tab orders keep the order of the controls list.
      std::stable_sort(controls.begin(), controls.end(),
                       [](TControl* a, TControl* b) { return a->TabOrder() < b->TabOrder(); });
      auto current = std::find_if(controls.begin(), controls.end(), [](TControl* c) { return c->Focused(); });
      const bool backwards = KeyDown(VK_SHIFT);
      size_t index = current == controls.end() ? 0 : static_cast<size_t>(current - controls.begin());
      // Steps with wrap-around, going back by adding size - 1 as the index is unsigned. With three
      // controls, back from 0 is (0 + 2) % 3 = 2 and on from 2 is (2 + 1) % 3 = 0. Without a
      // focused control the first one is taken, with Shift too.
      if (current != controls.end()) index = (index + (backwards ? controls.size() - 1 : 1)) % controls.size();
      controls[index]->SetFocus();
      return true;
    }
  }
  return false;
}

// Apart from the constructor, as SetEvent can fill OnCreate only once the form exists.
void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

}  // namespace toolkit
