// How the base painter draws what buttons, sub-items and menu rows show:
// the item text with its accelerator (turned on vertical bars, embossed when
// disabled), menu captions with descriptions and shortcuts, the glyph with
// its rectangle, background, frame and check mark, and the button with its
// caption and arrows.
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_keys.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/painters/bar_painter.h"
#include "ui/bars/painters/item_draw_params.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TRect;
using platform::TSize;
using platform::UINT;

namespace {

// The lead byte alone gives the length: 0xC3 >> 5 is 6, so two bytes. A stray continuation byte
// counts as one, so a walk over malformed text still advances. The length is cut at the end of the
// string, and at the very end it is 0.
std::size_t Utf8Length(const std::string& text, std::size_t at) {
    const auto c = static_cast<unsigned char>(text[at]);
    std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (at + length > text.size()) length = text.size() - at;
    return length;
}

// The byte offset of the 1-based character `index`.
std::size_t ByteOfChar(const std::string& text, int index) {
    // An index past the last character stops at text.size(), which callers can still pass to
    // substr. In a text whose first character takes two bytes, index 2 gives offset 2.
    std::size_t at = 0;
    for (int i = 1; i < index && at < text.size(); ++i) at += Utf8Length(text, at);
    return at;
}

// Measures in the font currently selected into the DC, so the drawing font must be selected first.
// The length passed on is in bytes, not characters.
TSize Extent(HDC dc, const std::string& text) {
    TSize size{0, 0};
    platform::GetTextExtentPoint32(dc, text.data(), static_cast<int>(text.size()), &size);
    return size;
}

// Item text draws with the DC's own colours and font; the colours, mode,
// clip and font it sets go back when it is done.
class ItemTextDCState {
public:
    // The saved level is kept so that the destructor goes back to exactly this state, whatever was
    // selected or clipped in between. Copying is deleted because a second destructor would restore
    // the DC again.
    explicit ItemTextDCState(HDC dc) : dc_(dc), saved_(platform::SaveDC(dc)) {}
    ~ItemTextDCState() { platform::RestoreDC(dc_, saved_); }
    ItemTextDCState(const ItemTextDCState&) = delete;
    ItemTextDCState& operator=(const ItemTextDCState&) = delete;

private:
    HDC dc_;
    int saved_;
};

// LineTo leaves out its end point, so the line covers the rows top to bottom - 1. The old pen goes
// back before the new one is deleted, since a GDI object must not be deleted while a DC holds it.
void DrawLine(HDC dc, TColor color, int x, int top, int bottom) {
    platform::HPEN pen = platform::CreatePen(platform::PS_SOLID, 1, platform::ColorToRGB(color));
    platform::HGDIOBJ old = platform::SelectObject(dc, pen);
    platform::MoveToEx(dc, x, top, nullptr);
    platform::LineTo(dc, x, bottom);
    platform::SelectObject(dc, old);
    platform::DeleteObject(pen);
}

// The first line of `text` that word wrapping to `width` gives, and the rest
// with its leading blanks trimmed.
void SplitFirstLine(HDC dc, const std::string& text, int width, std::string& first, std::string& rest) {
    // Here fit is the byte length of the longest prefix that is no wider than width, and lastBreak
    // is the last blank inside it. Both move by whole characters, so a cut never splits a valid
    // UTF-8 sequence.
    std::size_t fit = 0;
    std::size_t lastBreak = std::string::npos;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t next = at + Utf8Length(text, at);
        if (Extent(dc, text.substr(0, next)).cx > width) break;
        if (text[at] == ' ') lastBreak = at;
        fit = next;
        at = next;
    }
    std::size_t cut = fit;
    // Goes back to the last blank only when the cut would fall inside a word. If "open th" is what
    // fits of "open the file", fit is 7 and text[7] is 'e', so the cut moves to 4: first is "open"
    // and rest is "the file". A word with no blank before it is cut where it stops fitting.
    if (fit < text.size() && lastBreak != std::string::npos && text[fit] != ' ') cut = lastBreak;
    // Takes at least one character even when none fits, so a very narrow width still moves some of
    // the text out of rest.
    if (cut == 0 && !text.empty()) cut = Utf8Length(text, 0);
    first = text.substr(0, cut);
    std::size_t from = cut;
    while (from < text.size() && text[from] == ' ') ++from;
    rest = text.substr(from);
    while (!first.empty() && first.back() == ' ') first.pop_back();
}

