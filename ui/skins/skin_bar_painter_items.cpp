// The skinned bar painter inside bar windows and menus: item text colours,
// glyph frames and check marks, selected and split items with their fades,
// and menus (border, background band, separators, detach caption, expand
// button).
#include <algorithm>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/foundation/fading/fader.h"
#include "ui/skins/skin_bar_painter.h"
#include "ui/skins/skin_bar_painter_support.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter_support.h"

namespace skins {

using namespace bars;
using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TRect;

namespace {

// The colour property "TextColorHot" of the element, when it holds one.
TdxSkinColor* HotTextColor(TdxSkinElement* element) {
    // A null element, a missing property and a property of another class all give null here,
    // because dynamic_cast of a null pointer is null.
    auto* color = element ? dynamic_cast<TdxSkinColor*>(element->FindProperty("TextColorHot")) : nullptr;
    // Callers test only the returned pointer, so an entry that exists but holds no assigned colour
    // has to become null here.
    return IsColorEntryAssigned(color) ? color : nullptr;
}

// The item's own rectangle, or the given one where the item has none.
TRect ItemRect(IdxBarPaintItem* item, const TRect& fallback) {
    // Item bounds without area, as for an item not laid out, would give the callers nothing to
    // paint or measure, so the caller's own rectangle stands in.
    const TRect bounds = item->PaintItemBounds();
    return HasArea(bounds) ? bounds : fallback;
}

}  // namespace

// ---- Item text and colours ---------------------------------------------------------------

TColor TdxBarSkinPainter::ItemTextSysColor(IdxBarPaintItem* item, bool selected, bool flat) {
    // The skin's text element is looked up only for a window that has a skin element of its own.
    // Without a window, window element or text element the base painter chooses the colour.
    IdxBarPaintWindow* window = item->PaintWindow();
    TdxSkinElement* text = window && WindowElement(window) ? TextElement(window) : nullptr;
    if (!text) return TdxBarPainter::ItemTextSysColor(item, selected, flat);
    // A selected item whose element has no hot colour falls through to the ordinary text colour
    // below, not to the base painter.
    if (selected)
        if (TdxSkinColor* hot = HotTextColor(text)) return hot->Value();
    return text->TextColor();
}

void TdxBarSkinPainter::DisabledTextColorPair(IdxBarPaintItem* item, bool selected, bool flat, TColor& text,
                                              TColor& shadow) {
    // Text and shadow both receive the one skin colour, so no second colour shows behind disabled
    // text. Without an assigned entry the base painter fills both outputs.
    TdxSkinInfo* info = SkinInfo();
    if (!info || !IsColorEntryAssigned(info->Bars.DisabledTextColor)) {
        TdxBarPainter::DisabledTextColorPair(item, selected, flat, text, shadow);
        return;
    }
    text = shadow = info->Bars.DisabledTextColor->Value();
}

// Answers with the same hot colour test that ItemTextSysColor uses, so it is true just when
// selection can give the skinned text a colour of its own.
bool TdxBarSkinPainter::ButtonTextSelected(IdxBarPaintItem* item) {
    IdxBarPaintWindow* window = item->PaintWindow();
    return window && WindowElement(window) && HotTextColor(TextElement(window));
}

// ---- Fades ------------------------------------------------------------------------------------

bool TdxBarSkinPainter::PaintItemFade(IdxBarPaintItem* item, HDC dc, const TRect& rect, bool split) {
    // The result tells the caller whether the fade has painted the part. False means that nothing
    // was drawn and the static look is still to be painted.
    foundation::IdxFadingElementData* fade = item->PaintFadingData();
    if (!fade) return false;
    if (!split) {
        fade->DrawImage(dc, rect);
        return true;
    }
    // The fade's picture is of the whole item: the arrow part lies to the
    // right of the glyph frame.
    TRect whole = rect;
    // With an item from 0 to 100 and a glyph frame from 0 to 84, the picture is drawn across 0 to
    // 100 and the clip cuts it at 84. The maximum keeps the picture at least as wide as the frame
    // when the item has no bounds.
    whole.Right = std::max(rect.Right, item->PaintItemBounds().Right);
    // Scope objects are destroyed in reverse order, so the clip ends before the canvas closes.
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc, rect);
    fade->DrawImage(dc, whole);
    return true;
}

