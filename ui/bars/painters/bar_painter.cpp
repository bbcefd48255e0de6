// The base painter's answers: its look questions, metrics, colours and
// brushes, and the small fills and frames it draws itself.
#include "ui/bars/painters/bar_painter.h"

#include <cmath>

#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/user/message_loop.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_options.h"
#include "ui/bars/painters/item_draw_params.h"
#include "ui/bars/painters/paint_clip.h"
#include "ui/foundation/containers/drop_down_helpers.h"
#include "ui/foundation/theme/color_math.h"

namespace bars {

using platform::HBRUSH;
using platform::HDC;
using platform::TColor;
using platform::TRect;
using platform::TSize;

namespace {

// The colour is read at the moment of the call and not kept, so a change of the system colours
// shows at the next paint.
TColor SysColorValue(int index) { return static_cast<TColor>(platform::GetSysColor(index)); }

// Windows accepts a system colour index plus one in place of a brush when filling. The added one
// keeps index 0 from looking like a null brush. No object is created, so there is nothing to
// delete.
HBRUSH SysBrushIndex(int index) { return reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(index + 1)); }

void SetAll(TRect& rect, int left, int top, int right, int bottom) { rect = TRect{left, top, right, bottom}; }

}  // namespace

// ---- Bar window frame, buffering, glyph state and arrows -------------------

void TdxBarPainter::FillBarWindowClient(IdxBarPaintWindow* window) {
    platform::TCanvas* canvas = window->PaintCanvas();
    // The window does the filling and may prefer its own bitmap or colour. The painter's brush is
    // what it falls back on, and dxNoColor says that the painter offers no colour.
    window->FillBackground(canvas->Handle(), window->PaintClientRect(), BarBrush(window), dxNoColor);
}

void TdxBarPainter::PaintBarNonClient(IdxBarPaintWindow*, HDC) {}

void TdxBarPainter::FloatingCaptionRect(const TRect& windowRect, TRect& rect) {
    rect = windowRect;
    // The frame is taken off on all sides first, then the height is cut to the caption. A window
    // of {0, 0, 200, 100} with a frame of 4 and a caption of 17 gives {4, 4, 196, 21}.
    platform::InflateRect(&rect, -FrameWidthX(), -FrameWidthY());
    rect.Bottom = rect.Top + SmallCaptionHeight();
}

bool TdxBarPainter::OwnsBarNonClient() { return false; }
bool TdxBarPainter::WantsDoubleBuffer() { return false; }
bool TdxBarPainter::AllowsLargeIcons() { return true; }
void TdxBarPainter::PaintGlyphFrame(IdxBarPaintItem*, HDC, HBRUSH, bool, const TRect&, int, bool, TdxBarGlyphStates,
                                    bool) {}
void TdxBarPainter::PaintCheckGlyph(IdxBarPaintItem*, HDC, int, int, int) {}

void TdxBarPainter::PaintDropArrow(HDC dc, const TRect& rect, int direction, const TdxBarArrowState& state,
                                   TColor color) {
    // Only adRight gives 0; any other direction is drawn as the other kind, 1. PaintLargeArrow
    // makes the same choice with a bool.
    DrawDropArrowSized(dc, rect, direction == adRight ? 0 : 1, state.Selected, state.Enabled, state.Flat, color);
}

void TdxBarPainter::PaintLargeArrow(HDC dc, const TRect& rect, int direction, int size, const TdxBarArrowState& state,
                                    TColor color) {
    DrawDropArrow(dc, rect, direction != adRight, size, state.Selected, state.Enabled, state.Flat, color);
}

void TdxBarPainter::PaintHotFrame(HDC, const TRect&) {}

TColor TdxBarPainter::ItemTextSysColor(IdxBarPaintItem*, bool selected, bool flat) {
    // The highlight text colour needs a selected item in a look that is not flat. A selected flat
    // item keeps the normal button text colour.
    return SysColorValue(selected && !flat ? platform::COLOR_HIGHLIGHTTEXT : platform::COLOR_BTNTEXT);
}

// Equal colours leave no visible relief, which suits selected and flat items. Otherwise the dark
// text over a light shadow gives the engraved look of disabled text.
void TdxBarPainter::DisabledTextColorPair(IdxBarPaintItem*, bool selected, bool flat, TColor& text, TColor& shadow) {
    if (selected || flat) {
        text = shadow = SysColorValue(platform::COLOR_GRAYTEXT);
    } else {
        text = SysColorValue(platform::COLOR_BTNSHADOW);
        shadow = SysColorValue(platform::COLOR_BTNHIGHLIGHT);
    }
}

TColor TdxBarPainter::ItemTextColor(IdxBarPaintItem* item, bool selected, bool flat) {
    return ItemTextSysColor(item, selected, flat);
}

// Answers dxDefaultColor unless the parameters ask for the text colour. Then the arrow follows the
// caption through ItemTextColors, including the item's style colour and the disabled colours.
TColor TdxBarPainter::ArrowColor(TdxBarButtonLikeControlDrawParams* params) {
    if (!params->ArrowsUseTextColor) return dxDefaultColor;
    TColor shadow = dxDefaultColor;
    TColor text = dxDefaultColor;
    // ItemTextColors takes the shadow before the text, the reverse of DisabledTextColorPair. Both
    // are references to the same type, so the compiler would not notice a swap.
    ItemTextColors(params->ItemControl(), params->Enabled, params->SelectedText, params->FlatText, shadow, text);
    return text;
}

bool TdxBarPainter::FadesDisabledImages(IdxBarPaintWindow* window) {
    // A null window is allowed and counts as having no manager, so the images are then not faded.
    TdxBarManager* manager = window ? window->PaintManager() : nullptr;
    return manager && manager->MakeDisabledImagesFaded();
}

bool TdxBarPainter::PaintsNonRecentRowsItself() { return false; }

// Derived from FadingPainter(), so a descendant that provides the interface gets the matching
// answer here without overriding this too.
bool TdxBarPainter::SupportsFading() { return FadingPainter() != nullptr; }

IdxBarFadingPainter* TdxBarPainter::FadingPainter() {
    void* fading = nullptr;
    // The pointer is used only when GetInterface reports success; a painter without the interface
    // answers null.
    return GetInterface(IID_IdxFadingPainter, &fading) ? static_cast<IdxBarFadingPainter*>(fading) : nullptr;
}

