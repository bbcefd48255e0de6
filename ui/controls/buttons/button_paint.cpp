// Painting the push button: its state, face, glyph and caption layout,
// the split button's arrow part and the focus rectangle.
#include <algorithm>

#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/color_names.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/user/messages.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/text_metrics.h"
#include "ui/controls/buttons/button_glyph.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/parent_background.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/native_painter.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace controls {

using namespace platform;
using foundation::clcxDefault;
using foundation::TcxButtonState;
using foundation::TcxLookAndFeelPainterClass;

namespace {

// Keeps a rectangle's right and bottom edges from passing its left and top.
TRect Normalized(TRect r) {
    // An inverted rectangle collapses to an empty one at its left or top edge, so the IsRectEmpty
    // checks in Paint see it as nothing to draw.
    r.Right = std::max(r.Right, r.Left);
    r.Bottom = std::max(r.Bottom, r.Top);
    return r;
}

// Moves each edge into bounds on its own, so a rectangle wholly outside ends up empty on the
// nearest edge. Bounds must not be inverted, because std::clamp needs its low limit at or below
// its high one.
TRect ClampedInto(TRect r, const TRect& bounds) {
    r.Left = std::clamp(r.Left, bounds.Left, bounds.Right);
    r.Right = std::clamp(r.Right, bounds.Left, bounds.Right);
    r.Top = std::clamp(r.Top, bounds.Top, bounds.Bottom);
    r.Bottom = std::clamp(r.Bottom, bounds.Top, bounds.Bottom);
    return Normalized(r);
}

}  // namespace

// Splits the client area into the main face, the arrow part and the room for glyph and caption.
// Arrow stays a default rectangle unless the kind is cxbkDropDownButton. A border too wide for the
// client gives empty content: with a client from 0 to 10 and a border of 6, left is 6 and right is
// 4, which is normalized to 6 to 6.
TcxButtonParts CalculateButtonParts(const TRect& client, TcxButtonKind kind, int borderWidth) {
    TcxButtonParts parts;
    parts.main = client;
    if (kind == cxbkDropDownButton) {
        parts.arrow = ClampedInto(TRect{client.Right - cxDropDownButtonWidth, client.Top, client.Right, client.Bottom},
                                  client);
        parts.main = ClampedInto(TRect{client.Left, client.Top, client.Right - cxDropDownButtonMainOffset,
                                       client.Bottom},
                                 client);
    }
    TRect content{client.Left + borderWidth, client.Top + borderWidth, client.Right - borderWidth,
                  client.Bottom - borderWidth};
    // The arrow's share comes off in addition to the border, so the caption is centred over the
    // main face and not over the whole client.
    if (kind == cxbkDropDownButton) content.Right -= cxDropDownButtonMainOffset;
    parts.content = ClampedInto(content, client);
    return parts;
}

// Besides returning the state, this stores drawnPressed_ and drawnFocused_, which are updated even
// when the button is disabled. The order of the tests sets the priority: disabled, pressed, hot,
// default, normal.
TcxButtonState TcxCustomButton::CalculateState(bool itemSelected, bool itemFocused) {
    const bool speedLike = IsSpeedLike();
    // A selected item does not count as pressed while the press is on the arrow part. An open menu
    // presses the whole face only for cxbkDropDown; for the split button, Paint shows it on the
    // arrow alone.
    drawnPressed_ = (itemSelected && !(flags_ & sfPressedArrow)) || (MenuOpen() && kind_ == cxbkDropDown) ||
                    (speedLike && (Down() || (MouseInside() && (flags_ & sfPressedButton))));
    drawnFocused_ = (itemFocused || (Default() && HasState(csDesigning)) || activeDefault_) && CanBeFocused();
    if (!Enabled()) return foundation::cxbsDisabled;
    if (drawnPressed_) return foundation::cxbsPressed;
    if (MouseInside() && GetPainter()->ButtonHotTracks()) return foundation::cxbsHot;
    if (drawnFocused_) return foundation::cxbsDefault;
    return foundation::cxbsNormal;
}

TColor TcxCustomButton::BackgroundColor(TcxButtonState state) const { return colors_->BackgroundColor(state); }

TColor TcxCustomButton::TextColor(TcxButtonState state) const {
    // clcxDefault means that no colour was set for this state, so the painter's own colour is
    // used.
    const TColor color = colors_->TextColor(state);
    return color == clcxDefault ? GetPainter()->ButtonGlyphColor(state, clcxDefault) : color;
}

