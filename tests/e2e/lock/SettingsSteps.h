// Steps of the settings' scenarios ("mildan.exe /settings"): its two dialogs, their boxes and
// choices, and what it writes.
#pragma once

#include <windows.h>

#include <string>

#include "e2e/driver/Driver.h"

namespace settings_steps {

inline const wchar_t kSwitch[] = L"/settings";
inline const char kCaption[] = "ミルダン  設定";
inline const char kSavedText[] = "設定を保存しました。";
inline const char kPasswordMismatch[] = "新しいパスワードと、もう一度入力したパスワードが一致しません。";
inline const char kMasterCodeMismatch[] = "新しいマスター コードと、もう一度入力したコードが一致しません。";
inline const char kMasterCodeEmpty[] = "新しいマスター コードを入力してください。";
inline const char kPasswordUnusable[] = "新しいパスワードに使えない文字が含まれています。";
inline const char kMasterCodeUnusable[] = "新しいマスター コードに使えない文字が含まれています。";

// The choices, by their captions.
inline const char kKeepMasterCode[] = "変えない";
inline const char kNewMasterCode[] = "新しくする";
inline const char kNoMasterCode[] = "使わない";
inline const char kPrimaryDisplay[] = "プライマリ ディスプレイだけ";
inline const char kAllDisplays[] = "すべてのディスプレイ";
inline const char kStartupShortcut[] = "サインインしたらミルダンを起動する";
// The line under the Startup box when it is not ticked for a shortcut that is there.
inline const char kOtherCopyNote[] = "別のミルダンが登録されています: ";
inline const char kTurnedOffNote[] = "Windows のスタートアップ アプリでオフにされています。";
inline const char kShortcutKeyLabel[] = "ロックするキー";

// The password check that comes first, with the focus in its box.
HWND WaitPasswordCheck(const e2e::MildanRun& run);
HWND WaitSettingsDialog(const e2e::MildanRun& run);
// Enters the password (or master code) into the check and returns the settings dialog.
HWND OpenSettings(const e2e::MildanRun& run, const std::wstring& entry);

// The settings dialog's four boxes, in the order they are shown.
struct SecretBoxes {
  HWND newPassword, passwordAgain, masterCode, masterCodeAgain;
};
SecretBoxes BoxesOf(HWND dialog);

// A button of the dialog by its caption: OK, キャンセル, a choice.
HWND ButtonOf(HWND dialog, const char* caption);
bool Checked(HWND button);
// A real click on a choice of the dialog, which then shows it checked.
void Choose(HWND dialog, const char* caption);
// Clicks into the box and types the text.
void TypeInto(HWND box, const std::wstring& text);
// The hot key control of the Start menu's shortcut.
HWND ShortcutKeyOf(HWND dialog);
// "" when the line under the Startup box shows the text (nothing at all for ""), read from its
// ink in the dialog's font; else how it differs.
std::string StartupNoteDiffers(HWND dialog, const std::wstring& text);
// OK, the saved box confirmed, and the program ended with exit code 0.
void SaveSettings(const e2e::MildanRun& run, HWND dialog);

// The value of a key of mildan.ini as the program writes it, between the marks; "" when absent.
std::string StoredValue(const std::string& ini, const std::string& key);

}  // namespace settings_steps