bool TdxBarPainter::SubItemTextSelected(IdxBarPaintItem*) { return false; }
bool TdxBarPainter::ArrowsUseTextColor() { return false; }

// ---- Floating caption and mark ------------------------------------------

bool TdxBarPainter::IsSmallMark(IdxBarPaintWindow*, const TRect& rect) { return rect.Height() < 17; }

TColor TdxBarPainter::FloatingCaptionColor(IdxBarPaintWindow*, bool active) {
    return SysColorValue(active ? platform::COLOR_ACTIVECAPTION : platform::COLOR_INACTIVECAPTION);
}

TColor TdxBarPainter::CaptionTextColor(IdxBarPaintWindow*) { return SysColorValue(platform::COLOR_CAPTIONTEXT); }
TColor TdxBarPainter::CaptionGlyphColor(IdxBarPaintWindow*, int) { return SysColorValue(platform::COLOR_CAPTIONTEXT); }

// Draws a downward triangle 7 pixels wide and 4 high in the middle of the rectangle. In {0, 0, 17,
// 17} left is 5 and top is 7, so the points are {5, 7}, {11, 7} and {8, 10}.
void TdxBarPainter::PaintCaptionDropArrow(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    const int left = (rect.Left + rect.Right - 7) / 2;
    const int top = (rect.Top + rect.Bottom - 4 + 1) / 2;
    const platform::TPoint points[3] = {{left, top}, {left + 6, top}, {left + 3, top + 3}};
    const TColor color = CaptionGlyphColor(window, 0);
    // In a rectangle smaller than the triangle the points fall outside it, so drawing is confined
    // to the rectangle first.
    TdxPaintClip clip(dc, rect);
    DrawFilledPolygon(dc, points, 2, color, color);
}

void TdxBarPainter::PaintMarkBackground(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH) {}
int TdxBarPainter::MarkGlyphSysColor(IdxBarPaintWindow*) { return platform::COLOR_BTNTEXT; }

// ---- Captions, widths and small parts of items ----------------------------

void TdxBarPainter::ButtonTextIndents(TRect& indents) { SetAll(indents, 4, 0, 0, 0); }
int TdxBarPainter::EllipsisDotLift(int dotSize) { return dotSize; }

// The height less 4 is rounded down to a multiple of 7, then the side insets are taken off and 4
// is added back. With the base insets a height of 22 gives 14 - 1 - 1 + 4 = 16, and 25 gives 23.
// Dividing before multiplying does the rounding, so the order matters.
int TdxBarPainter::CustomButtonWidth(int paintType, const TRect& rect) {
    TRect insets;
    CustomButtonInsets(paintType, insets);
    return (rect.Height() - 4) / 7 * 7 - insets.Left - insets.Right + 4;
}

void TdxBarPainter::PaintComboArrow(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int size,
                                    TColor color) {
    const bool flat = IsFlatStyle();
    // A disabled arrow in a look that is not flat drops the caller's colour, so the drawing picks
    // its own. The flat look keeps the given colour even when disabled.
    if (!flat && !params->Enabled) color = dxDefaultColor;
    PaintLargeArrow(params->Canvas->Handle(), rect, adDown, size,
                    TdxBarArrowState{params->Enabled, params->DrawSelected, flat}, color);
}

void TdxBarPainter::FillColorRect(platform::TCanvas* canvas, const TRect& rect, TColor color) {
    // CreateSolidBrush needs a real RGB value, so symbolic system colours are resolved first. The
    // brush belongs to this method and is deleted after the fill.
    HBRUSH brush = platform::CreateSolidBrush(platform::ColorToRGB(color));
    platform::FillRect(canvas->Handle(), &rect, brush);
    platform::DeleteObject(brush);
}

// ---- Submenu scroll and expand buttons ------------------------------------

int TdxBarPainter::SubMenuScrollButtonHeight(IdxBarPaintWindow* subMenu) { return subMenu->TextSize(); }
// Integer division comes first: a text size of 19 gives 6 - 1 = 5. Text sizes below 6 give 0 or
// less.
int TdxBarPainter::ScrollArrowSize(int textSize) { return textSize / 3 - 1; }
bool TdxBarPainter::SubMenuInlineScrollButtons() { return false; }

// ---- Part layouts, text colours and item glyphs ----------------------------

void TdxBarPainter::CalcButtonPartRects(TdxBarButtonLikeControlDrawParams* params, std::vector<TRect>& parts,
                                        int lastPartIndex, const TRect&) {
    // Without a drop-down there is nothing to split. An index below 1 would make the main part and
    // the arrow part the same rectangle, and the size test keeps the index inside the vector.
    if (!params->IsDropDown || lastPartIndex < 1 || static_cast<int>(parts.size()) <= lastPartIndex) return;
    // The arrow part is cut from the right edge of the last part. With that edge at 60 and an
    // arrow width of 12 the split is 48: the first part ends there and the last part begins there,
    // without gap or overlap.
    const int split = parts[lastPartIndex].Right - params->DropDownArrowWidth;
    parts[0].Right = split;
    parts[lastPartIndex].Left = split;
}

// The item's style colour counts only while it is enabled, and then it wins over the selected and
// flat colours. The shadow equals the text, so enabled text has no relief. A null item is allowed
// and simply has no style.
void TdxBarPainter::ItemTextColors(IdxBarPaintItem* item, bool enabled, bool selected, bool flat, TColor& shadow,
                                   TColor& text) {
    if (enabled) {
        const TColor style = item ? item->StyleTextColor() : dxDefaultColor;
        text = style != dxDefaultColor ? style : ItemTextColor(item, selected, flat);
        shadow = text;
    } else {
        // The text is passed before the shadow here, the other way round from this method's own
        // parameters.
        DisabledTextColorPair(item, selected, flat, text, shadow);
    }
}

int TdxBarPainter::ToolbarsAutoAlignOffset() { return 0; }
int TdxBarPainter::SubMenuPopupOffset(IdxBarPaintWindow*) { return 0; }

// Large menu icons scale a base of 40 with the text: a ratio of 1.25 gives 50. Otherwise the area
// is as wide as one text line is high. AdjustItemHeight then gives descendants the last word,
// changing the size in place.
int TdxBarPainter::IconAreaSize(IdxBarPaintWindow* window) {
    int size = window->LargeMenuIcons() ? static_cast<int>(std::lround(40 * window->TextRatio())) : window->TextSize();
    AdjustItemHeight(size);
    return size;
}

