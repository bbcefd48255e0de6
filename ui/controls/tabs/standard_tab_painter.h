// The common base of the tab styles: metrics from tables by the style's
// standard column, tab sizes, the navigator buttons (queue, area, glyphs),
// the strip layout, and the order in which one tab is drawn.
#pragma once

#include <vector>

#include "ui/controls/tabs/tab_painter.h"

namespace controls {

struct TcxPCNavigatorButtonInfo {
    std::uint32_t glyphColor = 0;
    std::uint32_t outlineColor = 0;
    bool enabled = true;
    bool smallGlyph = false;
};

struct TcxPCNavigatorButtonPosition {
    TcxPCNavigatorButton kind;
    platform::TRect rect;
};

class TcxPCStandardPainter : public TcxPCCustomPainter {
public:
    using TcxPCCustomPainter::TcxPCCustomPainter;

    // Root operations the standard painter fills in.
    int TabWidthFor(TcxTab* tab) override;
    TcxPCQuad ImageInsets(int visibleIndex) override;
    TcxPCPair ImageOnlyInsets(int visibleIndex) override { (void)visibleIndex; return {}; }
    TcxPCQuad TextInsets(int visibleIndex) override;
    int FrameWidth() override { return 2; }
    int ImageTextGap(int visibleIndex) override { (void)visibleIndex; return 6; }
    int MinTabWidth(TcxTab* tab) override;
    TcxPCPair TextMargins(int visibleIndex) override;
    TcxPCPair RowMetrics() override;
    void PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) override;
    TcxPCPair CutTextMargins(int visibleIndex) override;
    int NavigatorButtonAt(int x, int y) override;
    bool IsTabRaised(int visibleIndex) override;
    void Paint() override;
    void DrawNavigatorButtons() override;
    void DrawFrame() override;
    void DrawTabs() override;
    void InvalidateNavigatorButton(TcxPCNavigatorButton button, TcxPCNavigatorButtonState oldState) override;
    void InvalidateNavigatorArea() override;
    void TabChanged(int visibleIndex, TcxPCTabChange change) override;
    int TabHeightFor() override;
    platform::TRect GoDialogButtonBounds() override;
    bool SelectedRowToFront() override;
    bool AllowsMultiSelect() override;
    bool TabsAreButtons() override;

    // Operations the standard painter adds, in slot order.
    virtual void DrawTab(int visibleIndex);
    virtual TcxPCNavigatorButtonInfo NavigatorButtonInfo(TcxPCNavigatorButton kind);
    virtual void CalcNavigatorArea(TcxPCNavigatorButtons buttons);
    virtual void ArrangeNavigatorButtons(TcxPCNavigatorButtons buttons);
    virtual int NavigatorAreaLength(TcxPCNavigatorButtons buttons);
    virtual std::uint32_t NavigatorButtonBackColor(TcxPCNavigatorButtonState state);
    virtual std::uint32_t NavigatorArrowColor(TcxPCNavigatorButtonState state);
    virtual platform::TPoint NavigatorGlyphOffset(TcxPCNavigatorButton kind);
    virtual int NavigatorButtonThickness() { return 20; }
    virtual int NavigatorButtonWidth(TcxPCNavigatorButton kind);
    virtual int MinTabHeight();
    virtual int DefaultMinTabWidth() { return 42; }
    virtual std::uint32_t ControlColor();
    virtual int MinFrameSize() { return 2 * FrameWidth(); }
    virtual int ImagePartWidth(int visibleIndex);
    virtual platform::TRect FrameExtension() { return {}; }
    virtual int BaseTabHeight();
    virtual void DrawTabFocus(int visibleIndex, const platform::TRect& rect);
    virtual void DrawNavigatorButton(TcxPCNavigatorButton kind, const platform::TRect& rect);
    virtual void FillNavigatorButton(const platform::TRect& rect, TcxPCNavigatorButtonState state);
    virtual void DrawNavigatorButtonFrame(platform::TRect& rect, TcxPCNavigatorButtonState state);
    virtual void DrawFrameBorder(const platform::TRect& rect);
    virtual void DrawTabShape(TcxTab* tab, int visibleIndex) = 0;
    virtual void DrawNativeTabBackground(TcxTab* tab, int visibleIndex) { (void)tab, (void)visibleIndex; }
    virtual std::vector<TcxPCNavigatorButton> BuildNavigatorQueue(TcxPCNavigatorButtons buttons);

    const std::vector<TcxPCNavigatorButtonPosition>& NavigatorQueue() const { return queue_; }
    const platform::TRect& NavigatorArea() const { return navigatorArea_; }
    // The size of a navigator glyph (turned for left and right tabs).
    platform::TSize NavigatorGlyphSize(TcxPCNavigatorButton kind, bool smallGlyph);
    // The glyph of a button at its top-left corner plus the offset.
    void DrawNavigatorGlyph(TcxPCNavigatorButton kind, const platform::TPoint& origin,
                            const TcxPCNavigatorButtonInfo& info);
    bool VerticalTabs();
    // The tab's row lies on the outer edge of its side.
    bool IsOutermostRow(TcxTab* tab);
    // The first and last visible index of a tab's row.
    void RowRange(int visibleIndex, int& first, int& last);

protected:
    // DrawTab's work; without cutFromClip the drawn tab stays in the clip,
    // for a caller that restores the clip right after anyway.
    void PaintTab(int visibleIndex, bool cutFromClip);
    // The metric column (0 tabs, 1 buttons, 2 flat buttons) and whether the
    // raised-tab entries apply.
    int Column() { return StandardStyle(); }
    // The tab DrawTab drew last was drawn by the control's OnDrawTab.
    bool LastTabOwnerDrawn() const { return lastTabOwnerDrawn_; }

private:
    std::vector<TcxPCNavigatorButtonPosition> queue_;
    platform::TRect navigatorArea_{};
    bool lastTabOwnerDrawn_ = false;
};

}  // namespace controls
