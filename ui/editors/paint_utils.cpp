// The editors' drawing, geometry and text helpers.
#include "ui/editors/paint_utils.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/editors/brush_cache.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/painters/flat_painter.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/theme_manager.h"

namespace editors {

using namespace platform;

// Gives the editors small building blocks for painting and for checking text. The fills, frames,
// line segments and arrows end in one FillRect call on the canvas's device context, mostly with a
// brush taken from the shared cache, which is why no brush is deleted here. Several frame helpers
// shrink the caller's rectangle as they draw, so nested borders come from calling them one after
// another, from the outside in. Other helpers pick painters and colours, translate text flags
// between three sets of constants, prepare fonts, and decide whether a text is a number.
void cxFillRectWithBrush(HDC dc, const TRect& rect, HBRUSH brush) { FillRect(dc, &rect, brush); }

void cxFillRectWithColor(foundation::TcxCanvas* canvas, const TRect& rect, TColor color) {
    cxFillRectWithBrush(canvas->DCHandle(), rect, cxCachedBrush(color));
}

// Only a solid brush without a bitmap fills as the cached one of its colour.
void cxFillRectKeepingBrush(foundation::TcxCanvas* canvas, const TRect& rect, TColor color) {
    TBrush* brush = canvas->CurrentBrush();
    // clNone and clDefault stand for no definite colour, so they go to the canvas rather than to
    // the brush cache, which is asked for a brush by its colour.
    if (color == clNone || color == clDefault || brush->Style() != bsSolid || brush->Bitmap())
        canvas->FillWithColor(rect, color);
    else
        cxFillRectWithColor(canvas, rect, color);
}

// Fills what lies between the two rectangles, taking inner to lie within outer. The left and right
// parts run the full height and the top and bottom ones fit between them, so no pixel is filled
// twice. With outer 0,0,100,20 and inner 0,0,40,20 just the right part, 40,0,100,20, has any area.
void cxFillFrameArea(foundation::TcxCanvas* canvas, const TRect& outer, const TRect& inner, HBRUSH brush) {
    if (IsRectEmpty(&outer) || EqualRect(&outer, &inner)) return;
    HDC dc = canvas->DCHandle();
    // Without an inner area there is nothing to leave out, so outer is filled whole.
    if (IsRectEmpty(&inner)) {
        cxFillRectWithBrush(dc, outer, brush);
        return;
    }
    // A side of inner lying on outer's leaves its part empty, as a bar's
    // filled part spanning the bar leaves three: those go to no fill.
    const TRect parts[] = {{outer.Left, outer.Top, inner.Left, outer.Bottom},
                           {inner.Left, outer.Top, inner.Right, inner.Top},
                           {inner.Right, outer.Top, outer.Right, outer.Bottom},
                           {inner.Left, inner.Bottom, inner.Right, outer.Bottom}};
    for (const TRect& part : parts)
        if (!IsRectEmpty(&part)) cxFillRectWithBrush(dc, part, brush);
}

// Draws the chosen sides one pixel thick and moves rect inside them. Each side starts from the
// rectangle the earlier ones have left, so the corners go to the left and right sides. For
// 0,0,10,10 with all four sides, the top line is 1,0,9,1 and rect ends as 1,1,9,9.
void cxDrawRectSides(foundation::TcxCanvas* canvas, TRect& rect, unsigned sides, TColor color) {
    HDC dc = canvas->DCHandle();
    HBRUSH brush = cxCachedBrush(color);
    if (sides & cxSideLeft) {
        cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom}, brush);
        ++rect.Left;
    }
    if (sides & cxSideRight) {
        cxFillRectWithBrush(dc, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, brush);
        --rect.Right;
    }
    if (sides & cxSideTop) {
        cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Right, rect.Top + 1}, brush);
        ++rect.Top;
    }
    if (sides & cxSideBottom) {
        cxFillRectWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, brush);
        --rect.Bottom;
    }
}

// The light lines stop one pixel short of the right and bottom edges, while the dark ones run the
// full length, so the top right and bottom left corners come out dark. On return rect is the area
// inside the frame.
void cxDrawEdgeFrame(foundation::TcxCanvas* canvas, TRect& rect, TColor topLeft, TColor bottomRight) {
    HDC dc = canvas->DCHandle();
    HBRUSH light = cxCachedBrush(topLeft);
    HBRUSH dark = cxCachedBrush(bottomRight);
    cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Right - 1, rect.Top + 1}, light);
    cxFillRectWithBrush(dc, {rect.Left, rect.Top, rect.Left + 1, rect.Bottom - 1}, light);
    cxFillRectWithBrush(dc, {rect.Right - 1, rect.Top, rect.Right, rect.Bottom}, dark);
    cxFillRectWithBrush(dc, {rect.Left, rect.Bottom - 1, rect.Right, rect.Bottom}, dark);
    InflateRect(&rect, -1, -1);
}