// A font height is negative when it gives the character height, so the sign is turned first: -13
// becomes 13, and half of it is 6. A positive font height would give a negative result.
int TdxBarPainter::HalfFontHeight(IdxBarPaintItem* item) { return -item->PaintWindow()->WindowFont()->Height() / 2; }
// The sample has a capital and a letter with a descender, so the measured height covers both. A
// text height of 13 gives 19, the same value as BaseTextSize().
int TdxBarPainter::BarTextSize(platform::TCanvas* canvas) { return canvas->TextHeight("Wg") + 6; }
int TdxBarPainter::PopupBorderWidth() { return 2; }

// With useBrush the rectangle is filled directly. Without it the window paints its own background
// there, and the brush is only what the window may fall back on.
void TdxBarPainter::FillItemBackground(IdxBarPaintItem* item, HDC dc, const TRect& rect, HBRUSH brush, bool useBrush) {
    if (useBrush) {
        platform::FillRect(dc, &rect, brush);
        return;
    }
    // The item tells its window about its row before the fill, so the window can choose the
    // background for items not recently used. This must be undone by EndRowBackground however the
    // fill ends.
    item->BeginRowBackground();
    try {
        item->PaintWindow()->FillBackground(dc, rect, brush, dxNoColor);
    } catch (...) {
        // If the fill throws, the row state is cleared before the exception goes on; left set, it
        // would affect the next background the window fills.
        item->EndRowBackground();
        throw;
    }
    item->EndRowBackground();
}

// FillBackground cannot draw just an outline, so the frame is made by filling the whole rectangle
// with its inside clipped out. For {0, 0, 10, 10} the area {1, 1, 9, 9} is excluded and a ring one
// pixel wide remains.
void TdxBarPainter::FrameItemBackground(IdxBarPaintItem* item, HDC dc, const TRect& rect, HBRUSH brush,
                                        bool useBrush) {
    if (useBrush) {
        platform::FrameRect(dc, &rect, brush);
        return;
    }
    // The clip region must be saved before the exclusion and restored after the fill, or later
    // drawing on this dc would miss the inside of the rectangle.
    TdxSavedClip saved = SaveClipRegion(dc);
    platform::ExcludeClipRect(dc, rect.Left + 1, rect.Top + 1, rect.Right - 1, rect.Bottom - 1);
    FillItemBackground(item, dc, rect, nullptr, false);
    RestoreClipRegion(dc, saved);
}

void TdxBarPainter::PaintDisabledShadow(IdxBarPaintItem*, HDC dc, const TRect& rect) {
    platform::FillRect(dc, &rect, SysBrushIndex(platform::COLOR_BTNSHADOW));
}

// Unlike FillItemBackground this does not announce the row to the window, so the fill is not
// marked as belonging to the item's row.
void TdxBarPainter::FillParentBackground(IdxBarPaintItem* item, platform::TCanvas* canvas, const TRect& rect,
                                         HBRUSH brush) {
    item->PaintWindow()->FillBackground(canvas->Handle(), rect, brush, dxNoColor);
}

void TdxBarPainter::PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams*, const TRect&) {}

// The rectangle is changed for the caller: after the sunken edge is drawn it is one pixel smaller
// on each side and marks the inside. BF_RECT alone does not adjust it, hence the separate step.
void TdxBarPainter::PaintLowered(HDC dc, TRect& rect) {
    platform::DrawEdge(dc, &rect, platform::BDR_SUNKENOUTER, platform::BF_RECT);
    platform::InflateRect(&rect, -1, -1);
}

void TdxBarPainter::PaintComboButtonBackground(IdxBarPaintItem*, HDC, const TRect&, bool, bool, bool) {}
void TdxBarPainter::CaptionOffsets(TRect& offsets) { SetAll(offsets, 2, 2, 2, 3); }

// The control's own brush goes before that of its window. The glyph states make no difference in
// the base painter.
HBRUSH TdxBarPainter::GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates) {
    HBRUSH own = item->OwnBrush();
    return own ? own : item->PaintWindow()->BackgroundBrush();
}

int TdxBarPainter::DownGlyphShift() { return 0; }
int TdxBarPainter::PressedGlyphShift(bool) { return 0; }
bool TdxBarPainter::GlyphFlatFlag() { return false; }
bool TdxBarPainter::IsFlatStyle() { return false; }
// Needs the flat style and a button face that is not white, so it is false here until a descendant
// overrides IsFlatStyle().
bool TdxBarPainter::UsesFlatSelection() { return IsFlatStyle() && !foundation::IsButtonFaceWhite(); }
bool TdxBarPainter::ButtonTextSelected(IdxBarPaintItem*) { return false; }

// The order decides: an item not recently used gets a background whatever its glyph. Otherwise an
// item without a glyph needs a down, selected or pressed state, and one with a glyph needs to be
// highlighted.
bool TdxBarPainter::GlyphNeedsBackground(IdxBarPaintItem* item, bool glyphEmpty, TdxBarGlyphStates states) {
    if (item->IsNonRecent()) return true;
    if (glyphEmpty) return (states & (gsDown | gsSelected | gsPressed)) != 0;
    return item->IsHighlighted();
}

bool TdxBarPainter::GlyphDrawModeFlag() { return false; }

// A painter with its own dock background wants this even for items not recently used, because that
// test comes first. Only for other painters do such items say no, and then the window decides.
bool TdxBarPainter::GlyphBackgroundWanted(IdxBarPaintItem* item) {
    if (HasOwnDockBackground()) return true;
    if (item->IsNonRecent()) return false;
    return item->PaintWindow()->WantsGlyphBackground();
}

bool TdxBarPainter::PressedUsesSelectedLook() { return true; }
int TdxBarPainter::LoweredBorderWidth(IdxBarPaintItem*) { return 0; }

// Only submenus are indented: a text size of 19 gives 20, and the other window kinds give 0.
int TdxBarPainter::MenuItemIndent(IdxBarPaintItem* item) {
    IdxBarPaintWindow* window = item->PaintWindow();
    return window->WindowKind() == wkSubMenu ? window->TextSize() + 1 : 0;
}

