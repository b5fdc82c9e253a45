#include "SettingsRun.h"

#include <windows.h>

#include <exception>

#include "StartFailure.h"
#include "forms/SettingsPasswordForm.h"
#include "forms/SettingsForm.h"
#include "lock/SingleSettings.h"
#include "toolkit/Application.h"

namespace {
// Not the lock's title: a second start of either finds its own kind by it.
constexpr char kTitle[] = "ミルダン  設定";
}  // namespace

int RunSettings() {
  try {
    const SingleSettings single;
    // A mark held by what is no open settings dialog (another program, a crashed copy kept alive
    // for its report) keeps no copy from opening its own.
    if (single.MarkHeld() && toolkit::TApplication::ActivateRunningCopy(kTitle)) return 0;
    toolkit::TApplication application;
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle(kTitle);
    toolkit::Application->CreateForm(SettingsPasswordForm);
    toolkit::Application->CreateForm(SettingsForm);
    if (!SettingsForm->ReadSettings()) return 0;
    toolkit::Application->Run();
  } catch (const std::exception& error) {
    // Only a failure before the message loop (no window could be made) gets here.
    return ReportStartFailure(error, kTitle);
  }
  return 0;
}
