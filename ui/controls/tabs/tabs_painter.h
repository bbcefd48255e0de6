// Styles 1 "Tabs" (classic notebook tabs, or the native theme's tab, pane
// and spin parts) and 7 "Flat" (the same shapes with one-pixel edges).
#pragma once

#include <utility>

#include "ui/controls/tabs/standard_tab_painter.h"

namespace controls {

// Gives the standard painter the geometry, clipping and drawing of notebook tabs, with separate
// routines for the theme's parts and for the classic shapes. TcxPCTabsPainter overrides the base
// painter's hooks and adds virtual drawing steps of its own. TcxPCFlatPainter derives from it,
// turns the native theme off and replaces the tab shape, the frame border and the sizes that
// depend on edge thickness. The bitmap and destination of a native tab are members, so the native
// drawing steps share them through the painter and one painter holds one such tab at a time.
class TcxPCTabsPainter : public TcxPCStandardPainter {
public:
    using TcxPCStandardPainter::TcxPCStandardPainter;
    // The style's descriptor. Registration works with its address, so it is one static object per
    // style and not part of a painter.
    static const TcxPCPainterClass kClass;

    platform::TRect TabEnlargement(int visibleIndex) override;
    void DrawNativePane(platform::HDC dc, const platform::TPoint& offset) override;
    platform::TRect DisplayInsets() override;
    platform::TRect TabStripExtension() override;
    TcxPCQuad ImageInsets(int visibleIndex) override;
    TcxPCPair ImageOnlyInsets(int visibleIndex) override;
    TcxPCQuad TextInsets(int visibleIndex) override;
    std::uint32_t TabBackColor(int visibleIndex) override;
    foundation::TcxRegion* TabRegion(int visibleIndex) override;
    foundation::TcxRegionOperation TabClipOperation(int visibleIndex) override;
    TcxPCPair TextMargins(int visibleIndex) override;
    TcxPCPair NativeTabPartAndState(int visibleIndex) override;
    platform::TRect ApartTabsMargins() override { return platform::Rect(2, 2, 2, 0); }
    void PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) override;
    // Goes through the virtual TextMargins, so a derived painter that changes the text margins
    // changes those of cut captions with them.
    TcxPCPair CutTextMargins(int visibleIndex) override { return TextMargins(visibleIndex); }
    void InvalidateTab(int visibleIndex) override;
    bool UsesNativeTheme() override;
    bool FrameVisible() override { return true; }
    void DrawFrameAndClient() override;
    void DrawFrame() override;
    void DrawTabs() override;
    void TabChanged(int visibleIndex, TcxPCTabChange change) override;
    int NavigatorEdgeOffset() override;
    int NavigatorEndOffset() override;
    int NavigatorButtonThickness() override;
    int NavigatorButtonWidth(TcxPCNavigatorButton kind) override;
    platform::TPoint NavigatorGlyphOffset(TcxPCNavigatorButton kind) override;
    int MinFrameSize() override;
    int BaseTabHeight() override;
    void DrawNavigatorButton(TcxPCNavigatorButton kind, const platform::TRect& rect) override;
    void DrawTabShape(TcxTab* tab, int visibleIndex) override;
    void DrawNativeTabBackground(TcxTab* tab, int visibleIndex) override;
    void DrawTabText(foundation::TcxCanvas* canvas, const std::string& text, int visibleIndex,
                     const platform::TRect& rect) override;

    // The fixed glyph offsets of the Tabs style, which the button styles share.
    static platform::TPoint FixedGlyphOffset(bool verticalTabs, TcxPCNavigatorButton kind, bool pressed);

    // Operations the Tabs painter adds, in slot order.
    virtual platform::TRect TabFocusBounds(const platform::TRect& bounds);
    virtual void DrawNativeTab(platform::HDC dc, int visibleIndex, const platform::TRect& rect);
    virtual void FillTabBitmap(platform::TBitmap* bitmap, const platform::TRect& rect, TcxTab* tab);
    virtual std::pair<std::uint32_t, std::uint32_t> TabEdgeColors(int visibleIndex);
    virtual void DrawTabEdgeCorners(int visibleIndex);
    virtual void DrawClassicTab(int visibleIndex);
    virtual void DrawNativeFrame(foundation::TcxCanvas* canvas);

protected:
    // A polyline in a colour (end pixel included).
    void Line(std::initializer_list<platform::TPoint> points, std::uint32_t color);

private:
    void DrawNativeShape(TcxTab* tab, int visibleIndex);
    // The tab drawn upright in its text's orientation, while it is drawn.
    std::unique_ptr<platform::TBitmap> nativeBitmap_;
    // Starts as an empty rectangle, so it has a defined value before a native tab has been drawn.
    platform::TRect nativeDest_{};
};

class TcxPCFlatPainter : public TcxPCTabsPainter {
public:
    using TcxPCTabsPainter::TcxPCTabsPainter;
    static const TcxPCPainterClass kClass;

    // Constant, whatever theme the system runs: code that asks this painter takes the classic
    // path.
    bool UsesNativeTheme() override { return false; }
    int FrameWidth() override { return 1; }
    foundation::TcxRegion* TabRegion(int visibleIndex) override;
    // The tab's index plays no part: a tab's region always narrows the clip to the part both have
    // in common.
    foundation::TcxRegionOperation TabClipOperation(int) override { return foundation::roIntersect; }
    // The qualified name calls the Tabs version; a plain call would come back to this override
    // without end. A thickness of 17 there gives 15 here.
    int NavigatorButtonThickness() override { return TcxPCTabsPainter::NavigatorButtonThickness() - 2; }
    int NavigatorButtonWidth(TcxPCNavigatorButton kind) override {
        return TcxPCTabsPainter::NavigatorButtonWidth(kind) - 2;
    }
    platform::TPoint NavigatorGlyphOffset(TcxPCNavigatorButton kind) override;
    // The rectangle comes by non-const reference, so a change made to it here reaches the caller.
    void DrawNavigatorButtonFrame(platform::TRect& rect, TcxPCNavigatorButtonState state) override;
    void DrawFrameBorder(const platform::TRect& rect) override;
    void DrawClassicTab(int visibleIndex) override;
};

}  // namespace controls
