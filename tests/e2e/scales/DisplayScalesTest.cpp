// The dialogs and the lock screen at the scales of common displays: 96, 144 and 192 DPI (the
// prefix's LogPixels, which a program reads at its start), on a desktop of 2048 x 1536 (the bench
// of desktop-run.sh: a display of 200 % has the pixels for the settings dialog). At each scale
// every dialog lies wholly on the screen, each of its controls inside its client area, drawn in
// the dialog's font at that DPI with its text whole; the text the dialog draws itself (labels that
// are no windows) keeps clear of the client area's edges; the lock screen's two lines end at the
// lower right in their fonts at that DPI; the OK button's picture, spacing, focus rectangle and
// outline are drawn at that DPI. The pictures are saved for people to look at.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LockSteps.h"
#include "SettingsSteps.h"
#include "support/Owners.h"

using namespace e2e;
using namespace lock_steps;

namespace {

int AtDpi(int designed, int dpi) { return MulDiv(designed, dpi, 96); }

std::string Text(const RECT& r) {
  char text[64];
  std::snprintf(text, sizeof text, "(%ld,%ld)-(%ld,%ld)", r.left, r.top, r.right, r.bottom);
  return text;
}

bool Inside(const RECT& inner, const RECT& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

// The text's extent, and the height of a line, in a font like the control's, made in this process.
struct Measured {
  SIZE extent{0, 0};
  LONG lineHeight = 0;
};
Measured Measure(const LOGFONTW& font, const std::wstring& text) {
  const toolkit::GdiObject made(CreateFontIndirectW(&font));
  const testing_support::MemoryDc dc(CreateCompatibleDC(nullptr));
  const toolkit::SelectedObject selected(dc.Get(), made.Get());
  Measured measured;
  if (!text.empty()) GetTextExtentPoint32W(dc.Get(), text.c_str(), static_cast<int>(text.size()), &measured.extent);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc.Get(), &metrics);
  measured.lineHeight = metrics.tmHeight;
  return measured;
}

// The first column of the text's ink, drawn at 0 in that font.
LONG InkLeft(const LOGFONTW& font, const std::wstring& text) {
  const Measured measured = Measure(font, text);
  const LONG width = measured.extent.cx, height = measured.lineHeight;
  const toolkit::GdiObject made(CreateFontIndirectW(&font));
  const testing_support::MemoryDc dc(CreateCompatibleDC(nullptr));
  HDC screen = GetDC(nullptr);
  const toolkit::GdiObject bitmap(CreateCompatibleBitmap(screen, width, height));
  ReleaseDC(nullptr, screen);
  const toolkit::SelectedObject selectedBitmap(dc.Get(), bitmap.Get());
  const toolkit::SelectedObject selectedFont(dc.Get(), made.Get());
  const RECT all{0, 0, width, height};
  FillRect(dc.Get(), &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  TextOutW(dc.Get(), 0, 0, text.c_str(), static_cast<int>(text.size()));
  for (LONG x = 0; x < width; ++x) {
    for (LONG y = 0; y < height; ++y) {
      if (GetPixel(dc.Get(), x, y) != RGB(255, 255, 255)) return x;
    }
  }
  return width;
}

// What a control of the system's classes takes from its client area beside its text, at 96 DPI:
// a push button its frame and focus rectangle; the OK button drawn by the program also its check
// mark, 18 pixels, and 4 before the text; a check box or choice its box and the gap.
struct Margins {
  int width = 0, height = 0;
};
Margins MarginsOf(HWND control) {
  if (ClassName(control) != L"Button") return {};
  switch (Style(control) & BS_TYPEMASK) {
    case BS_PUSHBUTTON:
    case BS_DEFPUSHBUTTON:
      return {6, 4};
    case BS_OWNERDRAW:
      return {6 + 18 + 4, 4};
    default:
      return {13 + 6, 0};
  }
}

// "" when the dialog lies as it should at that DPI, else what is wrong.
std::string LayoutProblems(HWND dialog, int dpi, const Screenshot& shot) {
  std::string problems;
  const auto problem = [&](const std::string& what) { problems += what + "; "; };

  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  GetMonitorInfoW(MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT outer = WindowRect(dialog);
  if (!Inside(outer, monitor.rcMonitor)) problem("the dialog " + Text(outer) + " is not wholly on the screen");

  const RECT client = ClientRectOnScreen(dialog);
  const ControlFonts fonts(dialog);
  const std::vector<HWND> controls = ChildWindows(dialog, {.visible = true});
  if (controls.empty()) problem("no controls");
  for (HWND control : controls) {
    const std::string name = Utf8(ClassName(control)) + " " + Quoted(Caption(control));
    const RECT bounds = WindowRect(control);
    if (!Inside(bounds, client)) problem(name + " at " + Text(bounds) + " is not inside the client area " + Text(client));
    const LOGFONTW font = fonts.FontOf(control);
    if (font.lfHeight != AtDpi(-12, dpi)) {
      problem(name + " is drawn in a font of height " + std::to_string(font.lfHeight) + ", not " +
              std::to_string(AtDpi(-12, dpi)));
    }
    RECT area;
    GetClientRect(control, &area);
    const Measured measured = Measure(font, ClassName(control) == L"Edit" ? L"" : Caption(control));
    const Margins margins = MarginsOf(control);
    const LONG width = measured.extent.cx + AtDpi(margins.width, dpi);
    const LONG height = std::max(measured.extent.cy, measured.lineHeight) + AtDpi(margins.height, dpi);
    if (width > area.right || height > area.bottom) {
      problem(name + " needs " + std::to_string(width) + " x " + std::to_string(height) + " for its text, has " +
              std::to_string(area.right) + " x " + std::to_string(area.bottom));
    }
  }

  // What the dialog draws itself: everything in its client area but the face and the controls.
  const Rgb face{GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                 GetBValue(GetSysColor(COLOR_BTNFACE))};
  std::vector<RECT> controlBounds;
  for (HWND control : controls) controlBounds.push_back(WindowRect(control));
  RECT ink{client.right, client.bottom, client.left, client.top};
  for (LONG y = client.top; y < client.bottom; ++y) {
    for (LONG x = client.left; x < client.right; ++x) {
      if (shot.At(x, y) == face) continue;
      const POINT point{x, y};
      if (std::any_of(controlBounds.begin(), controlBounds.end(), [&](const RECT& r) { return PtInRect(&r, point); })) {
        continue;
      }
      ink = RECT{std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1), std::max(ink.bottom, y + 1)};
    }
  }
  const int margin = AtDpi(4, dpi);
  const RECT clear{client.left + margin, client.top + margin, client.right - margin, client.bottom - margin};
  if (ink.left < ink.right && !Inside(ink, clear)) {
    problem("the dialog's own text " + Text(ink) + " reaches into the client area's edge (" + Text(client) + ")");
  }
  return problems;
}

// Once the dialog is drawn whole: its picture, saved, and what is wrong with it.
std::string LaidOutProblems(HWND dialog, int dpi, const std::string& picture) {
  const Screenshot shot = CaptureSettled();
  shot.Save(picture + "-" + std::to_string(dpi) + "dpi");
  return LayoutProblems(dialog, dpi, shot);
}

// The unlock dialog's OK button, given the focus, as drawn at that DPI: its check mark (16 x 12
// pixels of ink in its 18 x 18 design), the caption 4 designed pixels after the mark, the focus
// rectangle 4 inside the frame and the default outline 1 wide, each scaled; "" when so, else what
// is wrong. The focus goes back to the edit box.
std::string OkButtonProblems(HWND dialog, int dpi) {
  std::string problems;
  const auto problem = [&](const std::string& what) { problems += what + "; "; };
  HWND button = WaitChild(dialog, {.className = L"Button"});
  const RECT bounds = WindowRect(button);
  const Rgb face{GetRValue(GetSysColor(COLOR_BTNFACE)), GetGValue(GetSysColor(COLOR_BTNFACE)),
                 GetBValue(GetSysColor(COLOR_BTNFACE))};
  const Rgb black{0, 0, 0};
  const int outline = AtDpi(1, dpi);
  const LONG middle = (bounds.top + bounds.bottom) / 2;
  const LONG band = AtDpi(5, dpi);
  // The first column from `from` towards `to` (exclusive) with a pixel other than the face in the
  // band of rows around the middle; `to` when there is none.
  const auto firstInk = [&](const Screenshot& shot, LONG from, LONG to) {
    for (LONG x = from; x < to; ++x) {
      for (LONG y = middle - band; y < middle + band; ++y) {
        if (!(shot.At(x, y) == face)) return x;
      }
    }
    return to;
  };
  // Inside the outline, the frame's two pixels, then the face up to the focus rectangle.
  const LONG afterFrame = bounds.left + outline + 2, quarter = bounds.left + (bounds.right - bounds.left) / 4;
  PressKey(VK_TAB);
  WaitForFocus(button);
  CaptureWhen([&](const Screenshot& s) { return firstInk(s, afterFrame, quarter) < quarter; }, "the focus rectangle");
  const Screenshot shot = CaptureSettled();
  RECT around = bounds;
  InflateRect(&around, AtDpi(8, dpi), AtDpi(8, dpi));
  shot.Part(around).Save("unlock-dialog-ok-button-" + std::to_string(dpi) + "dpi");

  const RECT mark = shot.Bounds(bounds, Rgb{0, 96, 0});
  const LONG markWidth = mark.right - mark.left, markHeight = mark.bottom - mark.top;
  if (std::abs(markWidth - AtDpi(16, dpi)) > 1 || std::abs(markHeight - AtDpi(12, dpi)) > 1) {
    problem("the check mark's ink is " + std::to_string(markWidth) + " x " + std::to_string(markHeight) + ", not " +
            std::to_string(AtDpi(16, dpi)) + " x " + std::to_string(AtDpi(12, dpi)));
  }

  const LONG caption = firstInk(shot, mark.right, bounds.right - AtDpi(7, dpi));
  const LONG captionExpected = mark.left + AtDpi(18 + 4, dpi) + InkLeft(ControlFonts(dialog).FontOf(button), L"OK");
  if (std::abs(caption - captionExpected) > 1) {
    problem("the caption's ink starts " + std::to_string(caption - mark.left) + " pixels after the mark's, not " +
            std::to_string(captionExpected - mark.left));
  }

  const LONG focus = firstInk(shot, afterFrame, mark.left);
  if (focus - bounds.left != outline + AtDpi(4, dpi)) {
    problem("the focus rectangle is " + std::to_string(focus - bounds.left) + " pixels inside the button, not " +
            std::to_string(outline + AtDpi(4, dpi)));
  }

  for (int row = 0; row <= outline; ++row) {
    const RECT line{bounds.left, bounds.top + row, bounds.right, bounds.top + row + 1};
    const bool outlined = shot.Count(line, black) == bounds.right - bounds.left;
    if (outlined != (row < outline)) {
      problem("row " + std::to_string(row) + " of the button is " + (outlined ? "" : "not ") + "the black outline");
    }
  }

  PressKey(VK_TAB, kShift);
  WaitForFocus(EditOf(dialog));
  return problems;
}

class DisplayScales : public testing::TestWithParam<int> {
 protected:
  int Dpi() const { return GetParam(); }

 private:
  DisplayDensity density_{static_cast<DWORD>(GetParam())};
};

TEST(DisplayScalesBench, TheDesktopIsLargeEnoughForTheHighestScale) {
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 2048);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1536);
}