// ---- Bar windows ------------------------------------------------------------

int TdxBarPainter::GripGap() { return 0; }
int TdxBarPainter::FrameWidthX() { return platform::GetSystemMetrics(platform::SM_CXFRAME); }
int TdxBarPainter::FrameWidthY() { return platform::GetSystemMetrics(platform::SM_CYFRAME); }
int TdxBarPainter::GriplessIndent() { return 0; }
int TdxBarPainter::GripAreaSize(IdxBarPaintWindow*) { return 0; }
int TdxBarPainter::GripSize(IdxBarPaintWindow*) { return 3; }

// The result is odd for any stored width, so a centred arrow has a middle column for its tip. A
// width of 12 becomes 13; with large icons 11 is doubled to 22 and then becomes 23. Doubling must
// come before the test, since it makes the width even.
int TdxBarPainter::ButtonArrowWidth(TdxBarManager* manager) {
    int width = manager->ButtonArrowWidth();
    if (manager->LargeIcons()) width *= 2;
    if (width % 2 == 0) ++width;
    return width;
}

int TdxBarPainter::LargeButtonArrowWidth(TdxBarManager* manager) { return manager->LargeButtonArrowWidth(); }
int TdxBarPainter::SubMenuBeginGroupIndent() { return 0; }

void TdxBarPainter::DrawDockBackground(TdxDockControl*, HDC dc, const TRect& destRect, const TRect& originRect,
                                       const TRect&, HBRUSH brush, TColor color) {
    FillRectOrBitmap(dc, destRect, originRect, brush, color, nullptr);
}

bool TdxBarPainter::HasOwnDockBackground() { return false; }
int TdxBarPainter::BarExtraIndent(IdxBarPaintWindow*) { return 0; }
bool TdxBarPainter::BarUsesFlatFrame(IdxBarPaintWindow* window) { return FlatPressedLook() && window->IsFloating(); }

// The flat frame is for floating windows with no parent window or with a floating parent. A window
// dropped from a docked parent answers false even when BarUsesFlatFrame is true.
bool TdxBarPainter::BarFrameFlat(IdxBarPaintWindow* window) {
    if (!BarUsesFlatFrame(window)) return false;
    IdxBarPaintWindow* parent = window->ParentPaintWindow();
    return parent == nullptr || parent->IsFloating();
}

HBRUSH TdxBarPainter::BarWindowOwnerBrush(TdxBarManager* manager) { return manager->FlatBrush(1); }
int TdxBarPainter::DockRowSpacing() { return 0; }

void TdxBarPainter::FillBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, const TRect& originRect,
                                      HBRUSH brush, TColor color) {
    TdxBarManager* manager = window ? window->PaintManager() : nullptr;
    platform::TBitmap* bitmap = manager && manager->Backgrounds() ? manager->Backgrounds()->Bar() : nullptr;
    // An empty bitmap counts as none, so the fill uses the brush or colour. The window and the
    // manager's backgrounds may be missing too, with the same result.
    if (bitmap && bitmap->Empty()) bitmap = nullptr;
    FillRectOrBitmap(dc, rect, originRect, brush, color, bitmap);
}

void TdxBarPainter::FillBarWindowRect(IdxBarPaintWindow* window, HDC dc) {
    const TRect rect = window->PaintClientRect();
    if (!platform::IsRectEmpty(&rect)) platform::FillRect(dc, &rect, window->BackgroundBrush());
}

// GetSysColorBrush returns a brush owned by the system, so callers must not delete it. The same
// goes for SubMenuBrush and SelectedBrush.
HBRUSH TdxBarPainter::BarBrush(IdxBarPaintWindow*) { return platform::GetSysColorBrush(platform::COLOR_BTNFACE); }
// BarBrushEx leads here and this leads to BarBrush, with the state ignored. Overriding BarBrush
// therefore changes all three unless a descendant replaces the others as well.
HBRUSH TdxBarPainter::BarBrushOf(IdxBarPaintWindow* window, int) { return BarBrush(window); }
HBRUSH TdxBarPainter::CheckedBrush(IdxBarPaintWindow*) { return DitheredBrush(); }
HBRUSH TdxBarPainter::SubMenuBrush(IdxBarPaintWindow*) { return platform::GetSysColorBrush(platform::COLOR_BTNFACE); }
HBRUSH TdxBarPainter::SelectedBrush(IdxBarPaintWindow*) { return platform::GetSysColorBrush(platform::COLOR_HIGHLIGHT); }
int TdxBarPainter::ComboArrowWidthForText(IdxBarPaintWindow*, int zeroWidth) { return 2 * zeroWidth - 1; }

// Adds the edit's borders, the vertical border size twice and one pixel to the text height. With
// the base values a height of 13 gives 13 + 2 + 2 + 4 + 1 = 22.
int TdxBarPainter::EditHeightForText(IdxBarPaintWindow*, int zeroHeight) {
    TRect borders;
    EditBorderWidths(ptHorizontal, borders);
    TRect offsets;
    CaptionOffsets(offsets);
    int horizontal = offsets.Left;
    int vertical = offsets.Top;
    // The caption offsets are only starting values. The base EditBorderSize overwrites both with
    // 2, while an override may read or keep them.
    EditBorderSize(horizontal, vertical);
    return zeroHeight + borders.Top + borders.Bottom + 2 * vertical + 1;
}

void TdxBarPainter::EditBorderSize(int& horizontal, int& vertical) {
    horizontal = 2;
    vertical = 2;
}

void TdxBarPainter::BarResized(IdxBarPaintWindow*) {}
bool TdxBarPainter::HasSubMenuBackBrush() { return true; }
bool TdxBarPainter::ShowsQuickCustomizeMark() { return true; }
// Half of what the line leaves free: a separator of 6 around a line of 2 has a margin of 2 on each
// side.
int TdxBarPainter::BarSeparatorMargin(IdxBarPaintWindow*) { return (BarSeparatorSize() - 2) / 2; }
int TdxBarPainter::BarSeparatorSize() { return 6; }

// The four sides come from DockedBarFrameWidth(), so overriding that one value changes them
// together.
void TdxBarPainter::DockedBarFrameWidths(IdxBarPaintWindow*, TRect& widths) {
    const int w = DockedBarFrameWidth();
    SetAll(widths, w, w, w, w);
}

