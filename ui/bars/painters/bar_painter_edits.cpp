// How the base painter lays out and draws items that host an edit window or
// look like one: edit and combo items with their caption, glyph and edit
// parts, the combo's drop-down button and list, the extra button with three
// dots, spin buttons, and drop-down windows with a system panel.
#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/forms/wincontrol.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/window.h"
#include "ui/bars/controls/bar_control_host.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/drop_down_frame.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/bars/painters/painter_glyphs.h"
#include "ui/foundation/containers/drop_down_helpers.h"
#include "ui/foundation/core/rect_routines.h"
#include "ui/foundation/theme/color_math.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TSize;
using foundation::RectHasNoArea;

namespace {

// Spin arrow directions.
constexpr int sdDown = 1;
constexpr int sdUp = 3;

// The index is resolved at each call and nothing is cached, so a changed system colour shows up at
// the next paint.
TColor SysColorValue(int index) { return static_cast<TColor>(platform::GetSysColor(index)); }

// The vector only ever grows: rectangles already present keep their values and new ones start
// empty. Growing may move the storage, so call this before taking references to elements.
void EnsureParts(std::vector<TRect>& parts, std::size_t count) {
    if (parts.size() < count) parts.resize(count);
}

// The rectangle the right side of an edit-like item keeps for a button of
// `width` inside `insets`; empty (left at right) when the button with its
// insets takes half of the edit box or more.
TRect ButtonColumn(const TRect& rect, int width, const TRect& insets, const TRect& editRect) {
    // The empty answer is a strip of zero width on the right edge, not a zeroed rectangle. Its
    // Left therefore still works as the right limit for whatever is laid out beside it.
    const TRect none{rect.Right, rect.Top, rect.Right, rect.Bottom};
    // With width 16 and insets of 1 on each side the button needs 18, doubled 36: an edit box 36
    // wide gets no button, one 37 wide does. A width of zero or less stands for a button that is
    // not shown.
    if (width <= 0 || (width + insets.Left + insets.Right) * 2 >= editRect.Width()) return none;
    // Measured from the right edge: with rect.Right 100, right inset 1 and width 16, the button
    // runs from 83 to 99.
    return TRect{rect.Right - insets.Right - width, rect.Top + insets.Top, rect.Right - insets.Right,
                 rect.Bottom - insets.Bottom};
}

}  // namespace

// ---- Layout -----------------------------------------------------------------------

void TdxBarPainter::CalcEditPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& parts,
                                      int lastPartIndex, const TRect& bounds) {
    // Glyph and caption are written whatever lastPartIndex says, so the vector must reach
    // epCaption even when the caller asks for less.
    EnsureParts(parts, static_cast<std::size_t>(std::max(lastPartIndex + 1, epCaption + 1)));
    int start = bounds.Left;
    // Glyph and caption start inside the left border only when the item draws its own frame
    // outside a menu. In a menu they start at the left edge of the bounds.
    if (params->OwnEditFrame && !params->InMenu()) {
        TRect borders;
        EditBorderWidths(params->PaintType, borders);
        start += borders.Left;
    }
    // Glyph and caption sit side by side at full height, using widths already stored in params.
    // With start 2, glyph width 20 and caption width 50, the glyph spans 2 to 22 and the caption
    // 22 to 72.
    parts[epGlyph] = TRect{start, bounds.Top, start + params->GlyphWidth, bounds.Bottom};
    const int caption = start + params->GlyphWidth;
    parts[epCaption] = TRect{caption, bounds.Top, caption + params->CaptionWidth, bounds.Bottom};
    // The edit part is derived from params->EditRect, not from bounds, so EditRect must be up to
    // date before this call.
    ContentRectOfKind(params->PaintType, params->EditRect, parts[epEdit]);
}

// A button that is not shown gets width 0, which ButtonColumn answers with its empty strip.
// Callers thus see a hidden button and one that does not fit in the same way, and need only test
// for area.
void TdxBarPainter::CalcCustomButtonRect(TdxBarEditLikeControlDrawParams* params, const TRect& rect, TRect& result) {
    TRect insets;
    CustomButtonInsets(params->PaintType, insets);
    const int width = params->ShowsCustomButton ? CustomButtonWidth(params->PaintType, rect) : 0;
    result = ButtonColumn(rect, width, insets, params->EditRect);
}

