// Measuring the system radio, the pixel-class pattern, the colour maps and
// the shared radio image list.
#include "ui/foundation/painters/radio_images.h"

#include <algorithm>
#include <memory>

#include "platform/forms/color_names.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/forms/bitmap.h"
#include "platform/gdi/imagelist.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/image_list.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/graphics_helpers.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation {

using namespace platform;

namespace {

// Fills the whole bitmap with an RGB colour.
void FillWhole(TcxBitmap& bitmap, COLORREF color) {
    bitmap.cxCanvas()->FillWithColor(bitmap.WholeRect(), static_cast<TColor>(color));
}

// The mask drops the top byte. A failed GetPixel returns all bits set and so counts as white, not
// black.
bool IsBlack(HDC dc, int x, int y) { return (GetPixel(dc, x, y) & 0xFFFFFF) == 0; }

TSize SystemGlyphCell() {
    TSize cell{CheckBoxGlyphSize, CheckBoxGlyphSize};
    if (HBITMAP boxes = LoadSystemBitmap(OBM_CHECKBOXES)) {
        BITMAP info{};
        // The minimum of 4 by 3 keeps the divided cell from becoming empty; otherwise the default
        // glyph size stands.
        if (GetObject(boxes, sizeof info, &info) && info.bmWidth >= 4 && info.bmHeight >= 3)
            cell = TSize{info.bmWidth / 4, info.bmHeight / 3};
        DeleteObject(boxes);
    }
    return cell;
}

// Which half of the radio a pixel lies in, by the anti-diagonal.
bool LowerRight(int x, int y, TSize size) {
    // Cross-multiplied to avoid a division, in 64 bits. In a 13 by 13 radio, pixel (7, 6) gives 60
    // < 72 and is lower right, while (6, 6) gives 72 on both sides and stays upper left.
    return static_cast<long long>(size.cy - 1) * (size.cx - x - 1) < static_cast<long long>(y) * (size.cx - 1);
}

// The default state has no images of its own and shares those of the normal one, which also keeps
// state - 1 within 0 to 3 for the listed states.
TcxButtonState ImageState(TcxButtonState state) { return state == cxbsDefault ? cxbsNormal : state; }

// A COLORREF keeps red in the low byte, a 32-bit DIB pixel keeps blue there, so the two are
// swapped: red 0x0000FF becomes 0xFF0000.
std::uint32_t PixelOf(TColor color) {
    const COLORREF rgb = ColorToRGB(color);
    return static_cast<std::uint32_t>(GetBValue(rgb)) | static_cast<std::uint32_t>(GetGValue(rgb)) << 8 |
           static_cast<std::uint32_t>(GetRValue(rgb)) << 16;
}

std::unique_ptr<TcxRadioButtonImageList> shared;

}  // namespace

// Counts the columns, then the rows, that hold at least one black pixel. First index plus count is
// the exclusive far edge only while the shape has no blank column or row inside it: black in
// columns 1 to 12 gives left 1, width 12, right 13. Without black the whole cell is returned.
TRect MeasureRadioRect(HDC dc, TSize cell) {
    int left = -1, width = 0, top = -1, height = 0;
    for (int x = 0; x < cell.cx; ++x)
        for (int y = 0; y < cell.cy; ++y)
            if (IsBlack(dc, x, y)) {
                if (left < 0) left = x;
                ++width;
                break;
            }
    for (int y = 0; y < cell.cy; ++y)
        for (int x = 0; x < cell.cx; ++x)
            if (IsBlack(dc, x, y)) {
                if (top < 0) top = y;
                ++height;
                break;
            }
    if (width == 0 || height == 0) return TRect{0, 0, cell.cx, cell.cy};
    return TRect{left, top, left + width, top + height};
}