// Copies whatever font the DC holds and changes only the weight. The caller owns the result and
// must select another font before deleting it.
platform::HFONT CreateBoldCopy(HDC dc) {
    platform::LOGFONT font{};
    platform::GetObject(platform::GetCurrentObject(dc, platform::OBJ_FONT), sizeof(font), &font);
    font.lfWeight = platform::FW_BOLD;
    return platform::CreateFontIndirect(&font);
}

// Vertical captions run top to bottom: a DC whose font is not turned gets
// a turned copy of it for the call.
class TurnedFontScope {
public:
    TurnedFontScope(HDC dc, bool vertical) : dc_(dc) {
        // With a horizontal caption, an unreadable font or a font that is already turned, turned_
        // stays null and the destructor has nothing to undo.
        if (!vertical) return;
        platform::LOGFONT font{};
        if (platform::GetObject(platform::GetCurrentObject(dc, platform::OBJ_FONT), sizeof(font), &font) == 0 ||
            font.lfEscapement != 0)
            return;
        // Angles are in tenths of a degree, counted counterclockwise, so -900 is a quarter turn
        // clockwise and the text runs downwards.
        font.lfEscapement = -900;
        font.lfOrientation = -900;
        font.lfOutPrecision = 7;
        turned_ = platform::CreateFontIndirect(&font);
        if (turned_) old_ = platform::SelectObject(dc, turned_);
    }
    // The order matters: the old font must be back in the DC before the turned one is deleted.
    ~TurnedFontScope() {
        if (!turned_) return;
        platform::SelectObject(dc_, old_);
        platform::DeleteObject(turned_);
    }
    TurnedFontScope(const TurnedFontScope&) = delete;
    TurnedFontScope& operator=(const TurnedFontScope&) = delete;

private:
    HDC dc_;
    platform::HFONT turned_ = nullptr;
    platform::HGDIOBJ old_ = nullptr;
};

TSize ImageListSize(platform::TCustomImageList* images) { return TSize{images->Width(), images->Height()}; }

// Packs the button's flags into the state bits that PaintGlyphArea and PaintGlyph pass along. The
// selected bit follows DrawSelected, not SelectedText, so the glyph and the caption can differ in
// their highlight.
TdxBarGlyphStates StatesOf(const TdxBarButtonLikeControlDrawParams* params) {
    TdxBarGlyphStates states = 0;
    if (params->DrawSelected) states |= gsSelected;
    if (params->Down) states |= gsDown;
    if (params->Pressed) states |= gsPressed;
    if (params->DroppedDown) states |= gsDroppedDown;
    // Only a drop-down button has an arrow part of its own.
    if (params->IsDropDown && params->SplitDropDown) states |= gsSplitDropDown;
    return states;
}

// The eight state flags of the glyph drawing: s1 the image shows as it is
// (enabled), s2 grey, s3 the painter's draw-mode flag, s4 selected, s5 down,
// s6 pressed, s7 the painter's flat flag, s8 disabled images fade.
std::uint8_t ItemGlyphFlags(bool asIs, bool grayed, bool modeFlag, TdxBarGlyphStates states, bool flat, bool fades) {
    // Flag sN lands in bit N - 1. An enabled, selected item in a flat painter has s1, s4 and s7
    // set, which gives 1 + 8 + 64 = 73.
    std::uint8_t flags = 0;
    const bool bits[8] = {asIs, grayed, modeFlag, (states & gsSelected) != 0, (states & gsDown) != 0,
                          (states & gsPressed) != 0, flat, fades};
    for (int i = 0; i < 8; ++i)
        if (bits[i]) flags |= static_cast<std::uint8_t>(1u << i);
    return flags;
}

}  // namespace

// ---- Text -------------------------------------------------------------------