// Lays the parts out from right to left: custom button, drop-down button, then the edit's right
// edge. Only Right of the edit part is written, so its other sides must already have been set, as
// CalcEditPartRects does.
void TdxBarPainter::CalcComboPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout,
                                       int paintType) {
    EnsureParts(layout, epCustomButton + 1);
    const TRect area = params->EditRect;
    CalcCustomButtonRect(params, area, layout[epCustomButton]);
    const bool custom = !RectHasNoArea(layout[epCustomButton]);
    TRect insets;
    CustomButtonInsets(paintType, insets);
    TRect frame;
    ComboFrameWidths(paintType, frame);
    // Without a custom button this Left equals the right edge of the area, so one starting point
    // serves both cases.
    int right = layout[epCustomButton].Left;
    if (custom) right -= insets.Left;
    // The right frame width is skipped only when the two buttons share the frame. With the area
    // ending at 100, no custom button, a right frame of 2 and an arrow width of 12, the drop-down
    // button spans 86 to 98.
    if (!(ComboButtonInFrame() && custom)) right -= frame.Right;
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    // With no paint window the button gets width 0 and no area, and PaintComboButton then draws
    // nothing for it.
    const int width = window ? window->ComboArrowWidth() : 0;
    layout[epDropDown] = TRect{right - width, area.Top + frame.Top, right, area.Bottom - frame.Bottom};
    // ComboButtonGap is given the layout, so both buttons must be placed before it is asked.
    layout[epEdit].Right = layout[epDropDown].Left - ComboButtonGap(window, layout);
}

// CalcComboPartRects takes its area from params->EditRect, so the given rectangle is lent to it
// for the length of the call. The old value is put back afterwards because other layout and paint
// steps read it.
void TdxBarPainter::CalcComboPartRectsInRect(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout,
                                             const TRect& rect) {
    const TRect edit = params->EditRect;
    params->EditRect = rect;
    CalcComboPartRects(params, layout, params->PaintType);
    params->EditRect = edit;
}

// Tests the part rectangle rather than ShowsCustomButton, so a button dropped for lack of room
// counts as absent. The parts must have been calculated first.
bool TdxBarPainter::HasCustomButtonPart(TdxBarEditLikeControlDrawParams* params) {
    return !RectHasNoArea(params->PartRect(epCustomButton));
}

// When both buttons share one frame, the edit part is stretched past the custom button to include
// its right inset: a button ending at 99 with inset 1 gives 100. A false result means the layout
// was left untouched.
bool TdxBarPainter::CustomButtonOffset(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout) {
    if (!ComboButtonInFrame() || !HasCustomButtonPart(params) || layout.empty()) return false;
    TRect insets;
    CustomButtonInsets(params->PaintType, insets);
    layout[epEdit].Right = insets.Right + params->PartRect(epCustomButton).Right;
    return true;
}

// Shrinks the rectangle in place. The sides come from the caption offsets, while top and bottom
// use the vertical size after EditBorderSize has had the chance to change it. With offsets 3 and 2
// and vertical 2, a 100 by 20 box at the origin becomes 3, 2, 98, 18.
void TdxBarPainter::EditTextAreaRect(IdxBarPaintItem*, TRect& rect) {
    TRect offsets;
    CaptionOffsets(offsets);
    int horizontal = offsets.Left;
    int vertical = offsets.Top;
    EditBorderSize(horizontal, vertical);
    rect = TRect{rect.Left + offsets.Left, rect.Top + vertical, rect.Right - offsets.Right, rect.Bottom - vertical};
}

// Part 1 is the caption; any other number is answered as the glyph. The result holds distances
// from the sides, not coordinates.
void TdxBarPainter::EditPartIndents(TdxBarEditLikeControlDrawParams* params, int part, TRect& indents) {
    if (part == 1) {
        indents = TRect{EditCaptionIndent(params), 0, EditCaptionGap(), 0};
    } else if (params->InMenu()) {
        EditMenuGlyphIndents(params, indents);
    } else {
        TRect button;
        ButtonTextIndents(button);
        const int glyph = params->ItemControl()->ImageSize().cx;
        // Centres the image in the glyph area: an area 24 wide and an image 16 wide give a left
        // indent of 4. An image wider than the area would give a negative indent, so it is held at
        // 0.
        indents = TRect{std::max(0, (params->GlyphAreaSize.cx - glyph) / 2), 0, button.Left, 0};
    }
}

