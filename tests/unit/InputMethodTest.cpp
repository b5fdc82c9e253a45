// The setup's input box takes no input method when it asks for a secret, as the password box
// takes none on Windows: what a user chooses there can be typed again into the unlock dialog.
#include <windows.h>
#include <imm.h>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/InputQuery.h"

namespace {

// Set by the timer below, from inside the dialog's modal loop.
int focusedBoxHasContext = -1;

// Looks at the box that has the focus, then closes its dialog.
void CALLBACK InspectFocusedBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND focus = GetFocus();
  if (!focus) return;
  KillTimer(nullptr, timer);
  const HIMC context = ImmGetContext(focus);
  if (context) ImmReleaseContext(focus, context);
  focusedBoxHasContext = context != nullptr;
  PostMessageW(GetAncestor(focus, GA_ROOT), WM_CLOSE, 0, 0);
}

bool InputQueryBoxHasContext(toolkit::InputKind kind) {
  focusedBoxHasContext = -1;
  SetTimer(nullptr, 0, 50, InspectFocusedBox);
  std::string value;
  EXPECT_FALSE(toolkit::InputQuery("caption", "prompt", value, kind)) << "closed, not confirmed";
  EXPECT_NE(focusedBoxHasContext, -1) << "the box was never looked at";
  return focusedBoxHasContext == 1;
}

TEST(InputMethod, ASecretsBoxHasNoInputContextATextBoxHasOne) {
  toolkit::TApplication application;
  application.Initialize();
  EXPECT_FALSE(InputQueryBoxHasContext(toolkit::InputKind::kSecret));
  // The platform gives a plain box one, so the check above means something.
  EXPECT_TRUE(InputQueryBoxHasContext(toolkit::InputKind::kText));
}

}  // namespace
