// The editor view info's painting: border and background through the
// container (or the host's drawing events), then each button: a native
// theme part, or its frame by button style, its background (the Office 11
// gradient) and its content by kind, greyed when disabled.
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/paint_utils.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/glyph_drawing.h"
#include "ui/foundation/graphics/text_flags.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/painters/ultraflat_painter.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace editors {

using namespace platform;
using foundation::TcxCanvas;

namespace {

// Fill colours of a btsHotFlat button that has no colour of its own. DrawButtonFace looks them up
// by the button's State, so the entries must stand in the order of the state values.
constexpr TColor kHotFlatBackground[] = {clBtnFace, clBtnFace, clBtnText, clBtnShadow};
constexpr foundation::TcxButtonState kPainterState[] = {foundation::cxbsDisabled, foundation::cxbsNormal,
                                                        foundation::cxbsPressed, foundation::cxbsHot};

// Centres three square dots in r. The dot size follows the whole button's width, not that of r: up
// to 11 pixels gives 1-pixel dots and a total of 3 * 1 + 2 * 2 = 7, a wider button gives 2-pixel
// dots and a total of 10.
void DrawEllipsis(TcxCanvas* canvas, const TRect& r, int buttonWidth, TColor color, bool pressed) {
    const int width = r.Right - r.Left;
    const int dot = buttonWidth <= 11 ? 1 : 2;
    const int gap = 2;
    const int total = 3 * dot + 2 * gap;
    int x = r.Left + (width - total) / 2;
    int y = r.Top + (r.Bottom - r.Top - dot) / 2;
    // The pressed shift needs room. With a total of 10, a width of 12 puts the dots at offset 1
    // and the shift moves them to 2, ending exactly at the right edge; a width of 11 leaves them
    // unshifted.
    if (pressed && width > total + 1) {
        ++x;
        ++y;
    }
    for (int i = 0; i < 3; ++i) cxFillRectWithColor(canvas, {x + i * (dot + gap), y, x + i * (dot + gap) + dot, y + dot}, color);
}

// Draws the content once, in one colour. When pressed, the ellipsis and the arrow may move by a
// pixel, while text and glyph stay in place; a glyph does not use the colour.
void DrawContent(TcxCanvas* canvas, const TcxEditButtonViewInfo& b, const TRect& r, TColor color) {
    const bool pressed = b.State == ebsPressed;
    switch (b.Kind) {
        case bkEllipsis: DrawEllipsis(canvas, r, b.Bounds.Right - b.Bounds.Left, color, pressed); break;
        case bkDown: {
            TRect arrow = r;
            if (pressed) OffsetRect(&arrow, 1, 1);
            foundation::TcxStandardLookAndFeelPainter::Class()->PaintArrow(canvas, arrow, foundation::apDown, color);
            break;
        }
        case bkText: {
            unsigned flags = foundation::cxSingleLine | foundation::cxAlignVCenter;
            flags |= b.ContentAlignment == taLeftJustify    ? foundation::cxAlignLeft
                     : b.ContentAlignment == taRightJustify ? foundation::cxAlignRight
                                                            : foundation::cxAlignHCenter;
            canvas->SetFontColor(color);
            // With a clear brush the text does not paint a box over the face already drawn beneath
            // it.
            canvas->Canvas()->Brush()->SetStyle(bsClear);
            canvas->DrawTextInRect(b.VisibleCaption, r, flags);
            break;
        }
        case bkGlyph: {
            if (!cxIsGlyphAssigned(b.Glyph)) break;
            const int x = r.Left + (r.Right - r.Left - b.Glyph->Width()) / 2;
            const int y = r.Top + (r.Bottom - r.Top - b.Glyph->Height()) / 2;
            // Its transparent colour taken out; greyed when disabled.
            const TRect at{x, y, x + b.Glyph->Width(), y + b.Glyph->Height()};
            foundation::DrawGlyphBuffered(canvas->DCHandle(), at, at, true, clNone, nullptr, false,
                                          b.State == ebsDisabled ? foundation::idmDisabled : foundation::idmNormal,
                                          -1, nullptr, b.Glyph);
            break;
        }
    }
}

// Disabled content other than a glyph is embossed: a highlight copy one pixel down and right, then
// the shadow copy over it, so the order matters and the given colour is not used. A glyph is drawn
// once, because DrawContent asks for its disabled look itself.
void DrawButtonContent(TcxCanvas* canvas, const TcxEditButtonViewInfo& b, const TRect& r, TColor color) {
    if (b.State == ebsDisabled && b.Kind != bkGlyph) {
        TRect shifted = r;
        OffsetRect(&shifted, 1, 1);
        DrawContent(canvas, b, shifted, clBtnHighlight);
        DrawContent(canvas, b, r, clBtnShadow);
    } else {
        DrawContent(canvas, b, r, color);
    }
}

}  // namespace

