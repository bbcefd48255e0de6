// A page that uses every part of the layer together, saved as PNG for a
// person to look at (GDI_TEST_PAGE names the file; else the test temp dir).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "pixels.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/text.h"

using namespace platform;
using namespace gditest;

namespace {

// Draws with whatever font is selected in dc, so the caller picks it first. The transparent mode
// and black text colour stay set on return, and later drawing in the same section runs with them.
// The length of -1 means the text ends at its terminating null.
void Label(HDC dc, int x, int y, const char* s) {
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(0, 0, 0));
  TextOut(dc, x, y, s, -1);
}

// A negative height asks for a character height and a positive one for a full cell height. The
// angle esc is in tenths of a degree and goes in as both escapement and orientation, so glyphs
// turn along with their baseline. The caller owns the font and deletes it once it is no longer
// selected.
HFONT PageFont(const char* face, int height, int weight = FW_NORMAL, bool italic = false,
           bool underline = false, bool strike = false, int esc = 0) {
  return CreateFont(height, 0, esc, esc, weight, italic, underline, strike, DEFAULT_CHARSET, 0, 0, 0,
                    0, face);
}

void Shapes(HDC dc) {
  Label(dc, 10, 5, "Shapes and pens");
  HBRUSH yellow = CreateSolidBrush(RGB(255, 230, 120));
  HGDIOBJ oldBrush = SelectObject(dc, yellow);
  Rectangle(dc, 10, 25, 70, 65);
  Ellipse(dc, 80, 25, 140, 65);
  RoundRect(dc, 150, 25, 210, 65, 16, 16);
  HPEN thick = CreatePen(PS_SOLID, 3, RGB(0, 0, 160));
  HGDIOBJ oldPen = SelectObject(dc, thick);
  TPoint tri[] = {{250, 25}, {280, 65}, {220, 65}};
  Polygon(dc, tri, 3);
  // The old pen goes back before the thick one is deleted, because a GDI object must not be
  // deleted while a DC still has it selected. The same order is followed throughout the page.
  SelectObject(dc, oldPen);
  DeleteObject(thick);
  // The points are listed so that the edges cross, which makes the fill mode visible: ALTERNATE
  // leaves the central pentagon empty, while WINDING fills it because the outline goes round it
  // twice.
  TPoint star[] = {{320, 22}, {332, 66}, {298, 38}, {342, 38}, {308, 66}};
  SetPolyFillMode(dc, ALTERNATE);
  Polygon(dc, star, 5);
  // Moves the star right for the second mode. Its left tip goes from 298 to 353, clear of the
  // first star's right tip at 342.
  for (TPoint& p : star) p.X += 55;
  SetPolyFillMode(dc, WINDING);
  Polygon(dc, star, 5);
  SelectObject(dc, oldBrush);
  DeleteObject(yellow);
  const int styles[] = {PS_SOLID, PS_DASH, PS_DOT, PS_DASHDOT, PS_DASHDOTDOT};
  for (int i = 0; i < 5; ++i) {
    HPEN p = CreatePen(styles[i], 1, RGB(160, 0, 0));
    HGDIOBJ o = SelectObject(dc, p);
    // The transparent mode left by Label matters here: in opaque mode the gaps of the dashed pens
    // would be filled with the background colour.
    MoveToEx(dc, 420, 25 + 8 * i, nullptr);
    LineTo(dc, 560, 25 + 8 * i);
    SelectObject(dc, o);
    DeleteObject(p);
  }
  // The hatch constants run consecutively from 0 to 5, so the value serves as both style and
  // column: style 0 starts at x 570 and style 5 at 745.
  for (int hatch = HS_HORIZONTAL; hatch <= HS_DIAGCROSS; ++hatch) {
    HBRUSH h = CreateHatchBrush(hatch, RGB(0, 100, 0));
    TRect r{570 + 35 * hatch, 25, 600 + 35 * hatch, 65};
    FillRect(dc, &r, h);
    DeleteObject(h);
  }
}

