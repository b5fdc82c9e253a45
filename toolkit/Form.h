// A top-level window of the application, owned by the application's window (so it has no
// task-list entry of its own), holding child controls.
#pragma once

#include <functional>
#include <string>

#include "Control.h"
#include "Dpi.h"

namespace toolkit {

enum TFormBorderStyle : int { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum TPosition : int { poDesigned, poScreenCenter };
enum TModalResult : int { mrNone, mrOk, mrCancel };

using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  void SetClientSize(int width, int height);

  const std::string& ClassName() const { return className_; }
  void SetClassName(std::string className) { className_ = std::move(className); }

  // The control that gets the focus when the form first becomes active.
  TControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TControl* control) { activeControl_ = control; }

  TNotifyEvent OnActivate;
  TNotifyEvent OnCreate;
  // The displays may have changed (size, number, arrangement, work area).
  TNotifyEvent OnDisplayChange;
  TCloseQueryEvent OnCloseQuery;
  // The form is about to be destroyed with its owner: whatever ended the application.
  TNotifyEvent OnDestroy;

  // Visible, on top and active.
  void Show();
  void Hide() { SetVisible(false); }
  // A shown form that was minimised, or hidden with the application, comes back where it was,
  // not activated.
  void RestoreIfMinimized();
  // Closing the main form ends the application; closing a modal form ends it with mrCancel;
  // closing another form hides it.
  void Close();

  // Shows the form modally (ModalScope) with a message loop of its own until a modal result is
  // set; mrCancel at once, or when a WM_QUIT comes, once the application is ending.
  TModalResult ShowModal();
  void SetModalResult(TModalResult result) { modalResult_ = result; }

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void SetEvent(std::string_view name, TNotifyEvent handler) override;
  // Loaded, a form is laid out at the system DPI; once it has a window, at the DPI of the display it
  // stands on, and again at each change of that (WM_DPICHANGED). Its client size, what it holds and
  // the fonts follow the design; a borderless form is a cover whose code lays it over a display,
  // and its bounds stay those physical pixels at every DPI.
  void ScaleToDpi(int dpi) override;
  void Loaded() override;
  void BeforeDestruction() override;

  // The DPI the form is laid out at, and a designed length at that DPI.
  int Dpi() const { return dpi_; }
  int Scaled(int designed) const { return ScaledToDpi(designed, dpi_); }

  // Enter (no Shift, Ctrl or Alt) clicks the focused button, else the default button; Esc (no
  // modifier) the cancel button; Tab moves the focus. True when the key was taken.
  bool HandleDialogKey(const MSG& message);

  // Runs OnCreate once, after the form has been loaded (see TApplication::CreateForm for when
  // the form gets its window).
  void DoCreate();

 protected:
  void FillCreateParams(WindowSpec& params) override;
  void AfterCreateHandle() override;
  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;

 private:
  void Activated();
  static void RepaintInNewColours(HWND window);
  void HandleNeeded();  // a form made by CreateForm has no window until it is first shown
  DWORD Style() const;
  DWORD ExStyle() const;
  SIZE FrameSize() const;
  // The window's size at that DPI: the designed client area and the frame.
  SIZE SizeAtDpi(int dpi) const;
  void DpiChanged(int dpi, const RECT* suggested);
  // Laid out at the DPI of the display its window stands on, if it is not yet.
  void TakeWindowDpi();

  std::string className_ = "TForm";
  TFormBorderStyle borderStyle_ = bsSizeable;
  int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  TControl* activeControl_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool shownBefore_ = false;
  int dpi_ = kDesignDpi;
  SIZE designedClient_{0, 0};
  bool modal_ = false;
  TModalResult modalResult_ = mrNone;
};

}  // namespace toolkit
