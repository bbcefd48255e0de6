// The painter test fixture and its stubs.
#include "ui/bars/painters/tests/painter_stubs.h"

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/component.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"

namespace bars::testing {

using namespace platform;

// The window is a member of the fixture and is built before any manager exists, so the font is
// only created here. NewSheet gives it the manager's font later.
StubWindow::StubWindow() : font(std::make_unique<TFont>()) {}

// Picks the fill in a fixed order: a given brush wins, then the painter for a submenu, then a
// solid brush of the colour. The rectangle is recorded before that choice, so `fills` also holds
// the calls that are passed on to the painter.
void StubWindow::FillBackground(HDC dc, const TRect& rect, HBRUSH fillBrush, TColor color) {
    fills.push_back(std::to_string(rect.Left) + "," + std::to_string(rect.Top) + "," + std::to_string(rect.Right) +
                    "," + std::to_string(rect.Bottom));
    if (fillBrush) {
        FillRect(dc, &rect, fillBrush);
        return;
    }
    // A submenu draws its background through its painter, as a real one does.
    if (kind == wkSubMenu && painter && canvas && canvas->Handle() == dc && (color == clNone || color == dxNoColor)) {
        // The painter gets a canvas and no DC, so this path is taken only when `canvas` is the one
        // behind `dc`. The brush handed over is never null, so a call back into FillBackground
        // with it ends in the first branch and doesn't recurse.
        painter->FillSubMenuBackground(this, canvas, rect, BackgroundBrush(), clNone);
        return;
    }
    if (color == clNone) color = clBtnFace;
    // CreateSolidBrush wants a plain RGB value, while clBtnFace and its like name system colours,
    // hence ColorToRGB.
    HBRUSH solid = CreateSolidBrush(ColorToRGB(color));
    FillRect(dc, &rect, solid);
    // The brush was made here and has to go here, or GdiProbe would count it against the painter's
    // operation.
    DeleteObject(solid);
}

// Notes the rectangle together with the origin, then fills with the given brush or the workspace
// colour. The tests recognise the dock by that colour, for example in the cut corners of a mark.
// `color` has no effect.
void StubWindow::FillDockSiteBackground(HDC dc, const TRect& rect, const TRect& origin, HBRUSH fillBrush,
                                        TColor color) {
    dockFills.emplace_back(rect, origin);
    (void)color;
    FillRect(dc, &rect, fillBrush ? fillBrush : GetSysColorBrush(COLOR_APPWORKSPACE));
}

// This brush and the next two come from the painter when one is set, so a test with `painter` set
// sees that painter's colours here. The fallbacks work without a painter.
HBRUSH StubWindow::DockBrush() { return painter ? painter->CheckedBrush(this) : DitheredBrush(); }
HBRUSH StubWindow::SelectionBrush() { return painter ? painter->SelectedBrush(this) : GetSysColorBrush(COLOR_HIGHLIGHT); }
HBRUSH StubWindow::ItemBrush() { return painter ? painter->SubMenuBrush(this) : BackgroundBrush(); }

// The `brush` field comes first, then a submenu painter's own brush, then the button face.
HBRUSH StubWindow::BackgroundBrush() {
    if (brush) return brush;
    // A submenu's brush is its painter's, as a real one's is.
    HBRUSH own = nullptr;
    // Both a true result and a non-null brush are needed; otherwise the button face below is used,
    // so callers get a brush in every case.
    if (kind == wkSubMenu && painter && painter->SubMenuBackBrushOf(this, own) && own) return own;
    return GetSysColorBrush(COLOR_BTNFACE);
}

void CheckRecordingPainter::PaintCheckGlyph(IdxBarPaintItem*, HDC dc, int x, int y, int scale) {
    marks.push_back({x, y, scale});
    // The mark is 9 x 7 units: at (10, 5) with scale 2 it covers x 10 to 27 and y 5 to 18.
    const TRect mark{x, y, x + 9 * scale, y + 7 * scale};
    FillRect(dc, &mark, GetSysColorBrush(COLOR_BTNTEXT));
}

// The order matters: the manager needs the form, and NewSheet reads the manager's font and writes
// to the window.
void PainterTest::SetUp() {
    BarsTest::SetUp();
    form = MakeForm();
    manager = new TdxBarManager(form);
    window.manager = manager;
    item.window = &window;
    NewSheet(200, 60);
}

void PainterTest::TearDown() {
    // The parameters hold a pointer to the sheet's canvas, so they go before the sheet.
    params.reset();
    images.reset();
    sheet.reset();
    delete manager;
    manager = nullptr;
    BarsTest::TearDown();
}

// Replaces the sheet and points `window.canvas` and `dc` at the new one. A canvas or DC taken from
// the earlier sheet is dead afterwards, including the one stored by Params, so call Params again
// after this.
void PainterTest::NewSheet(int width, int height) {
    sheet = std::make_unique<TBitmap>();
    sheet->SetPixelFormat(pf32bit);
    sheet->SetSize(width, height);
    window.canvas = sheet->Canvas();
    dc = sheet->Canvas()->Handle();
    const TRect all{0, 0, width, height};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    window.font->Assign(manager->Font());
    sheet->Canvas()->Font()->Assign(manager->Font());
    // Selected by hand so that text drawn or measured straight on `dc` uses the manager's font
    // too.
    SelectObject(dc, sheet->Canvas()->Font()->Handle());
}

COLORREF PainterTest::At(int x, int y) { return GetPixel(dc, x, y); }

// Enlarges by repeating each pixel in a 3 x 3 block, so a 120 x 26 sheet becomes 360 x 78.
void PainterTest::SaveSheet(const std::string& name) {
    constexpr int scale = 3;
    const int width = sheet->Width();
    const int height = sheet->Height();
    std::vector<std::uint32_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width * height * scale * scale));
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x) {
            const COLORREF c = At(x / scale, y / scale);
            // A COLORREF keeps red in its low byte, while the picture wants it above green and
            // blue with full alpha: RGB(0xE4, 0xE2, 0xDC) becomes 0xFFE4E2DC.
            pixels.push_back(0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c));
        }
    // A failed ASSERT returns from this helper only; the calling test goes on.
    ASSERT_TRUE(WritePng(OutputPath(name), pixels.data(), width * scale, height * scale, false));
}

