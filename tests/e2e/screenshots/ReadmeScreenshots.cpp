// Takes the README's pictures from the real mildan.exe in the bench's desktop: the first-run setup,
// the lock screen with the unlock dialog, the success box, and the settings dialog; given a DPI
// (on a desktop with the pixels for it), the settings dialog alone at that scale.
// scripts/screenshots.sh runs it.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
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

// The password check passed, then a new master code chosen and typed.
HWND OpenSettingsWithANewMasterCode(const MildanRun& settings, const std::wstring& entry) {
  HWND check = settings.WaitWindow({.className = L"TSettingsPasswordForm", .visible = true, .enabled = true});
  Type(FocusedEdit(check), entry);
  PressKey(VK_RETURN);
  HWND dialog = settings.WaitWindow({.className = L"TSettingsForm", .visible = true, .enabled = true});
  FocusedEdit(dialog);
  PostClick(WaitChild(dialog, {.className = L"Button", .text = Wide("新しくする")}));
  HWND masterCode = ChildWindows(dialog, {.className = L"Edit"}).at(2);
  WaitUntil([&] { return IsWindowEnabled(masterCode) != FALSE; }, "the master code's box open");
  Click(masterCode);
  Type(masterCode, L"2468");
  return dialog;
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

  // The same installation's settings.
  MildanRun settings({.folder = run.WideFolder(), .arguments = L"/settings"});
  HWND settingsDialog = OpenSettingsWithANewMasterCode(settings, kPassword);
  Save("settings-dialog");
  PostClick(WaitChild(settingsDialog, {.className = L"Button", .text = Wide("キャンセル")}));
  ExpectExitCodeZero(settings);
}

// The settings dialog of a fresh installation (the built-in master code opens it) at that DPI, in a
// picture of the dialog and a little around it.
void TakeSettingsPictureAt(int dpi) {
  const DisplayDensity density(static_cast<DWORD>(dpi));
  MildanRun settings({.arguments = L"/settings"});
  HWND dialog = OpenSettingsWithANewMasterCode(settings, L"736041");
  RECT around = WindowRect(dialog);
  const int margin = MulDiv(24, dpi, 96);
  InflateRect(&around, margin, margin);
  const std::string name = "settings-dialog-" + std::to_string(dpi) + "dpi";
  const std::string path = CaptureSettled().Part(around).Save(name);
  if (path.empty()) throw DriverError("MILDAN_SCREENSHOTS names no folder for the pictures");
  std::printf("%s\n", path.c_str());
  PostClick(WaitChild(dialog, {.className = L"Button", .text = Wide("キャンセル")}));
  ExpectExitCodeZero(settings);
}

}  // namespace

int main(int argc, char** argv) {
  try {
    if (argc > 1) {
      TakeSettingsPictureAt(std::atoi(argv[1]));
    } else {
      TakePictures();
    }
    return 0;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "readme_screenshots: %s\n", error.what());
    return 1;
  }
}