// Every paint lays the content out again; the caption is measured only when
// it, the font or the room for it changed.
TSize TcxCustomButton::CaptionExtent(const std::string& caption, int room) {
    MeasuredCaption& m = measuredCaption_;
    const HFONT font = Font()->Handle();
    if (font != m.font || room != m.room || caption != m.caption) {
        const TSize extent = MeasureCaption(Font(), caption, DT_SINGLELINE, room);
        // An empty measurement is returned without being stored, so the next paint measures again
        // instead of reusing it.
        if (extent.cx == 0 && extent.cy == 0) return extent;
        m = {caption, font, room, extent};
    }
    return m.extent;
}

// Places glyph and caption relative to a zero origin, then moves both into content. A margin or
// spacing of -1 means automatic. The results may reach past content when it is too small; the clip
// region set in Paint cuts them off.
void TcxCustomButton::CalculateContentLayout(const TRect& content, TcxButtonState state, TRect& glyphRect,
                                             TRect& textRect) {
    std::string caption = Caption();
    const bool showCaption = paintStyle_ != bpsGlyph && !caption.empty();
    const bool showGlyph = paintStyle_ != bpsCaption && glyph_->HasImage();
    TButtonLayout layout = layout_;
    // Right-to-left reading mirrors only the left and right layouts; top and bottom stay as they
    // are.
    if (rightToLeft_ && layout == blGlyphLeft) layout = blGlyphRight;
    else if (rightToLeft_ && layout == blGlyphRight) layout = blGlyphLeft;
    const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
    const TSize glyph = showGlyph ? glyph_->GlyphSize() : TSize{0, 0};
    // With only one part shown, spacing is 0 from the start, so an automatic margin centres that
    // part: a 16 wide glyph in 100 gets (100 - 16) / 2 = 42.
    int spacing = showGlyph && showCaption ? spacing_ : 0;
    int margin = margin_;

    TSize text{0, 0};
    if (showCaption) {
        int room = content.Width();
        // The max keeps an automatic spacing of -1 from adding a pixel to the caption's room.
        if (horizontal) room -= glyph.cx + std::max(spacing, 0);
        text = CaptionExtent(caption, room);
        if (!showGlyph) text.cx += 3;
    }

    const int clientLength = horizontal ? content.Width() : content.Height();
    const int glyphLength = horizontal ? glyph.cx : glyph.cy;
    const int textLength = horizontal ? text.cx : text.cy;
    if (margin == -1) {
        if (spacing == -1) {
            // Both automatic: the free length is split in three. For length 100, glyph 16 and text
            // 40, 44 / 3 gives 14, so the glyph starts at 14 and the text at 44.
            margin = (clientLength - glyphLength - textLength) / 3;
            spacing = margin;
        } else {
            // Centres glyph, gap and text as one block. With spacing 4 in the same example the
            // margin is 20 and the text starts at 40. If the block is longer than the content, the
            // margin goes negative and both ends overflow.
            margin = (clientLength - glyphLength - spacing - textLength) / 2;
        }
    } else if (spacing == -1) {
        // With a fixed margin the text is centred in what remains after the glyph: margin 4 gives
        // (100 - 4 - 16 - 40) / 2 = 20.
        spacing = (clientLength - margin - glyphLength - textLength) / 2;
    }
    if (!showGlyph || !showCaption) spacing = 0;

    TPoint glyphPos, textPos;
    if (horizontal) {
        glyphPos.Y = (content.Height() - glyph.cy) / 2;
        textPos.Y = (content.Height() - text.cy) / 2;
    } else {
        glyphPos.X = (content.Width() - glyph.cx) / 2;
        textPos.X = (content.Width() - text.cx) / 2;
    }
    switch (layout) {
        case blGlyphLeft:
            glyphPos.X = margin;
            textPos.X = glyphPos.X + glyph.cx + spacing;
            break;
        case blGlyphRight:
            // For the right and bottom layouts the margin counts from the far edge: with margin 20
            // and spacing 4, the glyph starts at 100 - 20 - 16 = 64 and the text at 64 - 4 - 40 =
            // 20.
            glyphPos.X = clientLength - margin - glyph.cx;
            textPos.X = glyphPos.X - spacing - text.cx;
            break;
        case blGlyphTop:
            glyphPos.Y = margin;
            textPos.Y = glyphPos.Y + glyph.cy + spacing;
            break;
        case blGlyphBottom:
            glyphPos.Y = clientLength - margin - glyph.cy;
            textPos.Y = glyphPos.Y - spacing - text.cy;
            break;
    }
    int shift = 0;
    // Glyph and caption move together, right and down, while pressed; a negative shift from the
    // painter counts as none.
    if (state == foundation::cxbsPressed) shift = std::max(0, GetPainter()->ButtonPressedShift());
    const int dx = content.Left + shift, dy = content.Top + shift;
    // A hidden part gets an empty rectangle, which is how PaintContent knows to skip it.
    glyphRect = showGlyph ? TRect{glyphPos.X + dx, glyphPos.Y + dy, glyphPos.X + dx + glyph.cx,
                                  glyphPos.Y + dy + glyph.cy}
                          : TRect{};
    textRect = showCaption ? TRect{textPos.X + dx, textPos.Y + dy, textPos.X + dx + text.cx,
                                   textPos.Y + dy + text.cy}
                           : TRect{};
}

