// Colours as the user's theme gives them: a system colour is painted with its value at the time of
// the paint, every form draws itself anew when told that the colours or the theme changed, and in
// a contrast theme, or on any face where it could not be read, nothing designed for the usual face
// is left unreadable; the check glyph at every scale.
#include "toolkit/Graphics.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/CheckGlyph.h"
#include "toolkit/Contrast.h"
#include "toolkit/Dpi.h"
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

// WCAG 2's figures: the luminance by its formula (x^2.4 taken by pow here), and known ratios.
TEST(Colours, TheContrastRatioIsWcag2s) {
  for (std::uint32_t level = 0; level < 256; ++level) {
    const double channel = level / 255.0;
    const double linear = channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    EXPECT_NEAR(toolkit::RelativeLuminance(RGB(level, level, level)), linear, 1e-12) << level;
    EXPECT_NEAR(toolkit::RelativeLuminance(RGB(level, 0, 0)), 0.2126 * linear, 1e-12) << level;
    EXPECT_NEAR(toolkit::RelativeLuminance(RGB(0, level, 0)), 0.7152 * linear, 1e-12) << level;
    EXPECT_NEAR(toolkit::RelativeLuminance(RGB(0, 0, level)), 0.0722 * linear, 1e-12) << level;
  }
  const struct {
    COLORREF first, second;
    double ratio;
  } rows[] = {
      {RGB(0, 0, 0), RGB(255, 255, 255), 21},
      {RGB(255, 255, 255), RGB(0, 0, 0), 21},
      {RGB(0x99, 0x33, 0), RGB(0x99, 0x33, 0), 1},
      {RGB(0x76, 0x76, 0x76), RGB(255, 255, 255), 4.54},
      {RGB(0x77, 0x77, 0x77), RGB(255, 255, 255), 4.48},
      {RGB(255, 0, 0), RGB(255, 255, 255), 4.00},
      {RGB(0, 0, 255), RGB(0, 0, 0), 2.44},
  };
  for (const auto& row : rows) {
    EXPECT_NEAR(toolkit::ContrastRatio(row.first, row.second), row.ratio, 0.005)
        << std::hex << row.first << " " << row.second;
  }
  EXPECT_TRUE(toolkit::ReadableOn(RGB(0x76, 0x76, 0x76), RGB(255, 255, 255)));
  EXPECT_FALSE(toolkit::ReadableOn(RGB(0x77, 0x77, 0x77), RGB(255, 255, 255)));
}

// Every designed colour of the forms on the faces they are designed for and on the faces a theme
// gives, with and without the contrast theme's flag.
TEST(Colours, ADesignedColourGivesWayWhereItCannotBeReadOnTheFaceDrawn) {
  using namespace toolkit;
  constexpr TColor kHeadingBlue = 0x993300, kGlyphOutline = RGB(0, 96, 0);
  constexpr COLORREF kWindowsFace = RGB(240, 240, 240), kClassicFace = RGB(212, 208, 200);
  SystemColoursRestored restored({COLOR_BTNFACE});
  const COLORREF winesFace = GetSysColor(COLOR_BTNFACE);
  const struct {
    const char* name;
    TColor designed, face;
    COLORREF faceValue;              // the system face's value now
    TColor system, usual, contrast;  // as drawn without and with the contrast theme's flag
  } cases[] = {
      {"the headings on Windows' face", kHeadingBlue, clBtnFace, kWindowsFace, clWindowText, kHeadingBlue,
       clWindowText},
      {"the headings on Wine's face", kHeadingBlue, clBtnFace, winesFace, clWindowText, kHeadingBlue, clWindowText},
      {"the headings on the classic face", kHeadingBlue, clBtnFace, kClassicFace, clWindowText, kHeadingBlue,
       clWindowText},
      {"the check's outline on Windows' face", kGlyphOutline, clBtnFace, kWindowsFace, clBtnText, kGlyphOutline,
       clBtnText},
      {"the check's outline on Wine's face", kGlyphOutline, clBtnFace, winesFace, clBtnText, kGlyphOutline, clBtnText},
      {"the default outline on Windows' face", clBlack, clBtnFace, kWindowsFace, clBtnText, clBlack, clBtnText},
      {"the default outline on Wine's face", clBlack, clBtnFace, winesFace, clBtnText, clBlack, clBtnText},
      {"the headings on a dark theme's face", kHeadingBlue, clBtnFace, RGB(0, 0, 0), clWindowText, clWindowText,
       clWindowText},
      {"the check's outline on a dark face", kGlyphOutline, clBtnFace, RGB(32, 32, 32), clBtnText, clBtnText,
       clBtnText},
      {"the default outline on a dark face", clBlack, clBtnFace, RGB(32, 32, 32), clBtnText, clBtnText, clBtnText},
      {"the headings on a mid grey face", kHeadingBlue, clBtnFace, RGB(0x77, 0x77, 0x77), clWindowText, clWindowText,
       clWindowText},
      {"just readable: 4.54 : 1", RGB(0x76, 0x76, 0x76), clBtnFace, RGB(255, 255, 255), clWindowText,
       RGB(0x76, 0x76, 0x76), clWindowText},
      {"just unreadable: 4.48 : 1", RGB(0x77, 0x77, 0x77), clBtnFace, RGB(255, 255, 255), clWindowText, clWindowText,
       clWindowText},
      {"a designed colour on a designed face", clLime, clBlack, RGB(0, 0, 0), clWindowText, clLime, clLime},
      {"a designed colour on a designed face alike", clLime, clAqua, RGB(0, 0, 0), clWindowText, clLime, clLime},
      {"the system's text colour", clWindowText, clBtnFace, RGB(0, 0, 0), clWindowText, clWindowText, clWindowText},
      {"a system colour on a designed face", clBtnText, clBlack, RGB(0, 0, 0), clWindowText, clBtnText, clBtnText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restored.Set({c.faceValue});
    ASSERT_EQ(GetSysColor(COLOR_BTNFACE), c.faceValue);
    EXPECT_EQ(ReadableColor(c.designed, c.face, c.system, false), c.usual);
    EXPECT_EQ(ReadableColor(c.designed, c.face, c.system, true), c.contrast);
  }
}

constexpr COLORREF kWhite = RGB(255, 255, 255);

// The check glyph drawn on white at that DPI: its pixels, row by row.
struct Glyph {
  int size = 0;
  std::vector<COLORREF> pixels;

  COLORREF At(int x, int y) const { return pixels[y * size + x]; }
  long Drawn() const { return static_cast<long>(pixels.size() - std::count(pixels.begin(), pixels.end(), kWhite)); }
  // The smallest rectangle holding what it drew.
  RECT Ink() const {
    RECT ink{size, size, 0, 0};
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        if (At(x, y) == kWhite) continue;
        ink = RECT{std::min<LONG>(ink.left, x), std::min<LONG>(ink.top, y), std::max<LONG>(ink.right, x + 1),
                   std::max<LONG>(ink.bottom, y + 1)};
      }
    }
    return ink;
  }
};