void TdxBarPainter::DrawItemText(IdxBarPaintItem* item, HDC dc, const std::string& text, const TRect& rect,
                                 const TdxBarTextState& state, UINT flags) {
    // Must be declared before the font scope: destructors run in reverse, so the turned font
    // leaves the DC first and then the whole saved state comes back, including the clip set below.
    ItemTextDCState kept(dc);
    TurnedFontScope turned(dc, state.Vertical);
    // DrawText clips to its rectangle only for horizontal text that asks for it. Vertical text is
    // drawn from a shifted rectangle, which would clip in the wrong place, so the clip region is
    // cut to the original rect instead.
    if (!(state.Clip && !state.Vertical)) flags |= platform::DT_NOCLIP;
    if (state.Vertical && state.Clip) platform::IntersectClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);

    TRect textRect = rect;
    std::string shown = text;
    int accelerator = 0;
    int cy = 0;
    int accelStart = 0;
    int accelWidth = 0;
    if (state.Vertical) {
        // Takes the marks out of shown and gives the 1-based position of the accelerator
        // character, with 0 or less meaning none. The extents below are therefore those of the
        // text as it appears.
        accelerator = AcceleratorIndex(shown, true);
        const TSize extent = Extent(dc, shown);
        cy = extent.cy;
        // On a vertical bar the text's length runs along the height of the rectangle, so alignment
        // becomes a shift downwards. With a height of 100 and a text 60 long, centring gives 20
        // and right alignment gives 40.
        int offset = 0;
        if (state.Alignment == taCenterText) offset = (rect.Height() - extent.cx) / 2;
        else if (state.Alignment == taRightText) offset = rect.Height() - extent.cx;
        // Turned text extends to the left of its starting point, by the line height. With a width
        // of 22 and a line height of 14 the start is at x = 18, so the text fills 4 to 18 with
        // equal margins.
        platform::OffsetRect(&textRect, (rect.Width() + cy) / 2, offset);
        // The marks are gone already: "&&" left one "&" that must show.
        flags |= platform::DT_NOPREFIX;
        if (accelerator > 0) {
            // DT_NOPREFIX turns off DrawText's own underline, so the place and length of a
            // hand-drawn one are measured here. The start includes the alignment offset and counts
            // from rect.Top. An index past the text gives width 0, and then no line is drawn.
            const std::size_t at = ByteOfChar(shown, accelerator);
            accelStart = Extent(dc, shown.substr(0, at)).cx + offset;
            accelWidth = Extent(dc, shown.substr(at, Utf8Length(shown, at))).cx;
        }
    } else {
        if (state.Alignment == taCenterText) flags |= platform::DT_CENTER;
        else if (state.Alignment == taRightText) flags |= platform::DT_RIGHT;
        // DT_VCENTER has an effect only together with DT_SINGLELINE, which the caller has to pass
        // in flags.
        flags |= platform::DT_VCENTER;
    }

    // The flat text state counts only in a flat style; elsewhere it is dropped before the colours
    // are chosen.
    const bool flat = IsFlatStyle() ? state.FlatText : false;
    TColor shadow = dxDefaultColor;
    TColor color = dxDefaultColor;
    ItemTextColors(item, state.Enabled, state.SelectedText, flat, shadow, color);
    platform::SetBkMode(dc, platform::TRANSPARENT);

    int lineX = 0;
    if (accelerator > 0) {
        platform::TEXTMETRIC metrics{};
        platform::GetTextMetrics(dc, &metrics);
        // The left edge of the turned text is its bottom edge, so adding the descent reaches the
        // baseline and taking 2 off puts the line just under it. For a rectangle from 0 to 22,
        // line height 14 and descent 3, that is 4 + 3 - 2 = 5.
        lineX = (rect.Left + rect.Right - cy) / 2 + metrics.tmDescent - 2;
    }
    // Draws text and accelerator line in one colour with one common shift, so the line keeps its
    // place under the character in both passes. Each pass hands DrawText a fresh copy of the
    // string.
    const auto pass = [&](TColor passColor, int shift) {
        TRect at = textRect;
        platform::OffsetRect(&at, shift, shift);
        platform::SetTextColor(dc, platform::ColorToRGB(passColor));
        std::string copy = shown;
        platform::DrawText(dc, copy, &at, flags);
        if (accelerator > 0 && accelWidth > 0)
            DrawLine(dc, passColor, lineX + shift, rect.Top + accelStart + shift,
                     rect.Top + accelStart + accelWidth + shift);
    };
    // The shadow goes first, one pixel right and down, so that the main text covers it and only
    // its edge shows. Equal colours mean no embossing, and the extra pass is skipped.
    if (shadow != color) pass(shadow, 1);
    pass(color, 0);
}

void TdxBarPainter::DrawItemCaptionText(TdxBarItemControlDrawParams* params, const TRect& rect, int alignment,
                                        UINT flags) {
    // Button-like items carry their own text selection and flat flags, which replace the general
    // DrawSelected. Other items keep the default for FlatText.
    TdxBarTextState state;
    state.Alignment = alignment;
    state.Enabled = params->Enabled;
    state.Vertical = params->PaintType == ptVertical;
    state.SelectedText = params->DrawSelected;
    if (auto* button = dynamic_cast<TdxBarButtonLikeControlDrawParams*>(params)) {
        state.SelectedText = button->SelectedText;
        state.FlatText = button->FlatText;
    }
    DrawItemText(params->ItemControl(), params->Canvas->Handle(), params->Caption, rect, state, flags);
}

