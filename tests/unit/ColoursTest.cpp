// Colours as the user's theme gives them: a system colour is painted with its value at the time of
// the paint, every form draws itself anew when told that the colours or the theme changed, and in
// a contrast theme nothing designed for the usual face is left unreadable.
#include "toolkit/Graphics.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/CheckGlyph.h"
#include "support/SystemColours.h"
#include "toolkit/Form.h"

namespace {

using toolkit::TColor;

using testing_support::SystemColoursRestored;

void ProcessPending() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
}

// What the form's client area shows at a point, once every paint asked for is done.
COLORREF PixelOf(HWND window, POINT point) {
  ProcessPending();
  UpdateWindow(window);
  HDC dc = GetDC(window);
  const COLORREF pixel = GetPixel(dc, point.x, point.y);
  ReleaseDC(window, dc);
  return pixel;
}

class ColoursTest : public testing::Test {
 protected:
  void SetUp() override {
    application_.Initialize();
    form_ = new toolkit::TForm(&application_);
    form_->SetColor(toolkit::clBtnFace);
    form_->SetBounds(50, 50, 200, 120);
    form_->Show();
  }

  toolkit::TApplication application_;
  toolkit::TForm* form_ = nullptr;
};

TEST_F(ColoursTest, ASystemColourChangedBetweenTwoPaintsIsPaintedAnew) {
  SystemColoursRestored restored({COLOR_BTNFACE});
  const POINT inside{10, 10};
  EXPECT_EQ(PixelOf(form_->Handle(), inside), GetSysColor(COLOR_BTNFACE));
  for (const COLORREF face : {RGB(0, 0, 0), RGB(200, 30, 40)}) {
    const int element = COLOR_BTNFACE;
    ASSERT_TRUE(SetSysColors(1, &element, &face));
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), face) << "the system colour changed in this process";
    EXPECT_EQ(PixelOf(form_->Handle(), inside), face) << "the face painted in the colour's new value";
  }
}

// Each announcement alone, over a client area that something drew over without telling the form:
// the form draws itself anew.
TEST_F(ColoursTest, EachAnnouncementOfNewColoursRepaintsTheForm) {
  const struct {
    const char* name;
    UINT message;
    WPARAM wParam;
  } announcements[] = {
      {"WM_SYSCOLORCHANGE", WM_SYSCOLORCHANGE, 0},
      {"WM_THEMECHANGED", WM_THEMECHANGED, 0},
      {"WM_SETTINGCHANGE with SPI_SETHIGHCONTRAST", WM_SETTINGCHANGE, SPI_SETHIGHCONTRAST},
  };
  const POINT inside{10, 10};
  const COLORREF stale = RGB(0, 255, 0);
  for (const auto& announcement : announcements) {
    SCOPED_TRACE(announcement.name);
    ASSERT_EQ(PixelOf(form_->Handle(), inside), GetSysColor(COLOR_BTNFACE));
    HDC dc = GetDC(form_->Handle());
    RECT client;
    GetClientRect(form_->Handle(), &client);
    HBRUSH brush = CreateSolidBrush(stale);
    FillRect(dc, &client, brush);
    DeleteObject(brush);
    ReleaseDC(form_->Handle(), dc);
    ASSERT_EQ(PixelOf(form_->Handle(), inside), stale) << "drawn over, nothing to repaint yet";
    SendMessageW(form_->Handle(), announcement.message, announcement.wParam, 0);
    EXPECT_EQ(PixelOf(form_->Handle(), inside), GetSysColor(COLOR_BTNFACE));
  }
}

TEST(Colours, TextInAContrastThemeIsReadable) {
  using namespace toolkit;
  constexpr TColor kHeadingBlue = 0x993300;
  constexpr TColor clBtnText = kSystemColor | COLOR_BTNTEXT;
  const struct {
    const char* name;
    TColor text, background;
    TColor usual, contrast;  // as drawn outside and inside a contrast theme
  } cases[] = {
      {"a designed colour on the system's face", kHeadingBlue, clBtnFace, kHeadingBlue, clWindowText},
      {"a designed colour on a designed background", clLime, clBlack, clLime, clLime},
      {"the system's text colour", clWindowText, clBtnFace, clWindowText, clWindowText},
      {"a system colour on a designed background", clBtnText, clBlack, clBtnText, clBtnText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ReadableTextColor(c.text, c.background, false), c.usual);
    EXPECT_EQ(ReadableTextColor(c.text, c.background, true), c.contrast);
  }
}

// The check glyph's pixels, drawn on white, by colour.
std::vector<COLORREF> GlyphPixels(bool highContrast) {
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, toolkit::kCheckGlyphSize, toolkit::kCheckGlyphSize);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, toolkit::kCheckGlyphSize, toolkit::kCheckGlyphSize};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  toolkit::DrawCheckGlyph(dc, 0, 0, false, highContrast);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < toolkit::kCheckGlyphSize; ++y) {
    for (int x = 0; x < toolkit::kCheckGlyphSize; ++x) {
      const COLORREF pixel = GetPixel(dc, x, y);
      if (pixel != RGB(255, 255, 255)) pixels.push_back(pixel);
    }
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return pixels;
}

TEST(Colours, TheCheckGlyphIsDesignedGreenOrTheContrastThemesText) {
  SystemColoursRestored restored({COLOR_BTNTEXT});
  const COLORREF text = RGB(255, 255, 0);  // a contrast theme's: not black, not white
  const int element = COLOR_BTNTEXT;
  ASSERT_TRUE(SetSysColors(1, &element, &text));
  const std::vector<COLORREF> usual = GlyphPixels(false), contrast = GlyphPixels(true);
  ASSERT_FALSE(usual.empty());
  EXPECT_EQ(contrast.size(), usual.size()) << "the same shape";
  for (const COLORREF pixel : usual) {
    EXPECT_TRUE(pixel == RGB(0, 96, 0) || pixel == RGB(0, 192, 0)) << std::hex << pixel;
  }
  for (const COLORREF pixel : contrast) EXPECT_EQ(pixel, text) << std::hex << pixel;
}

}  // namespace
