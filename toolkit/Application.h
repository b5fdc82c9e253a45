// The application object: COM for the GUI thread, the application's own window (its title is
// the program's entry in the task lists and the caption of error boxes), the forms it owns,
// the message loop and the message boxes.
#pragma once

#include <windows.h>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Component.h"
#include "FormDescription.h"
#include "Raii.h"
#include "Window.h"

namespace toolkit {

class TForm;

class TApplication : public TComponent, public TWindowObject {
 public:
  TApplication();
  ~TApplication() override;

  // The application's window.
  void Initialize();

  // COM for the GUI thread (single-threaded apartment) from the first call until the application
  // is destroyed. Called by what needs COM, not at start-up: most runs never use it.
  void InitializeCom();

  void SetTitle(const std::string& title);

  // Creates a form owned by the application, sets the reference, loads the form from its
  // description and runs OnCreate. The first form created is the main form and gets its window at
  // once; any other gets it when first shown.
  template <typename Form>
  void CreateForm(Form*& reference) {
    auto* form = new Form(this);
    reference = form;
    LoadForm(*form, Form::Description());
    if (!mainForm_) {
      mainForm_ = form;
      form->CreateHandle();
    }
    form->DoCreate();
  }

  // Another process's application of this title that answers, looked for during about 2 s, is
  // brought to the front with the keyboard in the window it last worked in (restored if
  // minimized); false when there is none. Needs no application object.
  static bool ActivateRunningCopy(const std::string& title);

  // Shows the main form (unless started minimized) and dispatches messages until told to end.
  void Run();

  // Dispatches messages until done() (true) or a WM_QUIT (false: the application is ending;
  // a loop inside another posts the WM_QUIT again for the one outside).
  bool ProcessMessagesUntil(const std::function<bool()>& done);

  // Tells the application to end: the message loop returns after the messages already queued.
  void Terminate();
  bool Terminating() const { return terminating_; }

  // The display on which forms centred on the screen, input dialogs and message boxes come up: the
  // primary unless set. Setting it centres on it every one up that it does not hold whole.
  RECT DialogDisplay() const;
  void SetDialogDisplay(const RECT& display);

  // The system's message box owned by the application's window, modal (ModalScope); it comes up
  // on the dialog display, centred there unless the system put it there whole.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);
  int MessageBox(const std::wstring& text, const std::wstring& caption, UINT flags);

  // The default error handler: the error's text in an error box captioned with the title. It
  // throws nothing: a fixed text when the error's own cannot be shown. While its box is up, a
  // further error (a timer's tick, say) is not stacked on it.
  void HandleException(const std::exception& error) noexcept;
  // The same for an exception that is not a std::exception: the fixed text.
  void HandleUnknownException() noexcept;

  // Flashes the caption of the window in use (the one that takes input, once it is up) until the
  // application comes to the foreground. Not the task-list entry: the lock hides the taskbar.
  void RequestAttention();

  HWND Handle() const { return handle_.Get(); }
  bool Minimized() const { return IsIconic(handle_.Get()) != FALSE; }
  // Brings back the application and every form and message box of it that is up but was
  // minimised or hidden with it (Win+M, another program). Nothing while a start in the minimised
  // state waits for the user to restore the application.
  void Restore();
  TForm* MainForm() const { return mainForm_; }
  TForm* ActiveForm() const { return activeForm_; }
  void SetActiveForm(TForm* form) { activeForm_ = form; }

  // Every form of the application, whoever owns it, from its making to its end.
  void AddForm(TForm* form) { forms_.push_back(form); }
  void RemoveForm(TForm* form) { std::erase(forms_, form); }

  LRESULT WindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
  void WindowDestroyed() override { handle_.Forget(); }

 private:
  void ShowMainForm();
  bool IsDialogKey(const MSG& message);
  void ShowError(const std::function<std::wstring()>& text) noexcept;
  void ShowFixedError() noexcept;
  // The application's window, which owns the message boxes, in the middle of the dialog display.
  void StandOnDialogDisplay() noexcept;

  std::unique_ptr<ComApartment> com_;
  WindowHandle handle_;
  std::string title_;
  TForm* mainForm_ = nullptr;
  std::vector<TForm*> forms_;
  TForm* activeForm_ = nullptr;
  int loopDepth_ = 0;
  bool terminating_ = false;
  bool mainFormShown_ = false;
  bool running_ = false;
  bool showingError_ = false;
  int messageBoxes_ = 0;  // system message boxes up
  std::optional<RECT> dialogDisplay_;
};

// The one application object of the program.
extern TApplication* Application;

}  // namespace toolkit
