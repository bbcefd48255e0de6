// The classic three-dimensional look of bars and menus: raised and sunken
// edges in the system colours, two grip fingers, 3-D mark chevrons, pen
// check marks and the bands of personalised menus; and the enhanced look
// built on it, with one grip finger, the base chevrons and the
// quick-customize mark, which draws the program's bars.
#pragma once

#include "ui/bars/painters/bar_painter.h"

namespace bars {

class TdxBarStandardPainter : public platform::Derive<TdxBarStandardPainter, TdxBarPainter> {
public:
    TdxBarStandardPainter() = default;

    void PaintGlyphFrame(IdxBarPaintItem* item, platform::HDC dc, platform::HBRUSH brush, bool needsBorder,
                         const platform::TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                         bool split) override;
    void PaintCheckGlyph(IdxBarPaintItem* item, platform::HDC dc, int x, int y, int scale) override;
    bool IsSmallMark(IdxBarPaintWindow* window, const platform::TRect& rect) override;
    void PaintMarkChevrons(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                           int position) override;
    void PaintMarkBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                             platform::HBRUSH brush) override;
    int SubMenuPopupOffset(IdxBarPaintWindow* window) override;
    void PaintDisabledShadow(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect) override;
    void PaintButton(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect) override;
    void PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect) override;
    void PaintComboButtonBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect,
                                    bool enabled, bool selected, bool pressed) override;
    void CaptionOffsets(platform::TRect& offsets) override;
    platform::HBRUSH GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states) override;
    int DownGlyphShift() override;
    int PressedGlyphShift(bool down) override;
    int LoweredBorderWidth(IdxBarPaintItem* item) override;
    int GripGap() override;
    int GripAreaSize(IdxBarPaintWindow* window) override;
    int SubMenuBeginGroupIndent() override;
    void EditBorderSize(int& horizontal, int& vertical) override;
    bool HasSubMenuBackBrush() override;
    bool ShowsQuickCustomizeMark() override;
    void PaintCloseButton(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect) override;
    void PaintDockedBarBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                              platform::HBRUSH brush) override;
    void PaintFloatingBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& windowRect,
                             const platform::TRect& rect, bool active) override;
    void PaintMDIButton(IdxBarPaintWindow* window, int button, int state, platform::HDC dc,
                        const platform::TRect& rect) override;
    int FloatingSideIndent() override;
    void MarkRect(IdxBarPaintWindow* window, platform::TRect& rect) override;
    int FloatingTopIndent() override;
    int FloatingBottomIndent() override;
    void PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect,
                                  platform::HBRUSH brush) override;
    void PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect,
                              platform::HBRUSH brush) override;
    void PaintDropDownListBorder(platform::HDC dc, platform::TColor color, const platform::TRect& rect) override;
    bool SubMenuOffsetsRecentGroup() override;
    int SubMenuBorderWidth() override;
    void SubMenuBorderWidths(IdxBarPaintWindow* subMenu, platform::TRect& widths) override;
    void PaintMenuItemFrame(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, const platform::TRect& rect) override;

protected:
    // One grip finger: a raised inner edge around the button face, with a
    // highlight pixel when given, kept out of later background fills.
    void PaintGripFinger(platform::HDC dc, const platform::TRect& finger, const platform::TPoint* highlight);
    // The rectangle of the grip's first finger inside a docked bar's frame.
    platform::TRect FirstGripFinger(IdxBarPaintWindow* window, const platform::TRect& rect);
};

class TdxBarEnhancedPainter : public platform::Derive<TdxBarEnhancedPainter, TdxBarStandardPainter> {
public:
    TdxBarEnhancedPainter() = default;

    void PaintMarkChevrons(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                           int position) override;
    void PaintMarkBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                             platform::HBRUSH brush) override;
    int GripGap() override;
    int GripAreaSize(IdxBarPaintWindow* window) override;
    int SubMenuBeginGroupIndent() override;
    bool ShowsQuickCustomizeMark() override;
    void PaintDockedBarBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                              platform::HBRUSH brush) override;
};

// Registers the standard and enhanced painters for their real styles.
void RegisterStandardPainters();
void UnregisterStandardPainters();

}  // namespace bars
