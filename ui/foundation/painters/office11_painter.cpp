// The Office 11 painter.
#include "ui/foundation/painters/office11_painter.h"

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/forms/wincontrol.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/painters/painter_drawing.h"
#include "ui/foundation/painters/painter_figures.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

using namespace platform;

using Painter = TcxOffice11LookAndFeelPainter;
using Base = TcxCustomLookAndFeelPainter;

namespace {

// Draws the parts of a grid-like interface by turning a part and its button state into palette
// colours, then into fills, gradients, frames and single pixels on the given canvas. The colour
// methods mostly read the Office 11 palette, and the paint methods call them virtually, so an
// override in a descendant reaches the drawing as well. The painter keeps no data of its own; what
// it shares with other code is the palette and the two expand-box bitmaps, which it writes to
// while drawing. Some parts are passed on to the native, standard or inherited painter. Within a
// method later steps paint over earlier ones, so their order is part of the result.
TColor Palette(TOffice11Entry entry) { return static_cast<TColor>(Office11Colors(entry)); }
TColor Blend(TColor a, TColor b, int percent) { return static_cast<TColor>(BlendColors(a, b, percent)); }
TcxLookAndFeelPainterClass Native() { return TcxWinXPLookAndFeelPainter::Class(); }

}  // namespace

// The instance is built on the first call and lives until the program ends. It is const and
// shared, so a paint method cannot keep anything in it between calls.
TcxLookAndFeelPainterClass Painter::Class() {
    static const TcxOffice11LookAndFeelPainter instance;
    return &instance;
}

TColor Painter::HotTextColor() const { return clHighlightText; }

void Painter::PaintCellContent(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxButtonState state,
                               TcxAlignmentHorz alignHorz, TcxAlignmentVert alignVert, bool multiLine,
                               bool endEllipsis, const std::string& text, TFont* font, TColor textColor, TColor,
                               const TcxDrawBackgroundEvent& onDrawBackground, bool isFooter) const {
    // Hot wins over the base colours by giving face and band the same light tone, which makes the
    // bottom gradient flat. The normal state runs from the face colour to the dark face, and the
    // pressed state swaps these two.
    const bool hot = state == cxbsHot;
    // A pressed face is the normal one turned over: dark above, fading to
    // the face colour at the bottom.
    const bool pressed = state == cxbsPressed;
    // The handler is tested before it is called, so passing none is valid and gives the standard
    // background.
    if (!onDrawBackground || !onDrawBackground(canvas, bounds)) {
        const TColor face = hot ? Palette(Office11LightFaceColor) : pressed ? Office11FaceDarkColor() : Office11FaceColor();
        const TColor band = hot ? Palette(Office11LightFaceColor) : pressed ? Office11FaceColor() : Office11FaceDarkColor();
        // A footer gets one flat fill over its full height and no gradient at the bottom.
        if (isFooter) {
            FillRectColor(canvas, bounds, face);
        } else {
            // The flat part and the gradient overlap by one row, so no gap can show between them.
            // With Top 0 and Bottom 20 the fill covers 0 to 17 and the gradient 16 to 20, and the
            // gradient, drawn second, owns row 16.
            FillRectColor(canvas, TRect{bounds.Left, bounds.Top, bounds.Right, bounds.Bottom - 3}, face);
            PaintGradientRect(CanvasDC(canvas), TRect{bounds.Left, bounds.Bottom - 4, bounds.Right, bounds.Bottom},
                              face, false, band);
        }
    }
    // The text is drawn as enabled in every state, so a disabled cell differs only by the text
    // colour the caller passes.
    if (!text.empty())
        PaintText(canvas, text, textBounds, TextFlagsFor(alignHorz, alignVert, multiLine, endEllipsis), true, font,
                  textColor);
    // The underline comes last, over background and text, and appears even when the handler
    // painted the background. It reaches one pixel beyond bounds on the left and below: bounds 10,
    // 0, 110, 20 give 9, 18, 110, 21, so a caller that clips or invalidates exactly to bounds
    // loses part of it.
    if (hot)
        PaintGradientRect(CanvasDC(canvas), TRect{bounds.Left - 1, bounds.Bottom - 2, bounds.Right, bounds.Bottom + 1},
                          Palette(Office11HotColor), false, Palette(Office11HotDarkColor));
}