int TdxBarPainter::DockedBarFrameWidth() { return 1; }
void TdxBarPainter::BarBorderWidths(TdxBar*, TdxBarDockingStyle, TRect& widths) { SetAll(widths, 2, 2, 2, 2); }
int TdxBarPainter::FloatingCaptionBandHeight(TdxBar*) { return SmallCaptionHeight() + 1; }

void TdxBarPainter::PaintCaptionBackground(IdxBarPaintWindow*, HDC dc, const TRect& rect, HBRUSH brush) {
    platform::FillRect(dc, &rect, brush);
}

int TdxBarPainter::SmallCaptionHeight() {
    platform::NONCLIENTMETRICS metrics;
    // If the metrics cannot be read the height is 0. The caption rectangle then has no height, the
    // close button has no size and the caption band is one pixel high.
    if (!platform::SystemParametersInfo(platform::SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return 0;
    return metrics.iSmCaptionHeight;
}

bool TdxBarPainter::CaptionHasBackground() { return false; }

void TdxBarPainter::CloseButtonSize(TSize& size) {
    const int height = SmallCaptionHeight();
    size = TSize{height, height};
}

void TdxBarPainter::PaintCloseButton(IdxBarPaintWindow*, HDC, const TRect&) {}
void TdxBarPainter::PaintDockedBarBorder(IdxBarPaintWindow*, HDC, const TRect&, HBRUSH) {}
void TdxBarPainter::PaintFloatingBorder(IdxBarPaintWindow*, HDC, const TRect&, const TRect&, bool) {}

void TdxBarPainter::PaintCaptionCustomizeButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) {
    PaintCaptionDropArrow(window, dc, rect);
}

void TdxBarPainter::PaintMDIButton(IdxBarPaintWindow*, int, int, HDC, const TRect&) {}
int TdxBarPainter::FloatingSideIndent() { return 0; }
void TdxBarPainter::MarkBounds(IdxBarPaintWindow* window, TRect& rect) { MarkRect(window, rect); }
int TdxBarPainter::FloatingTopIndent() { return 0; }
int TdxBarPainter::FloatingBottomIndent() { return 0; }
int TdxBarPainter::MarkSize(IdxBarPaintWindow*) { return 11; }
void TdxBarPainter::StatusBarContentOffsets(TRect& offsets) { SetAll(offsets, 0, 0, 0, 0); }
int TdxBarPainter::StatusBarTopBorderHeight(IdxBarPaintWindow*) { return 2; }
HBRUSH TdxBarPainter::BarBrushEx(IdxBarPaintWindow* window, int state) { return BarBrushOf(window, state); }

// ---- Item metrics, buttons, arrows and combo buttons ----------------------

int TdxBarPainter::SquareRect(IdxBarPaintItem*, HDC, TRect& rect, int& right, bool) {
    // The old right edge is ignored: the width is made equal to the height. A rectangle from 10 to
    // any right edge and 22 high now ends at 32, which is handed back in rect, in right and as the
    // result.
    rect.Right = rect.Left + rect.Height();
    right = rect.Right;
    return right;
}

void TdxBarPainter::PaintQuickCustomizeCheckFrame(IdxBarPaintItem*, HDC, const TRect&, const TRect&, bool) {}
bool TdxBarPainter::QuickCustomizeFloatingLayout() { return false; }
int TdxBarPainter::ParentTextSize(TdxBarItemControlDrawParams* params) {
    return params->ItemControl()->PaintWindow()->TextSize();
}
void TdxBarPainter::MenuTextIndents(TdxBarItemControlDrawParams*, int, TRect& indents) { SetAll(indents, 3, 0, 3, 0); }

HBRUSH TdxBarPainter::ItemBrush(TdxBarItemControlDrawParams* params) {
    IdxBarPaintItem* item = params->ItemControl();
    HBRUSH own = item->OwnBrush();
    return own ? own : item->PaintWindow()->BackgroundBrush();
}

// An item not recently used takes the brush in any style. Otherwise the style must be flat and the
// item dropped down or drawn selected.
bool TdxBarPainter::ArrowPartUsesBrush(TdxBarItemControlDrawParams* params) {
    if (params->ItemControl()->IsNonRecent()) return true;
    return IsFlatStyle() && (params->DroppedDown || params->DrawSelected);
}

bool TdxBarPainter::ItemDrawnSelected(TdxBarItemControlDrawParams* params) {
    if (IsFlatStyle()) {
        // In the flat style an item dropped down inside a menu is drawn selected whatever the
        // button face colour.
        if (params->DroppedDown && params->InMenu()) return true;
        // What is left for the flat style depends on a white button face: a selected item then
        // counts, except one dropped down outside a menu.
        return foundation::IsButtonFaceWhite() && params->DrawSelected && (params->InMenu() || !params->DroppedDown);
    }
    // Outside the flat style this matters only to painters that override FlatPressedLook(); the
    // base version repeats IsFlatStyle() and is false at this point.
    return FlatPressedLook() && params->DroppedDown;
}

bool TdxBarPainter::FlatPressedLook() { return IsFlatStyle(); }
bool TdxBarPainter::RepaintAfterDropDown() { return IsFlatStyle(); }
int TdxBarPainter::ButtonHeightPadding() { return 6; }
int TdxBarPainter::ButtonWidthPadding() { return 7; }
int TdxBarPainter::ButtonHeightForImage(int imageSize, int) { return imageSize + ButtonHeightPadding(); }
int TdxBarPainter::ButtonWidthForImage(int imageSize, int) { return imageSize + ButtonWidthPadding(); }

// The width and height have separate paddings: an image of 16 gives a button 23 wide and 22 high.
void TdxBarPainter::ButtonSizeForImage(int imageSize, int viewSize, TSize& size) {
    size = TSize{ButtonWidthForImage(imageSize, viewSize), ButtonHeightForImage(imageSize, viewSize)};
}

void TdxBarPainter::SmallArrowSize(TSize& size) { size = TSize{5, 3}; }
// Changes the size in place and does nothing here. IconAreaSize, SubMenuTextStart and
// AdjustedTextSize pass their results through it, so an override affects all of these, including
// the horizontal start of menu text.
void TdxBarPainter::AdjustItemHeight(int&) {}
void TdxBarPainter::AdjustItemWidth(int&) {}

void TdxBarPainter::ShiftPressedContent(bool pressed, bool droppedDown, TRect& rect) {
    if (IsFlatStyle()) return;
    // Pressed or dropped down moves the content by one pixel, and both together by two, unless the
    // painter has the flat pressed look, which stops at one. The flat style returned earlier and
    // moves nothing.
    if (pressed || droppedDown) platform::OffsetRect(&rect, 1, 1);
    if (pressed && droppedDown && !FlatPressedLook()) platform::OffsetRect(&rect, 1, 1);
}

void TdxBarPainter::ShiftDownContent(bool pressed, TRect& rect) {
    if (pressed && !IsFlatStyle()) platform::OffsetRect(&rect, 1, 1);
}

TColor TdxBarPainter::ComboArrowColor(TdxBarEditLikeControlDrawParams*) { return platform::clBtnText; }
HBRUSH TdxBarPainter::ComboButtonBrush(TdxBarEditLikeControlDrawParams* params) { return ItemBrush(params); }
int TdxBarPainter::ComboButtonGap(IdxBarPaintWindow*, const std::vector<TRect>&) { return 1; }
void TdxBarPainter::ComboFrameWidths(int paintType, TRect& widths) { EditBorderWidths(paintType, widths); }
void TdxBarPainter::PaintComboButtonFace(TdxBarEditLikeControlDrawParams*, TRect&, HBRUSH) {}
int TdxBarPainter::DropDownListBorderSize() { return 2; }

// ---- Submenus, application menu and extra pane ----------------------------

bool TdxBarPainter::SubMenuHasIconStrip(TdxBarItemControlDrawParams*, int) { return false; }
bool TdxBarPainter::SubMenuOffsetsRecentGroup() { return false; }
int TdxBarPainter::SubMenuArrowIndent() { return 2; }
// The division comes first and rounds down: a text size of 19 gives 4 * 3 + 1 = 13. Multiplying
// first would give 15.
int TdxBarPainter::ArrowWidthForTextSize(int textSize) { return textSize / 4 * 3 + 1; }
int TdxBarPainter::SubMenuGroupGap(IdxBarPaintWindow*) { return 10; }
// With the base values this is 1 + 1 = 2. The window and the flag make no difference here.
int TdxBarPainter::SubMenuFrameTotal(IdxBarPaintWindow*, bool) { return SubMenuInnerBorder() + SubMenuBorderWidth(); }
int TdxBarPainter::SubMenuInnerBorder() { return 1; }
int TdxBarPainter::SubMenuBorderWidth() { return 1; }

void TdxBarPainter::SubMenuBorderWidths(IdxBarPaintWindow*, TRect& widths) {
    const int w = SubMenuBorderWidth();
    SetAll(widths, w, w, w, w);
}

int TdxBarPainter::DetachCaptionHeight(IdxBarPaintWindow* subMenu) { return subMenu->DetachCaptionSize() + 3; }
int TdxBarPainter::SubMenuIconAreaWidth(IdxBarPaintWindow* subMenu) { return subMenu->StoredIconAreaSize(); }

int TdxBarPainter::SubMenuTextStart(IdxBarPaintWindow* subMenu) {
    // Text starts after the side strip and the icon area: 20 and 22 give 42, before
    // AdjustItemHeight may change it.
    int start = subMenu->SideStripWidth() + subMenu->StoredIconAreaSize();
    AdjustItemHeight(start);
    return start;
}

int TdxBarPainter::MenuTextVerticalInset(TdxBarItemControlDrawParams*, const TRect&) { return 0; }
// A height of 22 gives 8. Below 8 there is no room left for an arrow: 7 gives 0 and 4 gives -1.
int TdxBarPainter::ArrowSizeForHeight(int height) { return (height - 6) / 2; }
int TdxBarPainter::BaseTextSize() { return 19; }

void TdxBarPainter::MenuItemIconRect(const TRect& itemRect, int iconAreaSize, TRect& rect) {
    rect = itemRect;
    rect.Right = rect.Left + iconAreaSize;
}

void TdxBarPainter::MenuItemTextRect(TdxBarItemControlDrawParams* params, const TRect& itemRect, TRect& rect) {
    rect = itemRect;
    rect.Left += MenuItemTextIndent(params);
}

// The text begins 3 pixels after the icon area, so an area of 20 indents it by 23.
// MenuItemTextRect moves only the left edge by this amount.
int TdxBarPainter::MenuItemTextIndent(TdxBarItemControlDrawParams* params) {
    return SubMenuIconAreaWidth(params->ItemControl()->PaintWindow()) + 3;
}

// The rectangle is both input and result: the caller passes the full area and gets it back 3
// pixels smaller on each side.
void TdxBarPainter::SubMenuDetachCaptionRect(IdxBarPaintWindow*, TRect& rect) { platform::InflateRect(&rect, -3, -3); }
void TdxBarPainter::PaintScrollButtonFrame(IdxBarPaintWindow*, platform::TCanvas*, bool) {}
void TdxBarPainter::PaintMenuItemFrame(IdxBarPaintWindow*, IdxBarPaintItem*, const TRect&) {}

void TdxBarPainter::PaintSubMenuSeparator(platform::TCanvas* canvas, const TRect& rect) {
    // DrawEdge takes a rectangle it may change, so it gets a copy. Only the top edge is drawn; an
    // etched edge is a dark and a light line, which matches the MenuSeparatorHeight() of 2.
    TRect line = rect;
    platform::DrawEdge(canvas->Handle(), &line, platform::EDGE_ETCHED, platform::BF_TOP);
}

// When the answer is false the brush is left untouched, so the caller must test the result before
// using it.
bool TdxBarPainter::SubMenuBackBrushOf(IdxBarPaintWindow* subMenu, HBRUSH& brush) {
    if (!HasSubMenuBackBrush()) return false;
    brush = SubMenuBackBrush(subMenu);
    return true;
}

int TdxBarPainter::SubMenuTextSize(platform::TCanvas* canvas) { return BarTextSize(canvas); }
// This is a colour index in the form of a brush, unlike the real brush that SubMenuBrush returns.
// It is good for filling but is not a GDI object that can be queried.
HBRUSH TdxBarPainter::SubMenuBackBrush(IdxBarPaintWindow*) { return SysBrushIndex(platform::COLOR_BTNFACE); }

void TdxBarPainter::PaintAppMenuBorder(IdxBarPaintWindow* appMenu, HDC dc, const TRect& rect) {
    PaintSubMenuBorder(appMenu, dc, rect);
}

void TdxBarPainter::PaintAppMenuButtonBackground() {}

void TdxBarPainter::PaintAppMenuBackground(IdxBarPaintWindow* appMenu, platform::TCanvas* canvas, TColor,
                                           const TRect& rect) {
    HDC dc = canvas->Handle();
    // The given rectangle is excluded from clipping before the whole client area is filled, so the
    // background is painted around it and not over it.
    platform::ExcludeClipRect(dc, rect.Left, rect.Top, rect.Right, rect.Bottom);
    FillSubMenuBackground(appMenu, canvas, appMenu->PaintClientRect(), appMenu->BackgroundBrush(), dxNoColor);
}

void TdxBarPainter::AppMenuContentOffsets(TRect& offsets) { SetAll(offsets, 0, 0, 0, 0); }

void TdxBarPainter::PaintExtraPaneSeparator(TdxBarExtraPaneControl*, platform::TCanvas* canvas, const TRect& rect,
                                            HBRUSH brush, bool horizontal) {
    // No window goes with an extra pane, so PaintBarSeparator is called with null. Overrides of
    // that method must not rely on having a window.
    PaintBarSeparator(nullptr, canvas->Handle(), rect, brush, horizontal);
}

// ---- Edit-like items ----------------------------------------------------------

void TdxBarPainter::InitLookAndFeel(TdxBarManager* manager, foundation::TcxLookAndFeel* lookAndFeel) {
    manager->SyncLookAndFeel(lookAndFeel);
}

TColor TdxBarPainter::EditBackColor() { return SysColorValue(platform::COLOR_WINDOW); }

TColor TdxBarPainter::BarBrushColor(IdxBarPaintItem* item) {
    // Starts out zeroed, so if the brush cannot be read the colour is 0, which is black.
    platform::LOGBRUSH brush{};
    platform::GetObject(item->PaintWindow()->BackgroundBrush(), sizeof(brush), &brush);
    return static_cast<TColor>(brush.lbColor);
}

TColor TdxBarPainter::EditBackColorOf(TdxBarEditLikeControlDrawParams* params) {
    IdxBarPaintItem* item = params->ItemControl();
    // A disabled edit takes the colour of the bar's brush and so blends into the bar; its style
    // colour is not asked. An enabled one uses the style colour, or EditBackColor() where the
    // style has none.
    if (!params->Enabled) return BarBrushColor(item);
    const TColor style = item->StyleBackColor();
    return style == dxDefaultColor ? EditBackColor() : style;
}

TColor TdxBarPainter::EditTextColor() { return SysColorValue(platform::COLOR_WINDOWTEXT); }
TColor TdxBarPainter::EditDisabledTextColor() { return SysColorValue(platform::COLOR_GRAYTEXT); }

TColor TdxBarPainter::EditTextColorOf(IdxBarPaintItem* edit) {
    // As with the background, the style colour counts only for an enabled edit.
    if (!edit->IsEnabled()) return EditDisabledTextColor();
    const TColor style = edit->StyleTextColor();
    return style == dxDefaultColor ? EditTextColor() : style;
}

void TdxBarPainter::EditColors(IdxBarPaintItem* edit, TColor& text, TColor& background) {
    text = EditTextColorOf(edit);
    // EditBackColorOf reads the enabled state from draw parameters, so temporary ones are built
    // for the item and filled in first. The text colour asks the item directly.
    TdxBarEditLikeControlDrawParams params(edit);
    params.Enabled = edit->IsEnabled();
    background = EditBackColorOf(&params);
}

bool TdxBarPainter::ItemIsSelected(TdxBarItemControlDrawParams* params) { return params->DrawSelected; }
void TdxBarPainter::EditBorderWidths(int, TRect& widths) { SetAll(widths, 2, 2, 2, 2); }

void TdxBarPainter::PaintEditSelection(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    PaintHotFrame(params->Canvas->Handle(), rect);
}

bool TdxBarPainter::EditCaptionHasBackground(TdxBarEditLikeControlDrawParams* params) {
    // Outside a menu the caption gets no background of its own, even when it is selected.
    return params->InMenu() && (params->DrawSelected || params->ItemControl()->IsNonRecent());
}

bool TdxBarPainter::EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params) {
    return params->InMenu() && params->ItemControl()->IsNonRecent();
}