// Counterpart of PaintItemFade for the arrow: the picture again has the width of the whole item,
// but it is aligned to the right edge and clipped to the arrow part, so both halves show one
// continuous picture.
bool TdxBarSkinPainter::PaintArrowFade(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    IdxBarPaintItem* item = params->ItemControl();
    foundation::IdxFadingElementData* fade = item->PaintFadingData();
    if (!fade) return false;
    HDC dc = params->Canvas->Handle();
    TRect part = rect;
    // Outside menus the part starts one pixel further left, overlapping the edge of the glyph
    // frame.
    if (!params->InMenu()) part.Left -= 1;
    TdxPaintClip clip(dc, part);
    // For an arrow part from 84 to 100 of an item 100 wide, the picture runs from 0 to 100 and the
    // clip shows 83 to 100. An item without bounds falls back to the part's own width.
    const int width = ItemRect(item, part).Width();
    fade->DrawImage(dc, TRect{part.Right - width, part.Top, part.Right, part.Bottom});
    return true;
}

void TdxBarSkinPainter::DrawItemImage(TdxBarButtonLikeControlDrawParams* params) {
    IdxBarPaintItem* item = params->ItemControl();
    const TRect bounds = item->PaintItemBounds();
    // Only a split drop-down gives up room for the arrow; any other item gets its frame over the
    // full bounds.
    const bool split = params->IsDropDown && params->SplitDropDown;
    TRect rect = bounds;
    if (split) rect.Right -= params->DropDownArrowWidth;
    TdxBarGlyphStates states = 0;
    if (params->DrawSelected) states |= gsSelected;
    if (params->Down) states |= gsDown;
    if (params->Pressed) states |= gsPressed;
    if (params->DroppedDown) states |= gsDroppedDown;
    // The glyph is passed as empty, so for paint type ptMenu PaintGlyphFrame draws nothing with a
    // skin. The null brush goes on to FillItemBackground.
    PaintGlyphFrame(item, params->Canvas->Handle(), nullptr, false, rect, params->PaintType, true, states, split);
    // The arrow part is given the full bounds, not the shortened frame rectangle.
    if (split) PaintSplitArrowPart(params, bounds);
}

// ---- Glyph frames, check marks, selected items -------------------------------------------

void TdxBarSkinPainter::PaintGlyphFrame(IdxBarPaintItem* item, HDC dc, HBRUSH brush, bool needsBorder,
                                        const TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                                        bool split) {
    TdxSkinInfo* info = SkinInfo();
    if (!info) {
        TdxBarPainter::PaintGlyphFrame(item, dc, brush, needsBorder, rect, paintType, glyphEmpty, states, split);
        return;
    }
    const bool down = (states & gsDown) != 0;
    const bool selected = (states & gsSelected) != 0;
    if (paintType == ptMenu) {
        // In a menu the frame is only the check plate behind a glyph, so it needs both a glyph and
        // the down state. It sits two pixels inside: a 20 by 20 rectangle gives a 16 by 16 plate.
        if (!glyphEmpty && down) DrawElement(dc, info->Bars.PopupMenuCheck, Shrunk(rect, TRect{2, 2, 2, 2}), esNormal, 1);
        return;
    }
    // The background goes down first, since the fade or the element is painted on top of it.
    FillItemBackground(item, dc, rect, brush, false);
    // The fade is tried before the states are tested, so an item that is no longer selected can
    // still fade out. Swapping the two operands would cut that off.
    if (PaintItemFade(item, dc, rect, split) || !(selected || down)) return;
    TdxSkinElement* element = item->PaintOnMainMenu() ? info->Bars.MainMenuLinkSelected : info->Bars.LinkSelected;
    DrawElement(dc, element, rect,
                GlyphFrameState(selected, down, (states & gsPressed) != 0, (states & gsDroppedDown) != 0), 0);
}