// A handler that sets handled replaces the container's painting, and a transparent view skips it,
// but the buttons are drawn in either case.
void TcxCustomEditViewInfo::PaintBody(TcxCanvas* canvas) {
    bool handled = false;
    if (OnDrawBackground) OnDrawBackground(this, canvas, handled);
    if (!handled && !Transparent) {
        // Opaque buttons cover their places: the background leaves them out.
        const bool cutButtons = !Buttons.empty() && !Buttons.front()->Transparent;
        // The first button's Transparent flag decides for the whole row.
        if (cutButtons) {
            canvas->PushClipRegion();
            for (const auto& b : Buttons) canvas->CutClipRect(b->VisibleBounds);
        }
        TcxContainerViewInfo::PaintBody(canvas);
        if (cutButtons) canvas->PopClipRegion();
    }
    for (std::size_t i = 0; i < Buttons.size(); ++i) DrawEditButton(canvas, static_cast<int>(i));
}

// Repaints the buttons without the border and background that PaintBody draws first.
void TcxCustomEditViewInfo::PaintButtons(TcxCanvas* canvas) {
    for (std::size_t i = 0; i < Buttons.size(); ++i) DrawEditButton(canvas, static_cast<int>(i));
}

void TcxCustomEditViewInfo::DrawEditButton(TcxCanvas* canvas, int index) {
    const TcxEditButtonViewInfo& b = *Buttons[index];
    // A button with no visible part is skipped before its event, so handlers are not called for
    // it.
    if (IsRectEmpty(&b.VisibleBounds)) return;
    bool handled = false;
    if (OnDrawButton) OnDrawButton(this, canvas, index, handled);
    if (handled) return;
    TRect inside{};
    // A button that does not lie wholly inside the border is clipped to its visible part: with the
    // border ending at 100, bounds from 90 to 107 intersect to 90 to 100, which differs from the
    // bounds. The region is pushed after the handled check, so that return leaves the clip stack
    // balanced.
    const bool clipped = !IntersectRect(&inside, &b.Bounds, &BorderRect) || !EqualRect(&inside, &b.Bounds);
    if (clipped) {
        canvas->PushClipRegion();
        canvas->NarrowClipRect(b.VisibleBounds);
    }
    if (Font && b.Kind == bkText) canvas->AssignFont(Font);
    DrawButtonFace(canvas, index);
    if (clipped) canvas->PopClipRegion();
}

void TcxCustomEditViewInfo::DrawNativeButton(TcxCanvas* canvas, TcxEditButtonViewInfo& b) {
    const platform::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totButton);
    // The view's own colour goes under the part first, to show through wherever the theme leaves
    // pixels unpainted.
    if (b.ThemePartPartiallyTransparent) cxFillRectWithColor(canvas, b.Bounds, BackgroundColor);
    foundation::CallDrawThemeBackground(theme, canvas->DCHandle(), b.ThemePart, b.ThemeState, b.Bounds);
    TRect content = b.Bounds;
    foundation::CallGetThemeBackgroundContentRect(theme, canvas->DCHandle(), b.ThemePart, b.ThemeState, b.Bounds,
                                                  &content);
    DrawButtonContent(canvas, b, content, b.Kind == bkText && b.TextColor != clNone ? b.TextColor : clBtnText);
}

