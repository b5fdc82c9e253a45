// Forms laid out at a DPI from their 96-DPI design: the arithmetic, and a form and a cover told of
// a new DPI as Windows tells a per-monitor aware program (WM_GETDPISCALEDSIZE, then WM_DPICHANGED).
#include "toolkit/Dpi.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Form.h"
#include "toolkit/InputQuery.h"

namespace {

// Rounded to the nearest, halves away from zero, as the system's MulDiv rounds.
TEST(Dpi, DesignedLengthsAtEachScale) {
  const int dpis[] = {96, 120, 144, 168, 192};
  const struct {
    int designed;
    int at[5];
  } rows[] = {
      {0, {0, 0, 0, 0, 0}},          {1, {1, 1, 2, 2, 2}},          {2, {2, 3, 3, 4, 4}},
      {3, {3, 4, 5, 5, 6}},          {5, {5, 6, 8, 9, 10}},         {12, {12, 15, 18, 21, 24}},
      {13, {13, 16, 20, 23, 26}},    {25, {25, 31, 38, 44, 50}},    {75, {75, 94, 113, 131, 150}},
      {130, {130, 163, 195, 228, 260}}, {-1, {-1, -1, -2, -2, -2}}, {-12, {-12, -15, -18, -21, -24}},
      {-19, {-19, -24, -29, -33, -38}},
  };
  for (const auto& row : rows) {
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(toolkit::ScaledToDpi(row.designed, dpis[i]), row.at[i]) << row.designed << " at " << dpis[i];
    }
  }
}

RECT ClientBounds(HWND child) {
  RECT rect;
  GetWindowRect(child, &rect);
  MapWindowPoints(nullptr, GetParent(child), reinterpret_cast<POINT*>(&rect), 2);
  return rect;
}

RECT ScaledRect(int left, int top, int width, int height, int dpi) {
  const int l = MulDiv(left, dpi, 96), t = MulDiv(top, dpi, 96);
  return RECT{l, t, l + MulDiv(width, dpi, 96), t + MulDiv(height, dpi, 96)};
}

LONG FontHeight(HWND control) {
  LOGFONTW font{};
  EXPECT_TRUE(GetObjectW(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0)), sizeof font, &font));
  return font.lfHeight;
}

class DpiChange : public testing::Test {
 protected:
  void SetUp() override { application_.Initialize(); }

  // What Windows sends as a window moves onto a display of that DPI: the size it asks the window
  // for, then the new DPI with a rectangle of that size where the window goes.
  static RECT MoveToDpi(HWND window, int dpi, POINT at) {
    SIZE size{0, 0};
    if (!SendMessageW(window, WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size))) {
      RECT now;
      GetWindowRect(window, &now);
      size = SIZE{MulDiv(now.right - now.left, dpi, 96), MulDiv(now.bottom - now.top, dpi, 96)};
    }
    RECT suggested{at.x, at.y, at.x + size.cx, at.y + size.cy};
    SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
    return suggested;
  }

  toolkit::TApplication application_;
};

// The input dialog as designed: client area 300 x 106, its prompt, box and buttons.
TEST_F(DpiChange, ADialogIsLaidOutAgainAtTheNewDpiWhereTheSystemPutsIt) {
  toolkit::TInputQueryForm form(nullptr);
  toolkit::LoadForm(form, toolkit::TInputQueryForm::Description());
  form.CreateHandle();
  HWND window = form.Handle();
  const DWORD style = GetWindowLongW(window, GWL_STYLE), exStyle = GetWindowLongW(window, GWL_EXSTYLE);
  // Up and down the scales and back to the design: no step keeps what an earlier one rounded.
  for (const int dpi : {144, 120, 192, 168, 96}) {
    SCOPED_TRACE(dpi);
    const RECT suggested = MoveToDpi(window, dpi, POINT{20 + dpi, 10 + dpi / 2});
    EXPECT_EQ(form.Dpi(), dpi);

    RECT frame{0, 0, MulDiv(300, dpi, 96), MulDiv(106, dpi, 96)};
    AdjustWindowRectExForDpi(&frame, style, FALSE, exStyle, dpi);
    EXPECT_EQ(suggested.right - suggested.left, frame.right - frame.left) << "the size asked for";
    EXPECT_EQ(suggested.bottom - suggested.top, frame.bottom - frame.top);
    RECT placed;
    GetWindowRect(window, &placed);
    EXPECT_TRUE(EqualRect(&placed, &suggested)) << "the window where the system put it";

    const struct {
      toolkit::TControl* control;
      RECT designed;  // left, top, width, height at 96 DPI
    } children[] = {
        {form.Prompt, {12, 12, 276, 18}},
        {form.Edit, {12, 34, 276, 22}},
        {form.OKButton, {130, 70, 75, 25}},
        {form.CancelButton, {213, 70, 75, 25}},
    };
    for (const auto& child : children) {
      SCOPED_TRACE(child.control->Name());
      const RECT expected = ScaledRect(child.designed.left, child.designed.top, child.designed.right,
                                       child.designed.bottom, dpi);
      const RECT bounds = ClientBounds(child.control->Handle());
      EXPECT_TRUE(EqualRect(&bounds, &expected))
          << "(" << bounds.left << "," << bounds.top << ")-(" << bounds.right << "," << bounds.bottom << ")";
      EXPECT_EQ(FontHeight(child.control->Handle()), MulDiv(-12, dpi, 96)) << "drawn in the font at that DPI";
    }
  }
}