TRect MeasureRadioDot(HDC dc, TSize cell, const TRect& radio, COLORREF dotColor) {
    const int width = radio.Right - radio.Left, height = radio.Bottom - radio.Top;
    auto inCell = [&](int x, int y) { return x >= 0 && y >= 0 && x < cell.cx && y < cell.cy; };
    auto matches = [&](int x, int y) { return inCell(x, y) && (GetPixel(dc, x, y) & 0xFFFFFF) == dotColor; };
    // The two probes start just above and just left of the centre and then walk outwards both
    // ways. For a 12 by 12 radio at (0, 0) they are (5, 4) and (4, 5); a dot over pixels 4 to 7
    // measures as 4, 4, 8, 8.
    const int x0 = radio.Left + width / 2 - 1, startRow = radio.Top + height / 2 - 2;
    const int y0 = radio.Top + height / 2 - 1, startColumn = radio.Left + width / 2 - 2;
    // If either probe misses the dot colour, a centred box of a third of the radio stands in: 12
    // by 12 gives side 4 at offset 4. The minimum of 1 keeps it from being empty in a tiny radio.
    if (!matches(x0, startRow) || !matches(startColumn, y0)) {
        const int side = std::max(1, width / 3), tall = std::max(1, height / 3);
        const int left = radio.Left + (width - side) / 2, top = radio.Top + (height - tall) / 2;
        return TRect{left, top, left + side, top + tall};
    }
    TRect dot;
    int y = startRow;
    while (matches(x0, y - 1)) --y;
    dot.Top = y;
    while (matches(x0, y)) ++y;
    dot.Bottom = y;
    int x = startColumn;
    while (matches(x - 1, y0)) --x;
    dot.Left = x;
    while (matches(x, y0)) ++x;
    dot.Right = x;
    return dot;
}

