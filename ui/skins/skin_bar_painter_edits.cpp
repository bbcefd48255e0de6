// The skinned bar painter's edit-like items (edit, combo and spin items with
// the skin's editor buttons), static items on status bars, captioned
// separators, header, progress and calendar items, hints and screen tips.
#include <algorithm>

#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/bars/hints/hint_view_info.h"
#include "ui/bars/hints/screen_tip_view_info.h"
#include "ui/bars/hints/screen_tips.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/foundation/graphics/screen_canvas.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_bar_painter_support.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter_support.h"

namespace skins {

using namespace bars;
using foundation::TcxButtonState;
using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TRect;

namespace {

// An empty rectangle returns before the brush is created, so there is nothing to release on that
// path. ColorToRGB is needed because CreateSolidBrush takes a plain RGB value, while a TColor may
// stand for a system colour. The brush is deleted after the fill, since each call creates a new
// GDI object.
void FillColor(HDC dc, const TRect& rect, TColor color) {
    if (!HasArea(rect)) return;
    const HBRUSH brush = platform::CreateSolidBrush(platform::ColorToRGB(color));
    platform::FillRect(dc, &rect, brush);
    platform::DeleteObject(brush);
}

// Menus are excluded before the bar's style is asked, so an item shown in a submenu is never
// treated as a status bar item. An item without a window gives false, but the item itself must not
// be null.
bool IsStatusBarItem(IdxBarPaintItem* item) {
    IdxBarPaintWindow* window = item->PaintWindow();
    return window && window->WindowKind() != wkSubMenu && IsStatusBarStyled(window->PaintBar());
}

// clDefault means that the skin gives no colour. Both arguments are evaluated before the call, so
// the base painter's colour is worked out even when the skin's own colour wins.
TColor KnownOr(TColor value, TColor inherited) { return value == clDefault ? inherited : value; }

}  // namespace

// ---- Editor colours ----------------------------------------------------------------------

TColor TdxBarSkinPainter::EditBackColor() {
    // Without a skin painter the first argument is clDefault, which makes KnownOr choose the base
    // colour. Kind 0 is asked for here and kind 1 in BarBrushColor, so the two colours can differ
    // within one skin.
    return KnownOr(skinPainter_ ? skinPainter_->EditorBackgroundColorOfKind(0) : clDefault,
                   TdxBarPainter::EditBackColor());
}

TColor TdxBarSkinPainter::BarBrushColor(IdxBarPaintItem* item) {
    return KnownOr(skinPainter_ ? skinPainter_->EditorBackgroundColorOfKind(1) : clDefault,
                   TdxBarPainter::BarBrushColor(item));
}

TColor TdxBarSkinPainter::EditTextColor() {
    return KnownOr(skinPainter_ ? skinPainter_->EditorTextColorOfKind(0) : clDefault, TdxBarPainter::EditTextColor());
}

TColor TdxBarSkinPainter::EditDisabledTextColor() {
    return KnownOr(skinPainter_ ? skinPainter_->EditorTextColorOfKind(1) : clDefault,
                   TdxBarPainter::EditDisabledTextColor());
}

// ---- Edit frames and selection ------------------------------------------------------------

void TdxBarSkinPainter::EditBorderWidths(int paintType, TRect& widths) {
    // In a menu the border is 1 at the left and right and 2 at the top and bottom. Elsewhere the
    // widths come from the shared flat painter and not from the base class, so changes to the flat
    // look reach skinned edits too.
    if (paintType == ptMenu) widths = TRect{1, 2, 1, 2};
    else SharedFlatBarPainter()->EditBorderWidths(paintType, widths);
}

// As the Office 2003 look: where the menu's texts start, or the item's own
// text indent on a bar.
int TdxBarSkinPainter::EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params) {
    // Null parameters go to the base painter, because the next line reads them to tell a menu from
    // a bar.
    if (!params) return TdxBarPainter::EditPlainCaptionIndent(params);
    return params->InMenu() ? MenuItemTextIndent(params) : params->ItemControl()->TextIndent();
}