// The first run's setup, the unlock dialog over the lock screen with its two lines.
TEST_P(DisplayScales, TheLocksDialogsAndLines) {
  MildanRun run;
  HWND setup = WaitSetupDialog(run);
  WaitForFocus(EditOf(setup));
  EXPECT_EQ(LaidOutProblems(setup, Dpi(), "first-run-setup"), "");
  EnterText(setup, L"password");
  PressButton(WaitMessageBox(run.ProcessId(), 30000), IDNO);  // Startup: left as it is

  HWND dialog = WaitUnlockDialog(run);
  WaitForFocus(EditOf(dialog));
  EXPECT_EQ(LaidOutProblems(dialog, Dpi(), "unlock-dialog"), "");
  EXPECT_EQ(OkButtonProblems(dialog, Dpi()), "");

  // The offsets from the bottom (130 and 100 at 96 DPI) and the fonts follow the primary display's DPI.
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  const int productTop = height - AtDpi(130, Dpi()), versionTop = height - AtDpi(100, Dpi());
  const Screenshot shot = CaptureWhen(
      [&](const Screenshot& s) { return LinesMisplaced(LinesOn(s, width, height), width, productTop, versionTop).empty(); },
      "both lines drawn at the lower right");
  const LockScreenLines lines = LinesOn(shot, width, height);
  EXPECT_LT(lines.product.bottom, lines.version.top) << "the two lines do not overlap";
  const LockScreenTexts texts = ExpectedLines(run);
  const FontSpec productFont{kProductLineFont.face, AtDpi(kProductLineFont.height, Dpi()), true};
  const FontSpec versionFont{kVersionLineFont.face, AtDpi(kVersionLineFont.height, Dpi()), true};
  EXPECT_EQ(InkDiffersFromText(shot, lines.product, Rgb{0, 255, 0}, texts.product, productFont), "");
  EXPECT_EQ(InkDiffersFromText(shot, lines.version, Rgb{0, 255, 255}, texts.version, versionFont), "");

  EnterText(dialog, L"password");
  ExpectUnlock(run, kPasswordText);
}

// mildan.exe /settings: the password check, then the settings dialog as it opens.
TEST_P(DisplayScales, TheSettingsDialogs) {
  MildanRun run({.ini = IniWith(kPasswordVerifier), .arguments = settings_steps::kSwitch});
  HWND check = settings_steps::WaitPasswordCheck(run);
  EXPECT_EQ(LaidOutProblems(check, Dpi(), "settings-password-check"), "");
  HWND dialog = settings_steps::OpenSettings(run, L"password");
  EXPECT_EQ(LaidOutProblems(dialog, Dpi(), "settings-dialog"), "");
  PostClick(settings_steps::ButtonOf(dialog, "キャンセル"));
  EXPECT_EQ(run.WaitForExit(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Dpi, DisplayScales, testing::Values(96, 144, 192),
                         [](const testing::TestParamInfo<int>& info) { return std::to_string(info.param); });

}  // namespace
