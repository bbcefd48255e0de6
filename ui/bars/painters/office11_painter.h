// The Office 2003 look of bars and menus: toolbars with a two-colour
// gradient across them, rounded ends and a shadow line, dock sites with a
// horizontal gradient kept in the site's cache, dotted grips, a gradient
// mark with drawn arrows and chevrons, menus with a gradient icon strip, and
// hot, pressed and checked buttons filled with gradients. Colours come from
// the Office 11 colour set; what is not drawn here is the flat look's.
#pragma once

#include "ui/bars/painters/flat_painter.h"

namespace bars {

// Each override replaces one answer of the flat look, and any operation not overridden keeps the
// behaviour of TdxBarFlatPainter. The methods paint into a device context the caller supplies,
// report a size or a yes/no answer for layout, or hand back a colour or brush. What to paint
// arrives as arguments, and the only data member added here is itemBrush_, which lasts between
// calls and so can affect later items. PaintGripDots and BorderIndent are new virtual slots, so a
// class derived from this one can replace them without touching the rest.
class TdxBarOffice11Painter : public platform::Derive<TdxBarOffice11Painter, TdxBarFlatPainter> {
public:
    TdxBarOffice11Painter();
    // The override compiles only because the base destructor is virtual, so deleting a painter
    // through a base pointer runs this one too. itemBrush_ is a plain handle, so destroying the
    // member frees no GDI object by itself.
    ~TdxBarOffice11Painter() override;