void Regions(HDC dc) {
  Label(dc, 10, 75, "Regions: AND, OR, XOR, DIFF, ellipse, round rect, polygon");
  const int modes[] = {RGN_AND, RGN_OR, RGN_XOR, RGN_DIFF};
  for (int i = 0; i < 4; ++i) {
    int x = 10 + 80 * i;
    HRGN a = CreateRectRgn(x, 95, x + 45, 140);
    HRGN b = CreateEllipticRgn(x + 20, 110, x + 70, 160);
    // CombineRgn needs an existing region to write its result to, so an empty one is created
    // first.
    HRGN out = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(out, a, b, modes[i]);
    HBRUSH br = CreateSolidBrush(RGB(60 * i, 120, 220 - 50 * i));
    FillRgn(dc, out, br);
    // The frame is painted after the fill, since it lies inside the region's edge and would
    // otherwise be covered. The stock brush is not ours to delete, unlike br.
    FrameRgn(dc, out, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)), 1, 1);
    DeleteObject(br);
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(out);
  }
  HRGN rr = CreateRoundRectRgn(340, 95, 420, 160, 30, 20);
  FillRgn(dc, rr, GetSysColorBrush(COLOR_HIGHLIGHT));
  DeleteObject(rr);
  TPoint poly[] = {{440, 95}, {520, 120}, {470, 160}, {500, 100}, {430, 140}};
  HRGN pr = CreatePolygonRgn(poly, 5, WINDING);
  HBRUSH green = CreateSolidBrush(RGB(40, 160, 60));
  FillRgn(dc, pr, green);
  DeleteObject(green);
  DeleteObject(pr);
  // A clip region limits ordinary drawing.
  HRGN clip = CreateEllipticRgn(540, 95, 640, 160);
  // Saving the DC state lets the clip be undone in one step. Lines start at x 540 to 636 and lean
  // 30 to the right, so the last would reach 666, past the ellipse's edge at 640, if it were not
  // clipped.
  SaveDC(dc);
  SelectClipRgn(dc, clip);
  for (int x = 540; x < 640; x += 6) {
    MoveToEx(dc, x, 95, nullptr);
    LineTo(dc, x + 30, 160);
  }
  // Restores the most recently saved state, including the earlier clipping. Without it everything
  // drawn later on the page would be confined to the ellipse.
  RestoreDC(dc, -1);
  DeleteObject(clip);
}

