// The application object: COM for the GUI thread, the application's own window (its title is
// the program's entry in the task lists and the caption of error boxes), the forms it owns,
// the message loop and the message boxes.
#pragma once

#include <windows.h>

#include <exception>
#include <memory>
#include <string>

#include "Component.h"
#include "FormDescription.h"
#include "Raii.h"

namespace toolkit {

class TForm;

class TApplication : public TComponent {
 public:
  TApplication();
  ~TApplication() override;

  // COM (single-threaded apartment) until the application is destroyed, and the application's window.
  void Initialize();

  const std::string& Title() const { return title_; }
  void SetTitle(const std::string& title);

  // Creates a form owned by the application, sets the reference, loads the form from its
  // description (properties in order, then each component's end of loading), makes its window
  // and runs OnCreate. The first form created is the main form.
  template <typename Form>
  void CreateForm(Form*& reference) {
    auto* form = new Form(this);
    reference = form;
    LoadForm(*form, Form::Description());
    form->CreateHandle();
    if (!mainForm_) mainForm_ = form;
    form->DoCreate();
  }

  // Shows the main form (unless started minimized) and dispatches messages until told to end.
  void Run();

  // Tells the application to end: the message loop returns after the messages already queued.
  void Terminate();
  bool Terminating() const { return terminating_; }

  // The system's message box owned by the application's window; the other windows are disabled
  // while it is up and the window active before is active again afterwards.
  int MessageBox(const std::string& text, const std::string& caption, UINT flags);

  // The default error handler: the error's text in an error box captioned with the title.
  void HandleException(const std::exception& error);

  HWND Handle() const { return handle_.Get(); }
  TForm* MainForm() const { return mainForm_; }
  TForm* ActiveForm() const { return activeForm_; }
  void SetActiveForm(TForm* form) { activeForm_ = form; }

 private:
  static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void ShowMainForm();
  bool IsDialogKey(const MSG& message);

  std::unique_ptr<ComApartment> com_;
  WindowHandle handle_;
  std::string title_;
  TForm* mainForm_ = nullptr;
  TForm* activeForm_ = nullptr;
  bool terminating_ = false;
  bool mainFormShown_ = false;
  bool running_ = false;
};

// The one application object of the program.
extern TApplication* Application;

}  // namespace toolkit
