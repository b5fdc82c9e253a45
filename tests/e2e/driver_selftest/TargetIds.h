// What the test subject shows, shared by it and the tests that drive it.
#pragma once

#include <windows.h>

namespace target {

inline constexpr const wchar_t* kFormClass = L"DriverTargetForm";
inline constexpr const wchar_t* kFormCaption = L"試験フォーム";
inline constexpr const wchar_t* kInitialText = L"初期値";
inline constexpr const wchar_t* kButtonText = L"押す";
inline constexpr const wchar_t* kClickedText = L"押されました。";
inline constexpr const wchar_t* kBoxCaption = L"ミルダン試験";
inline constexpr const wchar_t* kBoxText = L"保存できませんでした。\n続けますか？";
inline constexpr COLORREF kBackground = RGB(0x20, 0x80, 0xE0);
inline constexpr int kClosedExitCode = 7;

inline constexpr int kEditId = 101;
inline constexpr int kPasswordId = 102;
inline constexpr int kButtonId = 103;
inline constexpr int kKeyLogId = 201;
inline constexpr int kClickLogId = 202;

}  // namespace target