void cxDrawColorFrame(foundation::TcxCanvas* canvas, TRect& rect, TColor color) {
    cxDrawEdgeFrame(canvas, rect, color, color);
}

// Fits an arrow into the given size. The base is made odd so that lines shortened by two pixels
// each end in a tip of one pixel. For 9 by 20, a is 4, raised to 5, and the depth is 5 / 2 + 1 =
// 3. Directions 2 and 3 lie sideways and get 3 by 5 instead.
TSize cxArrowSize(TSize size, int direction) {
    int a = (std::min(size.cx, size.cy) - 1) / 2;
    if (a % 2 == 0) ++a;
    TSize result{a, a / 2 + 1};
    if (direction == 2 || direction == 3) std::swap(result.cx, result.cy);
    return result;
}

void cxDrawPolyLine(foundation::TcxCanvas* canvas, const TPoint* points, int count, bool dotted, TColor color) {
    if (count <= 0) return;
    if (!dotted) {
        TCanvas* target = canvas->Canvas();
        // The pen keeps this colour after the call; a caller that needs the former one has to set
        // it again.
        target->Pen()->SetColor(color);
        target->Polyline(std::vector<TPoint>(points, points + count));
        // The pen line leaves out its last point.
        target->SetPixels(points[count - 1].X, points[count - 1].Y, color);
        return;
    }
    HDC dc = canvas->DCHandle();
    HBRUSH brush = cxCachedBrush(color);
    for (int i = 0; i + 1 < count; ++i) {
        const TPoint a = points[i], b = points[i + 1];
        // A slanted segment cannot be filled as one rectangle, so it is skipped.
        if (a.X != b.X && a.Y != b.Y) continue;
        // The added 1 takes in both end points, as FillRect leaves out the right and bottom edges.
        // A segment from 2,5 to 6,5 fills 2,5,7,6.
        cxFillRectWithBrush(dc, {std::min(a.X, b.X), std::min(a.Y, b.Y), std::max(a.X, b.X) + 1,
                                 std::max(a.Y, b.Y) + 1}, brush);
    }
    // A single point makes no segment, so the loop above has drawn nothing for it.
    if (count == 1) cxFillRectWithBrush(dc, {points[0].X, points[0].Y, points[0].X + 1, points[0].Y + 1}, brush);
}

// Builds the triangle from one-pixel lines, centred in rect and moved one pixel right and down
// when pressed. The size is expected in the form cxArrowSize returns, already swapped for sideways
// arrows.
void cxDrawArrowTriangle(foundation::TcxCanvas* canvas, TSize size, const TRect& rect, TColor color, bool pressed,
                         int lineCount, int direction) {
    const bool vertical = direction == 0 || direction == 1;
    // The base runs across the arrow's direction; the lines step along it.
    const int base = vertical ? size.cx : size.cy;
    const int depth = vertical ? size.cy : size.cx;
    int left = rect.Left + (rect.Right - rect.Left - size.cx) / 2;
    int top = rect.Top + (rect.Bottom - rect.Top - size.cy) / 2;
    if (pressed) {
        ++left;
        ++top;
    }
    HDC dc = canvas->DCHandle();
    HBRUSH brush = cxCachedBrush(color);
    // The bound is inclusive, so up to lineCount + 1 lines are drawn. With a base of 5 the lengths
    // are 5, 3 and 1, and the next, -1, ends the loop even if lineCount is larger.
    for (int i = 0; i <= lineCount; ++i) {
        const int length = base - 2 * i;
        if (length <= 0) break;
        // The tip is the last line: at the far side for down and right.
        const int step = direction == 1 || direction == 3 ? i : depth - 1 - i;
        if (vertical)
            cxFillRectWithBrush(dc, {left + i, top + step, left + i + length, top + step + 1}, brush);
        else
            cxFillRectWithBrush(dc, {left + step, top + i, left + step + 1, top + i + length}, brush);
    }
}

