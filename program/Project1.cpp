// The program's entry: the watcher's part or the settings when asked for them; else one lock per
// session, the application, its two forms, the message loop.
#include <windows.h>

#include <exception>
#include <optional>

#include "SettingsRun.h"
#include "StartFailure.h"
#include "forms/Unit1.h"
#include "forms/Unit2.h"
#include "lock/SingleLock.h"
#include "lock/TaskbarWatcher.h"
#include "text/SettingsSwitch.h"
#include "toolkit/Application.h"
#include "toolkit/SystemDlls.h"

namespace {
constexpr char kTitle[] = "ミルダン";
}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR commandLine, int) {
  toolkit::LoadDllsFromSystemFolderOnly();
  if (const std::optional<int> watched = RunAsTaskbarWatcher(commandLine)) return *watched;
  if (text::IsSettingsSwitch(commandLine)) return RunSettings();
  try {
    // Decided before any window is made and any setting is read: a second copy writes nothing.
    const SingleLock single;
    // A mark held by what is no running lock (another program, a crashed copy kept alive for its
    // report) keeps no copy from locking.
    if (single.MarkHeld() && toolkit::TApplication::ActivateRunningCopy(kTitle)) return 0;
    toolkit::TApplication application;
    toolkit::Application->Initialize();
    toolkit::Application->SetTitle(kTitle);
    toolkit::Application->CreateForm(Form1);
    toolkit::Application->CreateForm(InputForm);
    toolkit::Application->Run();
  } catch (const std::exception& error) {
    // Only a failure before the message loop (no window could be made) gets here.
    return ReportStartFailure(error, kTitle);
  }
  return 0;
}