bool TdxBarPainter::EditShowsIcon(TdxBarEditLikeControlDrawParams*) { return false; }

// With an icon the indent is 2 in a menu and 0 elsewhere; without one the plain indent of 2
// applies in both places. Descendants can change the two indents separately.
int TdxBarPainter::EditCaptionIndent(TdxBarEditLikeControlDrawParams* params) {
    if (!params->ShowsIcon()) return EditPlainCaptionIndent(params);
    return params->InMenu() ? EditMenuCaptionIndent(params) : 0;
}

int TdxBarPainter::EditMenuCaptionIndent(TdxBarItemControlDrawParams*) { return 2; }
int TdxBarPainter::EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams*) { return 2; }
int TdxBarPainter::EditCaptionGap() { return 4; }
void TdxBarPainter::EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams*, TRect& indents) { SetAll(indents, 4, 0, 0, 0); }
HBRUSH TdxBarPainter::EditCaptionBrush(TdxBarItemControlDrawParams* params) {
    return params->ItemControl()->PaintWindow()->BackgroundBrush();
}
int TdxBarPainter::EditGlyphValue(IdxBarPaintItem*) { return 0; }

void TdxBarPainter::EditTextChanged(IdxBarPaintItem*, platform::HWND editWindow, bool changed) {
    if (!changed) return;
    constexpr platform::WPARAM enChange = 0x0300;
    // Sends the edit window the notification of a changed text, with the code in the high word
    // (0x0300 becomes 0x03000000), zero as the control id and the edit's own handle as the sender.
    platform::SendMessage(editWindow, platform::WM_COMMAND, enChange << 16,
                          reinterpret_cast<platform::LPARAM>(editWindow));
    // Start 0 and end -1 select the whole text. SendMessage returns only after the change has been
    // handled, so the selection applies to the text as it is then.
    platform::SendMessage(editWindow, platform::EM_SETSEL, 0, -1);
}