void Texts(HDC dc) {
  Label(dc, 10, 170, "Text");
  // The sizes in the texts are points at 96 dpi: a height of -16 gives 16 * 72 / 96 = 12 points,
  // and -11 gives about 8. The positive 20 in the last row is a cell height in pixels.
  struct Sample {
    const char* face;
    int height, weight;
    bool italic, underline, strike;
    const char* text;
  } samples[] = {
      {"MS Sans Serif", -11, FW_NORMAL, false, false, false, "MS Sans Serif 8: Маршрут №5, ёжик"},
      {"Tahoma", -11, FW_NORMAL, false, false, false, "Tahoma 8: Пригородный-ручной"},
      {"Arial", -13, FW_BOLD, false, false, false, "Arial 10 bold: Междугородный расширенный"},
      {"Times New Roman", -16, FW_NORMAL, true, false, false, "Times New Roman 12 italic: Тарифы"},
      {"Courier New", -13, FW_NORMAL, false, true, false, "Courier New 10 underlined: 0123456789"},
      {"Arial", 20, FW_NORMAL, false, false, true, "Arial cell 20 struck out: Стереть"},
  };
  int y = 190;
  for (const Sample& s : samples) {
    HFONT f = PageFont(s.face, s.height, s.weight, s.italic, s.underline, s.strike);
    HGDIOBJ old = SelectObject(dc, f);
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, y, s.text, -1);
    TEXTMETRIC tm;
    GetTextMetrics(dc, &tm);
    // The step uses the measured height of the selected font, so rows of different sizes don't
    // overlap; it must be read before the old font is put back.
    y += tm.tmHeight + 4;
    SelectObject(dc, old);
    DeleteObject(f);
  }
  // 900 is 90 degrees counter-clockwise, so this text climbs from y 330; 2700 is 270 degrees and
  // runs down from y 190.
  HFONT up = PageFont("Arial", -13, FW_NORMAL, false, false, false, 900);
  HFONT down = PageFont("Arial", -13, FW_NORMAL, false, false, false, 2700);
  HGDIOBJ old = SelectObject(dc, up);
  TextOut(dc, 400, 330, "Вверх 90", -1);
  SelectObject(dc, down);
  TextOut(dc, 440, 190, "Вниз 270", -1);
  SelectObject(dc, old);
  DeleteObject(up);
  DeleteObject(down);
  // DrawText layouts in framed boxes.
  HFONT f = PageFont("MS Sans Serif", -11);
  old = SelectObject(dc, f);
  // Each box pairs a rectangle with the DrawText flags to show in it. Vertical alignment flags
  // work only together with DT_SINGLELINE, which is why the word-break boxes have none.
  struct Box {
    TRect r;
    UINT fmt;
    const char* text;
  } boxes[] = {
      {{470, 190, 620, 250}, DT_WORDBREAK, "Word break: the quick brown fox jumps over the lazy dog"},
      {{470, 260, 620, 280}, DT_SINGLELINE | DT_END_ELLIPSIS | DT_VCENTER, "End ellipsis cuts this long line"},
      {{470, 290, 620, 310}, DT_SINGLELINE | DT_PATH_ELLIPSIS | DT_VCENTER, "C:\\Program Files\\Trevanto\\routes\\city.mrc"},
      {{470, 320, 620, 340}, DT_SINGLELINE | DT_CENTER | DT_VCENTER, "&Записать в ККМ"},
      {{630, 190, 780, 250}, DT_CENTER | DT_WORDBREAK, "Centred lines\r\nЦентр и перенос слов"},
      {{630, 260, 780, 280}, DT_SINGLELINE | DT_RIGHT | DT_BOTTOM | DT_EXPANDTABS, "Right\tand tabs"},
  };
  for (Box& b : boxes) {
    FrameRect(dc, &b.r, GetSysColorBrush(COLOR_BTNSHADOW));
    DrawText(dc, b.text, -1, &b.r, b.fmt);
  }
  // Opaque mode makes the pale yellow background show behind the tabbed text. It is switched back
  // right after, as later captions and controls expect transparent text.
  SetBkMode(dc, OPAQUE);
  SetBkColor(dc, RGB(255, 255, 200));
  int tabs[] = {60, 120};
  // Tab stops count from the origin given last, 630, so the second and third words start at x 690
  // and 750.
  TabbedTextOut(dc, 630, 290, "Tab\tstops\tused", -1, 2, tabs, 630);
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, old);
  DeleteObject(f);
}

