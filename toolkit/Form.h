// A top-level window of the application, owned by the application's window (so it has no
// task-list entry of its own), holding child controls.
#pragma once

#include <functional>
#include <string>

#include "Control.h"

namespace toolkit {

enum TFormBorderStyle : int { bsNone, bsSingle, bsSizeable, bsDialog };
enum TBorderIcon : int { biSystemMenu = 1, biMinimize = 2, biMaximize = 4 };
enum TPosition : int { poDesigned, poScreenCenter };
enum TCloseAction : int { caNone, caHide, caFree };

using TCloseEvent = std::function<void(TComponent* sender, TCloseAction& action)>;
using TCloseQueryEvent = std::function<void(TComponent* sender, bool& canClose)>;

class TForm : public TControl {
 public:
  explicit TForm(TComponent* owner);

  void SetClientSize(int width, int height);

  const std::string& ClassName() const { return className_; }
  void SetClassName(std::string className) { className_ = std::move(className); }

  // The control that gets the focus when the form first becomes active.
  TControl* ActiveControl() const { return activeControl_; }
  void SetActiveControl(TControl* control) { activeControl_ = control; }

  TNotifyEvent OnActivate;
  TNotifyEvent OnCreate;
  // The displays have changed (size, number, arrangement).
  TNotifyEvent OnDisplayChange;
  TCloseQueryEvent OnCloseQuery;
  TCloseEvent OnClose;

  // Visible, on top and active.
  void Show();
  void Hide() { SetVisible(false); }
  // Closing the main form ends the application; closing another form hides it.
  void Close();

  void SetProperty(std::string_view name, const PropertyValue& value) override;
  void SetEvent(std::string_view name, TNotifyEvent handler) override;
  void ScaleBy(int multiplier, int divisor) override;
  void Loaded() override;

  // Enter (no Shift, Ctrl or Alt) clicks the default button, Esc the cancel button, Tab moves
  // the focus. True when the key was taken.
  bool HandleDialogKey(const MSG& message);

  // Called once after the form has been loaded and its window made.
  void DoCreate();

 protected:
  void FillCreateParams(CreateParams& params) override;

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void Activated();
  DWORD Style() const;
  DWORD ExStyle() const;
  SIZE FrameSize() const;
  void RegisterWindowClass();

  std::string className_ = "TForm";
  TFormBorderStyle borderStyle_ = bsSizeable;
  int borderIcons_ = biSystemMenu | biMinimize | biMaximize;
  TPosition position_ = poDesigned;
  TControl* activeControl_ = nullptr;
  HWND lastFocus_ = nullptr;
  bool shownBefore_ = false;
};

}  // namespace toolkit