// Fills everything around the edit's content with the item's background. The content rectangle has
// to be excluded before the fill, otherwise the background would cover the edit's own area. With a
// skin, the part argument makes no difference.
void TdxBarSkinPainter::PaintEditParts(TdxBarEditLikeControlDrawParams* params, int part) {
    if (!SkinInfo()) return TdxBarPainter::PaintEditParts(params, part);
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    TRect edit;
    ContentRectOfKind(params->PaintType, params->EditRect, edit);
    TdxPaintClip clip(dc);
    platform::ExcludeClipRect(dc, edit.Left, edit.Top, edit.Right, edit.Bottom);
    // The fill should cover the whole item, caption included. When the item reports bounds without
    // area, the edit rectangle is used so that at least the surroundings of the content are
    // painted.
    TRect whole = item->PaintItemBounds();
    if (!HasArea(whole)) whole = params->EditRect;
    FillItemBackground(item, dc, whole, nullptr, false);
}

// In a menu, a rectangle of (0, 0, 100, 22) with widths 1, 2, 1, 2 becomes (1, 2, 99, 20). The
// frame is that grown by 1 on each side, (0, 1, 100, 21). FrameRect draws a line one unit thick
// along the inside of it, so the line lies just outside the returned area.
void TdxBarSkinPainter::PaintEditFrame(TdxBarEditLikeControlDrawParams* params, TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintEditFrame(params, rect);
    TRect widths;
    EditBorderWidths(params->PaintType, widths);
    // Done before the early returns, so the caller gets the inner rectangle whether or not a frame
    // follows.
    rect = Shrunk(rect, widths);
    // An edit with OwnEditFrame set gets the skin's line only while it is selected on a bar.
    // Selected in a menu, or not selected at all, it gets none. Without OwnEditFrame the line is
    // drawn in each of these cases, and the flag then only picks its colour.
    const bool onBarSelected = params->DrawSelected && !params->InMenu();
    if (params->OwnEditFrame && !onBarSelected) return;
    if (!skinPainter_) return;
    const TRect frame = Grown(rect, TRect{1, 1, 1, 1});
    if (!HasArea(frame)) return;
    const HBRUSH brush =
        platform::CreateSolidBrush(platform::ColorToRGB(skinPainter_->ContainerFrameColor(onBarSelected)));
    platform::FrameRect(params->Canvas->Handle(), &frame, brush);
    platform::DeleteObject(brush);
}

void TdxBarSkinPainter::PaintEditSelection(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.PopupMenuLinkSelected) {
        TdxBarPainter::PaintEditSelection(params, rect);
        return;
    }
    HDC dc = params->Canvas->Handle();
    TRect edit;
    ContentRectOfKind(params->PaintType, params->EditRect, edit);
    // This is a case where PaintEditFrame draws no line because the edit has its own frame. The
    // excluded area grows by 1 on each side so that the highlight leaves the ring around the
    // content alone as well.
    if (params->DrawSelected && params->InMenu() && params->OwnEditFrame) edit = Grown(edit, TRect{1, 1, 1, 1});
    TdxPaintClip clip(dc);
    platform::ExcludeClipRect(dc, edit.Left, edit.Top, edit.Right, edit.Bottom);
    DrawElement(dc, info->Bars.PopupMenuLinkSelected, rect, EditSelectionState(params->Enabled));
}

// ---- Combo, ellipsis and spin buttons ------------------------------------------------------

void TdxBarSkinPainter::PaintComboButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintComboButton(params, rect);
    // The background goes first, because the button is painted over it and may leave parts of the
    // rectangle uncovered. Without a skin painter this fill is all that is drawn.
    FillColor(params->Canvas->Handle(), rect, EditBackColorOf(params));
    if (!skinPainter_) return;
    TcxButtonState state = foundation::cxbsNormal;
    // The order sets the priority: a disabled item stays disabled even when dropped down or
    // selected, and an open list looks pressed even while the item is also selected.
    if (!params->Enabled) state = foundation::cxbsDisabled;
    else if (params->DroppedDown) state = foundation::cxbsPressed;
    else if (params->DrawSelected) state = foundation::cxbsHot;
    PaintCanvasScope canvas(params->Canvas->Handle());
    // The third argument selects the button: 1 for the combo arrow here, 3 in PaintCustomButton,
    // and 4 or 5 in PaintSpinButton.
    if (canvas.Canvas()) skinPainter_->PaintEditButton(canvas.Canvas(), rect, 1, state, 1);
}

void TdxBarSkinPainter::PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const TRect& rect,
                                       bool selected) {
    // Goes to the shared flat painter whether or not a skin is found, so list rows do not depend
    // on the skin's elements.
    SharedFlatBarPainter()->PaintComboItem(combo, canvas, index, rect, selected);
}