void TdxBarSkinPainter::PaintCheckMark(IdxBarPaintItem* item, HDC dc, const TRect& glyphRect, int paintType,
                                       bool checked) {
    TdxSkinInfo* info = SkinInfo();
    TdxSkinElement* check = info ? info->Bars.PopupMenuCheck : nullptr;
    if (paintType != ptMenu || !checked || !check) {
        TdxBarPainter::PaintCheckMark(item, dc, glyphRect, paintType, checked);
        return;
    }
    // The mark keeps its own size and is centred. In a glyph area 24 wide a mark 16 wide starts 4
    // pixels in, and a mark larger than the area gets a negative offset and overhangs it on both
    // sides.
    const platform::TSize size = check->FrameSize();
    const int left = glyphRect.Left + (glyphRect.Width() - size.cx) / 2;
    const int top = glyphRect.Top + (glyphRect.Height() - size.cy) / 2;
    DrawElement(dc, check, TRect{left, top, left + size.cx, top + size.cy});
}

void TdxBarSkinPainter::PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::PaintMenuItemBackground(params, rect);
    IdxBarPaintItem* item = params->ItemControl();
    HDC dc = params->Canvas->Handle();
    // The whole item is painted, even if the caller passed only a part of it; the passed rectangle
    // serves when the item has no bounds.
    const TRect bounds = ItemRect(item, rect);
    FillItemBackground(item, dc, bounds, nullptr, false);
    TdxSkinInfo* info = SkinInfo();
    // An unselected item keeps just the plain background filled above.
    if (!info || !params->DrawSelected) return;
    const TdxSkinElementState state =
        ItemState(params->InMenu(), params->Enabled, params->DrawSelected, params->Down, params->Pressed);
    // A split item gets its highlight on the label alone. The arrow's share is left to
    // PaintArrowPartBackground, which uses a separate element for it.
    if (params->IsDropDown && params->SplitDropDown) {
        TRect label = bounds;
        label.Right -= params->DropDownArrowWidth;
        DrawElement(dc, info->Bars.PopupMenuDropDownButtonLabel, label, state);
    } else {
        DrawElement(dc, info->Bars.PopupMenuLinkSelected, bounds, state);
    }
}

void TdxBarSkinPainter::PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect,
                                                 HBRUSH brush) {
    // A running fade replaces everything below, including the base painter's background.
    if (PaintArrowFade(params, rect)) return;
    TdxBarPainter::PaintArrowPartBackground(params, rect, brush);
    TdxSkinInfo* info = SkinInfo();
    const bool menu = params->InMenu();
    // In a menu the highlight needs a selected item. Outside menus it needs one that is selected
    // or down, and it is left out while the item is dropped down.
    if (!info || (!menu && params->DroppedDown) || (!params->DrawSelected && (menu || !params->Down))) return;
    DrawRightMargin(params->Canvas->Handle(), menu ? info->Bars.PopupMenuDropDownButtonArrow : info->Bars.LinkSelected,
                    rect, ItemState(menu, params->Enabled, params->DrawSelected, params->Down, params->Pressed));
}

// ---- Menus --------------------------------------------------------------------------------

int TdxBarSkinPainter::SubMenuBeginGroupIndent() { return SharedFlatBarPainter()->SubMenuBeginGroupIndent(); }

// The skin has no say in the text indent: it comes from the shared flat painter, as does the group
// indent above.
int TdxBarSkinPainter::MenuItemTextIndent(TdxBarItemControlDrawParams* params) {
    return SharedFlatBarPainter()->MenuItemTextIndent(params);
}

// The gap is exactly as high as the separator element, which lets MenuSeparatorRect reserve the
// same height that PaintMenuSeparator later fills. It must keep the same fallback test as
// MenuSeparatorHeight.
int TdxBarSkinPainter::SubMenuGroupGap(IdxBarPaintWindow* subMenu) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.PopupMenuSeparator) return TdxBarPainter::SubMenuGroupGap(subMenu);
    return ElementSize(info->Bars.PopupMenuSeparator).cy;
}

int TdxBarSkinPainter::MenuSeparatorHeight() {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.PopupMenuSeparator) return TdxBarPainter::MenuSeparatorHeight();
    return ElementSize(info->Bars.PopupMenuSeparator).cy;
}

void TdxBarSkinPainter::CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth,
                                           int& markSize) {
    // The base call sets both outputs. The skin then replaces only the mark size, and the arrow
    // width stays as calculated.
    TdxBarPainter::CalcSubMenuMetrics(canvas, textSize, menuArrowWidth, markSize);
    TdxSkinInfo* info = SkinInfo();
    if (info && info->Bars.PopupMenuExpandButton) markSize = ElementSize(info->Bars.PopupMenuExpandButton).cy;
}