// ---- Painting an edit item ------------------------------------------------------------

void TdxBarPainter::PaintEdit(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    // Backgrounds go first because the glyph and caption painters below cut their rectangles out
    // of the clip region. Anything meant to lie beneath them must be painted before, while the
    // edit area drawn last cannot overwrite them.
    PaintEditParts(params, epCaption);
    PaintEditParts(params, epGlyph);
    // The selection covers the backgrounds just painted, so it has to follow them and precede the
    // glyph and text.
    if (params->InMenu() && params->DrawSelected) PaintEditSelection(params, rect);
    if (params->Edit) params->Edit->DrawEditFrame();
    if (params->ShowsIcon()) PaintEditGlyph(params, params->PartRect(epGlyph));
    if (params->ShowsText()) PaintEditCaption(params, params->PartRect(epCaption));
    if (params->Edit) params->Edit->DrawEditArea();
}

// Fills the background behind a single part and draws no text or image. Part numbers other than
// caption and glyph do nothing.
void TdxBarPainter::PaintEditParts(TdxBarEditLikeControlDrawParams* params, int part) {
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    const bool background = EditCaptionHasBackground(params);
    if (part == epCaption) {
        // A menu row without an icon still has its caption area filled when the submenu has an
        // icon strip, even if the row shows no text.
        const bool strip = params->InMenu() && SubMenuHasIconStrip(params, 1) && !params->ShowsIcon();
        if (!params->ShowsText() && !strip) return;
        const TRect caption = params->PartRect(epCaption);
        TRect indents;
        EditPartIndents(params, 1, indents);
        // The caption is split at its right indent because the two pieces use different brushes
        // and background tests. A caption from 20 to 70 with an indent of 4 gives a body of 20 to
        // 66 and a gap of 66 to 70.
        const TRect body{caption.Left, caption.Top, caption.Right - indents.Right, caption.Bottom};
        const TRect gap{body.Right, caption.Top, caption.Right, caption.Bottom};
        if (!RectHasNoArea(body)) FillItemBackground(item, dc, body, ItemBrush(params), background);
        if (!RectHasNoArea(gap))
            FillItemBackground(item, dc, gap, EditCaptionBrush(params), EditInNonRecentBand(params));
    } else if (part == epGlyph && params->ShowsIcon() && !params->InMenu()) {
        const TRect glyph = params->PartRect(epGlyph);
        if (!RectHasNoArea(glyph)) FillItemBackground(item, dc, glyph, ItemBrush(params), background);
    }
}