void TcxCustomButton::CNDrawItem(TMessage& m) {
    // Set before the early return, so the message counts as handled even when a button being
    // destroyed draws nothing.
    m.Result = 1;
    if (destroying_ || HasState(csDestroying)) return;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(m.LParam);
    Paint(*item);
}

void TcxCustomButton::PaintFace(TcxLookAndFeelPainterClass painter, const TRect& rect, TcxButtonState state,
                                TColor color) {
    foundation::TcxCanvas* canvas = canvas_.get();
    const bool flat = speedOptions_->Flat(), transparent = speedOptions_->Transparent();
    // Flat and transparent matter only for a button that cannot take the focus; any other gets the
    // painter's complete button. The caption passed is empty because PaintContent draws it later.
    if ((!flat && !transparent) || CanBeFocused()) {
        painter->PaintButton(canvas, rect, "", state, true, color);
        return;
    }
    TRect r = rect;
    const foundation::TcxLookAndFeelKind kind = lookAndFeel_->Kind();
    // A flat button shows its frame only at design time or in a state other than disabled and
    // normal.
    const bool frameShown = !flat || HasState(csDesigning) ||
                            (state != foundation::cxbsDisabled && state != foundation::cxbsNormal);
    if (!lookAndFeel_->SkinPainter() && frameShown && !lookAndFeel_->NativeStyle() && kind != foundation::lfOffice11) {
        painter->PaintButtonFrame(canvas, r, state);
        const int width = painter->ButtonFrameWidth(state);
        // Shrinks the area to fill so that the face does not cover the frame just drawn. Without a
        // frame the whole rectangle is filled.
        r = Normalized(TRect{r.Left + width, r.Top + width, r.Right - width, r.Bottom - width});
    }
    canvas->PushClipRegion();
    canvas->NarrowClipRect(r);
    // A transparent button lets the parent show through while disabled, hot or normal, and has a
    // face of its own in the other states.
    const bool faceShown = !transparent || (state != foundation::cxbsDisabled && state != foundation::cxbsHot &&
                                            state != foundation::cxbsNormal);
    if (faceShown)
        canvas->FillWithColor(r, color == clcxDefault ? painter->ButtonFaceColor(state) : color);
    else
        foundation::PaintParentBackground(this, canvas, r, false);
    canvas->PopClipRegion();
}

void TcxCustomButton::PaintContent(TcxLookAndFeelPainterClass painter, const TRect& content, TcxButtonState state,
                                   TColor textColor) {
    // The cast gives null for no action or one of another type, and the button then keeps its own
    // image index. The sync comes before the layout, which reads the glyph's size.
    if (auto* action = dynamic_cast<TCustomAction*>(Action()); action && ImageIndex() != action->ImageIndex())
        SetImageIndex(action->ImageIndex());
    TRect glyphRect, textRect;
    CalculateContentLayout(content, state, glyphRect, textRect);
    HDC dc = canvas_->DCHandle();
    if (!IsRectEmpty(&glyphRect))
        glyph_->Draw(dc, glyphRect.Left, glyphRect.Top,
                     glyph_->GlyphNumberFor(state == foundation::cxbsDisabled, state == foundation::cxbsPressed));
    if (IsRectEmpty(&textRect)) return;
    std::string caption = Caption();
    const UINT flags = DT_CENTER | DT_VCENTER | DT_SINGLELINE | (rightToLeft_ ? DT_RTLREADING : 0u);
    // Without this the second DrawText would fill its background over the highlight copy drawn
    // first.
    SetBkMode(dc, TRANSPARENT);
    // Without a skin, disabled text looks etched: a highlight copy one pixel right and down goes
    // first, then the caption over it.
    if (state == foundation::cxbsDisabled && !lookAndFeel_->SkinPainter()) {
        TRect shadow = textRect;
        OffsetRect(&shadow, 1, 1);
        SetTextColor(dc, ColorToRGB(clBtnHighlight));
        DrawText(dc, caption, &shadow, flags);
    }
    (void)painter;
    SetTextColor(dc, ColorToRGB(textColor));
    DrawText(dc, caption, &textRect, flags);
}