// Only the top left corner of rect counts: the whole bitmap is copied there at its own size,
// without clipping to rect. A buffer passed in is drawn on as it is, so the caller has to prepare
// its background first.
void cxDrawGlyphInRect(foundation::TcxCanvas* canvas, TCustomImageList* images, int imageIndex, TBitmap* buffer,
                       TColor backgroundColor, const TRect& rect) {
    if (!cxHasImageSize(images)) return;
    std::unique_ptr<TBitmap> own;
    TBitmap* target = buffer;
    if (!target) {
        own = std::make_unique<TBitmap>();
        own->SetSize(images->Width(), images->Height());
        // A bitmap created here needs its background painted before the image is drawn, since that
        // colour shows wherever the image leaves pixels uncovered.
        own->Canvas()->Brush()->SetColor(backgroundColor);
        const TRect all{0, 0, images->Width(), images->Height()};
        own->Canvas()->FillRect(all);
        target = own.get();
    }
    images->Draw(target->Canvas(), 0, 0, imageIndex);
    BitBlt(canvas->DCHandle(), rect.Left, rect.Top, target->Width(), target->Height(), target->Canvas()->Handle(), 0,
           0, SRCCOPY);
}

void cxDrawTransparentGlyph(foundation::TcxCanvas* canvas, int x, int y, TBitmap* glyph, TBitmap* offscreen,
                            TColor backgroundColor, bool direct) {
    if (!cxIsGlyphAssigned(glyph)) return;
    // The glyph belongs to the caller, so its transparency is remembered here and put back after
    // drawing.
    const bool transparent = glyph->Transparent();
    glyph->SetTransparent(true);
    if (direct) {
        (offscreen ? offscreen->Canvas() : canvas->Canvas())->Draw(x, y, glyph);
    } else {
        // Background and glyph are put together off screen and reach the canvas in a single copy,
        // so the bare background does not appear in between. The offscreen argument plays a part
        // in direct drawing only.
        TBitmap buffer;
        buffer.SetSize(glyph->Width(), glyph->Height());
        const TRect all{0, 0, glyph->Width(), glyph->Height()};
        if (backgroundColor != clNone) {
            buffer.Canvas()->Brush()->SetColor(backgroundColor);
            buffer.Canvas()->FillRect(all);
        } else {
            // With no background colour given, the pixels now on the canvas are taken as the
            // background, so they show through the glyph's transparent parts.
            BitBlt(buffer.Canvas()->Handle(), 0, 0, all.Right, all.Bottom, canvas->DCHandle(), x, y, SRCCOPY);
        }
        buffer.Canvas()->Draw(0, 0, glyph);
        BitBlt(canvas->DCHandle(), x, y, all.Right, all.Bottom, buffer.Canvas()->Handle(), 0, 0, SRCCOPY);
    }
    glyph->SetTransparent(transparent);
}

bool cxIsGlyphAssigned(TBitmap* glyph) {
    return glyph && !glyph->Empty() && glyph->Width() > 0 && glyph->Height() > 0;
}

bool cxHasImageSize(TCustomImageList* images) { return images && images->Width() > 0 && images->Height() > 0; }

// The native painter is chosen only while visual styles are available; otherwise the kind decides
// as if native had not been asked for. Kinds without a case of their own get the standard painter.
const foundation::TcxCustomLookAndFeelPainter* cxPainterClassForKind(bool native,
                                                                      foundation::TcxLookAndFeelKind kind) {
    if (native && foundation::AreVisualStylesAvailable()) return foundation::TcxWinXPLookAndFeelPainter::Class();
    switch (kind) {
        case foundation::lfFlat: return foundation::TcxFlatLookAndFeelPainter::Class();
        case foundation::lfUltraFlat: return foundation::TcxUltraFlatLookAndFeelPainter::Class();
        case foundation::lfOffice11: return foundation::TcxOffice11LookAndFeelPainter::Class();
        default: return foundation::TcxStandardLookAndFeelPainter::Class();
    }
}

int cxEditButtonsContentOffset(foundation::TcxCanvas* canvas, TcxEditButtonStyle style, bool native) {
    // Indexed by the button style, so a new style needs an entry here, in the order of the
    // enumeration.
    static constexpr int kOffset[] = {0, 4, 2, 2, 2, 2, 2};
    if (!native) return kOffset[style];
    const HTHEME theme = foundation::ThemeHandleOfPart(foundation::totComboBox);
    // The size of this trial rectangle does not matter in itself, as only the margins the theme
    // leaves around the content are used.
    const TRect bounds{0, 0, 100, 100};
    TRect content = bounds;
    // Theme part 1 of the combo box is its drop-down button.
    if (!theme || foundation::CallGetThemeBackgroundContentRect(theme, canvas->DCHandle(), 1, 1, bounds, &content) != 0)
        return kOffset[style];
    // Adds the top and bottom margins: a content rectangle from 3 to 97 gives 3 - 0 + 100 - 97 =
    // 6.
    return content.Top - bounds.Top + bounds.Bottom - content.Bottom;
}