// Draws two nested rings and shrinks the rectangle by one pixel after each, so the caller gets
// back the interior: 0, 0, 100, 20 becomes 2, 2, 98, 18. A rectangle without area stops the work
// early.
void TdxBarPainter::PaintEditFrame(TdxBarEditLikeControlDrawParams* params, TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    HBRUSH windowBrush = item->PaintWindow()->BackgroundBrush();
    const bool nonRecent = item->IsNonRecent();
    if (RectHasNoArea(rect)) return;
    // The unselected state paints a ring too, in the background's look. This erases an earlier
    // sunken edge and keeps the interior the same size in both states.
    if (params->DrawSelected) platform::DrawEdge(dc, &rect, platform::BDR_SUNKENOUTER, platform::BF_RECT);
    else FrameItemBackground(item, dc, rect, windowBrush, nonRecent);
    platform::InflateRect(&rect, -1, -1);
    if (RectHasNoArea(rect)) return;
    const bool plain = params->Enabled || params->OwnEditFrame;
    // Only a disabled item without its own frame gets the highlight ring. The system brush belongs
    // to Windows and must not be deleted here.
    HBRUSH inner = plain ? windowBrush : platform::GetSysColorBrush(platform::COLOR_BTNHIGHLIGHT);
    const bool use = nonRecent || ((params->DrawSelected || !params->Enabled) && !params->OwnEditFrame);
    FrameItemBackground(item, dc, rect, inner, use);
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarPainter::PaintEditGlyph(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    TRect area = rect;
    // On a toolbar the indents place the image inside the glyph part; in a menu the full rectangle
    // is used for centring.
    if (!params->InMenu()) {
        TRect indents;
        EditPartIndents(params, 0, indents);
        area.Left += indents.Left;
        area.Right -= indents.Right;
    }
    HDC dc = params->Canvas->Handle();
    if (!RectHasNoArea(area))
        PaintCentredGlyph(this, params->ItemControl(), dc, area, params->PaintType, params->ViewSize());
    // The whole part is excluded, not just the narrowed image area, so later drawing spares the
    // margins as well. The exclusion stays in the DC after the return.
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TdxBarPainter::PaintEditCaption(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    TRect indents;
    EditPartIndents(params, 1, indents);
    TRect text = rect;
    text.Right -= indents.Right;
    HDC dc = params->Canvas->Handle();
    if (!RectHasNoArea(text)) {
        TdxBarTextState state;
        state.Alignment = taRightText;
        state.Enabled = params->Enabled;
        // Only a menu row is highlighted behind its caption: a toolbar's
        // edit being edited keeps the plain text colour.
        state.SelectedText = params->InMenu() && params->DrawSelected;
        state.FlatText = state.SelectedText;
        state.Clip = true;
        DrawItemText(params->ItemControl(), dc, params->Caption, text, state, platform::DT_SINGLELINE);
    }
    // This runs even if no room was left for the text, and it covers the gap on the right too, so
    // the background painted there survives the edit area's drawing.
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TdxBarPainter::PaintEditContent(IdxBarPaintItem* edit, platform::TCanvas* canvas, const TRect& rect) {
    TColor text = dxDefaultColor;
    TColor background = dxDefaultColor;
    EditColors(edit, text, background);
    // The colours are set before the early return below, so the canvas carries the edit's colours
    // even when no value is drawn.
    canvas->Font()->SetColor(text);
    canvas->Brush()->SetColor(background);
    // The cast gives null for an item that does not offer the edit interface; such an item is
    // skipped without an error.
    auto* owner = dynamic_cast<IdxBarPaintEdit*>(edit);
    if (owner == nullptr || RectHasNoArea(rect)) return;
    HDC dc = canvas->Handle();
    // The clip object needs a name: it then lives to the end of the function and covers
    // DrawEditValue, whereas an unnamed temporary would be gone before the value is drawn.
    TdxPaintClip clip(dc, rect);
    owner->DrawEditValue(canvas, rect);
}

void TdxBarPainter::PaintWindowItemText(IdxBarPaintItem* edit, TdxBarItem* item, platform::TCanvas* canvas,
                                        const TRect& rect, platform::HWND editWindow) {
    HDC dc = canvas->Handle();
    // The full rectangle is filled before the text is looked up, so an item with empty text still
    // has its old content erased.
    platform::FillRect(dc, &rect, canvas->Brush()->Handle());
    TRect area = rect;
    EditTextAreaRect(edit, area);
    std::string text;
    // An existing edit window has the last word: if its text is empty, the item's stored text is
    // not tried instead.
    if (editWindow) text = platform::GetWindowText(editWindow);
    else if (auto* windowItem = dynamic_cast<TdxBarWindowItem*>(item)) text = windowItem->Text();
    if (RectHasNoArea(area) || text.empty()) return;
    // The canvas leaves its font out of the DC after a colour change: the
    // text goes in the canvas font and colour, not the DC's system font.
    const platform::HGDIOBJ oldFont = platform::SelectObject(dc, canvas->Font()->Handle());
    const platform::COLORREF oldColor = platform::SetTextColor(dc, platform::ColorToRGB(canvas->Font()->Color()));
    const int oldMode = platform::SetBkMode(dc, platform::TRANSPARENT);
    // DT_NOPREFIX shows an ampersand in the user's text as it is instead of turning it into an
    // underline. The length is passed explicitly, so the text need not end at a null character.
    platform::DrawText(dc, text.data(), static_cast<int>(text.size()), &area, platform::DT_NOPREFIX);
    // SetBkMode returns 0 on failure, which is not a valid mode to restore, so the DC's default,
    // OPAQUE, is used in that case.
    platform::SetBkMode(dc, oldMode == 0 ? platform::OPAQUE : oldMode);
    platform::SetTextColor(dc, oldColor);
    // Putting the old font back keeps the canvas font from staying selected, since a font should
    // not be deleted while a DC holds it.
    platform::SelectObject(dc, oldFont);
}

// ---- Combo items ---------------------------------------------------------------------

void TdxBarPainter::PaintComboButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // The arrow takes a quarter of the button's width, raised to an odd number so that it has a
    // single middle pixel: width 12 gives 3, and width 16 gives 4 and then 5.
    int size = rect.Width() / 4;
    if (size % 2 == 0) ++size;
    TRect content = rect;
    PaintComboButtonFace(params, content, ComboButtonBrush(params));
    PaintComboArrow(params, content, size, ComboArrowColor(params));
}

// Index -1 stands for the item's current text, and 0 upwards for a list entry. A window item that
// is not a custom combo has no entries here, so only -1 gives text; every other case yields an
// empty string.
std::string ComboItemText(TdxBarItem* combo, int index) {
    if (auto* list = dynamic_cast<TdxBarCustomCombo*>(combo)) {
        // A list repainted after its entries shrank shows an empty line.
        if (index == -1) return list->Text();
        if (index >= 0 && index < list->Items()->Count()) return list->Items()->Get(index);
    } else if (auto* windowItem = dynamic_cast<TdxBarWindowItem*>(combo)) {
        if (index == -1) return windowItem->Text();
    }
    return {};
}

void TdxBarPainter::PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const TRect& rect, bool) {
    // Filling comes first and does not depend on the text, so a row whose entry has gone is wiped
    // clean. The caller chooses the colour through the canvas brush.
    platform::FillRect(canvas->Handle(), &rect, canvas->Brush()->Handle());
    const std::string text = ComboItemText(combo, index);
    if (!text.empty()) canvas->TextOut(rect.Left + 2, rect.Top, text);
}

// Two nested one-pixel frames: button shadow outside, the given colour inside. A rectangle too
// small for the second gets only the first.
void TdxBarPainter::PaintDropDownListBorder(HDC dc, TColor color, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    platform::FrameRect(dc, &rect, platform::GetSysColorBrush(platform::COLOR_BTNSHADOW));
    TRect inner = rect;
    platform::InflateRect(&inner, -1, -1);
    if (RectHasNoArea(inner)) return;
    // A TColor may name a system colour, which CreateSolidBrush cannot take, so it is converted
    // first. This brush is created here and must be deleted here, unlike the system brush above.
    HBRUSH brush = platform::CreateSolidBrush(platform::ColorToRGB(color));
    platform::FrameRect(dc, &inner, brush);
    platform::DeleteObject(brush);
}

// ---- The extra button with three dots --------------------------------------------------

void TdxBarPainter::PaintCustomButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (RectHasNoArea(rect)) return;
    // The face is painted before the dots because it covers the same rectangle. The pressed look
    // applies only while this part is the one held down, not when the drop-down button is.
    PaintComboButtonBackground(params->ItemControl(), params->Canvas->Handle(), rect, params->Enabled,
                               params->DrawSelected, params->PressedPart == epCustomButton);
    PaintEllipsisDots(params, rect);
}