// DT_CALCRECT draws nothing and only grows the rectangle. As it starts at 0, 0, Right and Bottom
// come back as the width and height of the caption on a single line.
void TdxBarPainter::CaptionTextExtent(TdxBarItemControlDrawParams* params, TRect& rect) {
    rect = TRect{0, 0, 0, 0};
    std::string caption = params->Caption;
    // The canvas selects its font into the DC only when it measures or
    // draws text itself: the caption is measured in the font it is drawn in.
    params->Canvas->TextExtent(std::string());
    platform::DrawText(params->Canvas->Handle(), caption, &rect, platform::DT_SINGLELINE | platform::DT_CALCRECT);
}

// ---- Buttons ----------------------------------------------------------------

int TdxBarPainter::CalcButtonTextRect(TdxBarButtonLikeControlDrawParams* params, TRect& textRect,
                                      const TRect& glyphRect, int& alignment) {
    // On entry textRect is the whole space and glyphRect the place of the image, so the glyph must
    // be laid out first. Everything but a horizontal bar, menus included, divides the space from
    // top to bottom.
    const bool across = params->PaintType != ptHorizontal;
    if (params->ViewSize() == vsLarge) {
        alignment = taCenterText;
        switch (params->GlyphLayout) {
        case glLayoutLeft:
            alignment = taLeftText;
            // Only the edge that faces the glyph moves, with a gap of 3 pixels. A glyph ending at
            // x = 36 on a horizontal bar lets the text start at 39.
            if (across) textRect.Top = glyphRect.Bottom + 3;
            else textRect.Left = glyphRect.Right + 3;
            break;
        case glLayoutRight:
            alignment = taRightText;
            if (across) textRect.Bottom = glyphRect.Top - 3;
            else textRect.Right = glyphRect.Left - 3;
            break;
        case glLayoutTop:
            if (across) textRect.Right = glyphRect.Left;
            else textRect.Top = glyphRect.Bottom;
            break;
        default:
            if (across) textRect.Left = glyphRect.Right;
            else textRect.Bottom = glyphRect.Top;
            break;
        }
        // Large buttons return without a shift for the pressed state, because PaintButton has
        // already applied it to their text rectangle.
        return alignment;
    }
    alignment = taLeftText;
    IdxBarPaintItem* item = params->ItemControl();
    // Small buttons reserve the whole glyph area, not just the image, so captions start at the
    // same offset whatever the size of the image. Without an icon the item's text indent takes its
    // place.
    if (across) textRect.Top += params->ShowsIcon() ? params->GlyphAreaSize.cy : item->TextIndent();
    else textRect.Left += params->ShowsIcon() ? params->GlyphAreaSize.cx : item->TextIndent();
    if (!SubItemTextSelected(item)) ShiftPressedContent(params->Pressed, params->Down, textRect);
    return alignment;
}

// Adds to width, so the caller must have set it. A split button outside a menu needs its arrow
// part and the right text indent; other drop-downs need half the text size, for instance 11 for a
// text size of 22. A hidden arrow adds nothing.
void TdxBarPainter::AddDropDownWidth(TdxBarButtonLikeControlDrawParams* params, int& width) {
    if (!params->IsDropDown || params->HideArrow) return;
    if (params->SplitDropDown && !params->InMenu()) {
        TRect indents;
        ButtonTextIndents(indents);
        width += indents.Right + params->DropDownArrowWidth;
    } else {
        width += params->ItemControl()->PaintWindow()->TextSize() / 2;
    }
}