// Works in three steps on the rectangle r: border, background, content. The first two can each be
// taken over by an event, while the content is drawn here regardless.
void TcxCustomEditViewInfo::DrawButtonFace(TcxCanvas* canvas, int index) {
    TcxEditButtonViewInfo& b = *Buttons[index];
    if (b.NativeStyle && b.ThemePart) {
        DrawNativeButton(canvas, b);
        return;
    }
    TRect r = b.Bounds;
    const bool pressed = b.State == ebsPressed;
    const bool hotOrPressed = b.State == ebsPressed || b.State == ebsSelected;
    TcxEditButtonStyle style = b.ButtonStyle;
    // A simple button looks flat while hot or pressed, so the btsSimple case below is reached just
    // for the normal and disabled states.
    if (style == btsSimple && hotOrPressed) style = btsFlat;
    TColor background = b.BackgroundColor != clNone ? b.BackgroundColor : clBtnFace;
    TColor text = clBtnText;
    // The side towards the text area.
    const unsigned inner = b.LeftAlignment ? cxSideRight : cxSideLeft;

    bool handled = false;
    if (OnDrawButtonBorder) {
        TRect content = r;
        // The handler works on copies, so what it changes counts only if it also sets handled.
        TColor color = background;
        OnDrawButtonBorder(this, canvas, index, content, color, handled);
        if (handled) {
            r = content;
            background = color;
        }
    }
    if (!handled) switch (style) {
        case btsDefault:
        case bts3D:
            if (pressed) {
                cxDrawColorFrame(canvas, r, clBtnShadow);
                cxDrawColorFrame(canvas, r, background);
            } else {
                cxDrawEdgeFrame(canvas, r, cl3DLight, cl3DDkShadow);
                cxDrawEdgeFrame(canvas, r, clBtnHighlight, clBtnShadow);
            }
            break;
        case btsFlat:
            // Unqualified BackgroundColor is the view's colour, not the button's, so the side next
            // to the text blends into the editor.
            cxDrawRectSides(canvas, r, inner, BackgroundColor);
            if (pressed)
                cxDrawEdgeFrame(canvas, r, clBtnShadow, clBtnHighlight);
            else
                cxDrawEdgeFrame(canvas, r, clBtnHighlight, clBtnShadow);
            break;
        case btsHotFlat:
            if (b.BackgroundColor == clNone) background = kHotFlatBackground[b.State];
            cxDrawRectSides(canvas, r, inner, clBtnShadow);
            // Hot and pressed fills from the table are dark, so the text turns to the window
            // colour.
            text = hotOrPressed ? clWindow : clBtnText;
            break;
        case btsSimple:
            // The frame has the colour of the fill, which makes the button look borderless.
            if (!b.Transparent) cxDrawColorFrame(canvas, r, background);
            break;
        case btsUltraFlat:
        case btsOffice11: {
            const bool office11 = style == btsOffice11;
            if (hotOrPressed) {
                // This replaces even the button's own colour. For Office 11 it shows just when the
                // button has such a colour, since otherwise the gradient below covers the face.
                background = cxUltraFlatButtonColor(pressed, office11);
                cxDrawColorFrame(canvas, r, cxEditBorderColor(office11));
            } else {
                cxDrawRectSides(canvas, r, inner, BackgroundColor);
            }
            break;
        }
    }

    // Reset, so that a handled border does not suppress the background as well.
    handled = false;
    if (OnDrawButtonBackground) OnDrawButtonBackground(this, canvas, r, index, handled);
    if (!handled && !b.Transparent) {
        if (style == btsOffice11 && b.BackgroundColor == clNone && b.State != ebsDisabled) {
            TColor top, bottom;
            cxOffice11ButtonGradient(b.State, top, bottom);
            foundation::PaintGradientRect(canvas->DCHandle(), r, top, false, bottom);
        } else {
            cxFillRectWithColor(canvas, r, background);
        }
    }
    // A text button's own colour wins except in btsHotFlat, where the text must keep its contrast
    // with the changing fill.
    DrawButtonContent(canvas, b, r,
                      b.Kind == bkText && b.TextColor != clNone && style != btsHotFlat ? b.TextColor : text);
}

}  // namespace editors