int TdxBarSkinPainter::DetachCaptionHeight(IdxBarPaintWindow* subMenu) {
    if (!SkinInfo()) return TdxBarPainter::DetachCaptionHeight(subMenu);
    // One pixel more than the window's own caption size, so a size of 8 gives 9.
    // PaintSubMenuBorder reserves this height above the client area.
    return subMenu->DetachCaptionSize() + 1;
}

void TdxBarSkinPainter::SubMenuDetachCaptionRect(IdxBarPaintWindow* subMenu, TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::SubMenuDetachCaptionRect(subMenu, rect);
    rect = Shrunk(rect, TRect{2, 2, 2, 2});
}

void TdxBarSkinPainter::MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, const TRect& itemRect,
                                          TRect& rect) {
    if (!SkinInfo()) return TdxBarPainter::MenuSeparatorRect(subMenu, item, itemRect, rect);
    // The separator lies directly above its item: with an item top of 50 and a gap of 3 it covers
    // 47 to 50.
    rect = TRect{itemRect.Left, itemRect.Top - SubMenuGroupGap(subMenu), itemRect.Right, itemRect.Top};
}

void TdxBarSkinPainter::FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas,
                                              const TRect& rect, HBRUSH brush, TColor color) {
    TdxSkinInfo* info = SkinInfo();
    // A menu with a background picture of its own goes to the base painter, so the skin does not
    // cover the picture.
    platform::TBitmap* picture = subMenu->BackgroundBitmap();
    if (!info || !info->Bars.PopupMenu || (picture && !picture->Empty())) {
        TdxBarPainter::FillSubMenuBackground(subMenu, canvas, rect, brush, color);
        return;
    }
    // A row not recently used fills the band beside the strip in the
    // colours of such rows.
    FillMenu(subMenu, canvas->Handle(), rect, subMenu->FillsNonRecentRow());
}

// Expects a skin with a PopupMenu element, which FillSubMenuBackground has checked. The whole menu
// is drawn at its real position and clipped to the given rectangle, so pieces painted separately
// join without a seam.
void TdxBarSkinPainter::FillMenu(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, bool nonRecent) {
    TdxSkinInfo* info = SkinInfo();
    TdxPaintClip clip(dc, rect);
    const TRect inner = subMenu->PaintClientRect();
    const int frame = SubMenuFrameTotal(subMenu, false);
    // The element is drawn over the client area enlarged by the frame, which puts its borders
    // outside the client area where PaintSubMenuBorder draws them.
    DrawElement(dc, info->Bars.PopupMenu, Grown(inner, TRect{frame, frame, frame, frame}));
    const int left = inner.Left + subMenu->SideStripWidth();
    // With a client left of 0, a side strip of 20, an icon area of 24 and a text size adjustment
    // of 4, the band runs from 20 to 50.
    const TRect band{left, inner.Top, left + SubMenuIconAreaWidth(subMenu) + AdjustedTextSize(subMenu) + 2,
                     inner.Bottom};
    // A skin without the non-recent strip shows the ordinary strip for such rows.
    TdxSkinElement* strip = nonRecent && info->Bars.PopupMenuSideStripNonRecent ? info->Bars.PopupMenuSideStripNonRecent
                                                                                 : info->Bars.PopupMenuSideStrip;
    DrawElement(dc, strip, band);
}

void TdxBarSkinPainter::PaintSubMenuBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.PopupMenu) {
        TdxBarPainter::PaintSubMenuBorder(subMenu, dc, rect);
        return;
    }
    const int frame = SubMenuFrameTotal(subMenu, false);
    TRect inner = Shrunk(rect, TRect{frame, frame, frame, frame});
    const int caption = subMenu->HasDetachCaption() ? DetachCaptionHeight(subMenu) : 0;
    // Moving the top down keeps the caption strip out of the excluded area. With a rectangle top
    // of 0, a frame of 3 and a caption of 9, the client starts at 12 and the caption lies between
    // 3 and 12.
    inner.Top += caption;
    PaintCanvasScope canvas(dc);
    TdxPaintClip clip(dc);
    // The client area is excluded before the element is drawn over the full rectangle, so only the
    // frame and caption strip are painted and the items already in the menu are not overwritten.
    platform::ExcludeClipRect(dc, inner.Left, inner.Top, inner.Right, inner.Bottom);
    DrawElement(dc, info->Bars.PopupMenu, rect);
    if (caption == 0) return;
    TRect detach{inner.Left, inner.Top - caption, inner.Right, inner.Top};
    SubMenuDetachCaptionRect(subMenu, detach);
    // A low caption can lose all its height to the inset of SubMenuDetachCaptionRect; nothing is
    // drawn then.
    if (HasArea(detach)) PaintDetachCaption(subMenu, dc, detach);
}

