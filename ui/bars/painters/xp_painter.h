// The look of bars and menus under the current visual style: toolbar
// buttons, split buttons, separators, grips, the mark, the caption close
// button and the MDI buttons are parts of the theme's ToolBar, Rebar and
// Window classes, the dock sites show the Rebar background with a line
// between their rows; the floating frame, the check mark and combo list
// lines are the flat look's. The sizes come from theme metrics measured
// when a painter is made; a measurement that fails keeps the base
// painter's size.
#pragma once

#include "ui/bars/painters/bar_painter.h"

namespace bars {

// Answers the questions a bar window or item control puts to its painter: sizes, brushes, colours,
// yes/no traits and the drawing itself. A window finds its painter through
// TCustomdxBarControl::ActivePainter, reads sizes such as the combo arrow width while it
// calculates its metrics, and passes a device context or a parameter object when it draws. Results
// that don't fit a return value come back through non-const references, so a caller must use the
// rectangle or size as it stands after the call. The static functions need no instance, which lets
// other looks borrow single themed parts.
class TdxBarXPPainter : public platform::Derive<TdxBarXPPainter, TdxBarPainter> {
public:
    TdxBarXPPainter();

    void PaintGlyphFrame(IdxBarPaintItem* item, platform::HDC dc, platform::HBRUSH brush, bool needsBorder,
                         const platform::TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                         bool split) override;
    void PaintCheckGlyph(IdxBarPaintItem* item, platform::HDC dc, int x, int y, int scale) override;
    bool FadesDisabledImages(IdxBarPaintWindow* window) override;
    bool SubItemTextSelected(IdxBarPaintItem* item) override;
    void PaintMarkBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                             platform::HBRUSH brush) override;
    // Both x and the caption rectangle are passed by reference: the caller lays out the caption
    // text from the values left in them, not from those it passed in.
    void FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, platform::TRect& captionRect) override;
    int EllipsisDotLift(int dotSize) override;
    void PaintEllipsisDot(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect) override;
    void PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect) override;
    platform::HBRUSH GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states) override;
    int DownGlyphShift() override;
    int PressedGlyphShift(bool down) override;
    bool GlyphFlatFlag() override;
    int GripGap() override;
    int GripAreaSize(IdxBarPaintWindow* window) override;
    int GripSize(IdxBarPaintWindow* window) override;
    int ButtonArrowWidth(TdxBarManager* manager) override;
    int LargeButtonArrowWidth(TdxBarManager* manager) override;
    void DrawDockBackground(TdxDockControl* site, platform::HDC dc, const platform::TRect& destRect,
                            const platform::TRect& originRect, const platform::TRect& boundsRect,
                            platform::HBRUSH brush, platform::TColor color) override;
    bool HasOwnDockBackground() override;
    // TCustomdxBarControl::BackgroundBrushOfWindow hands this brush out as the window's
    // background; a window that finds no painter answers with a null brush instead.
    platform::HBRUSH BarBrush(IdxBarPaintWindow* window) override;
    platform::HBRUSH BarBrushOf(IdxBarPaintWindow* window, int state) override;
    // TCustomdxBarControl::CalcMetrics calls this with the width of the digit "0" in the edit
    // font, not in the bar's own font. The window keeps the result as its combo arrow width until
    // its metrics are calculated again, so a changed answer has no effect before then.
    int ComboArrowWidthForText(IdxBarPaintWindow* window, int zeroWidth) override;
    int BarSeparatorMargin(IdxBarPaintWindow* window) override;
    int BarSeparatorSize() override;
    int DockedBarFrameWidth() override;
    void PaintCaptionBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                platform::HBRUSH brush) override;
    bool CaptionHasBackground() override;
    // The size is returned through the parameter; nothing in the signature reports a failure.
    void CloseButtonSize(platform::TSize& size) override;
    void PaintBarSeparator(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                           platform::HBRUSH brush, bool horizontal) override;
    void PaintCloseButton(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect) override;
    void PaintDockedBarBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                              platform::HBRUSH brush) override;
    void PaintFloatingBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& windowRect,
                             const platform::TRect& rect, bool active) override;
    void PaintMDIButton(IdxBarPaintWindow* window, int button, int state, platform::HDC dc,
                        const platform::TRect& rect) override;
    bool QuickCustomizeFloatingLayout() override;
    bool FlatPressedLook() override;
    int ButtonHeightPadding() override;
    int ButtonWidthPadding() override;
    // The height is adjusted in place: the caller passes the height it has calculated and goes on
    // with what is left in the variable.
    void AdjustItemHeight(int& height) override;
    void PaintButtonArrow(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect) override;
    void PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect,
                                  platform::HBRUSH brush) override;
    void PaintComboButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect) override;
    int SubMenuArrowIndent() override;
    int SubMenuGroupGap(IdxBarPaintWindow* subMenu) override;
    int DetachCaptionHeight(IdxBarPaintWindow* subMenu) override;
    // The item's rectangle is only read; the separator's own rectangle is returned in the last
    // parameter, ready for a drawing call that takes a finished rectangle, such as
    // PaintMenuSeparator.
    void MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item,
                           const platform::TRect& itemRect, platform::TRect& rect) override;
    void SubMenuDetachCaptionRect(IdxBarPaintWindow* subMenu, platform::TRect& rect) override;
    void PaintSubMenuBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect) override;
    void PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                                  platform::HBRUSH brush) override;
    void PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                            const platform::TRect& rect) override;
    void PaintSubMenuSeparator(platform::TCanvas* canvas, const platform::TRect& rect) override;
    platform::HBRUSH SubMenuBackBrush(IdxBarPaintWindow* subMenu) override;
    platform::TColor EditBackColor() override;
    platform::TColor BarBrushColor(IdxBarPaintItem* item) override;
    platform::TColor EditTextColor() override;
    platform::TColor EditDisabledTextColor() override;
    void PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const platform::TRect& rect,
                        bool selected) override;
    // The rectangle carries four side widths, not a position. The paint type is the one the
    // window's host answers with: ptMenu in a submenu, otherwise ptVertical or ptHorizontal.
    void EditBorderWidths(int paintType, platform::TRect& widths) override;
    // The rectangle isn't const, unlike in most drawing calls here: draw the inside of the edit
    // from the value it holds after this call.
    void PaintEditFrame(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect) override;
    int EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params) override;
    int EditCaptionGap() override;
    void EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams* params, platform::TRect& indents) override;
    platform::HBRUSH EditCaptionBrush(TdxBarItemControlDrawParams* params) override;
    // As with EditBorderWidths, the rectangle holds one inset for each side and is chosen by paint
    // type, so it must not be used as a place on the window.
    void CustomButtonInsets(int paintType, platform::TRect& insets) override;
    void PaintCustomButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect) override;
    void PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect) override;
    // Takes a window handle, not a device context, and reports two rectangles besides drawing: the
    // grip and the close button. The caller has to keep them to know where those two parts lie.
    void PaintDropDownSysPanel(platform::HWND window, bool drawPanel, int corner, bool closeHot, bool closeDown,
                               platform::TRect& gripRect, platform::TRect& closeButtonRect) override;
    int SysPanelHeight() override;
    bool IsCalendarFlat() override;
    // The pushed state and the caption come from the caller. The static PaintThemedCalendarButton
    // takes the same data plus the painter, for looks that aren't instances of this class.
    void PaintCalendarButton(TdxBarItem* item, platform::HDC dc, const platform::TRect& rect, const std::string& text,
                             bool pushed) override;
    void SpinButtonInsets(int paintType, platform::TRect& insets) override;
    void PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect, int button) override;
    platform::TColor ProgressColor() override;
    int ProgressBarHeight() override;
    // The rectangle can be changed here, while PaintProgressBlocks takes it as const. Painting the
    // background first and handing its rectangle on keeps the blocks inside what the background
    // left.
    void PaintProgressBackground(TdxBarStaticLikeControlDrawParams* params, platform::TRect& rect) override;
    void PaintProgressBlocks(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect,
                             platform::HBRUSH brush) override;
    int MenuSeparatorHeight() override;

    // Measures the theme's sizes for every XP painter of the process.
    static void MeasureThemeMetrics();

    // ---- Class operations: themed parts other looks draw without an instance
    // The size of the status bar's themed size grip.
    static void ThemedSizeGripSize(platform::TSize& size);
    // The caller gives the rectangle; ThemedSizeGripSize supplies the size to build it from.
    static void PaintThemedSizeGrip(IdxBarPaintWindow* window, platform::HDC dc, int state,
                                    const platform::TRect& rect);
    // The themed status bar drawn once over the frame into the window's
    // cache; the rectangle is copied from it at the origin.
    static void PaintThemedStatusBarBackground(IdxBarPaintWindow* window, platform::HDC dc, platform::TColor color,
                                               platform::HBRUSH brush, const platform::TRect& frameRect,
                                               const platform::TRect& rect, const platform::TRect& originRect);
    // A calendar button as a themed toolbar button, its caption written by
    // the painter.
    static void PaintThemedCalendarButton(TdxBarPainter* painter, TdxBarItem* item, platform::HDC dc,
                                          const platform::TRect& rect, const std::string& caption, bool pushed);
};

// Registration is a matter of the whole process, not of a painter object; UnregisterXPPainter is
// its counterpart and takes no argument that would tell one registration from another.
void RegisterXPPainter();
void UnregisterXPPainter();

}  // namespace bars