void TcxCustomButton::Paint(const DRAWITEMSTRUCT& item) {
    // The device context belongs to the sender of the draw message, so the canvas holds it only
    // for the length of this call.
    drawCanvas_.SetHandle(item.hDC);
    foundation::TcxCanvas* canvas = canvas_.get();
    canvas->PushDC();
    const TcxLookAndFeelPainterClass painter = GetPainter();
    // Comes before the parts and colours, since the frame width and both colours depend on the
    // state.
    const TcxButtonState state = CalculateState(item.itemState & ODS_SELECTED, item.itemState & ODS_FOCUS);
    const TRect client = ClientRect();
    // 1. What shows through the button's corners.
    if (lookAndFeel_->SkinPainter()) {
        foundation::PaintParentBackground(this, canvas, client, false);
    } else if (painter == foundation::TcxWinXPLookAndFeelPainter::Class()) {
        if (foundation::HTHEME theme = foundation::ThemeHandleOfPart(foundation::totButton);
            theme && foundation::CallIsThemeBackgroundPartiallyTransparent(theme, 1, 1))
            foundation::DrawThemedParentBackground(this, canvas, client);
    }
    // 2-3. Parts and colours.
    const TcxButtonParts parts = CalculateButtonParts(client, kind_, painter->ButtonFrameWidth(state));
    // Copied afresh at each paint, so changes an OnGetDrawParams handler makes to the canvas font
    // do not carry over to the next one.
    drawCanvas_.Font()->Assign(Font());
    TColor color = BackgroundColor(state);
    TColor textColor = TextColor(state);
    if (OnGetDrawParams) OnGetDrawParams(this, state, color, drawCanvas_.Font());
    // 4. The face.
    PaintFace(painter, parts.main, state, color);
    // 6. Glyph and caption, never outside the content rectangle.
    canvas->PushClipRegion();
    canvas->NarrowClipRect(parts.content);
    if (!IsRectEmpty(&parts.content)) PaintContent(painter, parts.content, state, textColor);
    canvas->PopClipRegion();
    // 7. The split button's arrow part.
    if (kind_ == cxbkDropDownButton && !IsRectEmpty(&parts.arrow)) {
        // The arrow follows the main face except in two cases: an open menu presses it, and a
        // press on the main face leaves it hot or normal, so the two halves do not look pressed
        // together.
        TcxButtonState arrowState = state;
        if (MenuOpen()) arrowState = foundation::cxbsPressed;
        else if (state == foundation::cxbsPressed)
            arrowState = activeDefault_ ? foundation::cxbsHot : foundation::cxbsNormal;
        painter->PaintButton(canvas, parts.arrow, "", arrowState, true, color);
        const int cx = (parts.arrow.Left + parts.arrow.Right) / 2, cy = (parts.arrow.Top + parts.arrow.Bottom) / 2;
        // A box 9 wide and 5 high around the centre: for an arrow part from 80 to 100 and 0 to 24
        // it runs from 86 to 95 and 10 to 15. Clamping keeps it inside a smaller part.
        const TRect arrowGlyph = ClampedInto(TRect{cx - 4, cy - 2, cx + 5, cy + 3}, parts.arrow);
        painter->PaintArrow(canvas, arrowGlyph, foundation::apDown, TextColor(arrowState));
    }
    // 8. The focus rectangle.
    if (CanBeFocused() && (item.itemState & ODS_FOCUS) && !MenuOpen() && !IsRectEmpty(&parts.content)) {
        const TRect focus = painter->ButtonFocusBounds(canvas, parts.main);
        canvas->SetBrushColor(clBtnFace);
        // DrawFocusRect draws by XOR and depends on the colours in the device context, so they are
        // set here instead of being whatever the caption or arrow painting left.
        SetTextColor(canvas->DCHandle(), ColorToRGB(clBlack));
        DrawFocusRect(canvas->DCHandle(), &focus);
    }
    // Must precede clearing the handle, because it still works on the device context.
    canvas->PopDC();
    drawCanvas_.SetHandle(nullptr);
}

}  // namespace controls