void TdxBarPainter::PaintButton(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    HDC dc = params->Canvas->Handle();
    TRect r = rect;
    if (params->Lowered) PaintLowered(dc, r);
    TRect imageRect;
    if (params->InMenu()) {
        PaintMenuItemBackground(params, r);
        TRect iconRect;
        MenuItemIconRect(r, params->ItemControl()->PaintWindow()->StoredIconAreaSize(), iconRect);
        // The empty text rectangle makes PaintGlyphArea use the icon rectangle itself as the area
        // to paint.
        PaintGlyphArea(params, dc, iconRect, imageRect, TRect{}, StatesOf(params));
        TRect textRect;
        MenuItemTextRect(params, r, textRect);
        PaintMenuItemText(params, textRect);
    } else {
        TRect glyphArea = r;
        // A split button keeps its arrow part out of the glyph area, so the image is laid out in
        // the remaining width. PaintSplitArrowPart covers the same strip later.
        if (params->IsDropDown && params->SplitDropDown) glyphArea.Right -= params->DropDownArrowWidth;
        const bool large = params->ViewSize() == vsLarge;
        TRect textRect = r;
        if (large) {
            textRect = glyphArea;
            platform::InflateRect(&textRect, -1, -1);
            ShiftPressedContent(params->Pressed, params->Down, textRect);
        }
        // This rectangle decides how far the glyph's background and frame reach: the whole button
        // with full-width text, the text rectangle on large buttons, and otherwise just the glyph
        // area.
        const TRect areaText = params->FullWidthText ? r : large ? textRect : TRect{};
        // Has to run before CalcButtonTextRect, which places the caption by the imageRect filled
        // in here. It also paints the background, which would cover a caption drawn earlier.
        PaintGlyphArea(params, dc, glyphArea, imageRect, areaText, StatesOf(params));
        if (params->ShowsText()) {
            int alignment = taLeftText;
            CalcButtonTextRect(params, textRect, imageRect, alignment);
            TdxBarTextState state;
            state.Alignment = alignment;
            state.Enabled = params->Enabled;
            state.SelectedText = params->SelectedText;
            state.FlatText = params->FlatText;
            state.Vertical = params->PaintType == ptVertical;
            DrawItemText(params->ItemControl(), dc, params->Caption, textRect, state, platform::DT_SINGLELINE);
        }
    }
    // The arrow comes last because the backgrounds painted above would otherwise cover it.
    if (params->IsDropDown && !params->HideArrow) {
        if (params->SplitDropDown) PaintSplitArrowPart(params, r);
        else PaintSubItemArrow(params, r);
    }
}

void TdxBarPainter::PaintMenuItemText(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    HDC dc = params->Canvas->Handle();
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    TRect textRect = rect;
    const int inset = MenuTextVerticalInset(params, textRect);
    platform::InflateRect(&textRect, 0, -inset);

    TdxBarTextState state;
    state.Enabled = params->Enabled;
    state.SelectedText = params->DrawSelected;
    state.FlatText = UsesFlatSelection();

    platform::HFONT bold = nullptr;
    platform::HGDIOBJ oldFont = nullptr;
    TRect captionRect = textRect;
    if (params->ShowsDescription && !params->Description.empty()) {
        // Here d is the height left over after three lines: the caption and two lines of
        // description. With a height of 60 and th = 16, d is 12, so the description starts 6 + 32
        // = 38 above the bottom and the caption gets 22. A negative d lets the lines move closer
        // to the bottom edge.
        const int th = Extent(dc, "Wg").cy;
        int d = textRect.Height() - 3 * th;
        if (d < 0) d += 3;
        TRect description{textRect.Left, textRect.Bottom - d / 4 * 2 - 2 * th, textRect.Right - window->TextSize(),
                          textRect.Bottom};
        std::string first;
        std::string rest;
        // The split measures with the regular font, so the description must be split and drawn
        // before the bold font is selected.
        SplitFirstLine(dc, params->Description, description.Width(), first, rest);
        const UINT flags = platform::DT_SINGLELINE | platform::DT_NOPREFIX | platform::DT_TOP;
        TRect line{description.Left, description.Top, description.Right, description.Top + th};
        TdxBarTextState lineState = state;
        lineState.Clip = true;
        DrawItemText(item, dc, first, line, lineState, flags);
        // Everything after the first line goes on the second one, ending in an ellipsis if it is
        // too long. DT_NOPREFIX makes an '&' in a description show as written.
        if (!rest.empty()) {
            platform::OffsetRect(&line, 0, th);
            DrawItemText(item, dc, rest, line, lineState, flags | platform::DT_END_ELLIPSIS);
        }
        captionRect.Bottom = description.Top;
        // The caption is bold only above a description, and it is centred in the space that the
        // description leaves.
        bold = CreateBoldCopy(dc);
        oldFont = platform::SelectObject(dc, bold);
    }
    DrawItemText(item, dc, params->Caption, captionRect, state, platform::DT_SINGLELINE);
    if (bold) {
        // Puts the regular font back first, both because the bold one is about to be deleted and
        // because the shortcut below is drawn with it.
        platform::SelectObject(dc, oldFont);
        platform::DeleteObject(bold);
    }
    if (params->ShowsShortCut && !params->ShortCut.empty()) {
        // Starts from textRect, not captionRect, so the shortcut is centred on the full row even
        // when a description shortens the caption. The right end keeps clear of a strip of the
        // text size plus 5 pixels.
        TRect shortCut = textRect;
        shortCut.Right -= window->TextSize() + 5;
        TdxBarTextState right = state;
        right.Alignment = taRightText;
        DrawItemText(item, dc, params->ShortCut, shortCut, right, platform::DT_SINGLELINE);
    }
}