bool TdxBarPainter::ComboButtonInFrame() { return false; }
void TdxBarPainter::CustomButtonInsets(int, TRect& insets) { SetAll(insets, 1, 2, 1, 2); }

int TdxBarPainter::SysPanelHeight() { return foundation::DropDownNonClientHeight(); }
bool TdxBarPainter::IsCalendarFlat() { return false; }
TColor TdxBarPainter::CalendarHeaderColor() { return platform::clBtnFace; }
void TdxBarPainter::SpinButtonInsets(int, TRect& insets) { SetAll(insets, 1, 0, 1, 0); }

// The tests go from strongest to weakest: disabled gives 4 for both buttons, then pressed 3, hot 2
// and normal 1. While button 1 is hot and pressed it gets 3 and the other button stays at 1, since
// pressing counts only for the hot part.
int TdxBarPainter::SpinButtonState(TdxBarEditLikeControlDrawParams* params, int button) {
    if (!params->Enabled) return 4;
    if (params->Pressed && params->HotPartIndex == button) return 3;
    if (params->HotPartIndex == button) return 2;
    return 1;
}

void TdxBarPainter::PaintSpinBackground(TdxBarEditLikeControlDrawParams* params, const TRect& rect) {
    // With useBrush false the window paints its own background here, and its brush is passed as
    // the fallback. The progress background is filled the same way.
    FillItemBackground(params->ItemControl(), params->Canvas->Handle(), rect,
                       params->ItemControl()->PaintWindow()->BackgroundBrush(), false);
}