TColor cxEditBorderColor(bool office11) {
    return office11 ? static_cast<TColor>(foundation::Office11Colors(foundation::Office11SelectionFrameColor))
                    : clHighlight;
}

TColor cxUltraFlatButtonColor(bool pressed, bool office11) {
    const foundation::TcxCustomLookAndFeelPainter* painter =
        office11 ? foundation::TcxOffice11LookAndFeelPainter::Class()
                 : foundation::TcxUltraFlatLookAndFeelPainter::Class();
    return painter->ButtonFaceColor(pressed ? foundation::cxbsPressed : foundation::cxbsHot);
}

// Starts from the light and dark face colours, which stay in force for every state other than
// selected and pressed.
void cxOffice11ButtonGradient(TcxEditButtonState state, TColor& top, TColor& bottom) {
    int first = foundation::Office11LightFaceColor, second = foundation::Office11DarkFaceColor;
    if (state == ebsSelected) {
        first = foundation::Office11HotColor;
        second = foundation::Office11HotDarkColor;
    } else if (state == ebsPressed) {
        first = foundation::Office11PressedColor;
        second = foundation::Office11HotColor;
    }
    top = static_cast<TColor>(foundation::Office11Colors(first));
    bottom = static_cast<TColor>(foundation::Office11Colors(second));
}

// Without a painter the container's own width for the style applies. With one, the widths are
// fixed: 0 for none, 2 for thick and 1 for the rest.
int cxBorderWidthOf(foundation::TcxContainerBorderStyle style, const foundation::TcxCustomLookAndFeelPainter* painter) {
    if (!painter) return foundation::ContainerBorderWidth(style);
    if (style == foundation::cbsNone) return 0;
    return style == foundation::cbsThick ? 2 : 1;
}

namespace {

struct TextFlagPair {
    unsigned edit;
    unsigned drawText;
    unsigned canvas;
};
// Each row names one option in all three sets of constants. The conversions below go through this
// table alone, so a flag without a row is dropped from the result.
constexpr TextFlagPair kTextFlags[] = {
    {cxetVCenter, DT_VCENTER, foundation::cxAlignVCenter},
    {cxetRight, DT_RIGHT, foundation::cxAlignRight},
    {cxetSingleLine, DT_SINGLELINE, foundation::cxSingleLine},
    {cxetWordBreak, DT_WORDBREAK, foundation::cxWordBreak},
    {cxetCalcRect, DT_CALCRECT, foundation::cxDontPrint},
    {cxetExpandTabs, DT_EXPANDTABS, foundation::cxExpandTabs},
};

// The two member pointers choose the column to read and the column to write, so one loop serves
// each pair of sets and both directions.
template <unsigned TextFlagPair::*From, unsigned TextFlagPair::*To>
unsigned ConvertTextFlags(unsigned flags) {
    unsigned result = 0;
    for (const TextFlagPair& pair : kTextFlags)
        if (flags & pair.*From) result |= pair.*To;
    return result;
}

}  // namespace

unsigned cxCanvasFlagsToDrawTextFlags(unsigned editFlags) {
    return ConvertTextFlags<&TextFlagPair::edit, &TextFlagPair::drawText>(editFlags);
}
// Yields the editors' own flags, the edit column, from DrawText ones.
unsigned cxDrawTextFlagsToCanvasFlags(unsigned drawTextFlags) {
    return ConvertTextFlags<&TextFlagPair::drawText, &TextFlagPair::edit>(drawTextFlags);
}
unsigned cxEditTextFlagsToCanvasTextFlags(unsigned editFlags) {
    return ConvertTextFlags<&TextFlagPair::edit, &TextFlagPair::canvas>(editFlags);
}
unsigned cxCanvasTextFlagsToEditTextFlags(unsigned canvasFlags) {
    return ConvertTextFlags<&TextFlagPair::canvas, &TextFlagPair::edit>(canvasFlags);
}

// The description gives its angle in tenths of a degree and SetFontAngle takes whole degrees, so
// 900 becomes 90 and 455 is cut to 45.
void cxSetCanvasFont(foundation::TcxCanvas* canvas, const LOGFONT& font) {
    // The font object copies the description and keeps no handle.
    HFONT handle = CreateFontIndirect(&font);
    canvas->CurrentFont()->SetHandle(handle);
    DeleteObject(handle);
    // The font object keeps no escapement; a turned font goes to the DC.
    if (font.lfEscapement != 0) canvas->SetFontAngle(font.lfEscapement / 10);
}