void TdxBarPainter::PaintButtonCaption(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    if (!params->ShowsText()) return;
    TRect textRect = rect;
    int alignment = taLeftText;
    // Reads the image bounds that PaintGlyphArea stored on the item, so the glyph must be painted
    // before the caption. Otherwise the text would be placed by an earlier layout.
    CalcButtonTextRect(params, textRect, params->ItemControl()->ImageBounds(), alignment);
    DrawItemCaptionText(params, textRect, alignment, platform::DT_SINGLELINE | platform::DT_END_ELLIPSIS);
}

void TdxBarPainter::PaintButtonArrow(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    TRect r = rect;
    // An open drop-down pushes its arrow in by one pixel, but not in an arrow part of 9 pixels or
    // less on a bar, nor when the painter has the flat pressed look.
    if (params->DroppedDown && !FlatPressedLook() && (r.Width() > 9 || params->InMenu())) platform::OffsetRect(&r, 1, 1);
    const TdxBarArrowState state{params->Enabled && params->DropDownEnabled, ItemDrawnSelected(params),
                                 FlatPressedLook()};
    const TColor color = ArrowColor(params);
    HDC dc = params->Canvas->Handle();
    if (params->InMenu()) PaintLargeArrow(dc, r, adRight, params->MenuArrowHeight, state, color);
    else PaintDropArrow(dc, r, adDown, state, color);
}

void TdxBarPainter::PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect,
                                             HBRUSH brush) {
    TRect r = rect;
    if (IsFlatStyle() && !params->InMenu()) {
        // In a flat style the part reaches one pixel further left, over the edge of the button's
        // main part. While dropped down, it gets no background here at all.
        r.Left -= 1;
        if (params->DroppedDown) return;
    }
    FillItemBackground(params->ItemControl(), params->Canvas->Handle(), r, brush, ArrowPartUsesBrush(params));
}

void TdxBarPainter::PaintSplitArrowPart(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    TRect part = rect;
    // The arrow part is the last DropDownArrowWidth pixels of the button, even on vertical bars.
    // Its background must be filled before the arrow is drawn.
    part.Left = rect.Right - params->DropDownArrowWidth;
    PaintArrowPartBackground(params, part, ItemBrush(params));
    PaintButtonArrow(params, part);
}

void TdxBarPainter::PaintSubItemArrow(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    TRect r = rect;
    const bool menu = params->InMenu();
    if (!menu) ShiftPressedContent(false, params->DroppedDown, r);
    IdxBarPaintWindow* window = params->ItemControl()->PaintWindow();
    const int textSize = window->TextSize();
    const int size = params->MenuArrowHeight - (menu ? 0 : 1);
    TRect arrow = r;
    int direction = adRight;
    if (menu) {
        // In a menu the arrow sits in a column at the right end. With a right edge of 200, a text
        // size of 22 and an arrow height of 6, it spans 184 to 190.
        arrow.Left = r.Right + params->MenuArrowHeight - textSize;
        arrow.Right = arrow.Left + params->MenuArrowHeight;
    } else {
        // The offset from the end of the button depends on the sign of the font height. With -13
        // and a text size of 22 it is -6 - 11 = -17, so the arrow spans from 17 to 6 pixels before
        // the end.
        const int along = window->WindowFont()->Height() / 2 - textSize / 2;
        if (params->PaintType == ptHorizontal) {
            direction = adDown;
            arrow.Left = r.Right + along;
            arrow.Right = arrow.Left + textSize / 2;
        } else {
            arrow.Top = r.Bottom + along;
            arrow.Bottom = arrow.Top + textSize / 2;
        }
    }
    // With flat selection a highlighted menu row keeps the normal arrow; on a bar the arrow
    // follows the caption's highlight.
    const bool highlighted = menu ? params->DrawSelected && !UsesFlatSelection() : params->SelectedText;
    PaintLargeArrow(params->Canvas->Handle(), arrow, direction, size,
                    TdxBarArrowState{params->Enabled, highlighted, IsFlatStyle()}, ArrowColor(params));
}

// ---- Glyphs -----------------------------------------------------------------