int PainterTest::CountColor(const TRect& rect, COLORREF color) {
    int count = 0;
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (At(x, y) == color) ++count;
    return count;
}

TRect PainterTest::InkBounds(const TRect& rect, COLORREF background) {
    // Starts inside out so the first differing pixel sets all four sides. With no such pixel it
    // stays so: a 30 x 30 search from 0 returns {30, 30, 0, 0}, whose width is negative. Callers
    // must check the width before using the edges.
    TRect bounds{rect.Right, rect.Bottom, rect.Left, rect.Top};
    for (int y = rect.Top; y < rect.Bottom; ++y)
        for (int x = rect.Left; x < rect.Right; ++x)
            if (At(x, y) != background) {
                bounds.Left = std::min<int>(bounds.Left, x);
                bounds.Top = std::min<int>(bounds.Top, y);
                // Right and bottom are exclusive, so a single pixel at (5, 5) gives {5, 5, 6, 6}.
                bounds.Right = std::max<int>(bounds.Right, x + 1);
                bounds.Bottom = std::max<int>(bounds.Bottom, y + 1);
            }
    return bounds;
}

// The fixture owns the result, and the next call destroys it.
TdxBarButtonLikeControlDrawParams* PainterTest::Params(int paintType) {
    params = std::make_unique<TdxBarButtonLikeControlDrawParams>(&item);
    params->Canvas = sheet->Canvas();
    params->PaintType = paintType;
    params->GlyphAreaSize = TSize{23, 22};
    params->MenuArrowHeight = window.menuArrowHeight;
    params->DropDownArrowWidth = 11;
    return params.get();
}

void PainterTest::MakeImages() {
    // Glyph caches made from the pictures keep pointing at them.
    if (images) return;
    images = std::make_unique<TCustomImageList>(nullptr, 16, 16);
    const COLORREF colors[10] = {RGB(0, 0, 160),   RGB(0, 128, 0),   RGB(160, 0, 0),   RGB(128, 0, 128),
                                 RGB(0, 128, 128), RGB(192, 96, 0),  RGB(64, 64, 64),  RGB(0, 96, 192),
                                 RGB(160, 160, 0), RGB(200, 0, 100)};
    for (int i = 0; i < 10; ++i) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        HDC pdc = picture.Canvas()->Handle();
        const TRect all{0, 0, 16, 16};
        // Magenta is the mask colour given to AddMasked below, so what the page leaves uncovered
        // becomes transparent.
        HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
        FillRect(pdc, &all, magenta);
        DeleteObject(magenta);
        // A framed page with i + 1 lines, so each picture differs.
        const TRect page{2, 1, 14, 15};
        HBRUSH paper = CreateSolidBrush(RGB(255, 255, 255));
        HBRUSH ink = CreateSolidBrush(colors[i]);
        FillRect(pdc, &page, paper);
        FrameRect(pdc, &page, ink);
        for (int line = 0; line <= i && line < 5; ++line) {
            const TRect stroke{4, 3 + line * 2, 12 - (line % 2) * 3, 4 + line * 2};
            FillRect(pdc, &stroke, ink);
        }
        // From picture 5 on the lines stay at five. The block sets these pictures apart from
        // picture 4, and the ink colour tells them from each other.
        if (i >= 5) {
            const TRect block{8, 10, 13, 14};
            FillRect(pdc, &block, ink);
        }
        DeleteObject(paper);
        DeleteObject(ink);
        images->AddMasked(&picture, static_cast<TColor>(RGB(255, 0, 255)));
    }
    // The list makes its bitmaps on first use; made here, they are no
    // drawing's leftovers.
    images->Handle();
}

// Remembers the handle value of a brush that is freed at once, as the lower mark for Leaked.
GdiProbe::GdiProbe() {
    HBRUSH probe = CreateSolidBrush(0);
    first_ = reinterpret_cast<std::uintptr_t>(probe);
    DeleteObject(probe);
}

// Makes a second short-lived brush as the upper mark and counts the handles between the two that
// still name an object. With marks 160 and 208 it looks at 176 and 192. This relies on handle
// values that rise in steps of 16 and aren't reused.
int GdiProbe::Leaked() const {
    HBRUSH probe = CreateSolidBrush(0);
    const auto last = reinterpret_cast<std::uintptr_t>(probe);
    DeleteObject(probe);
    int leaked = 0;
    for (std::uintptr_t id = first_ + 16; id < last; id += 16)
        if (GetObjectType(reinterpret_cast<HGDIOBJ>(id)) != 0) ++leaked;
    return leaked;
}

}  // namespace bars::testing