// What every control of a form holds at each moment a window of it is handed a font.
class FontsHeld {
 public:
  explicit FontsHeld(std::vector<HWND> windows) : windows_(std::move(windows)) {
    current_ = this;
    hook_ = SetWindowsHookExW(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
  }
  FontsHeld(const FontsHeld&) = delete;
  FontsHeld& operator=(const FontsHeld&) = delete;
  ~FontsHeld() {
    UnhookWindowsHookEx(hook_);
    current_ = nullptr;
  }

  bool Hooked() const { return hook_ != nullptr; }
  int FontsHanded() const { return handed_; }
  // A window that held a deleted font as a window was handed one, at each such moment.
  const std::vector<std::string>& DeletedFontsHeld() const { return deleted_; }

 private:
  static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam) {
    const auto& sent = *reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && sent.message == WM_SETFONT && current_) current_->Look(sent.hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
  }

  void Look(HWND receiver) {
    if (std::find(windows_.begin(), windows_.end(), receiver) == windows_.end()) return;
    ++handed_;
    for (HWND window : windows_) {
      const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(window, WM_GETFONT, 0, 0));
      if (font && GetObjectType(font) != OBJ_FONT) {
        char className[32] = "";
        GetClassNameA(window, className, sizeof className);
        deleted_.push_back(std::string(className) + " held a deleted font");
      }
    }
  }

  static inline FontsHeld* current_ = nullptr;
  std::vector<HWND> windows_;
  HHOOK hook_ = nullptr;
  int handed_ = 0;
  std::vector<std::string> deleted_;
};

// A form at a new DPI makes its font anew: the old one goes only once no control draws with it.
TEST_F(DpiChange, NoControlHoldsADeletedFontWhileTheFormTakesTheNewOne) {
  toolkit::TInputQueryForm form(nullptr);
  toolkit::LoadForm(form, toolkit::TInputQueryForm::Description());
  form.CreateHandle();
  std::vector<HWND> windows{form.Handle()};
  for (HWND child = GetWindow(form.Handle(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    windows.push_back(child);
  }
  ASSERT_EQ(windows.size(), 5u) << "the form, its prompt, box and buttons";
  for (const int dpi : {144, 192, 96}) {
    SCOPED_TRACE(dpi);
    const auto before = reinterpret_cast<HGDIOBJ>(SendMessageW(form.Edit->Handle(), WM_GETFONT, 0, 0));
    ASSERT_EQ(GetObjectType(before), static_cast<DWORD>(OBJ_FONT));
    {
      const FontsHeld held(windows);
      ASSERT_TRUE(held.Hooked());
      MoveToDpi(form.Handle(), dpi, POINT{20, 10});
      EXPECT_GE(held.FontsHanded(), 5) << "each window handed the new font";
      EXPECT_EQ(held.DeletedFontsHeld(), std::vector<std::string>{});
    }
    EXPECT_EQ(GetObjectType(before), 0u) << "the old font deleted once no control holds it";
    for (size_t i = 1; i < windows.size(); ++i) {
      const auto font = reinterpret_cast<HGDIOBJ>(SendMessageW(windows[i], WM_GETFONT, 0, 0));
      EXPECT_EQ(GetObjectType(font), static_cast<DWORD>(OBJ_FONT)) << "each control left with a font";
    }
  }
}

const toolkit::FormDescription<toolkit::TForm>& CoverDescription() {
  static constexpr toolkit::FormDescription<toolkit::TForm> description{
      "TTestCover", "Cover", {{"BorderStyle", toolkit::bsNone}, {"Color", toolkit::clBlack}}, {}, {}};
  return description;
}

// A cover lies over a display in physical pixels: a display's new scale neither moves nor sizes it,
// and whatever lays covers out is told.
TEST_F(DpiChange, ACoverKeepsItsDisplaysPixels) {
  toolkit::TForm cover(nullptr);
  toolkit::LoadForm(cover, CoverDescription());
  int told = 0;
  cover.OnDisplayChange = [&](toolkit::TComponent*) { ++told; };
  cover.SetBounds(0, 0, 640, 480);
  cover.CreateHandle();
  for (const int dpi : {144, 192, 96}) {
    SCOPED_TRACE(dpi);
    SIZE size{1, 1};
    EXPECT_FALSE(SendMessageW(cover.Handle(), WM_GETDPISCALEDSIZE, dpi, reinterpret_cast<LPARAM>(&size)))
        << "no size of its own to ask for";
    MoveToDpi(cover.Handle(), dpi, POINT{30, 40});
    RECT bounds;
    GetWindowRect(cover.Handle(), &bounds);
    const RECT display{0, 0, 640, 480};
    EXPECT_TRUE(EqualRect(&bounds, &display))
        << "(" << bounds.left << "," << bounds.top << ")-(" << bounds.right << "," << bounds.bottom << ")";
    EXPECT_EQ(cover.Dpi(), dpi);
  }
  EXPECT_EQ(told, 3);
}

}  // namespace