void Controls(HDC dc) {
  Label(dc, 10, 360, "Edges and frame controls");
  const UINT edges[] = {EDGE_RAISED, EDGE_SUNKEN, EDGE_ETCHED, EDGE_BUMP, BDR_RAISEDINNER, BDR_SUNKENOUTER};
  for (int i = 0; i < 6; ++i) {
    TRect r{10 + 50 * i, 380, 50 + 50 * i, 410};
    DrawEdge(dc, &r, edges[i], BF_RECT | BF_MIDDLE);
  }
  int x = 320;
  const UINT arrows[] = {DFCS_SCROLLUP, DFCS_SCROLLDOWN, DFCS_SCROLLLEFT, DFCS_SCROLLRIGHT};
  const UINT looks[] = {0, DFCS_PUSHED, DFCS_INACTIVE, DFCS_FLAT, DFCS_FLAT | DFCS_INACTIVE};
  // One group of four arrows per look. Four buttons at a pitch of 17 end 67 pixels in, so a step
  // of 72 leaves a 5 pixel gap, and after five groups x is 680, where the size grip stands.
  for (UINT look : looks) {
    for (int i = 0; i < 4; ++i) {
      TRect r{x + 17 * i, 380, x + 17 * i + 16, 396};
      DrawFrameControl(dc, &r, DFC_SCROLL, arrows[i] | look);
    }
    x += 72;
  }
  TRect grip{680, 380, 696, 396};
  DrawFrameControl(dc, &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
  const UINT buttons[] = {DFCS_BUTTONCHECK, DFCS_BUTTONCHECK | DFCS_CHECKED,
                          DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE,
                          DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT, DFCS_BUTTON3STATE | DFCS_CHECKED,
                          DFCS_BUTTONRADIO, DFCS_BUTTONRADIO | DFCS_CHECKED,
                          DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_INACTIVE,
                          DFCS_BUTTONRADIO | DFCS_CHECKED | DFCS_FLAT, DFCS_BUTTONPUSH,
                          DFCS_BUTTONPUSH | DFCS_PUSHED};
  x = 10;
  for (UINT b : buttons) {
    TRect r{x, 420, x + 13, 433};
    // Push buttons get a wider rectangle and a longer step. The bit test is enough because none of
    // the check, radio or state flags in this list contain the DFCS_BUTTONPUSH bit.
    if (b & DFCS_BUTTONPUSH) r = {x, 418, x + 40, 436};
    DrawFrameControl(dc, &r, DFC_BUTTON, b);
    x += (b & DFCS_BUTTONPUSH) ? 48 : 20;
  }
  const UINT caps[] = {DFCS_CAPTIONCLOSE, DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE,
                       DFCS_CAPTIONCLOSE | DFCS_PUSHED, DFCS_CAPTIONCLOSE | DFCS_INACTIVE,
                       DFCS_CAPTIONCLOSE | DFCS_FLAT};
  x = 340;
  for (UINT c : caps) {
    TRect r{x, 418, x + 16, 432};
    DrawFrameControl(dc, &r, DFC_CAPTION, c);
    x += 20;
  }
  TRect focus{500, 416, 600, 436};
  DrawText(dc, "Focus", -1, &focus, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
  // The focus rectangle is drawn by XOR, so a second call with the same rectangle would erase it.
  DrawFocusRect(dc, &focus);
}

void Images(HDC dc) {
  Label(dc, 10, 450, "Image list");
  // The mask is required by ImageList_AddMasked below, which turns magenta pixels into transparent
  // ones. Blue and white were picked for the picture so that none of it is masked out.
  HIMAGELIST il = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 1, 1);
  Canvas img(16, 16, 32, RGB(255, 0, 255));
  HBRUSH blue = CreateSolidBrush(RGB(30, 80, 200));
  HGDIOBJ old = SelectObject(img.dc, blue);
  Ellipse(img.dc, 1, 1, 15, 15);
  SelectObject(img.dc, old);
  DeleteObject(blue);
  TRect bar{6, 3, 10, 13};
  FillRect(img.dc, &bar, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  ImageList_AddMasked(il, img.bmp, RGB(255, 0, 255));
  TRect back{10, 470, 200, 492};
  FillRect(dc, &back, GetSysColorBrush(COLOR_BTNFACE));
  // The button-face strip and this white background tell the styles apart: ILD_NORMAL paints white
  // around the disc, while ILD_TRANSPARENT lets the strip show through.
  ImageList_SetBkColor(il, RGB(255, 255, 255));
  ImageList_Draw(il, 0, dc, 13, 473, ILD_NORMAL);
  ImageList_Draw(il, 0, dc, 43, 473, ILD_TRANSPARENT);
  ImageList_Draw(il, 0, dc, 73, 473, ILD_TRANSPARENT | ILD_SELECTED);
  ImageList_Draw(il, 0, dc, 103, 473, ILD_TRANSPARENT | ILD_BLEND25);
  ImageList_DrawDisabled(il, 0, dc, 133, 473);
  ImageList_Draw(il, 0, dc, 163, 473, ILD_MASK);
  ImageList_Destroy(il);
  // Blits: stretched in both modes and a three-operand code with a pattern.
  Label(dc, 220, 450, "Stretch, halftone, 0xB8074A with a pattern, mono to colour");
  StretchBlt(dc, 220, 470, 48, 48, img.dc, 0, 0, 16, 16, SRCCOPY);
  // Halftone averages source pixels, which shows when 16 pixels shrink to 12. The mode is then
  // changed so that the later mono stretch isn't averaged.
  SetStretchBltMode(dc, HALFTONE);
  StretchBlt(dc, 275, 470, 12, 12, img.dc, 0, 0, 16, 16, SRCCOPY);
  SetStretchBltMode(dc, COLORONCOLOR);
  HBRUSH hatch = CreateHatchBrush(HS_DIAGCROSS, RGB(200, 0, 0));
  // The raster operation below takes its pattern from the brush selected in the destination DC, so
  // the hatch has to be selected before the BitBlt.
  old = SelectObject(dc, hatch);
  BitBlt(dc, 300, 470, 16, 16, img.dc, 0, 0, 0x00B8074A);
  SelectObject(dc, old);
  DeleteObject(hatch);
  // Rows of a monochrome bitmap are aligned to 16 bits, so each 8 pixel row takes a whole word,
  // with its pixels in the low byte, which comes first in memory on little-endian machines.
  std::uint16_t rows[8] = {0x18, 0x3C, 0x7E, 0xFF, 0xFF, 0x7E, 0x3C, 0x18};
  HBITMAP mono = CreateBitmap(8, 8, 1, 1, rows);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ om = SelectObject(mdc, mono);
  // When a monochrome source is copied to a colour DC, 0 bits take the destination's text colour
  // and 1 bits its background colour, so both are set on dc and not on mdc.
  SetTextColor(dc, RGB(0, 120, 0));
  SetBkColor(dc, RGB(255, 240, 0));
  StretchBlt(dc, 330, 470, 32, 32, mdc, 0, 0, 8, 8, SRCCOPY);
  SelectObject(mdc, om);
  DeleteDC(mdc);
  DeleteObject(mono);
}

}  // namespace

// Paints the sections onto one canvas over a window-coloured background, with the bold label font
// selected for the captions. The automatic checks are few: the file must save and one pixel must
// be painted; the rest is judged by eye.
TEST(TestPage, RendersEverythingAndSavesAPng) {
  Canvas page(800, 530);
  TRect all{0, 0, 800, 530};
  FillRect(page.dc, &all, GetSysColorBrush(COLOR_WINDOW));
  HFONT label = CreateFont(-11, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, "Tahoma");
  HGDIOBJ old = SelectObject(page.dc, label);
  Shapes(page.dc);
  Regions(page.dc);
  Texts(page.dc);
  SelectObject(page.dc, label);
  Controls(page.dc);
  Images(page.dc);
  SelectObject(page.dc, old);
  DeleteObject(label);
  const char* env = std::getenv("GDI_TEST_PAGE");
  // The variable holds the complete file path; the default name is appended only to the temp
  // directory, because + binds tighter than ?:.
  std::string path = env ? env : ::testing::TempDir() + "gdi_test_page.png";
  EXPECT_TRUE(SaveDCPNG(page.dc, path));
  // (40, 45) is the centre of the first rectangle in Shapes, spanning 10 to 70 and 25 to 65, so
  // white there would mean its yellow fill never reached the page.
  EXPECT_NE(GetPixel(page.dc, 40, 45), RGB(255, 255, 255));
}
