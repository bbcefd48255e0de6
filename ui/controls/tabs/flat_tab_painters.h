// Styles 5 "ExtraFlat", 6 "UltraFlat" and 8 "Office11": the strip drawn as
// one flat band per row, the current tab a raised box joined to the page,
// separators between tabs; Office11 in the Office 2003 colours and gradients.
#pragma once

#include "ui/controls/tabs/standard_tab_painter.h"

namespace controls {

// Three tab painters form a chain of overrides, each changing the measurements, colours and
// drawing steps of the one before. The first replaces much of the standard painter and adds
// virtual hooks of its own, such as row inset, cell fill and page edge. The second mainly swaps
// navigator buttons and edges, and the third mainly swaps fills and border colours. None of them
// declares instance data, so what they know about the tabs comes through the base class. A changed
// hook therefore reaches the later styles unless they override it.
class TcxPCExtraFlatPainter : public TcxPCStandardPainter {
public:
    using TcxPCStandardPainter::TcxPCStandardPainter;
    // Each painter class has its own kClass, which hides the inherited one. It is static, not
    // virtual, so code naming it gets the one of the class it is written in.
    static const TcxPCPainterClass kClass;

    // Root and standard operations.
    int TabWidthFor(TcxTab* tab) override;
    platform::TRect TabEnlargement(int visibleIndex) override;
    int NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) override;
    int NavigatorEdgeOffset() override { return 6; }
    int NavigatorEndOffset() override;
    std::uint32_t ClientAreaDefaultColor() override;
    platform::TRect DisplayInsets() override;
    platform::TRect TabStripExtension() override;
    TcxPCQuad ImageInsets(int visibleIndex) override;
    TcxPCQuad TextInsets(int visibleIndex) override;
    int FrameWidth() override { return 1; }
    int MinTabWidth(TcxTab* tab) override;
    std::uint32_t TabBackColor(int visibleIndex) override;
    TcxPCPair TextMargins(int visibleIndex) override;
    TcxPCPair RowMetrics() override;
    void PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) override;
    // Forwards to the virtual TextMargins, so a subclass that overrides TextMargins changes the
    // margins of cut text as well.
    TcxPCPair CutTextMargins(int visibleIndex) override { return TextMargins(visibleIndex); }
    void PaintParts() override;
    void DrawFrameAndClient() override;
    void DrawFrame() override;
    void DrawTabs() override;
    void TabChanged(int visibleIndex, TcxPCTabChange change) override;
    int TabHeightFor() override;
    TcxPCNavigatorButtonInfo NavigatorButtonInfo(TcxPCNavigatorButton kind) override;
    std::uint32_t NavigatorButtonBackColor(TcxPCNavigatorButtonState state) override;
    std::uint32_t NavigatorArrowColor(TcxPCNavigatorButtonState state) override;
    platform::TPoint NavigatorGlyphOffset(TcxPCNavigatorButton kind) override;
    int NavigatorButtonThickness() override { return 13; }
    int NavigatorButtonWidth(TcxPCNavigatorButton) override { return 13; }
    int MinTabHeight() override { return 17; }
    std::uint32_t ControlColor() override;
    int ImagePartWidth(int visibleIndex) override;
    // The qualified call skips virtual dispatch and takes the standard height, then drops 3: a
    // standard height of 20 gives 17.
    int BaseTabHeight() override { return TcxPCStandardPainter::BaseTabHeight() - 3; }
    void DrawNavigatorButtonFrame(platform::TRect& rect, TcxPCNavigatorButtonState state) override;
    void DrawTabShape(TcxTab* tab, int visibleIndex) override;

    // Operations the family adds, in slot order.
    virtual int RowInset() { return 3; }
    virtual platform::TRect MainTabFocusBounds();
    virtual TcxPCPair SeparatorInsets() { return {2, 2}; }
    virtual void FillTabCell(foundation::TcxCanvas* canvas, const platform::TRect& rect, int visibleIndex);
    // Edits the caller's insets in place; an override with an empty body leaves them as they were
    // passed in.
    virtual void AdjustDisplayInsets(platform::TRect& insets);
    virtual std::uint32_t StripBackColor();
    virtual platform::TRect StripGapRect();
    virtual platform::TRect TabCellRect(int visibleIndex, bool wholeRow);
    virtual int TabSpacing() { return 1; }
    virtual std::uint32_t RowBackColor();
    virtual bool RowsInsetFromFrame() { return false; }
    // The rectangle is a non-const reference, so an override may change the caller's copy;
    // DrawTabSeparator below cannot.
    virtual void DrawMainTabEdges(platform::TRect& rect);
    virtual void DrawTabSeparator(const platform::TRect& rect);
    virtual void DrawRowPageEdge(platform::TRect& rowRect, int row);

