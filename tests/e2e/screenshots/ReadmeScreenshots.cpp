// Takes the README's pictures from the real mildan.exe in the bench's desktop: the first-run setup,
// the lock screen with the unlock dialog, the success box, and the settings dialog.
// scripts/screenshots.sh runs it.
#include <windows.h>

#include <cstdio>
#include <exception>
#include <string>

#include "e2e/driver/Driver.h"

using namespace e2e;

namespace {

const std::wstring kPassword = L"password";

// Once the screen has stopped changing, so that no window is half painted.
void Save(const std::string& name) {
  const std::string path = CaptureSettled().Save(name);
  if (path.empty()) throw DriverError("MILDAN_SCREENSHOTS names no folder for the pictures");
  std::printf("%s\n", path.c_str());
}

HWND FocusedEdit(HWND dialog) {
  HWND edit = WaitChild(dialog, {.className = L"Edit"});
  WaitForFocus(edit);
  return edit;
}

void Type(HWND edit, const std::wstring& text) {
  TypeText(text);
  WaitUntil([&] { return EditText(edit).size() == text.size(); }, "the typed text in the edit box");
}

void ExpectExitCodeZero(const MildanRun& run) {
  if (const DWORD code = run.WaitForExit(); code != 0) {
    throw DriverError("mildan.exe ended with exit code " + std::to_string(code));
  }
}

void TakePictures() {
  MildanRun run;  // a fresh folder: no password yet
  HWND setup = run.WaitWindow({.className = L"TInputQuery", .visible = true, .enabled = true});
  HWND edit = FocusedEdit(setup);
  Save("first-run-setup");
  Type(edit, kPassword);
  PressKey(VK_RETURN);
  PressButton(WaitMessageBox(run.ProcessId()), IDNO);  // Startup: left as it is

  HWND dialog = run.WaitWindow({.className = L"TInputForm", .visible = true, .enabled = true});
  Type(FocusedEdit(dialog), kPassword);
  Save("lock-screen");
  PressKey(VK_RETURN);
  HWND success = WaitMessageBox(run.ProcessId());
  Save("unlock-success");
  PressButton(success, IDOK);
  ExpectExitCodeZero(run);

  // The same installation's settings, a new master code chosen and typed.
  MildanRun settings({.folder = run.WideFolder(), .arguments = L"/settings"});
  HWND check = settings.WaitWindow({.className = L"TSettingsPasswordForm", .visible = true, .enabled = true});
  Type(FocusedEdit(check), kPassword);
  PressKey(VK_RETURN);
  HWND settingsDialog = settings.WaitWindow({.className = L"TSettingsForm", .visible = true, .enabled = true});
  FocusedEdit(settingsDialog);
  PostClick(WaitChild(settingsDialog, {.className = L"Button", .text = Wide("新しくする")}));
  HWND masterCode = ChildWindows(settingsDialog, {.className = L"Edit"}).at(2);
  WaitUntil([&] { return IsWindowEnabled(masterCode) != FALSE; }, "the master code's box open");
  Click(masterCode);
  Type(masterCode, L"2468");
  Save("settings-dialog");
  PostClick(WaitChild(settingsDialog, {.className = L"Button", .text = Wide("キャンセル")}));
  ExpectExitCodeZero(settings);
}

}  // namespace

int main() {
  try {
    TakePictures();
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "readme_screenshots: %s\n", error.what());
    return 1;
  }
}