void Painter::PaintStepButtonFace(TcxCanvas* canvas, const TRect& rect, const TRect& arrowRect, bool isNext,
                                  TcxButtonState state) const {
    // Only hot and pressed have a face of their own; a disabled button keeps the normal face and
    // differs by its arrow colour.
    const TColor face = state == cxbsHot       ? Palette(Office11HotColor)
                        : state == cxbsPressed ? Palette(Office11PressedColor)
                                               : Palette(Office11ButtonColor);
    FillRectColor(canvas, rect, face);
    const TColor ring = Palette(Office11ContainerEntry);
    // The ring leaves one side open: the right side of a next button and the left side of a
    // previous one. It follows the fill, which would otherwise cover it.
    RingRect(canvas, rect, ring, ring, isNext ? bLeft | bTop | bBottom : bTop | bRight | bBottom);
    PaintStepButtonArrow(canvas, arrowRect, isNext, ButtonGlyphColor(state, clcxDefault));
}

TcxPainterStyle Painter::PainterStyle() const { return psOffice11; }
bool Painter::IsSmoothStyle() const { return true; }
TColor Painter::FilterPanelColor() const { return Palette(Office11FilterPanelEntry); }
TColor Painter::FilterPanelTextColor() const { return Palette(Office11FilterTextEntry); }
TColor Painter::PanelColor() const { return Palette(Office11ButtonColor); }
TColor Painter::PanelTextColor() const { return HeaderTextColor(); }
TColor Painter::GroupByBoxColor() const { return Palette(Office11GroupPanelEntry); }
TColor Painter::GroupByBoxTextColor() const { return Palette(Office11LightFaceColor); }
TColor Painter::GroupRowColor() const { return Palette(Office11GroupRowEntry); }
// Follows the group-by box through a virtual call, so an override of GroupByBoxColor changes the
// header background too.
TColor Painter::HeaderBackgroundColor() const { return GroupByBoxColor(); }
TColor Painter::HeaderColor() const { return Office11FaceColor(); }
TColor Painter::FaceColor() const { return Palette(Office11ButtonColor); }
TColor Painter::CalendarSelectedDayColor() const { return Palette(Office11SelectedDayEntry); }
TColor Painter::CalendarSelectedDayTextColor() const { return clWindowText; }
TColor Painter::ContainerBorderColor() const { return Palette(Office11ContainerEntry); }
TColor Painter::SchedulerBackgroundColor() const { return Palette(Office11SchedulerEntry); }
TColor Painter::ReservedColor1() const { return Palette(Office11PaleFaceColor); }
TColor Painter::ReservedColor3() const { return ReservedColor1(); }
TColor Painter::ReservedColor5() const { return Palette(Office11ButtonColor); }
TColor Painter::ReservedColor6() const { return SchedulerBackgroundColor(); }

void Painter::PaintFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, Palette(Office11FrameEntry));
}

void Painter::PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const {
    // The stripe is two pixels thick. Trimming one pixel at the right and bottom makes room for
    // the light copy, which is shifted by one each way. A vertical stripe 10, 0, 12, 20 becomes
    // dark 10, 0, 11, 19 and light 11, 1, 12, 20, so both stay inside the original stripe.
    TRect stripe = CenteredStripe(rect, 2, verticalLine);
    --stripe.Right;
    --stripe.Bottom;
    FillRectColor(canvas, stripe, Palette(Office11EdgeDarkEntry));
    FillRectColor(canvas, OffsetRectBy(stripe, 1, 1), Palette(Office11EdgeLightEntry));
}

// The disabled face is the system button colour and not a palette entry, so it follows the Windows
// settings. The default state shares the normal face.
TColor Painter::ButtonFaceColor(TcxButtonState state) const {
    switch (state) {
        case cxbsHot: return Palette(Office11HotColor);
        case cxbsPressed: return Palette(Office11PressedColor);
        case cxbsDisabled: return clBtnFace;
        default: return Palette(Office11ButtonColor);
    }
}

TColor Painter::ButtonGlyphColor(TcxButtonState state, TColor) const {
    // White-on-dark style text colour is used for a pressed glyph only while no Office 11 scheme
    // is active; with a scheme the pressed glyph falls through to the ordinary arrow colour.
    if (state == cxbsPressed && !IsOffice11SchemeActive()) return clHighlightText;
    if (state == cxbsDisabled) return Palette(Office11DisabledArrowColor);
    return Palette(Office11ArrowColor);
}