void TdxBarPainter::PaintEllipsisDots(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    TRect area = rect;
    ShiftDownContent(params->PressedPart == epCustomButton, area);
    // Three dots and the two spaces between them are each one size wide, five in all. A width of
    // 21 gives size 3 and a left margin of 3, with dots starting at 3, 9 and 15. Below a width of
    // 7 the size is 0 and nothing is drawn.
    const int size = area.Width() / 7;
    if (size < 1 || area.Height() < size) return;
    const int left = area.Left + (area.Width() - 5 * size) / 2;
    const int bottom = area.Bottom - EllipsisDotLift(size);
    for (int i = 0; i < 3; ++i) {
        const int x = left + 2 * size * i;
        PaintEllipsisDot(params, TRect{x, bottom - size, x + size, bottom});
    }
}

void TdxBarPainter::PaintEllipsisDot(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    HDC dc = params->Canvas->Handle();
    // Disabled dots are left entirely to PaintDisabledShadow; the colour choice below applies to
    // enabled ones only.
    if (!params->Enabled) {
        PaintDisabledShadow(params->ItemControl(), dc, rect);
        return;
    }
    const bool light = foundation::IsButtonFaceWhite() && params->DrawSelected;
    platform::FillRect(dc, &rect, platform::GetSysColorBrush(light ? platform::COLOR_BTNFACE : platform::COLOR_BTNTEXT));
}

