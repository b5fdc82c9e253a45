/*
 * Drives the settings program through its real windows, for scenarios that start it with the
 * settings switch. A run passes the password check, then the settings dialog, whose controls are
 * found by class and caption, and ends with the save confirmed and the process gone. Input is sent
 * to the screen or posted, so each step that types or chooses waits until the window shows the
 * result before the next one relies on it.
 */
#include "SettingsSteps.h"

#include <gtest/gtest.h>

namespace settings_steps {

using namespace e2e;

HWND WaitPasswordCheck(const MildanRun& run) {
  HWND check = run.WaitWindow({.className = L"TSettingsPasswordForm", .visible = true, .enabled = true});
  // OpenSettings types without clicking first, so the keys need the focus to be here already.
  WaitForFocus(WaitChild(check, {.className = L"Edit"}));
  return check;
}

HWND WaitSettingsDialog(const MildanRun& run) {
  return run.WaitWindow({.className = L"TSettingsForm", .visible = true, .enabled = true});
}

HWND OpenSettings(const MildanRun& run, const std::wstring& entry) {
  HWND check = WaitPasswordCheck(run);
  HWND edit = WaitChild(check, {.className = L"Edit"});
  TypeText(entry);
  // Enter sent before the last character arrived would submit a shorter entry.
  WaitUntil([&] { return EditText(edit).size() >= entry.size(); }, "the typed text in the edit box");
  PressKey(VK_RETURN);
  HWND dialog = WaitSettingsDialog(run);
  WaitForFocus(BoxesOf(dialog).newPassword);
  return dialog;
}

SecretBoxes BoxesOf(HWND dialog) {
  std::vector<HWND> boxes;
  WaitUntil(
      [&] {
        boxes = ChildWindows(dialog, {.className = L"Edit"});
        // The boxes are told apart by position alone, so a partial list would give wrong handles.
        return boxes.size() == 4;
      },
      "the settings dialog's four boxes");
  return {boxes[0], boxes[1], boxes[2], boxes[3]};
}

HWND ButtonOf(HWND dialog, const char* caption) { return WaitChild(dialog, {.className = L"Button", .text = Wide(caption)}); }

bool Checked(HWND button) { return SendMessageW(button, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void Choose(HWND dialog, const char* caption) {
  HWND button = ButtonOf(dialog, caption);
  Click(button);
  WaitUntil([&] { return Checked(button); }, std::string("the choice checked: ") + Utf8(Wide(caption)));
}

void TypeInto(HWND box, const std::wstring& text) {
  Click(box);
  WaitForFocus(box);
  TypeText(text);
  // The length counts what the box held before, so this wait means something only for a box that
  // starts empty.
  WaitUntil([&] { return EditText(box).size() >= text.size(); }, "the typed text in the box");
}

HWND ShortcutKeyOf(HWND dialog) { return WaitChild(dialog, {.className = L"msctls_hotkey32"}); }

std::string StartupNoteDiffers(HWND dialog, const std::wstring& text) {
  // Where the dialog draws the line, at the bench's 96 DPI: below the box, as wide as the boxes.
  const RECT client = ClientRectOnScreen(dialog);
  const RECT area{client.left + 40, client.top + 332, client.left + 360, client.top + 352};
  const Rgb ink{0, 0, 0};
  std::string differs;
  try {
    CaptureWhen(
      [&](const Screenshot& shot) {
        const RECT bounds = shot.Bounds(area, ink);
        // No ink in the area comes back as an empty rectangle.
        const bool none = bounds.left >= bounds.right;
        differs = text.empty() ? (none ? "" : "ink where no line should be")
                  : none       ? "no line"
                               : InkDiffersFromText(shot, bounds, ink, text, {L"ＭＳ Ｐゴシック", -12, false});
          return differs.empty();
        },
        "the line under the Startup box", 3000);
  } catch (const DriverError&) {
    // What the last look saw.
  }
  return differs;
}

void SaveSettings(const MildanRun& run, HWND dialog) {
  PostClick(ButtonOf(dialog, "OK"));
  HWND box = WaitMessageBox(run.ProcessId(), 30000);
  const MessageBoxContent content = ReadMessageBox(box);
  EXPECT_TEXT_EQ(content.caption, kCaption);
  EXPECT_TEXT_EQ(content.text, kSavedText);
  EXPECT_FALSE(content.hasIcon);
  PressButton(box, IDOK);
  EXPECT_EQ(run.WaitForExit(), 0u);
}

std::string StoredValue(const std::string& ini, const std::string& key) {
  // The leading line break keeps a key from matching the end of a longer one; a key on the file's
  // first line is not found.
  const std::string start = "\n" + key + "=\xA2";
  const size_t at = ini.find(start);
  if (at == std::string::npos) return "";
  const size_t begin = at + start.size();
  // "\nDisplays=\xA2All\xA3\r\n" gives "All"; an empty value gives "", just as an absent key does.
  const size_t end = ini.find("\xA3\r\n", begin);
  return end == std::string::npos ? "" : ini.substr(begin, end - begin);
}

}  // namespace settings_steps