void Painter::PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    // The default button is framed by the inherited painter alone; the early return keeps the
    // single-colour frame below from being drawn over it. Hot and pressed share the selection
    // frame colour.
    if (state == cxbsDefault) return Derive::PaintButtonFrame(canvas, rect, state);
    const TColor color = state == cxbsNormal     ? clBtnText
                         : state == cxbsDisabled ? Palette(Office11DisabledArrowColor)
                                                 : Palette(Office11SelectionFrameColor);
    FrameRect(canvas, rect, color);
}

// The shared bitmap takes on the corners of whatever it is drawn over.
void Painter::PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor) const {
    TBitmap* bitmap = expanded ? Office11ExpandButtonMinusBitmap() : Office11ExpandButtonPlusBitmap();
    // Without a usable bitmap nothing is drawn, not even a plain box.
    if (!bitmap || bitmap->Empty()) return;
    const HDC dc = CanvasDC(canvas);
    // The canvas must be read before DrawGraphic covers these two points. Right and Bottom are
    // exclusive, hence the minus one.
    const COLORREF topLeft = GetPixel(dc, rect.Left, rect.Top);
    const COLORREF bottomRight = GetPixel(dc, rect.Right - 1, rect.Bottom - 1);
    const TColor light = Blend(static_cast<TColor>(Office11ExpandBoxCornerLight), static_cast<TColor>(topLeft), 25);
    const TColor dark = Blend(static_cast<TColor>(Office11ExpandBoxCornerDark), static_cast<TColor>(bottomRight), 25);
    TCanvas* picture = bitmap->Canvas();
    // Corners 0 and 10 assume a bitmap of 11 by 11 pixels, the value of ExpandBoxExtent, so a
    // change of size has to be made in both places. The top-left corner takes the light blend and
    // the other three the dark one. All four are written on each call, because the bitmap still
    // holds the blends of the previous drawing.
    picture->SetPixels(0, 0, light);
    picture->SetPixels(10, 10, dark);
    picture->SetPixels(0, 10, dark);
    picture->SetPixels(10, 0, dark);
    canvas->DrawGraphic(rect.Left, rect.Top, bitmap);
}

bool Painter::ExpandBoxFirst() const { return false; }

// Small and normal boxes have the same extent here, so one drawing serves both. Neither colour has
// an effect, since PaintExpandBox ignores the one it receives.
void Painter::PaintSmallExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor, TColor color) const {
    PaintExpandBox(canvas, rect, expanded, color);
}

int Painter::ExpandBoxExtent() const { return 11; }
int Painter::SmallExpandBoxExtent() const { return ExpandBoxExtent(); }

// Hot, pressed and disabled boxes take the button face for that state; normal and default ones
// keep the window colour.
TColor Painter::CheckFaceColor(TcxButtonState state) const {
    return state == cxbsHot || state == cxbsPressed || state == cxbsDisabled ? ButtonFaceColor(state) : clWindow;
}

void Painter::PaintHeader(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds, TcxBorders neighbours,
                          TcxBorders sides, TcxButtonState state, TcxAlignmentHorz alignHorz,
                          TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis, const std::string& text,
                          TFont* font, TColor textColor, TColor bkColor, const TcxDrawBackgroundEvent&, bool,
                          bool isGroupByBox) const {
    // The qualified call goes directly to the Base version, whatever the painters in between
    // define.
    Base::PaintHeader(canvas, bounds, textBounds, neighbours, sides, state, alignHorz, alignVert, multiLine,
                      endEllipsis, text, font, textColor, bkColor, nullptr, false, isGroupByBox);
}

