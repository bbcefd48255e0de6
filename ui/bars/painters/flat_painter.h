// The flat look of bars and menus: one-pixel frames instead of raised and
// sunken edges, a toolbar colour lighter than the button face, highlighted
// items framed in the selection colour and filled with light blends of it,
// menus with a coloured icon column, and a popup whose frame continues the
// frame of the button that opened it. One shared instance draws for every
// manager of the flat style.
#pragma once

#include "ui/bars/painters/bar_painter.h"

namespace bars {

// Answers the base bar painter's measuring and painting calls for the flat look. Measuring methods
// return a size or adjust numbers and rectangles passed by reference, while painting methods draw
// on the device context or canvas they are handed. The class declares no data members, so what
// differs between bars, items and states arrives through the arguments, which suits an instance
// shared by several managers. The virtuals declared last add steps for drawing a button together
// with its open popup, and a further painter can override them in turn. Measured space and the
// drawing that fills it must agree, so change the two together.
class TdxBarFlatPainter : public platform::Derive<TdxBarFlatPainter, TdxBarPainter> {
public:
    TdxBarFlatPainter() = default;

    // needsBorder, glyphEmpty and split are all bools and paintType is a plain int, so arguments
    // given in the wrong order still compile. Check the order at each call.
    void PaintGlyphFrame(IdxBarPaintItem* item, platform::HDC dc, platform::HBRUSH brush, bool needsBorder,
                         const platform::TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                         bool split) override;
    // The glyph is placed by a point and a scale instead of a rectangle. No argument bounds its
    // extent, so the caller has to leave enough room around x and y.
    void PaintCheckGlyph(IdxBarPaintItem* item, platform::HDC dc, int x, int y, int scale) override;
    void PaintHotFrame(platform::HDC dc, const platform::TRect& rect) override;
    platform::TColor FloatingCaptionColor(IdxBarPaintWindow* window, bool active) override;
    platform::TColor CaptionGlyphColor(IdxBarPaintWindow* window, int state) override;
    void PaintMarkBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                             platform::HBRUSH brush) override;
    // Both results travel back through x and captionRect. Set them before the call, because a
    // value this method leaves alone comes back as it went in.
    void FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, platform::TRect& captionRect) override;
    int MarkGlyphSysColor(IdxBarPaintWindow* window) override;
    void PaintScrollButtonSeparator(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom) override;
    void PaintExpandButtonFrame(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect) override;
    void PaintSpinArrow(TdxBarEditLikeControlDrawParams* params, const platform::TPoint& point,
                        int direction) override;
    // The part rectangles come back in layout, which belongs to the caller. The vector may be
    // resized here, so hold no iterators or references into it across the call.
    void CalcItemPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<platform::TRect>& layout,
                           const platform::TRect& rect) override;
    int SubMenuPopupOffset(IdxBarPaintWindow* window) override;
    int HalfFontHeight(IdxBarPaintItem* item) override;
    void PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect) override;
    // Unlike PaintHotFrame, this takes the rectangle by changeable reference. Read rect again
    // after the call instead of relying on the bounds passed in; a temporary cannot be passed.
    void PaintLowered(platform::HDC dc, platform::TRect& rect) override;
    void PaintComboButtonBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect,
                                    bool enabled, bool selected, bool pressed) override;
    platform::HBRUSH GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states) override;
    bool GlyphFlatFlag() override;
    bool IsFlatStyle() override;
    // Gets the item and its glyph states, so the answer can differ per item. GlyphFlatFlag and
    // GlyphDrawModeFlag take no arguments and so speak for the painter as a whole.
    bool GlyphNeedsBackground(IdxBarPaintItem* item, bool glyphEmpty, TdxBarGlyphStates states) override;
    bool GlyphDrawModeFlag() override;
    int LoweredBorderWidth(IdxBarPaintItem* item) override;
    int MenuItemIndent(IdxBarPaintItem* item) override;
    // Has no window to look at, so the gap cannot depend on the bar; anything that varies by bar
    // belongs in GripAreaSize.
    int GripGap() override;
    int GripAreaSize(IdxBarPaintWindow* window) override;
    // Asks the manager and not an item, so two buttons of one manager cannot be told apart here.
    int ButtonArrowWidth(TdxBarManager* manager) override;
    int LargeButtonArrowWidth(TdxBarManager* manager) override;
    int SubMenuBeginGroupIndent() override;
    int BarExtraIndent(IdxBarPaintWindow* window) override;
    platform::HBRUSH BarBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH BarBrushOf(IdxBarPaintWindow* window, int state) override;
    platform::HBRUSH CheckedBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH SubMenuBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH SelectedBrush(IdxBarPaintWindow* window) override;
    int BarSeparatorMargin(IdxBarPaintWindow* window) override;
    // The margin can vary with the window, but this size cannot, as no window is passed.
    int BarSeparatorSize() override;
    void PaintBarSeparator(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                           platform::HBRUSH brush, bool horizontal) override;
    void PaintCloseButton(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect) override;
    void PaintDockedBarBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                              platform::HBRUSH brush) override;
    // windowRect and rect have the same type, so swapping them compiles without a warning and the
    // border lands in the wrong place.
    void PaintFloatingBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& windowRect,
                             const platform::TRect& rect, bool active) override;
    void PaintCaptionCustomizeButton(IdxBarPaintWindow* window, platform::HDC dc,
                                     const platform::TRect& rect) override;
    // button comes before state and both are plain ints; the compiler will not notice them
    // exchanged.
    void PaintMDIButton(IdxBarPaintWindow* window, int button, int state, platform::HDC dc,
                        const platform::TRect& rect) override;
    // Takes the same arguments as BarBrushOf, so a call to one in place of the other compiles.
    // Keep in mind which of the two a caller asks for.
    platform::HBRUSH BarBrushEx(IdxBarPaintWindow* window, int state) override;
    // Hands back three results: the return value, and whatever it changes in rect and right. Copy
    // the old bounds first if they are needed later.
    int SquareRect(IdxBarPaintItem* row, platform::HDC dc, platform::TRect& rect, int& right, bool flag) override;
    void PaintQuickCustomizeCheckFrame(IdxBarPaintItem* row, platform::HDC dc, const platform::TRect& rect,
                                       const platform::TRect& checkRect, bool flag) override;
    bool QuickCustomizeFloatingLayout() override;
    platform::HBRUSH ItemBrush(TdxBarItemControlDrawParams* params) override;
    // Changes the height in place and sees neither item nor window, so the result can depend on
    // the value passed in but not on which item it is for. AdjustItemWidth works the same way.
    void AdjustItemHeight(int& height) override;
    void AdjustItemWidth(int& width) override;
    void PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect,
                                  platform::HBRUSH brush) override;
    platform::TColor ComboArrowColor(TdxBarEditLikeControlDrawParams* params) override;
    platform::HBRUSH ComboButtonBrush(TdxBarEditLikeControlDrawParams* params) override;
    void PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect,
                              platform::HBRUSH brush) override;
    int SubMenuArrowIndent() override;
    int SubMenuGroupGap(IdxBarPaintWindow* subMenu) override;
    // textSize goes in by value; menuArrowWidth and markSize are the results, written through
    // references.
    void CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth, int& markSize) override;
    int DetachCaptionHeight(IdxBarPaintWindow* subMenu) override;
    int ArrowSizeForHeight(int height) override;
    int BaseTextSize() override;
    // itemRect is read and rect receives the result. Pass two different variables: with the same
    // one for both, writing rect would also change itemRect in the middle of the calculation.
    void MenuItemIconRect(const platform::TRect& itemRect, int iconAreaSize, platform::TRect& rect) override;
    void MenuItemTextRect(TdxBarItemControlDrawParams* params, const platform::TRect& itemRect,
                          platform::TRect& rect) override;
    int MenuItemTextIndent(TdxBarItemControlDrawParams* params) override;
    // Works out the separator's place in rect, leaving itemRect alone. PaintMenuSeparator takes
    // its rectangle as const, so the place has to be settled before it is called.
    void MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item,
                           const platform::TRect& itemRect, platform::TRect& rect) override;
    void SubMenuDetachCaptionRect(IdxBarPaintWindow* subMenu, platform::TRect& rect) override;
    void PaintSubMenuBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect) override;
    void PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                                  platform::HBRUSH brush) override;
    void PaintDetachCaption(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect) override;
    void PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                            const platform::TRect& rect) override;
    // Gets no menu and no item, unlike PaintMenuSeparator, so its look cannot depend on either.
    void PaintSubMenuSeparator(platform::TCanvas* canvas, const platform::TRect& rect) override;
    int SubMenuTextSize(platform::TCanvas* canvas) override;
    platform::HBRUSH SubMenuBackBrush(IdxBarPaintWindow* subMenu) override;
    void PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const platform::TRect& rect,
                        bool shifted) override;
    // widths is a rectangle used as four separate thicknesses, one for each side, and not as a
    // position on the screen. Its width or height as a rectangle has no meaning.
    void EditBorderWidths(int paintType, platform::TRect& widths) override;
    void PaintEditFrame(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect) override;
    void PaintEditSelection(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect) override;
    bool EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params) override;
    int EditMenuCaptionIndent(TdxBarItemControlDrawParams* params) override;
    int EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params) override;
    int EditCaptionGap() override;
    // As in EditBorderWidths, indents carries one distance per side instead of a place to draw.
    void EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams* params, platform::TRect& indents) override;
    platform::HBRUSH EditCaptionBrush(TdxBarItemControlDrawParams* params) override;
    int EditGlyphValue(IdxBarPaintItem* item) override;
    // gripRect and closeButtonRect are changeable, so the caller can use the values left in them
    // after the call, for example to test where the mouse is. corner is an int between bools, and
    // a misplaced argument converts silently.
    void PaintDropDownSysPanel(platform::HWND window, bool drawPanel, int corner, bool closeHot,
                               bool closeDown, platform::TRect& gripRect, platform::TRect& closeButtonRect) override;
    bool IsCalendarFlat() override;
    void PaintCalendarButton(TdxBarItem* item, platform::HDC dc, const platform::TRect& rect,
                             const std::string& text, bool pushed) override;
    void PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect, int button) override;
    bool HeaderSelected(TdxBarItemControlDrawParams* params) override;
    bool HeaderArrowHighlighted(TdxBarItemControlDrawParams* params) override;
    void PaintControlFrame(TdxBarStaticLikeControlDrawParams* params, platform::TRect& rect) override;

    // ---- Operations of the flat look, in slot order -------------------------
    virtual void PaintArrowPartFrame(IdxBarPaintItem* item, platform::HDC dc, bool down, bool selected, int paintType,
                                     platform::HBRUSH brush, const platform::TRect& rect);
    // Introduced at this level and not an override, so callers need a pointer to the flat painter
    // to reach it. The same holds for the other virtuals down to the end of the class.
    virtual platform::HBRUSH GlyphAreaBrush(IdxBarPaintItem* item);
    virtual platform::HBRUSH ControlFrameBrush(IdxBarPaintItem* item, int borderKind);
    // The mark or a caption button whose popup is open.
    virtual void PaintDroppedButton(IdxBarPaintWindow* window, platform::HDC dc, IdxBarPaintWindow* popup,
                                    const platform::TRect& rect);
    // Frames the button of the window whose popup is open, leaving the gap
    // where the popup's frame continues it.
    virtual void PaintAttachedFrame(IdxBarPaintWindow* window, platform::HDC dc, IdxBarPaintWindow* popup,
                                    IdxBarPaintItem* item, const platform::TRect& rect);
    // Works from the window and the rectangle alone. It receives no popup, so any gap that depends
    // on the popup's position has to be handled by a caller that has it, such as
    // PaintAttachedFrame.
    virtual void FrameAttachedButton(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect);
    // The popup comes first here, whereas PaintDroppedButton and PaintAttachedFrame begin with the
    // window that owns the button. Both are the same pointer type, so the wrong one compiles.
    virtual void FillOwnerLink(IdxBarPaintWindow* popup, platform::HDC dc, IdxBarPaintItem* item,
                               const platform::TRect& linkRect, const platform::TRect& rect);
    virtual platform::TColor SeparatorLineColor(platform::TCanvas* canvas, const platform::TRect& rect);
};

// The flat painter every flat-styled manager shares; made on first use.
TdxBarFlatPainter* SharedFlatBarPainter();
// The accessor hands out a plain pointer that does not keep the painter alive. Since the instance
// is shared, call this when no manager still draws with it, and do not keep the pointer
// afterwards.
void FreeSharedFlatBarPainter();
// Registers the flat painter for its real style.
void RegisterFlatPainter();
// Counterpart of RegisterFlatPainter; keep the two calls paired.
void UnregisterFlatPainter();

}  // namespace bars
