// Small drawing, geometry and text helpers that editor painting shares:
// fills with cached brushes, frames, lines and arrows, glyphs, the painter
// of a look, the colours and widths of editor borders and buttons, text
// flags, fonts, regions and simple text tests.
#pragma once

#include <string_view>

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "ui/editors/edit_types.h"
#include "ui/foundation/containers/container_style.h"

namespace foundation {
class TcxCanvas;
class TcxCustomLookAndFeelPainter;
}  // namespace foundation

namespace platform {
class TBitmap;
class TCustomImageList;
class TFont;
}  // namespace platform

namespace editors {

// Sides for cxDrawRectSides.
enum : unsigned { cxSideLeft = 1, cxSideTop = 2, cxSideRight = 4, cxSideBottom = 8 };

void cxFillRectWithColor(foundation::TcxCanvas* canvas, const platform::TRect& rect, platform::TColor color);
void cxFillRectWithBrush(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush);
// The pixels of the canvas's FillWithColor, leaving the canvas's brush as it
// was: fills that change colour by turns (cells and their lines) would
// otherwise make a brush for every fill.
void cxFillRectKeepingBrush(foundation::TcxCanvas* canvas, const platform::TRect& rect, platform::TColor color);
// Fills `outer` except `inner` as four strips (left, top, right, bottom).
void cxFillFrameArea(foundation::TcxCanvas* canvas, const platform::TRect& outer, const platform::TRect& inner,
                     platform::HBRUSH brush);
// 1-pixel lines on the sides asked for, each drawn side moving inwards.
void cxDrawRectSides(foundation::TcxCanvas* canvas, platform::TRect& rect, unsigned sides, platform::TColor color);
// A 1-pixel frame (top and left in the first colour), then shrinks by one.
void cxDrawEdgeFrame(foundation::TcxCanvas* canvas, platform::TRect& rect, platform::TColor topLeft,
                     platform::TColor bottomRight);
void cxDrawColorFrame(foundation::TcxCanvas* canvas, platform::TRect& rect, platform::TColor color);

// Without `dotted` a pen line through the points, the last point included;
// with it each horizontal or vertical segment filled one pixel wide.
void cxDrawPolyLine(foundation::TcxCanvas* canvas, const platform::TPoint* points, int count, bool dotted,
                    platform::TColor color);

// Arrow directions: 0 up, 1 down, 2 left, 3 right.
platform::TSize cxArrowSize(platform::TSize size, int direction);
// A filled triangle of `lineCount` + 1 lines, `size` being its base and
// height for up and down (turned for left and right), centred in the
// rectangle and shifted by one pixel when pressed.
void cxDrawArrowTriangle(foundation::TcxCanvas* canvas, platform::TSize size, const platform::TRect& rect,
                         platform::TColor color, bool pressed, int lineCount, int direction);

// An image of the list at the top-left of the rectangle, drawn through
// `buffer` when given, else through a bitmap of the image size filled with
// the background colour.
void cxDrawGlyphInRect(foundation::TcxCanvas* canvas, platform::TCustomImageList* images, int imageIndex,
                       platform::TBitmap* buffer, platform::TColor backgroundColor, const platform::TRect& rect);
// The bitmap without its transparent colour: onto `offscreen` (when given)
// or the canvas with `direct`, else onto a background of the colour unless
// it is clNone.
void cxDrawTransparentGlyph(foundation::TcxCanvas* canvas, int x, int y, platform::TBitmap* glyph,
                            platform::TBitmap* offscreen, platform::TColor backgroundColor, bool direct);
bool cxIsGlyphAssigned(platform::TBitmap* glyph);
bool cxHasImageSize(platform::TCustomImageList* images);

// The native painter when asked for and visual styles are on, else the
// painter of the kind.
const foundation::TcxCustomLookAndFeelPainter* cxPainterClassForKind(bool native, foundation::TcxLookAndFeelKind kind);
// The vertical offset of button content for a button style, or the top and
// bottom content margins of the combo-box theme part when native.
int cxEditButtonsContentOffset(foundation::TcxCanvas* canvas, TcxEditButtonStyle style, bool native);
// The Office 11 selection frame colour, else clHighlight.
platform::TColor cxEditBorderColor(bool office11);
// The hot (or pressed) button face of the Office 11 or the ultra-flat look.
platform::TColor cxUltraFlatButtonColor(bool pressed, bool office11);
// The two colours of an Office 11 button's vertical gradient in a state
// (hot, pressed or normal).
void cxOffice11ButtonGradient(TcxEditButtonState state, platform::TColor& top, platform::TColor& bottom);
// The width of an editor border of that style; with a painter 0 for none,
// 2 for thick and 1 for the others.
int cxBorderWidthOf(foundation::TcxContainerBorderStyle style, const foundation::TcxCustomLookAndFeelPainter* painter);

// The editors' own text-flag word, converted to and from the platform's
// DrawText flags and the canvas text flags. Only these six meanings have
// a bit: centring horizontally and bottom alignment do not.
enum : unsigned {
    cxetVCenter = 1,
    cxetRight = 2,
    cxetSingleLine = 16,
    cxetWordBreak = 32,
    cxetCalcRect = 256,
    cxetExpandTabs = 512,
};
unsigned cxCanvasFlagsToDrawTextFlags(unsigned editFlags);
unsigned cxDrawTextFlagsToCanvasFlags(unsigned drawTextFlags);
unsigned cxEditTextFlagsToCanvasTextFlags(unsigned editFlags);
unsigned cxCanvasTextFlagsToEditTextFlags(unsigned canvasFlags);

// The canvas font made from a logical font (a turned one is selected into
// the DC, as the font object keeps no escapement); the canvas font's
// description.
void cxSetCanvasFont(foundation::TcxCanvas* canvas, const platform::LOGFONT& font);
platform::LOGFONT cxGetCanvasFontData(foundation::TcxCanvas* canvas);
// The font assigned to the canvas, turned by `angle` degrees when it is a
// TrueType font; answers whether it is one.
bool cxSetRotatedFont(foundation::TcxCanvas* canvas, platform::TFont* font, int angle);

// The region's box is empty; `region` |= `other`.
bool cxIsRegionEmpty(platform::HRGN region);
void cxUnionRegion(platform::HRGN region, platform::HRGN other);

bool cxCharIsDigit(char c);
bool cxIsBlankChar(char c);
bool cxIsIntegerText(std::string_view text);
// Digits, at most one decimal separator and a leading minus; at most
// 1.7E308 in magnitude.
bool cxIsFloatText(std::string_view text, char decimalSeparator);

// Never negative.
int cxRectWidth(const platform::TRect& rect);
int cxRectHeight(const platform::TRect& rect);
void cxInflateRectBy(platform::TRect& rect, int left, int top, int right, int bottom);
void cxClampRectTopLeft(platform::TRect& rect, const platform::TRect& limit);

}  // namespace editors