void TdxBarPainter::PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    HBRUSH brush = item->PaintWindow()->BackgroundBrush();
    if (RectHasNoArea(rect)) return;
    FrameItemBackground(item, dc, rect, brush, false);
    // The second frame is moved in at the top and bottom only, so those edges gain another line
    // while the left and right sides are drawn in the same place again.
    const TRect inner{rect.Left, rect.Top + 1, rect.Right, rect.Bottom - 1};
    if (!RectHasNoArea(inner)) FrameItemBackground(item, dc, inner, brush, false);
}

// ---- Spin items ---------------------------------------------------------------------------

void TdxBarPainter::SpinArrowSize(int buttonHeight, TSize& size) {
    // A height of 22 gives 11 per half, 9 after the margin and a = 4, so the arrow is 7 wide and 4
    // high. The width 2a - 1 is always odd, which gives the arrow a centred tip. At height 6, a is
    // 0 and there is no arrow.
    const int a = (buttonHeight / 2 - 2) / 2;
    // Buttons too small for an arrow get none rather than one of negative
    // width.
    size = a < 1 ? TSize{0, 0} : TSize{2 * a - 1, a};
}

// The width follows from the height through the arrow size: height 22 gives 7 + 8 + 4 = 19. The
// insets are subtracted because ButtonColumn places the button inside them, so the column with its
// insets still comes to 19.
int TdxBarPainter::SpinButtonWidth(int paintType, const TRect& rect) {
    TSize arrow;
    SpinArrowSize(rect.Height(), arrow);
    TRect insets;
    SpinButtonInsets(paintType, insets);
    return arrow.cx + 2 * arrow.cy - insets.Left - insets.Right + 4;
}

void TdxBarPainter::SpinButtonRect(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int which,
                                   TRect& result) {
    TRect insets;
    SpinButtonInsets(params->PaintType, insets);
    result = ButtonColumn(rect, SpinButtonWidth(params->PaintType, rect), insets, params->EditRect);
    // An empty column is returned before the split, so its Left remains on the right edge for
    // SpinTextRight to use.
    if (RectHasNoArea(result)) return;
    // Both halves compute the same middle, so they meet without gap or overlap. A column from 1 to
    // 20 splits at 10, and the lower half gets the odd row.
    const int middle = (result.Top + result.Bottom) / 2;
    if (which == sbUp) result.Bottom = middle;
    else result.Top = middle;
}

// Reads the Left of the up button, so that rectangle must already be in the layout. If there is no
// room for buttons, the text ends at the item's right edge less the inset and border.
void TdxBarPainter::SpinTextRight(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout) {
    EnsureParts(layout, sbDown + 1);
    TRect insets;
    SpinButtonInsets(params->PaintType, insets);
    TRect borders;
    EditBorderWidths(params->PaintType, borders);
    layout[0].Right = layout[sbUp].Left - insets.Left - borders.Right;
}

void TdxBarPainter::CalcItemPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout,
                                     const TRect& rect) {
    EnsureParts(layout, sbDown + 1);
    // Both buttons are placed before the text edge, which depends on the up button.
    SpinButtonRect(params, rect, sbUp, layout[sbUp]);
    SpinButtonRect(params, rect, sbDown, layout[sbDown]);
    SpinTextRight(params, layout);
}

// The point is the left end of the arrow's base, and params->SpinArrow must already hold the arrow
// size. With height 4 in a button from 0 to 11, the top row is 3: a down arrow has its base there,
// an up arrow at 6, its bottom row.
void TdxBarPainter::SpinArrowPosition(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int direction,
                                      TPoint& point) {
    const int height = params->SpinArrow.cy;
    point = TPoint{rect.Left + height, (rect.Top + rect.Bottom - height) / 2};
    if (direction == sdUp) point.Y += height - 1;
}