    void PaintGlyphFrame(IdxBarPaintItem* item, platform::HDC dc, platform::HBRUSH brush, bool needsBorder,
                         const platform::TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                         bool split) override;
    void PaintDropArrow(platform::HDC dc, const platform::TRect& rect, int direction, const TdxBarArrowState& state,
                        platform::TColor color) override;
    // Unlike PaintDropArrow, this takes the arrow's size as an argument, so the size can differ
    // from that of the rectangle.
    void PaintLargeArrow(platform::HDC dc, const platform::TRect& rect, int direction, int size,
                         const TdxBarArrowState& state, platform::TColor color) override;
    void PaintHotFrame(platform::HDC dc, const platform::TRect& rect) override;
    platform::TColor ItemTextSysColor(IdxBarPaintItem* item, bool selected, bool flat) override;
    // Disabled text needs two colours that belong together, so both come back through the
    // reference parameters of one call.
    void DisabledTextColorPair(IdxBarPaintItem* item, bool selected, bool flat, platform::TColor& text,
                               platform::TColor& shadow) override;
    bool FadesDisabledImages(IdxBarPaintWindow* window) override;
    // No window or item is passed, so the answer belongs to the whole look and cannot be chosen
    // per menu. FillMenuStrip is the private helper that knows the colours of such rows, through
    // its nonRecent flag.
    bool PaintsNonRecentRowsItself() override;
    platform::TColor FloatingCaptionColor(IdxBarPaintWindow* window, bool active) override;
    platform::TColor CaptionTextColor(IdxBarPaintWindow* window) override;
    // The state given here should be the one given to PaintCaptionButtonFace for the same button,
    // or the glyph's colour will not suit the face beneath it.
    platform::TColor CaptionGlyphColor(IdxBarPaintWindow* window, int state) override;
    void PaintMarkBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                             platform::HBRUSH brush) override;
    // Has to run after PaintMarkBackground for the same rectangle, because a gradient filled later
    // would cover the arrows and chevrons.
    void PaintMarkGlyphs(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect) override;
    void PaintExpandChevrons(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                             bool hot) override;
    void FillItemBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect,
                            platform::HBRUSH brush, bool useBrush) override;
    void PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect) override;
    void PaintComboButtonBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect, bool enabled,
                                    bool selected, bool pressed) override;
    bool GlyphFlatFlag() override;
    bool GlyphDrawModeFlag() override;
    bool PressedUsesSelectedLook() override;
    int GripGap() override;
    int FrameWidthX() override;
    int FrameWidthY() override;
    int GriplessIndent() override;
    // A partial repaint has to take its slice of the gradient by its place in the whole site, or
    // seams appear. For example, in a site 400 wide, a piece starting at 100 begins a quarter of
    // the way through the colours.
    void DrawDockBackground(TdxDockControl* site, platform::HDC dc, const platform::TRect& destRect,
                            const platform::TRect& originRect, const platform::TRect& boundsRect,
                            platform::HBRUSH brush, platform::TColor color) override;
    bool HasOwnDockBackground() override;
    bool BarUsesFlatFrame(IdxBarPaintWindow* window) override;
    platform::HBRUSH BarWindowOwnerBrush(TdxBarManager* manager) override;
    void DrawDockBackgroundUnderBar(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                    const platform::TRect& originRect, platform::HBRUSH brush,
                                    platform::TColor color) override;
    void FillBarBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                           const platform::TRect& originRect, platform::HBRUSH brush, platform::TColor color) override;
    // Gets no rectangle, unlike FillBarBackground, so the area to fill has to come from the window
    // itself.
    void FillBarWindowRect(IdxBarPaintWindow* window, platform::HDC dc) override;
    platform::HBRUSH BarBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH CheckedBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH SubMenuBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH SelectedBrush(IdxBarPaintWindow* window) override;
    int ComboArrowWidthForText(IdxBarPaintWindow* window, int zeroWidth) override;
    void DockedBarFrameWidths(IdxBarPaintWindow* window, platform::TRect& widths) override;
    // The docking style is passed separately from the bar, so widths can be requested for a style
    // other than the bar's current one. The result uses the rectangle as four edge widths, not as
    // a position.
    void BarBorderWidths(TdxBar* bar, TdxBarDockingStyle style, platform::TRect& widths) override;
    void PaintBarSeparator(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                           platform::HBRUSH brush, bool horizontal) override;
    void PaintCaptionButtonFace(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                int state) override;
    void PaintDockedBarBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                              platform::HBRUSH brush) override;
    void PaintFloatingBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& windowRect,
                             const platform::TRect& rect, bool active) override;
    // The caption rectangle comes first here, while PaintFloatingBorder takes the window rectangle
    // first. Both have the same type, so the compiler accepts swapped arguments without complaint.
    void PaintFloatingCaption(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& captionRect,
                              const platform::TRect& windowRect, platform::HBRUSH brush) override;
    void MarkBounds(IdxBarPaintWindow* window, platform::TRect& rect) override;
    // The invalidated area has to cover everything the mark's painting touches, since Windows
    // clips a repaint to the invalid region and pixels outside it would keep their old look.
    void InvalidateMark(IdxBarPaintWindow* window) override;
    platform::HBRUSH BarBrushEx(IdxBarPaintWindow* window, int state) override;
    void PaintQuickCustomizeCheckFrame(IdxBarPaintItem* row, platform::HDC dc, const platform::TRect& rect,
                                       const platform::TRect& checkRect, bool flag) override;
    platform::HBRUSH ItemBrush(TdxBarItemControlDrawParams* params) override;
    platform::TColor ComboArrowColor(TdxBarEditLikeControlDrawParams* params) override;
    platform::HBRUSH ComboButtonBrush(TdxBarEditLikeControlDrawParams* params) override;
    // The rectangle is a non-const reference, unlike in PaintComboButtonBackground, so the
    // caller's copy may be changed. Pass a copy if the original bounds are needed afterwards.
    void PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect,
                              platform::HBRUSH brush) override;
    void PaintDropDownListBorder(platform::HDC dc, platform::TColor color, const platform::TRect& rect) override;
    bool SubMenuHasIconStrip(TdxBarItemControlDrawParams* params, int part) override;
    void CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth, int& markSize) override;
    int DetachCaptionHeight(IdxBarPaintWindow* subMenu) override;
    // This rectangle, DetachCaptionHeight and PaintDetachCaption have to agree, or the caption
    // would be drawn over the rows or leave a gap above them.
    void SubMenuDetachCaptionRect(IdxBarPaintWindow* subMenu, platform::TRect& rect) override;
    void FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, const platform::TRect& rect,
                               platform::HBRUSH brush, platform::TColor color) override;
    void PaintSubMenuBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect) override;
    void PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                                  platform::HBRUSH brush) override;
    void PaintDetachCaption(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect) override;
    void PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                            const platform::TRect& rect) override;
    // A separate operation from SubMenuBrush, with the same signature, so calling one in place of
    // the other compiles unnoticed.
    platform::HBRUSH SubMenuBackBrush(IdxBarPaintWindow* subMenu) override;
    platform::TColor BarBrushColor(IdxBarPaintItem* item) override;
    platform::TColor EditDisabledTextColor() override;
    void EditBorderWidths(int paintType, platform::TRect& widths) override;
    // Takes the rectangle by non-const reference, so the caller should go on with the value left
    // in it and not assume the bounds it passed in.
    void PaintEditFrame(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect) override;
    bool EditCaptionHasBackground(TdxBarEditLikeControlDrawParams* params) override;
    bool EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params) override;
    bool EditShowsIcon(TdxBarEditLikeControlDrawParams* params) override;
    int EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params) override;
    void EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams* params, platform::TRect& indents) override;
    // A captioned separator is the case itemBrush_ exists for. The member has to be null again
    // once that painting ends, or later items painted through the same object would be filled with
    // the separator's brush.
    void PaintSeparatorCaption(TdxBarSeparatorControlDrawParams* params, const platform::TRect& rect) override;
    bool StaticHasOwnBrush(TdxBarStaticLikeControlDrawParams* params) override;
    void PaintCalendarButton(TdxBarItem* item, platform::HDC dc, const platform::TRect& rect, const std::string& text,
                             bool pushed) override;
    platform::TColor CalendarHeaderColor() override;
    platform::HBRUSH HeaderBrush() override;
    void PaintArrowPartFrame(IdxBarPaintItem* item, platform::HDC dc, bool down, bool selected, int paintType,
                             platform::HBRUSH brush, const platform::TRect& rect) override;
    platform::HBRUSH GlyphAreaBrush(IdxBarPaintItem* item) override;
    platform::HBRUSH ControlFrameBrush(IdxBarPaintItem* item, int borderKind) override;
    void FrameAttachedButton(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect) override;
    // The two rectangles share a type, so their order matters: the link's first, then the
    // button's.
    void FillOwnerLink(IdxBarPaintWindow* popup, platform::HDC dc, IdxBarPaintItem* item,
                       const platform::TRect& linkRect, const platform::TRect& buttonRect) override;
    // Receives the canvas and the rectangle, so the colour can depend on where the line lies and
    // need not be one fixed value.
    platform::TColor SeparatorLineColor(platform::TCanvas* canvas, const platform::TRect& rect) override;

    // ---- Operations of the Office 2003 look, in slot order ------------------
    // The grip of a docked bar as rows (or columns) of dots.
    virtual void PaintGripDots(IdxBarPaintWindow* window, platform::HDC dc, bool horizontal,
                               const platform::TRect& rect);
    // The width of the rounded end strips of a docked bar.
    virtual int BorderIndent();

private:
    // A menu's background in the rectangle: the icon strip's gradient, in
    // the band's colours for rows not recently used, and the brush beyond.
    void FillMenuStrip(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                       platform::HBRUSH brush, bool nonRecent);
    // The mark's end of a bar with the rounded border, in window coordinates.
    void PaintRoundedMark(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& body, bool vertical);

    // While set, the brush items are filled with (a captioned separator's).
    platform::HBRUSH itemBrush_ = nullptr;
};

// Registers the Office 2003 painter for its real style.
void RegisterOffice11Painter();
// Pairs with RegisterOffice11Painter, which has to be called first. Neither function returns a
// value, so a caller cannot learn from a result whether the call took effect.
void UnregisterOffice11Painter();

}  // namespace bars
