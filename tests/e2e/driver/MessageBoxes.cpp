/*
 * Reads a running program's message box from its child controls and presses its buttons. A press
 * reads the box afresh, picks a button from that reading, posts the click and waits for the box to
 * go. A button that is not there is reported together with those that are.
 */
#include "MessageBoxes.h"

#include "DriverError.h"
#include "FindWindows.h"
#include "Input.h"
#include "Text.h"
#include "WindowInfo.h"

namespace e2e {
namespace {

// Compared with the int from GetDlgCtrlID(), so 65535 and not -1.
constexpr int kMessageTextId = 0xFFFF;

HWND MessageText(HWND box) {
  for (HWND label : ChildWindows(box, {.className = L"Static", .id = kMessageTextId})) return label;
  throw DriverError("no message text (Static with id 0xFFFF) in " + Describe(box));
}

// Returns a reference into content.buttons, so content must outlive it. Of several matches the
// first wins.
const DialogButton& FindButton(const MessageBoxContent& content, HWND box, auto matches, const std::string& what) {
  for (const DialogButton& button : content.buttons) {
    if (matches(button)) return button;
  }
  std::string shown;
  for (const DialogButton& button : content.buttons) {
    shown.append(" ").append(Quoted(button.text)).append(" (id ").append(std::to_string(button.id)).append(")");
  }
  throw DriverError("no button " + what + " in " + Describe(box) + "; its buttons:" + shown);
}

void Press(HWND box, const DialogButton& button, Milliseconds timeout) {
  PostClick(button.window);
  // A button that leaves the box open ends in the timeout.
  WaitGone(box, timeout);
}

}  // namespace

std::vector<std::wstring> MessageBoxContent::ButtonTexts() const {
  std::vector<std::wstring> texts;
  for (const DialogButton& button : buttons) texts.push_back(button.text);
  return texts;
}

HWND IconLabel(HWND box) {
  // By its style, not its id: Windows gives it 0x14, Wine 0x440.
  for (HWND label : ChildWindows(box, {.className = L"Static", .visible = true})) {
    DWORD_PTR icon = 0;
    // The mask drops bits such as SS_CENTERIMAGE: 0x203 gives 3, SS_ICON. The limit of 5 seconds
    // applies per label and keeps a hung program from blocking the test.
    if ((Style(label) & SS_TYPEMASK) == SS_ICON &&
        SendMessageTimeoutW(label, STM_GETICON, 0, 0, SMTO_ABORTIFHUNG, 5000, &icon) && icon) {
      return label;
    }
  }
  return nullptr;
}

// One look without waiting. #32770 is the system's class for dialogs in general, so other dialogs
// of the process match too.
HWND FindMessageBox(DWORD processId) {
  const auto boxes = TopLevelWindows({.processId = processId, .className = L"#32770", .visible = true});
  return boxes.empty() ? nullptr : boxes.front();
}

HWND WaitMessageBox(DWORD processId, Milliseconds timeout) {
  return WaitTopLevel({.processId = processId, .className = L"#32770", .visible = true}, timeout);
}

MessageBoxContent ReadMessageBox(HWND box) {
  MessageBoxContent content;
  content.caption = Caption(box);
  // Throws when box has no message label, as can happen with a dialog of another kind.
  content.text = Caption(MessageText(box));
  for (HWND button : ChildWindows(box, {.className = L"Button", .visible = true})) {
    content.buttons.push_back({GetDlgCtrlID(button), Caption(button), button});
  }
  content.hasIcon = IconLabel(box) != nullptr;
  return content;
}

void PressButton(HWND box, const std::wstring& text, Milliseconds timeout) {
  const MessageBoxContent content = ReadMessageBox(box);
  // The text must match in full, case included.
  Press(box, FindButton(content, box, [&](const DialogButton& b) { return b.text == text; }, Quoted(text)),
        timeout);
}

void PressButton(HWND box, int id, Milliseconds timeout) {
  const MessageBoxContent content = ReadMessageBox(box);
  Press(box, FindButton(content, box, [&](const DialogButton& b) { return b.id == id; }, "with id " + std::to_string(id)),
        timeout);
}

}  // namespace e2e