// With a skin the colour passed in is ignored and the line takes the frame colour that
// PaintEditFrame uses for an edit not selected on a bar, so the list matches the edit.
void TdxBarSkinPainter::PaintDropDownListBorder(HDC dc, TColor color, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintDropDownListBorder(dc, color, rect);
    PaintCanvasScope canvas(dc);
    if (!skinPainter_ || !canvas.Canvas()) return;
    canvas.Canvas()->FrameBorders(rect, skinPainter_->ContainerFrameColor(false));
}

// For a menu the edit border 1, 2, 1, 2 becomes 0, 2, 1, 2. SpinButtonInsets does the same.
void TdxBarSkinPainter::CustomButtonInsets(int paintType, TRect& insets) {
    EditBorderWidths(paintType, insets);
    insets.Left = 0;
}

void TdxBarSkinPainter::PaintCustomButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintCustomButton(params, rect);
    if (!skinPainter_) return;
    TcxButtonState state = foundation::cxbsNormal;
    // Pressed applies only when the pressed part is this button, so pressing another part of the
    // item leaves it hot or normal. No background is filled here; PaintCustomButtonFrame does
    // that.
    if (!params->Enabled) state = foundation::cxbsDisabled;
    else if (params->PressedPart == epCustomButton) state = foundation::cxbsPressed;
    else if (params->DrawSelected) state = foundation::cxbsHot;
    PaintCanvasScope canvas(params->Canvas->Handle());
    if (canvas.Canvas()) skinPainter_->PaintEditButton(canvas.Canvas(), rect, 3, state, 1);
}

// Paints only the edit's back colour inside the insets. In a menu, (80, 0, 97, 22) is filled as
// (80, 2, 96, 20), which keeps clear of the border at the top, right and bottom.
void TdxBarSkinPainter::PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintCustomButtonFrame(params, rect);
    TRect insets;
    CustomButtonInsets(params->PaintType, insets);
    FillColor(params->Canvas->Handle(), Shrunk(rect, insets), EditBackColorOf(params));
}

void TdxBarSkinPainter::CalcItemPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout,
                                          const TRect& rect) {
    TdxBarPainter::CalcItemPartRects(params, layout, rect);
    // The base call must come first, because it supplies the rectangles read here. If the up
    // button starts at 83, the first rectangle ends at 83 too, with no gap or overlap between
    // them. The size test leaves a layout without an up button entry unchanged.
    if (layout.size() > static_cast<std::size_t>(sbUp)) layout[0].Right = layout[sbUp].Left;
}

void TdxBarSkinPainter::SpinButtonInsets(int paintType, TRect& insets) {
    EditBorderWidths(paintType, insets);
    insets.Left = 0;
}

void TdxBarSkinPainter::PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int button) {
    if (!SkinInfo()) return TdxBarPainter::PaintSpinButton(params, rect, button);
    if (!skinPainter_) {
        TdxBarPainter::PaintSpinButton(params, rect, button);
        return;
    }
    // The cast relies on SpinButtonState returning numbers that match TcxButtonState. If either
    // numbering changes, the buttons show the wrong state without a compile error.
    const auto state = static_cast<TcxButtonState>(SpinButtonState(params, button));
    PaintCanvasScope canvas(params->Canvas->Handle());
    // Any value other than sbUp is drawn as the down button.
    if (canvas.Canvas()) skinPainter_->PaintEditButton(canvas.Canvas(), rect, button == sbUp ? 4 : 5, state, 1);
}

void TdxBarSkinPainter::PaintSpinBackground(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintSpinBackground(params, rect);
    TRect insets;
    SpinButtonInsets(params->PaintType, insets);
    FillColor(params->Canvas->Handle(), Shrunk(rect, insets), EditBackColorOf(params));
}

// ---- Calendar buttons -----------------------------------------------------------------------

TColor TdxBarSkinPainter::CalendarHeaderColor() {
    TdxSkinInfo* info = SkinInfo();
    // The calendar header takes the colour of the floating bar element, so it follows the skin's
    // floating windows. A skin without that element leaves the base colour.
    return info && info->Bars.FloatBar ? info->Bars.FloatBar->Color() : TdxBarPainter::CalendarHeaderColor();
}