void TdxBarPainter::PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int button) {
    if (RectHasNoArea(rect)) return;
    const bool pressed = params->PressedPart == button;
    PaintComboButtonBackground(params->ItemControl(), params->Canvas->Handle(), rect, params->Enabled,
                               params->DrawSelected, pressed);
    const int direction = button == sbUp ? sdUp : sdDown;
    TPoint point;
    SpinArrowPosition(params, rect, direction, point);
    // A pressed button moves its arrow one pixel right and down, so that it seems to sink with the
    // face.
    if (pressed) {
        ++point.X;
        ++point.Y;
    }
    PaintSpinArrow(params, point, direction);
}

void TdxBarPainter::PaintSpinArrow(TdxBarEditLikeControlDrawParams* params, const TPoint& point, int direction) {
    const int w = params->SpinArrow.cx;
    // SpinArrowSize gives width 0 for buttons that are too small, and this check turns that into
    // drawing nothing.
    if (w < 1) return;
    HDC dc = params->Canvas->Handle();
    auto draw = [&](int x, int y, TColor color) {
        // The tip lies half the width away from the base, above it for up and below it for down. A
        // width of 7 puts the tip 3 rows off, making the arrow 4 rows high, as SpinArrowSize
        // planned.
        const int lift = direction == sdUp ? -(w / 2) : w / 2;
        const TPoint points[3] = {{x, y}, {x + w - 1, y}, {x + w / 2, y + lift}};
        DrawFilledPolygon(dc, points, 2, color, color);
    };
    if (params->Enabled) {
        draw(point.X, point.Y, SysColorValue(platform::COLOR_BTNTEXT));
    } else {
        // The light copy is drawn first, one pixel right and down, and the shadow copy over it,
        // which gives an engraved look. In the other order the light copy would cover part of the
        // arrow.
        draw(point.X + 1, point.Y + 1, SysColorValue(platform::COLOR_BTNHIGHLIGHT));
        draw(point.X, point.Y, SysColorValue(platform::COLOR_BTNSHADOW));
    }
}

// ---- Drop-down windows -------------------------------------------------------------------

void TdxBarPainter::CalcDropDownWindowRect(platform::TWinControl* window, TRect& rect, int& corner, TdxBarItem* item,
                                           bool withSysPanel) {
    // One pixel is taken off each side whether or not there is a system panel; the panel's height
    // comes off afterwards.
    platform::InflateRect(&rect, -1, -1);
    corner = 0;
    if (!withSysPanel) return;
    // The item, its clicked link or the link's control may be missing. The corner then stays 0 and
    // the panel is still given its room.
    TdxBarItemLink* link = item ? item->ClickItemLink() : nullptr;
    TdxBarItemControl* control = link ? link->Control() : nullptr;
    if (control && window) {
        TRect own{};
        platform::GetWindowRect(window->Handle(), &own);
        const TRect bounds = control->ItemBounds();
        TdxBarControlHost* host = control->Host();
        // GetWindowRect answers in screen coordinates, so the item's bounds are converted from its
        // host's client area before the two are compared. Only the top left corner is converted;
        // width and height carry over.
        const platform::POINT topLeft = host->ClientToScreen({bounds.Left, bounds.Top});
        const TRect item{topLeft.X, topLeft.Y, topLeft.X + bounds.Width(), topLeft.Y + bounds.Height()};
        corner = foundation::GripCornerForRects(item, own);
    }
    // The strip for the panel is taken from the same side as the grip corner: from the bottom for
    // the two bottom corners, otherwise from the top.
    if (corner == foundation::gcBottomLeft || corner == foundation::gcBottomRight) rect.Bottom -= SysPanelHeight();
    else rect.Top += SysPanelHeight();
}

void TdxBarPainter::PaintDropDownSysPanel(platform::HWND window, bool drawPanel, int corner, bool closeHot,
                                          bool closeDown, TRect& gripRect, TRect& closeButtonRect) {
    // PaintDropDownFrame takes the close button's rectangle before the grip's, the reverse of this
    // method's order. Both have the same type, so swapping them would still compile. Masking with
    // 3 limits the corner to 0 through 3 before the cast; 5 would become 1.
    PaintDropDownFrame(window, drawPanel, false, closeHot, closeDown, closeButtonRect, gripRect,
                       static_cast<foundation::TcxDropDownGripCorner>(corner & 3));
}

}  // namespace bars
