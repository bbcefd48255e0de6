// The flat painter (kind lfFlat): one-pixel 3D rings in place of the
// standard two-pixel ones.
#pragma once

#include "ui/foundation/painters/custom_painter.h"

namespace foundation {

// Declares the overrides that give controls the flat look on top of the custom painter, which
// supplies whatever is not overridden here. Callers do not build a painter of their own: they
// fetch the shared one from Class() and call its const methods, passing the canvas and rectangle
// every time. Methods that return widths and extents serve layout, and the paint methods draw to
// the same measures, so a change to one side needs the matching change to the other.
class TcxFlatLookAndFeelPainter : public platform::Derive<TcxFlatLookAndFeelPainter, TcxCustomLookAndFeelPainter> {
public:
    static TcxLookAndFeelPainterClass Class();

    TcxPainterStyle PainterStyle() const override;
    int FrameWidth() const override;
    void PaintFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintSeparator(TcxCanvas* canvas, const TRect& rect, bool verticalLine) const override;
    // Depends on the state: 2 for the default button, otherwise 1.
    int ButtonFrameWidth(TcxButtonState state) const override;
    int ButtonContentOffset() const override;
    int ButtonPressedShift() const override;
    void PaintButtonFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    // Takes the box out of the canvas clip region when done, so draw it before the background
    // around it.
    void PaintExpandBox(TcxCanvas* canvas, const TRect& rect, bool expanded, TColor color) const override;
    int ExpandBoxExtent() const override;
    bool ButtonHotTracks() const override;
    void PaintCheckFrame(TcxCanvas* canvas, const TRect& rect, TcxButtonState state) const override;
    void PaintHeaderFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders neighbours,
                          TcxBorders sides) const override;
    void PaintHeaderSectionFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides,
                                 TcxButtonState state) const override;
    void PaintSortMark(TcxCanvas* canvas, const TRect& rect, bool ascending) const override;
    int HeaderFrameWidth() const override;
    TPoint SortMarkExtent() const override;
    int FooterFrameWidth() const override;
    int FooterCellFrameWidth() const override;
    int FooterCellSpacing() const override;
    void FooterOutline(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFooterCellFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintFilterDropDownBox(TcxCanvas* canvas, const TRect& rect, TcxButtonState state,
                                bool filterActive) const override;
    void PaintTabFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders side, TcxBorders sides,
                       bool vertical) const override;
    void PaintTabsBase(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, bool vertical) const override;
    int TabFrameWidth(bool vertical) const override;
    // Draws nothing for an empty rect, for sppNone or for a disabled thumb.
    void PaintScrollBarPart(TcxCanvas* canvas, bool horizontal, const TRect& rect, TcxScrollBarPaintPart part,
                            TcxButtonState state) const override;
    void PaintSplitterFrame(TcxCanvas* canvas, const TRect& rect, const TcxStyleParams& viewParams,
                            bool horizontal) const override;
    // Returns the area left for the buttons, which is one pixel row shorter at the bottom than the
    // rect passed in.
    TRect PaintNavigatorBackground(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintGroupBoxFrame(TcxCanvas* canvas, const TRect& rect, TcxBorders sides, int captionPosition,
                            bool enabled) const override;
    void PaintTrackBarTrackFrame(TcxCanvas* canvas, const TRect& rect) const override;
    void PaintTrackBarThumbEdges(TcxCanvas* canvas, const std::vector<TPoint>& lightEdge,
                                 const std::vector<TPoint>& darkEdge,
                                 const std::vector<TPoint>& darkerEdge) const override;
    void PaintTrackBarThumbFrame(TcxCanvas* canvas, const TRect& rect) const override;
    TColor SplitterOuterColor(bool highlighted) const override;
};

}  // namespace foundation