protected:
    // The three sides of the current tab in an outer and a far colour.
    void DrawMainTabEdgesIn(platform::TRect& rect, std::uint32_t outer, std::uint32_t far);
    // The row of the current tab, or the row next to the page.
    int PageRow();
    // The side (0 left, 1 top, 2 right, 3 bottom) of a row that faces the page.
    int PageEdgeSide(int row);
    // The page side (0 above … 3 right) as a tab position.
    static TcxTabPosition PlacementOf(int pageSide);
};

// DrawTabs, PaintParts and DrawTabShape are not overridden here, so this style gets its look
// through the hooks and navigator methods below.
class TcxPCUltraFlatPainter : public TcxPCExtraFlatPainter {
public:
    using TcxPCExtraFlatPainter::TcxPCExtraFlatPainter;
    static const TcxPCPainterClass kClass;

    int NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) override;
    int NavigatorEdgeOffset() override { return 3; }
    TcxPCNavigatorButtonInfo NavigatorButtonInfo(TcxPCNavigatorButton kind) override;
    std::uint32_t NavigatorButtonBackColor(TcxPCNavigatorButtonState state) override;
    // Goes past the direct base to the standard offset, so a change to the ExtraFlat version
    // reaches neither this style nor Office11.
    platform::TPoint NavigatorGlyphOffset(TcxPCNavigatorButton kind) override {
        return TcxPCStandardPainter::NavigatorGlyphOffset(kind);
    }
    int NavigatorButtonThickness() override { return 15; }
    // Takes the button kind into account, where the direct base returns 13 for every kind.
    int NavigatorButtonWidth(TcxPCNavigatorButton kind) override;
    void DrawNavigatorButtonFrame(platform::TRect& rect, TcxPCNavigatorButtonState state) override;
    void DrawFrame() override;
    platform::TRect MainTabFocusBounds() override;
    void DrawMainTabEdges(platform::TRect& rect) override;
    void DrawRowPageEdge(platform::TRect& rowRect, int row) override;
};

// Button thickness 15 and edge offset 3 come from UltraFlat, while frame width 1 and minimum tab
// height 17 come from ExtraFlat; changing them there changes this style too.
class TcxPCOffice11Painter : public TcxPCUltraFlatPainter {
public:
    using TcxPCUltraFlatPainter::TcxPCUltraFlatPainter;
    static const TcxPCPainterClass kClass;

    platform::TRect DisplayInsets() override;
    std::uint32_t TabBackColor(int visibleIndex) override;
    bool ExcludesContentOnly(int visibleIndex) override;
    bool RedrawsOnResize() override;
    void FillClientArea() override;
    void DrawFrameAndClient() override;
    void DrawFrame() override;
    void PaintTextBackground(platform::TBitmap* bitmap, const platform::TRect& rect, std::uint32_t color) override;
    std::uint32_t NavigatorArrowColor(TcxPCNavigatorButtonState state) override;
    // BorderColor is virtual, so overriding it changes the control colour together with the
    // border.
    std::uint32_t ControlColor() override { return BorderColor(); }
    void DrawNavigatorButtonFrame(platform::TRect& rect, TcxPCNavigatorButtonState state) override;
    void FillNavigatorButton(const platform::TRect& rect, TcxPCNavigatorButtonState state) override;
    int RowInset() override { return 1; }
    TcxPCPair SeparatorInsets() override;
    void FillTabCell(foundation::TcxCanvas* canvas, const platform::TRect& rect, int visibleIndex) override;
    // Leaves the insets untouched on purpose; the cast only marks the parameter as used.
    void AdjustDisplayInsets(platform::TRect& insets) override { (void)insets; }
    std::uint32_t StripBackColor() override;
    platform::TRect StripGapRect() override;
    int TabSpacing() override { return 2; }
    // The other two styles answer false; here the answer follows the visibility of the frame and
    // can change with it.
    bool RowsInsetFromFrame() override { return FrameVisible(); }
    void DrawMainTabEdges(platform::TRect& rect) override;
    void DrawTabSeparator(const platform::TRect& rect) override;
    void DrawRowPageEdge(platform::TRect& rowRect, int row) override;

    // The operation Office11 adds.
    virtual std::uint32_t BorderColor();

private:
    // The gradient of a cell (the background or the current-tab pair) on a DC.
    void PaintCellGradient(platform::HDC dc, const platform::TRect& rect, std::uint32_t first, std::uint32_t second);
    bool Gradient();
};

// The Office 2003 colours the Office11 style uses, from the current scheme.
struct TcxPCOffice11Colors {
    // No member has an initialiser, so a plain local variable holds indeterminate values until
    // each one is set.
    std::uint32_t background[2], current[2], pressed[2], border, separator[2], text, disabledText;
};
// Returns a copy, so a caller that keeps it across a change of colour scheme still holds the old
// colours.
TcxPCOffice11Colors Office11TabColors();

}  // namespace controls