void TdxBarSkinPainter::PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect,
                                                 HBRUSH brush) {
    // With a skin nothing is drawn here, as PaintSubMenuBorder already paints the whole frame from
    // the PopupMenu element.
    if (!SkinInfo()) TdxBarPainter::PaintSubMenuClientBorder(subMenu, dc, rect, brush);
}

void TdxBarSkinPainter::PaintDetachCaption(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    // The caption borrows the separator element. When DrawElement reports that it drew nothing,
    // the base painter takes over.
    if (!info || !DrawElement(dc, info->Bars.PopupMenuSeparator, rect))
        TdxBarPainter::PaintDetachCaption(subMenu, dc, rect);
}

void TdxBarSkinPainter::PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item,
                                           platform::TCanvas* canvas, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    if (!info || !info->Bars.PopupMenuSeparator) {
        TdxBarPainter::PaintMenuSeparator(subMenu, item, canvas, rect);
        return;
    }
    HDC dc = canvas->Handle();
    FillItemBackground(item, dc, rect, nullptr, false);
    // The line is aligned to the bottom of the rectangle and starts after the group and item
    // indents, so the space on its left shows only the item background.
    DrawElement(dc, info->Bars.PopupMenuSeparator,
                TRect{rect.Left + SubMenuBeginGroupIndent() + MenuItemIndent(item), rect.Bottom - MenuSeparatorHeight(),
                      rect.Right, rect.Bottom});
}

void TdxBarSkinPainter::PaintMenuBackgroundUnder(HDC dc, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    TdxSkinElement* menu = info ? info->Bars.PopupMenu : nullptr;
    if (!menu) return;
    const TRect& margins = menu->Image().MarginsRect();
    TdxSkinBorders& borders = menu->Borders();
    // Each side grows by the larger of the picture margin and the border thickness: a margin of 4
    // and a border of 1 give 4. The edges of the menu element then fall outside the clip and only
    // its interior appears.
    const TRect grow{std::max(margins.Left, borders.Left().Thin()), std::max(margins.Top, borders.Top().Thin()),
                     std::max(margins.Right, borders.Right().Thin()), std::max(margins.Bottom, borders.Bottom().Thin())};
    TdxPaintClip clip(dc, rect);
    DrawContent(dc, menu, Grown(rect, grow));
}

void TdxBarSkinPainter::PaintSubMenuSeparator(platform::TCanvas* canvas, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    TdxSkinElement* separator = info ? info->Bars.PopupMenuSeparator : nullptr;
    if (!separator) {
        TdxBarPainter::PaintSubMenuSeparator(canvas, rect);
        return;
    }
    HDC dc = canvas->Handle();
    // A translucent separator would let old pixels show through, so the menu background is laid
    // under it first.
    if (separator->IsAlphaUsed()) PaintMenuBackgroundUnder(dc, rect);
    DrawElement(dc, separator, rect);
}

void TdxBarSkinPainter::PaintExpandChevrons(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, bool hot) {
    TdxSkinInfo* info = SkinInfo();
    // The hot state reaches only the base painter; the skin element is drawn the same way with or
    // without it.
    if (!info || !DrawElement(dc, info->Bars.PopupMenuExpandButton, rect))
        TdxBarPainter::PaintExpandChevrons(subMenu, dc, rect, hot);
}

void TdxBarSkinPainter::PaintExpandButtonFrame(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) {
    TdxSkinInfo* info = SkinInfo();
    // The expand button takes the same highlight element as a selected menu item, and the base
    // frame when that cannot be drawn.
    if (!info || !DrawElement(dc, info->Bars.PopupMenuLinkSelected, rect))
        TdxBarPainter::PaintExpandButtonFrame(subMenu, dc, rect);
}

}  // namespace skins