// ---- Progress, header and static items, separators and screen tips -------

TColor TdxBarPainter::ProgressColor() { return SysColorValue(platform::COLOR_HIGHLIGHT); }
int TdxBarPainter::ProgressBarHeight() { return 12; }

void TdxBarPainter::PaintProgressBackground(TdxBarStaticLikeControlDrawParams* params, TRect& rect) {
    FillItemBackground(params->ItemControl(), params->Canvas->Handle(), rect,
                       params->ItemControl()->PaintWindow()->BackgroundBrush(), false);
}

void TdxBarPainter::PaintProgressSolid(TdxBarStaticLikeControlDrawParams* params, const TRect& rect, HBRUSH brush) {
    platform::FillRect(params->Canvas->Handle(), &rect, brush);
}

void TdxBarPainter::PaintProgressBlock(TdxBarStaticLikeControlDrawParams* params, const TRect& rect, HBRUSH brush) {
    // A block is drawn as a solid fill, so overriding PaintProgressSolid changes both forms.
    PaintProgressSolid(params, rect, brush);
}

HBRUSH TdxBarPainter::HeaderBrush() { return platform::GetSysColorBrush(platform::COLOR_BTNSHADOW); }
int TdxBarPainter::HeaderTextSize(TdxBarItemControlDrawParams* params) { return ParentTextSize(params); }
int TdxBarPainter::HeaderTextIndent() { return 5; }
bool TdxBarPainter::HeaderSelected(TdxBarItemControlDrawParams* params) { return params->DrawSelected; }
bool TdxBarPainter::HeaderArrowHighlighted(TdxBarItemControlDrawParams*) { return true; }

void TdxBarPainter::PaintStaticBackground(TdxBarStaticLikeControlDrawParams* params, const TRect& rect) {
    // Here useBrush is true, so the rectangle is filled straight with the item's brush and the
    // window is not asked, unlike the spin and progress backgrounds.
    FillItemBackground(params->ItemControl(), params->Canvas->Handle(), rect, ItemBrush(params), true);
}

bool TdxBarPainter::StaticHasOwnBrush(TdxBarStaticLikeControlDrawParams* params) {
    return params->ItemControl()->OwnBrush() != nullptr;
}

void TdxBarPainter::FrameWidthsOfKind(IdxBarPaintWindow*, int borderKind, TRect& widths) {
    // Relies on the order of the border kinds: sbNone has no width, kinds up to sbRaised have 1
    // and later ones 2. A new kind must be placed with this in mind.
    const int w = borderKind == sbNone ? 0 : borderKind <= sbRaised ? 1 : 2;
    SetAll(widths, w, w, w, w);
}

void TdxBarPainter::StaticTextIndents(TdxBarItemControlDrawParams*, int, TRect& indents) { SetAll(indents, 6, 0, 0, 0); }
int TdxBarPainter::CaptionedSeparatorLineHeight() { return MenuSeparatorHeight(); }
int TdxBarPainter::MenuSeparatorHeight() { return 2; }

void TdxBarPainter::PaintSeparatorCaption(TdxBarSeparatorControlDrawParams* params, const TRect& rect) {
    PaintStaticItem(params, rect);
}

void TdxBarPainter::PaintSeparatorLine(platform::TCanvas* canvas, const TRect& rect) {
    PaintSubMenuSeparator(canvas, rect);
}

TColor TdxBarPainter::ScreenTipTextColor() { return dxDefaultColor; }
TColor TdxBarPainter::ScreenTipTitleColor() { return dxDefaultColor; }
int TdxBarPainter::ScreenTipSeparatorHeight() { return 3; }
void TdxBarPainter::PaintScreenTipBackground(platform::TCanvas*, const TRect&) {}
void TdxBarPainter::PaintScreenTipSeparator(platform::TCanvas*, const TRect&) {}

// ---- Helpers for descendants ----------------------------------------------

int TdxBarPainter::AdjustedTextSize(IdxBarPaintWindow* window) {
    // Only a quick customization window has an adjusted size. For a null window or another kind
    // the answer is 0, not the plain text size.
    if (!window || window->WindowKind() != wkQuickCustomization) return 0;
    int size = window->TextSize();
    AdjustItemHeight(size);
    return size;
}

void TdxBarPainter::ContentRectOfKind(int paintType, const TRect& rect, TRect& result) {
    TRect widths;
    EditBorderWidths(paintType, widths);
    // Takes the edit borders off each side: {0, 0, 100, 22} with borders of 2 gives {2, 2, 98,
    // 20}. Nothing is clamped, so a rectangle narrower than the two borders comes out with its
    // right edge left of its left edge.
    result = TRect{rect.Left + widths.Left, rect.Top + widths.Top, rect.Right - widths.Right,
                   rect.Bottom - widths.Bottom};
}

}  // namespace bars