// Gives each pixel of the radio a class, row by row from the top, so that one shape can serve all
// colour maps. The order matters: the outer ring bounds the body fill, the body bounds the walks
// that find the inner ring, and the dot goes last over whatever lies beneath. `dot` is relative to
// the radio's own corner.
std::vector<std::uint8_t> BuildRadioPattern(TSize size, const TRect& dot) {
    const int w = size.cx, h = size.cy;
    std::vector<std::uint8_t> pattern(static_cast<std::size_t>(w) * h, rpcOutside);
    auto at = [&](int x, int y) -> std::uint8_t& { return pattern[static_cast<std::size_t>(y) * w + x]; };
    {
        TcxBitmap ring(w, h, pf32bit);
        FillWhole(ring, RGB(255, 255, 255));
        HDC ringDC = ring.Canvas()->Handle();
        SelectObject(ringDC, GetStockObject(BLACK_PEN));
        SelectObject(ringDC, GetStockObject(WHITE_BRUSH));
        // BuildMask draws its shape with the same arguments. The two must stay alike, or ring
        // pixels would be masked out or outside pixels would show.
        RoundRect(ringDC, 0, 0, w, h, w - 1, h - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (IsBlack(ringDC, x, y)) at(x, y) = LowerRight(x, y, size) ? rpcOuterLowerRight : rpcOuterUpperLeft;
    }
    for (int y = 1; y < h - 1; ++y) {
        // Spreads from the middle to both sides until it meets the ring, so pixels beyond the ring
        // stay rpcOutside. The top and bottom rows are left out.
        for (int x = w / 2 - 1; x >= 0 && at(x, y) == rpcOutside; --x) at(x, y) = rpcBody;
        for (int x = w / 2; x < w && at(x, y) == rpcOutside; ++x) at(x, y) = rpcBody;
    }
    auto interior = [&](int x, int y) {
        // Pixels already marked as inner ring still count as interior. Otherwise a column walk
        // would stop short at a mark left by a row walk and mark a pixel too far in. The range
        // test needs the inner classes and rpcBody to be consecutive values.
        return x >= 0 && y >= 0 && x < w && y < h && at(x, y) >= rpcInnerUpperLeft && at(x, y) <= rpcBody;
    };
    auto mark = [&](int x, int y) {
        // The same anti-diagonal as LowerRight, except that a tie goes by column: at 12 by 12, (6,
        // 5) and (5, 6) both tie at 55, and the first becomes lower right, the second upper left.
        const long long a = static_cast<long long>(h - 1) * (w - x - 1), b = static_cast<long long>(y) * (w - 1);
        if (a < b) at(x, y) = rpcInnerLowerRight;
        else if (a > b) at(x, y) = rpcInnerUpperLeft;
        else at(x, y) = x > w / 2 - 1 ? rpcInnerLowerRight : rpcInnerUpperLeft;
    };
    // Walks from (x, y) by (dx, dy) across interior pixels, marking the last
    // one, and every one on an edge line.
    auto walk = [&](int x, int y, int dx, int dy, bool edgeLine) {
        int lastX = -1, lastY = -1;
        for (; interior(x, y); x += dx, y += dy) {
            if (edgeLine) mark(x, y);
            lastX = x;
            lastY = y;
        }
        if (lastX >= 0) mark(lastX, lastY);
    };
    for (int y = 1; y < h - 1; ++y) {
        // The first and last rows inside the ring are marked along their whole walk, not just at
        // the end.
        const bool edge = y == 1 || y == h - 2;
        walk(w / 2 - 1, y, -1, 0, edge);
        walk(w / 2, y, 1, 0, edge);
    }
    // Row walks find the inner ring at the left and right, but on the flat arcs at the top and
    // bottom they reach just the outermost pixels; the column walks mark the rest.
    for (int x = 1; x < w - 1; ++x) {
        const bool edge = x == 1 || x == w - 2;
        walk(x, h / 2 - 1, 0, -1, edge);
        walk(x, h / 2, 0, 1, edge);
    }
    {
        // Drawn on a bitmap of its own so that the black of the ring is not taken for the dot.
        TcxBitmap spot(w, h, pf32bit);
        FillWhole(spot, RGB(255, 255, 255));
        HDC spotDC = spot.Canvas()->Handle();
        SelectObject(spotDC, GetStockObject(BLACK_PEN));
        SelectObject(spotDC, GetStockObject(BLACK_BRUSH));
        RoundRect(spotDC, dot.Left, dot.Top, dot.Right, dot.Bottom, dot.Right - dot.Left - 1,
                  dot.Bottom - dot.Top - 1);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (IsBlack(spotDC, x, y)) at(x, y) = rpcDot;
    }
    return pattern;
}

TcxRadioColorMap RadioColorMap(TcxLookAndFeelKind kind, TcxButtonState state, bool checked,
                               bool emphasisedWhenEnabled, bool emphasised) {
    state = ImageState(state);
    const bool disabled = state == cxbsDisabled;
    TColor body;
    if (kind == lfOffice11)
        body = state == cxbsNormal ? clWindow : TcxOffice11LookAndFeelPainter::Class()->ButtonFaceColor(state);
    else if (disabled) body = clBtnFace;
    else if (kind == lfUltraFlat)
        body = state == cxbsHot ? static_cast<TColor>(SystemLightColor2()) : state == cxbsPressed ? static_cast<TColor>(SystemLightColor1()) : clWindow;
    else body = state == cxbsPressed ? clBtnFace : clWindow;

    // An unchecked radio gives the dot the body colour, so the same pattern shows no dot.
    TColor dot = body;
    if (checked) dot = !disabled ? clWindowText : kind == lfOffice11 ? static_cast<TColor>(Office11Colors(Office11DisabledArrowColor)) : clBtnShadow;

    TcxRadioColorMap map{};
    // These pixels lie outside the mask; black is the neutral value for an image drawn through
    // one.
    map.colors[rpcOutside] = clBlack;
    map.colors[rpcBody] = body;
    map.colors[rpcDot] = dot;
    const bool active = state == cxbsHot || state == cxbsPressed;
    switch (kind) {
        case lfFlat:
        case lfStandard:
            map.colors[rpcOuterUpperLeft] = clBtnShadow;
            map.colors[rpcOuterLowerRight] = clBtnHighlight;
            // The one difference between the flat and the standard ring: the inner upper-left edge
            // is light in the first and dark in the second.
            map.colors[rpcInnerUpperLeft] = kind == lfFlat ? cl3DLight : cl3DDkShadow;
            map.colors[rpcInnerLowerRight] = cl3DLight;
            break;
        case lfUltraFlat:
        case lfOffice11: {
            TColor emphasis;
            if (kind == lfUltraFlat)
                emphasis = emphasised || active || (emphasisedWhenEnabled && !disabled) ? clHighlight : clBtnShadow;
            else if (disabled)
                emphasis = static_cast<TColor>(Office11Colors(Office11DisabledArrowColor));
            else
                emphasis = emphasised || emphasisedWhenEnabled || active
                               ? static_cast<TColor>(Office11Colors(Office11SelectionFrameColor))
                               : clBtnText;
            map.colors[rpcOuterUpperLeft] = emphasis;
            map.colors[rpcOuterLowerRight] = emphasis;
            // With the inner ring in the body colour, a single outline remains instead of a bevel.
            map.colors[rpcInnerUpperLeft] = body;
            map.colors[rpcInnerLowerRight] = body;
            break;
        }
    }
    return map;
}

int RadioImageMapIndex(TcxButtonState state, bool checked, TcxLookAndFeelKind kind, bool emphasisedWhenEnabled,
                       bool emphasised) {
    // A mixed-radix number: 4 states, 2 check values, 4 kinds and two flags fill 0 to 127 without
    // gaps. Pressed, checked, ultra-flat and emphasisedWhenEnabled give 2 + 4 + 16 + 32 = 54.
    // PrepareImages writes and DrawOnDC reads through this index, and indexMap_ must be long
    // enough for it.
    return (ImageState(state) - 1) + 4 * (checked ? 1 : 0) + 8 * kind + 32 * (emphasisedWhenEnabled ? 1 : 0) +
           64 * (emphasised ? 1 : 0);
}

// Measuring comes first because the mask and the image list take their size from size_. The list
// starts empty, and PrepareImages or Reset has to run before anything is drawn.
TcxRadioButtonImageList::TcxRadioButtonImageList() {
    Measure();
    BuildMask();
    images_ = std::make_unique<TcxImageList>(nullptr, size_.cx, size_.cy);
}

TcxRadioButtonImageList::~TcxRadioButtonImageList() = default;

// Draws the system radio twice into one scratch bitmap: first its mask, whose black area gives the
// radio's bounds, then the checked image, in which the window-text colour gives the dot.
void TcxRadioButtonImageList::Measure() {
    const TSize cell = SystemGlyphCell();
    TcxBitmap glyph(cell.cx, cell.cy, pf24bit);
    HDC glyphDC = glyph.Canvas()->Handle();
    TRect all{0, 0, cell.cx, cell.cy};
    FillWhole(glyph, RGB(0, 0, 0));
    DrawFrameControl(glyphDC, &all, DFC_BUTTON, DFCS_BUTTONRADIOMASK | DFCS_FLAT);
    radioRect_ = MeasureRadioRect(glyphDC, cell);
    size_ = TSize{radioRect_.Right - radioRect_.Left, radioRect_.Bottom - radioRect_.Top};
    // Cleared again so that nothing of the mask is left to be read as part of the dot.
    FillWhole(glyph, RGB(0, 0, 0));
    all = TRect{0, 0, cell.cx, cell.cy};
    DrawFrameControl(glyphDC, &all, DFC_BUTTON, DFCS_BUTTONRADIOIMAGE | DFCS_CHECKED | DFCS_FLAT);
    dotRect_ = MeasureRadioDot(glyphDC, cell, radioRect_, ColorToRGB(clWindowText));
    // Moves the dot from cell to radio coordinates, which the pattern uses: with the radio at (1,
    // 1), a dot at 5, 5, 9, 9 becomes 4, 4, 8, 8.
    const TRect dot = OffsetRectBy(dotRect_, -radioRect_.Left, -radioRect_.Top);
    pattern_ = BuildRadioPattern(size_, dot);
}

// In the monochrome mask black keeps a pixel of the image and white lets the background through.
void TcxRadioButtonImageList::BuildMask() {
    mask_ = std::make_unique<TBitmap>();
    mask_->SetMonochrome(true);
    mask_->SetSize(size_.cx, size_.cy);
    HDC dc = mask_->Canvas()->Handle();
    const TRect all{0, 0, size_.cx, size_.cy};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    RoundRect(dc, 0, 0, size_.cx, size_.cy, size_.cx - 1, size_.cy - 1);
}

int TcxRadioButtonImageList::ImageCount() const { return images_->Count(); }

void TcxRadioButtonImageList::PrepareImages() {
    // Existing images are kept even if the colours have changed since; Reset clears the list to
    // get past this test.
    if (ImageCount() > 0) return;
    indexMap_.assign(RadioImageCount, -1);
    const std::size_t pixels = static_cast<std::size_t>(size_.cx) * size_.cy;
    std::vector<std::uint32_t> buffer(pixels);
    // Builds one image for each combination, 2 * 2 * 4 * 2 * 4 = 128, so drawing later is a plain
    // lookup.
    for (int e2 = 0; e2 <= 1; ++e2)
        for (int e1 = 0; e1 <= 1; ++e1)
            for (int kind = lfFlat; kind <= lfOffice11; ++kind)
                for (int checked = 0; checked <= 1; ++checked)
                    for (int state = cxbsNormal; state <= cxbsDisabled; ++state) {
                        const auto k = static_cast<TcxLookAndFeelKind>(kind);
                        const auto s = static_cast<TcxButtonState>(state);
                        const TcxRadioColorMap map = RadioColorMap(k, s, checked, e1, e2);
                        std::uint32_t colors[RadioPixelClassCount];
                        // Colours are resolved to RGB once per class here and become fixed in the
                        // image, which is why a system colour change calls for a Reset.
                        for (int c = 0; c < RadioPixelClassCount; ++c) colors[c] = PixelOf(map.colors[c]);
                        for (std::size_t i = 0; i < pixels; ++i) buffer[i] = colors[pattern_[i]];
                        TBitmap image;
                        image.SetPixelFormat(pf32bit);
                        image.SetSize(size_.cx, size_.cy);
                        BITMAPINFO info{};
                        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
                        info.bmiHeader.biWidth = size_.cx;
                        // A negative height makes the DIB top-down, matching the pattern, whose
                        // first row is the top one.
                        info.bmiHeader.biHeight = -size_.cy;
                        info.bmiHeader.biPlanes = 1;
                        info.bmiHeader.biBitCount = 32;
                        SetDIBits(nullptr, image.Handle(), 0, static_cast<UINT>(size_.cy), buffer.data(), &info,
                                  DIB_RGB_COLORS);
                        // The index returned by the list is stored, so drawing does not depend on
                        // the order of these loops.
                        indexMap_[static_cast<std::size_t>(RadioImageMapIndex(s, checked, k, e1, e2))] =
                            images_->Add(&image, mask_.get());
                    }
    ++buildCount_;
}

void TcxRadioButtonImageList::Reset() {
    images_->Clear();
    PrepareImages();
}

void TcxRadioButtonImageList::DrawOnDC(HDC dc, int x, int y, TcxButtonState state, bool checked, bool emphasised,
                                       TColor bkColor, TcxLookAndFeelKind kind, bool emphasisedWhenEnabled) const {
    // indexMap_ is empty until PrepareImages has run, so that must come before the first draw.
    const int index = indexMap_[static_cast<std::size_t>(RadioImageMapIndex(state, checked, kind, emphasisedWhenEnabled, emphasised))];
    if (bkColor == clDefault || bkColor == clNone) {
        ImageList_Draw(images_->Handle(), index, dc, x, y, ILD_TRANSPARENT);
        return;
    }
    // With a real background colour the image is composed off screen and copied in one step. The
    // copy covers the full rectangle, so the corners around the radio take that colour too.
    TcxBitmap buffer(size_.cx, size_.cy, pf32bit);
    FillWhole(buffer, ColorToRGB(bkColor));
    ImageList_Draw(images_->Handle(), index, buffer.Canvas()->Handle(), 0, 0, ILD_TRANSPARENT);
    BitBlt(dc, x, y, size_.cx, size_.cy, buffer.Canvas()->Handle(), 0, 0, SRCCOPY);
}

TcxRadioButtonImageList* RadioButtonImages() {
    if (!shared) {
        shared = std::make_unique<TcxRadioButtonImageList>();
        // The constructor leaves the list empty; this builds the images, so callers get a set
        // ready to draw.
        shared->Reset();
    }
    return shared.get();
}

bool RadioButtonImagesExist() { return shared != nullptr; }

// Pointers from RadioButtonImages end here; a later call measures the system radio and builds a
// new set.
void FreeRadioButtonImages() { shared.reset(); }

}  // namespace foundation