void TdxBarSkinPainter::PaintCalendarButton(TdxBarItem* item, HDC dc, const TRect& rect, const std::string& text,
                                            bool pushed) {
    if (!SkinInfo()) return TdxBarPainter::PaintCalendarButton(item, dc, rect, text, pushed);
    if (!skinPainter_) {
        TdxBarPainter::PaintCalendarButton(item, dc, rect, text, pushed);
        return;
    }
    PaintCanvasScope canvas(dc);
    // The window colour is laid down first and shows wherever the skin's button does not cover the
    // rectangle. The brush belongs to the system and must not be deleted, unlike the one in
    // FillColor.
    if (HasArea(rect)) platform::FillRect(dc, &rect, platform::GetSysColorBrush(platform::COLOR_WINDOW));
    if (canvas.Canvas())
        skinPainter_->PaintButton(canvas.Canvas(), rect, text, pushed ? foundation::cxbsPressed : foundation::cxbsNormal,
                                  true, clDefault, clDefault, false);
}

// ---- Static items, separators, headers -----------------------------------------------------

void TdxBarSkinPainter::PaintStaticBackground(TdxBarStaticLikeControlDrawParams* params, const TRect& rect) {
    // The base background is always drawn, and the skin's content area goes on top of it for
    // status bar items only. Reversing the two would hide the skin's part.
    TdxBarPainter::PaintStaticBackground(params, rect);
    TdxSkinInfo* info = SkinInfo();
    if (info && info->Bars.LinkStatic && IsStatusBarItem(params->ItemControl()))
        DrawContent(params->Canvas->Handle(), info->Bars.LinkStatic, rect);
}

// Paints only the ring between the outer rectangle and the content. With widths of 2 on each side,
// (0, 0, 80, 20) leaves (2, 2, 78, 18) inside, and that becomes the new rectangle. Widths that are
// all zero leave no ring, so that case goes to the base painter together with a missing element
// and items off the status bar.
void TdxBarSkinPainter::PaintControlFrame(TdxBarStaticLikeControlDrawParams* params, TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    TdxSkinInfo* info = SkinInfo();
    TRect widths;
    FrameWidthsOfKind(item->PaintWindow(), params->BorderKind, widths);
    const bool empty = widths.Left == 0 && widths.Top == 0 && widths.Right == 0 && widths.Bottom == 0;
    if (empty || !info || !info->Bars.LinkStatic || !IsStatusBarItem(item)) {
        TdxBarPainter::PaintControlFrame(params, rect);
        return;
    }
    HDC dc = params->Canvas->Handle();
    const TRect inner = Shrunk(rect, widths);
    {
        TdxPaintClip clip(dc);
        platform::ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
        // The item background comes before the element, so that transparent parts of the element
        // show the bar and not old pixels. Both draws get the full rectangle and the clip keeps
        // them out of the content, which is why the rectangle is reduced only after this block.
        FillItemBackground(item, dc, rect, nullptr, false);
        DrawElement(dc, info->Bars.LinkStatic, rect);
    }
    rect = inner;
}

// Uses the same test as IsStatusBarItem, but starting from the window and allowing for a null one.
void TdxBarSkinPainter::FrameWidthsOfKind(IdxBarPaintWindow* window, int borderKind, TRect& widths) {
    TdxSkinInfo* info = SkinInfo();
    if (info && info->Bars.LinkStatic && window && window->WindowKind() != wkSubMenu &&
        IsStatusBarStyled(window->PaintBar())) {
        widths = info->Bars.LinkStatic->ContentOffset().Rect();
        return;
    }
    TdxBarPainter::FrameWidthsOfKind(window, borderKind, widths);
}

void TdxBarSkinPainter::PaintSeparatorCaption(TdxBarSeparatorControlDrawParams* params, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.ItemSeparator) {
        TdxBarPainter::PaintSeparatorCaption(params, rect);
        return;
    }
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    FillItemBackground(item, dc, rect, nullptr, false);
    DrawElement(dc, info->Bars.ItemSeparator, rect);
    TRect indents;
    StaticTextIndents(params, 0, indents);
    TRect text = rect;
    text.Left += indents.Left;
    // Room for the separator line is always taken off the bottom, and off the top only when the
    // separator is not the first one shown. With a line height of 4, a rectangle from 0 to 30
    // leaves the text 4 to 26, or 0 to 26 for the first.
    text.Bottom -= CaptionedSeparatorLineHeight();
    if (!params->FirstShown) text.Top += CaptionedSeparatorLineHeight();
    TdxBarTextState state;
    state.Alignment = params->Alignment == saRight ? taRightText : params->Alignment == saCenter ? taCenterText
                                                                                                 : taLeftText;
    state.Enabled = params->Enabled;
    state.Vertical = params->PaintType == ptVertical;
    state.Clip = true;
    DrawItemText(item, dc, params->Caption, text, state, platform::DT_SINGLELINE);
}