void TdxBarPainter::CalcGlyphRect(TdxBarButtonLikeControlDrawParams* params, const TSize& glyphSize, const TRect&,
                                  UINT, std::uint8_t layout, int viewSize, TRect& rect) {
    // On entry rect is the area and on return the glyph's place in it, so the area is copied
    // first. The glyph starts out centred, and that is the final result unless this is a large
    // button with a caption; null params are allowed too.
    const TRect area = rect;
    rect.Left = area.Left + (area.Width() - glyphSize.cx) / 2;
    rect.Top = area.Top + (area.Height() - glyphSize.cy) / 2;
    rect.Right = rect.Left + glyphSize.cx;
    rect.Bottom = rect.Top + glyphSize.cy;
    if (viewSize != vsLarge || !params || !params->ShowsText()) return;
    const bool swapped = params->PaintType == ptVertical;
    int leftOrTop = 0;
    bool alongAxis = false;  // glLeft/glRight move along the text axis
    switch (layout) {
    case glLayoutLeft: alongAxis = true; leftOrTop = 4; break;
    case glLayoutRight: alongAxis = true; leftOrTop = -4; break;
    case glLayoutTop: leftOrTop = 2; break;
    default: leftOrTop = -2; break;
    }
    // Horizontal bars: glLeft/glRight on x, glTop/glBottom on y; vertical
    // bars swap the axes.
    const bool onX = alongAxis != swapped;
    // From here one axis is replaced and the other stays centred. On a vertical bar glLayoutLeft
    // has both alongAxis and swapped set, so onX is false and the glyph moves to the top.
    const int width = onX ? glyphSize.cx : glyphSize.cy;
    const int start = onX ? area.Left : area.Top;
    const int end = onX ? area.Right : area.Bottom;
    // A positive distance counts from the near edge and a negative one from the far edge. In an
    // area from 0 to 100 a 32 pixel glyph takes 4 to 36 for glLayoutLeft and 64 to 96 for
    // glLayoutRight.
    const int from = leftOrTop > 0 ? start + leftOrTop : end + leftOrTop - width;
    if (onX) {
        rect.Left = from;
        rect.Right = from + width;
    } else {
        rect.Top = from;
        rect.Bottom = from + width;
    }
}

void TdxBarPainter::PaintGlyphArea(TdxBarButtonLikeControlDrawParams* params, HDC dc, const TRect& areaRect,
                                   TRect& imageRect, const TRect& textRect, TdxBarGlyphStates states) {
    IdxBarPaintItem* item = params->ItemControl();
    IdxBarPaintWindow* window = item->PaintWindow();
    TdxBarManager* manager = item->PaintManager();
    TSize size = item->ImageSize();
    const int viewSize = params->ViewSize();
    if (viewSize == vsLarge && !params->InMenu()) {
        // CalcGlyphRect reads its area from the same argument it writes to, so imageRect has to
        // hold the area before the call.
        imageRect = areaRect;
        CalcGlyphRect(params, size, textRect, 0, params->GlyphLayout, viewSize, imageRect);
    } else {
        TRect area = areaRect;
        if (params->PaintType == ptHorizontal) area.Right = area.Left + params->GlyphAreaSize.cx;
        else if (params->PaintType == ptVertical) area.Bottom = area.Top + params->GlyphAreaSize.cy;
        if (params->InMenu() && manager && manager->StretchGlyphs()) {
            const double ratio = window->TextRatio();
            TSize scaled{static_cast<int>(std::lround(size.cx * ratio)), static_cast<int>(std::lround(size.cy * ratio))};
            // When a stretched glyph leaves an odd rest on both axes, one pixel less centres it
            // exactly. At 24 pixels in an area of 31 the rest is 7; at 23 it is 8, so 4 on each
            // side.
            if ((scaled.cx > size.cx || scaled.cy > size.cy) && (area.Width() - scaled.cx) % 2 != 0 &&
                (area.Height() - scaled.cy) % 2 != 0) {
                --scaled.cx;
                --scaled.cy;
            }
            size = scaled;
        } else if (viewSize == vsLargeIcons) {
            // The size for large icons comes from the manager's large image list first, then from
            // the item's own large glyph if the options allow it, and otherwise from doubling the
            // normal size, such as 16 to 32.
            TdxBarImageOptions* options = manager ? manager->ImageOptions() : nullptr;
            const TSize large = item->LargeGlyphSize();
            if (options && options->LargeImages()) size = ImageListSize(options->LargeImages());
            else if (options && options->UseLargeImagesForLargeIcons() && large.cx > 0) size = large;
            else size = TSize{size.cx * 2, size.cy * 2};
        }
        imageRect.Left = area.Left + (area.Width() - size.cx) / 2;
        imageRect.Top = area.Top + (area.Height() - size.cy) / 2;
        imageRect.Right = imageRect.Left + size.cx;
        imageRect.Bottom = imageRect.Top + size.cy;
        // The two shifts add up for an item that is both down and pressed, and PressedGlyphShift
        // is told about the down state for that case.
        if (states & gsDown) platform::OffsetRect(&imageRect, DownGlyphShift(), DownGlyphShift());
        if (states & gsPressed) {
            const int shift = PressedGlyphShift((states & gsDown) != 0);
            platform::OffsetRect(&imageRect, shift, shift);
        }
    }
    // Stored after all shifts, because PaintButtonCaption reads these bounds to place its text.
    item->SetImageBounds(imageRect);
    const TRect drawArea = platform::IsRectEmpty(&textRect) ? areaRect : textRect;
    TdxBarGlyphSource source;
    // A failed lookup resets the source, so that PaintGlyph takes its path for an item without a
    // glyph.
    if (!item->ImageInfo(viewSize, source)) source = TdxBarGlyphSource{};
    PaintGlyph(item, dc, imageRect, drawArea, source, params->PaintType, states);
}