Glyph DrawnGlyph(int dpi, bool highContrast) {
  Glyph glyph;
  glyph.size = toolkit::ScaledToDpi(toolkit::kCheckGlyphSize, dpi) + 4;  // room for anything drawn beyond
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, glyph.size, glyph.size);
  ReleaseDC(nullptr, screen);
  HGDIOBJ previous = SelectObject(dc, bitmap);
  const RECT all{0, 0, glyph.size, glyph.size};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  toolkit::DrawCheckGlyph(dc, 0, 0, dpi, false, highContrast);
  for (int y = 0; y < glyph.size; ++y) {
    for (int x = 0; x < glyph.size; ++x) glyph.pixels.push_back(GetPixel(dc, x, y));
  }
  SelectObject(dc, previous);
  DeleteObject(bitmap);
  DeleteDC(dc);
  return glyph;
}

TEST(Colours, TheCheckGlyphIsDesignedGreenOrTheThemesTextWhereGreenIsUnreadable) {
  SystemColoursRestored restored({COLOR_BTNFACE, COLOR_BTNTEXT});
  const COLORREF text = RGB(255, 255, 0);  // a theme's: not black, not white
  const struct {
    const char* name;
    COLORREF face;
    bool highContrast, designed;
  } cases[] = {
      {"Windows' face", RGB(240, 240, 240), false, true},
      {"a contrast theme's flag", RGB(240, 240, 240), true, false},
      {"a dark face without the flag", RGB(0, 0, 0), false, false},
      {"a mid grey face", RGB(0x80, 0x80, 0x80), false, false},
  };
  const long designedPixels = DrawnGlyph(96, false).Drawn();
  ASSERT_GT(designedPixels, 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    restored.Set({c.face, text});
    const Glyph glyph = DrawnGlyph(96, c.highContrast);
    EXPECT_EQ(glyph.Drawn(), designedPixels) << "the same shape";
    for (const COLORREF pixel : glyph.pixels) {
      if (pixel == kWhite) continue;
      if (c.designed) {
        EXPECT_TRUE(pixel == RGB(0, 96, 0) || pixel == RGB(0, 192, 0)) << std::hex << pixel;
      } else {
        EXPECT_EQ(pixel, text) << std::hex << pixel;
      }
    }
  }
}

// Its 18 x 18 design at each scale: twice as wide and high at 192 DPI, each designed pixel a
// square of two by two; at 144 DPI as near to one and a half as whole pixels go.
TEST(Colours, TheCheckGlyphIsDrawnAtTheDpiGiven) {
  const Glyph design = DrawnGlyph(96, false);
  const RECT designedInk = design.Ink();
  for (const int dpi : {120, 144, 192}) {
    SCOPED_TRACE(dpi);
    const Glyph glyph = DrawnGlyph(dpi, false);
    const RECT ink = glyph.Ink();
    EXPECT_NEAR(ink.left, toolkit::ScaledToDpi(designedInk.left, dpi), 1);
    EXPECT_NEAR(ink.top, toolkit::ScaledToDpi(designedInk.top, dpi), 1);
    EXPECT_NEAR(ink.right, toolkit::ScaledToDpi(designedInk.right, dpi), 1);
    EXPECT_NEAR(ink.bottom, toolkit::ScaledToDpi(designedInk.bottom, dpi), 1);
    const double scale = dpi / 96.0;
    EXPECT_NEAR(glyph.Drawn(), design.Drawn() * scale * scale, design.Drawn() * scale * scale * 0.1);
  }
  const Glyph doubled = DrawnGlyph(192, false);
  for (int y = 0; y < toolkit::kCheckGlyphSize * 2; ++y) {
    for (int x = 0; x < toolkit::kCheckGlyphSize * 2; ++x) {
      ASSERT_EQ(doubled.At(x, y), design.At(x / 2, y / 2)) << x << "," << y;
    }
  }
}

}  // namespace