void Painter::PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours, TcxBorders sides) const {
    // Lower case f and d are the face tones, upper case D and L the edge tones; d and D are
    // different colours.
    const TColor f = Office11FaceColor(), d = Office11FaceDarkColor(), D = Office11EdgeDarkColor(),
                 L = Office11EdgeLightColor();
    const int left = rect.Left, top = rect.Top, right = rect.Right, bottom = rect.Bottom;
    if (sides & bTop) FillRectColor(canvas, TRect{left, top, right, top + 1}, f);
    if (sides & bBottom) FillRectColor(canvas, TRect{left, bottom - 1, right, bottom}, D);
    // The vertical edges end at bottom - 2, so the bottom line keeps its corners. With top 0 and
    // bottom 20, a left edge without a neighbour is light on rows 1 to 17 and dark face on row 18.
    // With a neighbour the light line shrinks to rows 2 to 16, and row 17 blends into the dark
    // face, so adjoining headers look separated by a short groove.
    if (sides & bLeft) {
        PaintPixel(canvas, left, top + 1, f);
        if (neighbours & bLeft) {
            PaintPixel(canvas, left, top + 2, f);
            PaintPixel(canvas, left, bottom - 3, Blend(f, d, 25));
            PaintPixel(canvas, left, bottom - 2, d);
            FillRectColor(canvas, TRect{left, top + 2, left + 1, bottom - 3}, L);
        } else {
            PaintPixel(canvas, left, bottom - 2, d);
            FillRectColor(canvas, TRect{left, top + 1, left + 1, bottom - 2}, L);
        }
    }
    if (sides & bRight) {
        if (neighbours & bRight) {
            PaintPixel(canvas, right - 1, top + 1, f);
            PaintPixel(canvas, right - 1, top + 2, f);
            PaintPixel(canvas, right - 1, bottom - 3, Blend(f, d, 25));
            PaintPixel(canvas, right - 1, bottom - 2, d);
            FillRectColor(canvas, TRect{right - 1, top + 2, right, bottom - 3}, D);
        } else {
            // This softens the top-right corner and must follow the top line, which has already
            // painted that pixel.
            PaintPixel(canvas, right - 1, top, Blend(f, D, 50));
            PaintPixel(canvas, right - 1, bottom - 2, Blend(d, D, 50));
            FillRectColor(canvas, TRect{right - 1, top + 1, right, bottom - 2}, D);
        }
    }
}

void Painter::PaintHeaderSection(TcxCanvas* canvas, const TRect& bounds, const TRect& textBounds,
                                 TcxButtonState state, TcxBorders sides, int, TcxAlignmentHorz alignHorz,
                                 TcxAlignmentVert alignVert, bool multiLine, bool endEllipsis,
                                 const std::string& text, TFont* font, TColor textColor, TColor bkColor) const {
    // A section is painted as if it had no neighbours, with no custom draw. The sort order is not
    // used.
    PaintHeader(canvas, bounds, textBounds, 0, sides, state, alignHorz, alignVert, multiLine, endEllipsis, text, font,
                textColor, bkColor);
    // This painter's own PaintHeaderPressed is empty, so the call only matters to a descendant
    // that overrides it.
    if (state == cxbsPressed) PaintHeaderPressed(canvas, bounds);
}

// The pressed face is drawn with the header itself; inverting it would
// turn the light look near black.
void Painter::PaintHeaderPressed(TcxCanvas*, const TRect&) const {}

void Painter::PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const {
    PaintSortTriangle(canvas, rect, ascending, Office11EdgeLightColor(), Office11EdgeDarkColor(), SortMarkExtent());
}

// Each header gets its four sides, even next to another one; PaintHeaderFrame uses the neighbours
// to shorten the vertical lines instead of dropping them.
TcxBorders Painter::HeaderSidesFor(TcxBorders) const { return cxBordersAll; }
int Painter::HeaderFrameWidth() const { return 1; }
bool Painter::HeaderHotTracks() const { return true; }

void Painter::PaintLayoutViewCaption(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                     TcxButtonState state) const {
    PaintLayoutViewFrame(canvas, rect, state, cxBordersAll);
    // The empty text means the null font is never used, so this call adds only the face and the
    // hot underline. A collapsed caption is passed as a footer and so gets the flat face without a
    // gradient.
    PaintCellContent(canvas, rect, rect, state, taLeftJustify, vaCenter, false, false, std::string(), nullptr,
                     clcxDefault, clcxDefault, nullptr, !expanded);
}

TColor Painter::FooterSeparatorColor() const { return Office11EdgeDarkColor(); }

void Painter::PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                                 TcxButtonState state) const {
    // The fallback is the standard painter and not the inherited method, so an unthemed scroll bar
    // has the standard look.
    if (IsThemePartAvailable(totScrollBar))
        Native()->PaintScrollBarPart(canvas, horizontal, rect, part, state);
    else
        TcxStandardLookAndFeelPainter::Class()->PaintScrollBarPart(canvas, horizontal, rect, part, state);
}

void Painter::PaintSizeGripGlyph(TcxCanvas* canvas, const TRect& rect) const {
    Office11PaintSizeGrip(CanvasDC(canvas), rect, Office11DefaultGripColor, Office11DefaultGripColor);
}