void TdxBarPainter::PaintGlyph(IdxBarPaintItem* item, HDC dc, const TRect& glyphRect, const TRect& areaRect,
                               const TdxBarGlyphSource& source, int paintType, TdxBarGlyphStates states) {
    HBRUSH brush = GlyphBrush(item, states);
    const bool glyphEmpty = source.Empty();
    TdxBarManager* manager = item->PaintManager();
    TSize needed{glyphRect.Width(), glyphRect.Height()};
    if (glyphEmpty) {
        // Without an image there is no size to go by, so the manager's glyph size, or 16 without a
        // manager, decides whether a frame fits.
        const int glyph = manager ? manager->GlyphSize() : 16;
        needed = TSize{glyph, glyph};
    }
    // A frame needs one pixel on each side: a 16 pixel glyph has room in an area of 18 by 18 or
    // more. With room, the fill below is inset so that it stays inside the frame.
    const bool room = areaRect.Width() >= needed.cx + 2 && areaRect.Height() >= needed.cy + 2;
    const bool ownBackground = HasOwnDockBackground();
    const bool split = (states & gsSplitDropDown) != 0;
    // Painters with their own dock background draw the frame first and skip the fill below; for
    // the others the frame comes last, on top of fill and glyph.
    if (ownBackground) PaintGlyphFrame(item, dc, brush, room, areaRect, paintType, glyphEmpty, states, split);
    TRect r = areaRect;
    if (room) platform::InflateRect(&r, -1, -1);
    const bool wanted = GlyphBackgroundWanted(item);
    if (!ownBackground && (glyphEmpty || wanted))
        FillItemBackground(item, dc, r, brush, GlyphNeedsBackground(item, glyphEmpty, states));
    if (glyphEmpty) {
        PaintCheckMark(item, dc, r, paintType, (states & gsDown) != 0);
    } else {
        TdxItemGlyph glyph;
        glyph.GlyphRect = glyphRect;
        glyph.DestRect = glyphRect;
        glyph.Glyph = source.Glyph;
        glyph.Images = source.Images;
        glyph.ImageIndex = source.ImageIndex;
        TdxBarImageOptions* options = manager ? manager->ImageOptions() : nullptr;
        if (options) {
            glyph.ImageListBkColor = options->ImageListBkColor();
            glyph.Smooth = options->SmoothGlyphs();
            glyph.LeftBottomPixelTransparent = options->UseLeftBottomPixelAsTransparent();
        }
        glyph.States = ItemGlyphFlags(item->ShowsGlyphAsIs(), item->IsAutoGrayed(paintType), GlyphDrawModeFlag(),
                                      states, GlyphFlatFlag(), FadesDisabledImages(item->PaintWindow()));
        // When the painter wants the background painted separately, no brush goes along with the
        // glyph; otherwise the brush is handed over with it.
        DrawItemGlyph(item->GlyphCacheControl(), dc, wanted ? nullptr : brush, glyph);
    }
    if (!ownBackground) PaintGlyphFrame(item, dc, brush, room, areaRect, paintType, glyphEmpty, states, split);
}

void TdxBarPainter::PaintCheckMark(IdxBarPaintItem* item, HDC dc, const TRect& glyphRect, int paintType,
                                   bool checked) {
    // Only menu rows show a check mark, and PaintGlyph calls this only for items without an image.
    if (!checked || paintType != ptMenu) return;
    // From font size 16 the 9 by 7 mark is drawn at scale 2 as 18 by 14. The width and height here
    // must match that scale, or the mark would be off centre.
    const bool large = item->PaintWindow()->WindowFont()->Size() >= 16;
    const int width = large ? 18 : 9;
    const int height = large ? 14 : 7;
    PaintCheckGlyph(item, dc, (glyphRect.Left + glyphRect.Right - width) / 2,
                    (glyphRect.Top + glyphRect.Bottom - height) / 2, large ? 2 : 1);
}

}  // namespace bars