LOGFONT cxGetCanvasFontData(foundation::TcxCanvas* canvas) {
    LOGFONT font{};
    GetObject(canvas->CurrentFont()->Handle(), sizeof(font), &font);
    return font;
}

// Returns whether the font is TrueType, whatever the angle. Other fonts are assigned but left
// unturned, so a caller that gets false has to expect level text.
bool cxSetRotatedFont(foundation::TcxCanvas* canvas, TFont* font, int angle) {
    canvas->AssignFont(font);
    // The measured size is not used. GetTextMetrics reads the font selected in the device context,
    // so the canvas is put to work with the new font before the metrics are asked for.
    canvas->Canvas()->TextExtent(std::string());
    TEXTMETRIC metric{};
    GetTextMetrics(canvas->DCHandle(), &metric);
    const bool trueType = metric.tmPitchAndFamily & TMPF_TRUETYPE;
    // Brings any angle into 0 to 359, negative ones included: -90 becomes 270 and 450 becomes 90.
    const int turn = ((angle % 360) + 360) % 360;
    if (trueType && turn != 0) canvas->SetFontAngle(turn);
    return trueType;
}

bool cxIsRegionEmpty(HRGN region) {
    TRect box{};
    GetRgnBox(region, &box);
    return IsRectEmpty(&box);
}

// The union replaces the contents of region, while other stays unchanged and still belongs to the
// caller.
void cxUnionRegion(HRGN region, HRGN other) { CombineRgn(region, region, other, RGN_OR); }

bool cxCharIsDigit(char c) { return c >= '0' && c <= '9'; }

// The vertical tab, 11, does not count as blank here, although Trimmed below strips it along with
// all other codes up to the space.
bool cxIsBlankChar(char c) { return c == 0 || c == 9 || c == 10 || c == 12 || c == 13 || c == 32; }

namespace {

// The result is a view into the caller's text and lives no longer than that text. The casts to
// unsigned keep bytes above 127 from comparing as negative and being trimmed away.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
    while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

bool cxIsIntegerText(std::string_view text) {
    // The copy supplies the closing zero that strtoll needs and a view may lack.
    const std::string s(Trimmed(text));
    if (s.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long value = std::strtoll(s.c_str(), &end, 10);
    // Three checks work together: errno reports a value beyond long long, a stop before the end
    // reports foreign characters such as the a in 12a or a lone minus, and the range limits the
    // rest to 32 bits, so 2147483648 is refused.
    return errno == 0 && *end == 0 && value >= INT32_MIN && value <= INT32_MAX;
}

// Accepts digits, a minus in first place and one separator, but no plus sign, exponent or
// grouping. The text is rebuilt with a point for strtod, so with a comma as separator -1,5 is read
// as -1.5.
bool cxIsFloatText(std::string_view text, char decimalSeparator) {
    const std::string_view s = Trimmed(text);
    if (s.empty()) return false;
    std::string normal;
    bool separatorSeen = false;
    bool digitSeen = false;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (cxCharIsDigit(c)) {
            digitSeen = true;
            normal += c;
        } else if (c == '-' && i == 0) {
            normal += c;
        } else if (c == decimalSeparator && !separatorSeen) {
            separatorSeen = true;
            normal += '.';
        } else {
            return false;
        }
    }
    // Keeps out texts made only of a minus or a separator; 5, and ,5 still pass with a comma as
    // separator.
    if (!digitSeen) return false;
    const double value = std::strtod(normal.c_str(), nullptr);
    // A number too large for a double comes back from strtod as infinity and fails this
    // comparison.
    return value <= 1.7e308 && value >= -1.7e308;
}

// A rectangle whose right edge lies left of its left edge counts as having no width rather than a
// negative one.
int cxRectWidth(const TRect& rect) { return std::max(0, rect.Right - rect.Left); }

int cxRectHeight(const TRect& rect) { return std::max(0, rect.Bottom - rect.Top); }

// Each amount is added to its edge, so growing a rectangle takes negative left and top values,
// unlike InflateRect. With -2, -2, 2, 2 the rectangle 10,10,50,30 becomes 8,8,52,32.
void cxInflateRectBy(TRect& rect, int left, int top, int right, int bottom) {
    rect.Left += left;
    rect.Top += top;
    rect.Right += right;
    rect.Bottom += bottom;
}

// The right and bottom edges stay put, so a rectangle lying wholly before the limit ends up
// inverted; cxRectWidth and cxRectHeight then report 0.
void cxClampRectTopLeft(TRect& rect, const TRect& limit) {
    rect.Left = std::max(rect.Left, limit.Left);
    rect.Top = std::max(rect.Top, limit.Top);
}

}  // namespace editors