void Painter::PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders,
                                const TcxStyleParams& viewParams, int arrows, TcxBorders) const {
    // The fill is inset from the edge, while the text is centred in the full rectangle. The arrows
    // come last so that the fill cannot hide them.
    FillFromViewParams(canvas, ShrinkRect(rect), viewParams);
    PaintText(canvas, text, rect, TextFlagsFor(taCenter, vaCenter, false, false), true, viewParams.Font,
              viewParams.TextColor);
    PaintMonthArrows(canvas, rect, 0, arrows);
}

void Painter::PaintCalendarFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, ContainerBorderColor());
}

void Painter::PaintStepNavigatorButton(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const {
    Native()->PaintStepNavigatorButton(canvas, rect, state);
}

TRect Painter::PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const {
    FillRectColor(canvas, rect, FaceColor());
    return rect;
}

void Painter::PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                                 bool enabled) const {
    if (IsThemePartAvailable(totButton))
        Native()->PaintGroupBoxFrame(canvas, rect, sides, captionPosition, enabled);
    else
        Derive::PaintGroupBoxFrame(canvas, rect, sides, captionPosition, enabled);
}

TColor Painter::GroupBoxTextColor(bool enabled) const {
    // Uses the same theme test as PaintGroupBoxFrame, so that caption and frame switch to the
    // native look together.
    return IsThemePartAvailable(totButton) ? Native()->GroupBoxTextColor(enabled) : Base::GroupBoxTextColor(enabled);
}

void Painter::PaintGroupBoxBackground(TcxCanvas* canvas, TControl* control, const TRect& rect, TColor color1,
                                      TColor color2, bool) const {
    // The first colour decides: when it is the default, the parent's background is used and the
    // second colour is ignored. One set colour gives a flat fill, two give a gradient. The cast
    // yields null for a control that is not a TWinControl.
    if (color1 == clcxDefault)
        DrawThemedParentBackground(dynamic_cast<TWinControl*>(control), canvas, rect);
    else if (color2 == clcxDefault)
        FillRectColor(canvas, rect, color1);
    else
        PaintGradientRect(CanvasDC(canvas), rect, color1, false, color2);
}

void Painter::PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, clBtnText);
}

void Painter::PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                      const std::vector<TPoint>& darkEdge, const std::vector<TPoint>&) const {
    // Light and dark edges share one colour, giving a flat outline; the third edge is not drawn.
    PaintPolyline(canvas, lightEdge, clBtnText);
    PaintPolyline(canvas, darkEdge, clBtnText);
}

void Painter::PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const {
    FrameRect(canvas, rect, clBtnText);
}

TColor Painter::SplitterInnerColor(bool) const { return Palette(Office11EdgeLightEntry); }

TColor Painter::SplitterOuterColor(bool highlighted) const {
    return highlighted ? Palette(Office11SelectionFrameColor) : Palette(Office11EdgeDarkEntry);
}

// Calls the Base version by name, so sizes set by painters in between do not apply.
TSize Painter::SplitterExtent(bool horizontal) const { return Base::SplitterExtent(horizontal); }

void Painter::PaintLayoutControlBackground(TcxCanvas* canvas, const TRect& rect) const {
    PaintGradientRect(CanvasDC(canvas), rect, Palette(Office11LightFaceColor), false, Palette(Office11DarkFaceColor));
}

TColor Painter::UltraFlatBorderColor(TcxButtonState state) const {
    // Every state other than normal, disabled included, takes the selection frame colour.
    return state == cxbsNormal ? Office11EdgeDarkColor() : Palette(Office11SelectionFrameColor);
}

TColor Painter::UltraFlatFrameColor() const { return Office11EdgeDarkColor(); }
TColor Painter::UltraFlatDarkFrameColor() const { return clBtnText; }
TColor Painter::UltraFlatHighlightColor() const { return Palette(Office11SelectionFrameColor); }

TColor Painter::Office11FaceDarkColor() const { return Palette(Office11DarkFaceColor); }
TColor Painter::Office11EdgeDarkColor() const { return Palette(Office11EdgeDarkEntry); }
TColor Painter::Office11EdgeLightColor() const { return Palette(Office11EdgeLightEntry); }
TColor Painter::Office11FaceColor() const {
    // Halfway between the two face tones: channels of 200 and 100 give about 150. It reads the
    // palette directly, so overriding Office11FaceDarkColor does not move this mix.
    return Blend(Palette(Office11LightFaceColor), Palette(Office11DarkFaceColor), 50);
}

}  // namespace foundation
