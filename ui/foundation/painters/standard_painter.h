// The standard painter: the classic three-dimensional look of kind
// lfStandard, with two-pixel sunken and raised rings.
#pragma once

#include "ui/foundation/painters/custom_painter.h"

namespace foundation {

// Overrides the drawing and measuring hooks of the custom painter to give controls a classic
// three-dimensional look. Measuring methods return fixed pixel counts, two of them varying with
// the button state, and the paint methods draw edges to match. The class adds no fields and its
// methods are const, so the single instance from Class can serve all callers. Several paint
// methods accept arguments that do not affect this look.
class TcxStandardLookAndFeelPainter
    : public platform::Derive<TcxStandardLookAndFeelPainter, TcxCustomLookAndFeelPainter> {
public:
    // The instance is a function-local static made on first call. Its address stands for the
    // painter class, and the skin registry compares such pointers to find a painter's data.
    static TcxLookAndFeelPainterClass Class();

    TcxPainterStyle PainterStyle() const override;
    TColor SchedulerContentColor() const override;
    int FrameWidth() const override;
    void PaintFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const override;
    // 3 for the default state and 2 for the rest, so content placed by this width moves by a pixel
    // when a button becomes the default.
    int ButtonFrameWidth(TcxButtonState state) const override;
    int ButtonContentOffset() const override;
    int ButtonPressedShift() const override;
    void PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const override;
    // Forwarded to the flat painter, so a change there shows here as well.
    void PaintGroupExpandButton(TcxCanvas* canvas, const TRect& rect, bool expanded,
                                TcxButtonState state) const override;
    int ExpandBoxExtent() const override;
    bool ButtonHotTracks() const override;
    void PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    // Only `neighbours` alters the result; `sides` is ignored and the full ring is drawn.
    void PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours,
                          TcxBorders sides) const override;
    void PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                 TcxButtonState state) const override;
    void PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const override;
    int HeaderFrameWidth() const override;
    // 1 when pressed, otherwise 2.
    int HeaderSectionFrameWidth(TcxButtonState state) const override;
    TPoint SortMarkExtent() const override;
    int FooterFrameWidth() const override;
    int FooterCellFrameWidth() const override;
    int FooterCellSpacing() const override;
    void FooterOutline(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                bool filterActive) const override;
    // Paints one edge per call: `side` names the edge that `rect` covers, and `sides` tells which
    // other borders exist so that the ends can be trimmed to meet them.
    void PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                       bool vertical) const override;
    void PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const override;
    int TabFrameWidth(bool vertical) const override;
    // Paints nothing for an empty rectangle, for sppNone or for a disabled thumb.
    void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                            TcxButtonState state) const override;
    // The outline follows from `neighbours`; the last argument is ignored.
    void PaintMonthCaption(TcxCanvas* canvas, const TRect& rect, const std::string& text, TcxBorders neighbours,
                           const TcxStyleParams& viewParams, int arrows, TcxBorders sides) const override;
    void PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                            bool horizontal) const override;
    // The caption position and the enabled flag do not change the frame.
    void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                            bool enabled) const override;
    void PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const override;
    // `darkEdge` is drawn in cl3DDkShadow and `darkerEdge` in clBtnShadow, so go by these colours
    // when passing the points.
    void PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                 const std::vector<TPoint>& darkEdge,
                                 const std::vector<TPoint>& darkerEdge) const override;
    void PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const override;
};

// The scroll-track pattern fill of the standard and flat looks (the dark
// pattern when pressed).
void PaintScrollTrack(TcxCanvas* canvas, const TRect& rect, bool pressed);

}  // namespace foundation