void TdxBarSkinPainter::PaintHeaderBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    // A selected header looks like any selected menu item and gets no strip.
    if (params->DrawSelected) {
        PaintMenuItemBackground(params, rect);
        return;
    }
    HDC dc = params->Canvas->Handle();
    FillItemBackground(params->ItemControl(), dc, rect, nullptr, false);
    TdxSkinInfo* info = SkinInfo();
    // No test for the element is needed, because DrawContent draws nothing without one and the
    // item background stays visible.
    if (info) DrawContent(dc, info->Bars.PopupMenuSideStrip, rect);
}

// ---- Progress items -----------------------------------------------------------------------

void TdxBarSkinPainter::PaintProgressBackground(TdxBarStaticLikeControlDrawParams* params, TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintProgressBackground(params, rect);
    HDC dc = params->Canvas->Handle();
    FillItemBackground(params->ItemControl(), dc, rect, nullptr, false);
    if (!skinPainter_) return;
    const bool vertical = params->PaintType == ptVertical;
    PaintCanvasScope canvas(dc);
    if (canvas.Canvas()) skinPainter_->PaintProgressFrame(canvas.Canvas(), rect, vertical);
    // Reduces the rectangle even when no canvas was available for the frame, so the bar keeps its
    // place. With frame widths of 1, (0, 0, 100, 24) becomes (1, 1, 99, 23). Without a skin
    // painter the method has already returned and the rectangle is unchanged.
    rect = Shrunk(rect, skinPainter_->ProgressFrameWidths(vertical));
}

// The brush matters only on the path to the base painter. With a skin, the look of the bar comes
// from the skin painter, so a colour chosen by the caller has no effect.
void TdxBarSkinPainter::PaintProgressSolid(TdxBarStaticLikeControlDrawParams* params, const TRect& rect,
                                           HBRUSH brush) {
    if (!SkinInfo()) return TdxBarPainter::PaintProgressSolid(params, rect, brush);
    if (!skinPainter_) return;
    PaintCanvasScope canvas(params->Canvas->Handle());
    if (canvas.Canvas()) skinPainter_->PaintProgressChunk(canvas.Canvas(), rect, params->PaintType == ptVertical);
}

// ---- Hints and screen tips ------------------------------------------------------------------

TdxBarCustomHintViewInfo* TdxBarSkinPainter::CreateHintViewInfo(TdxBarManager* manager, const std::string& hint,
                                                                 const std::string& shortCut,
                                                                 platform::TComponent* screenTip) {
    // The cast gives null when the component is null or of another class, so the hint is then
    // created without a screen tip. The painter passes itself along as well.
    return CreateItemHintViewInfo(manager, hint, shortCut, this, dynamic_cast<TdxBarScreenTip*>(screenTip));
}

TColor TdxBarSkinPainter::ScreenTipTextColor() {
    TdxSkinInfo* info = SkinInfo();
    // The entry is tested before its value is read, so an unassigned one falls back to the base
    // colour. The title colour has an entry of its own, and a skin may set one without the other.
    return info && IsColorEntryAssigned(info->Bars.ScreenTipItem) ? info->Bars.ScreenTipItem->Value()
                                                                  : TdxBarPainter::ScreenTipTextColor();
}

TColor TdxBarSkinPainter::ScreenTipTitleColor() {
    TdxSkinInfo* info = SkinInfo();
    return info && IsColorEntryAssigned(info->Bars.ScreenTipTitleItem) ? info->Bars.ScreenTipTitleItem->Value()
                                                                       : TdxBarPainter::ScreenTipTitleColor();
}

int TdxBarSkinPainter::ScreenTipSeparatorHeight() {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.ScreenTipSeparator) return TdxBarPainter::ScreenTipSeparatorHeight();
    return info->Bars.ScreenTipSeparator->FrameSize().cy;
}

void TdxBarSkinPainter::PaintScreenTipBackground(platform::TCanvas* canvas, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    // DrawElement answers false when the element is absent, so its result both reports the drawing
    // and decides the fallback. Exactly one of the two backgrounds is painted.
    if (!info || !DrawElement(canvas->Handle(), info->Bars.ScreenTipWindow, rect))
        TdxBarPainter::PaintScreenTipBackground(canvas, rect);
}

void TdxBarSkinPainter::PaintScreenTipSeparator(platform::TCanvas* canvas, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !DrawElement(canvas->Handle(), info->Bars.ScreenTipSeparator, rect))
        TdxBarPainter::PaintScreenTipSeparator(canvas, rect);
}

}  // namespace skins
