// Styles 9 "Slanted" (tabs whose ends are cut by a slant or a corner,
// overlapping along the row) and 10 "OneNote" (notebook dividers in the
// Office 2003 scheme's colours): point figures laid out for a tab above the
// page and turned to the tab's side, with regions for clipping and hits.
#pragma once

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "ui/controls/tabs/standard_tab_painter.h"
#include "ui/controls/tabs/tab_slants.h"

namespace controls {

enum TLinePosition { lpL, lpLT, lpT, lpRT, lpR, lpRB, lpB, lpLB };

// The outline of a tab: points and, per segment, the side it lies on.
struct TcxPCTabFigure {
    std::vector<platform::TPoint> points;
    std::vector<TLinePosition> positions;
    bool Has(TLinePosition p) const;
};

class TcxPCSlantedPainter : public TcxPCStandardPainter {
public:
    using TcxPCStandardPainter::TcxPCStandardPainter;
    static const TcxPCPainterClass kClass;

    int TabWidthFor(TcxTab* tab) override;
    void FillClientArea() override;
    int NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) override;
    int NavigatorInnerIndent() override { return 1; }
    int NavigatorEdgeOffset() override;
    int NavigatorEndOffset() override;
    std::uint32_t ClientAreaColor() override;
    platform::TRect DisplayInsets() override;
    TcxPCQuad ImageInsets(int visibleIndex) override;
    TcxPCQuad TextInsets(int visibleIndex) override;
    int FrameWidth() override { return 1; }
    bool TabsUsePageColor() override { return true; }
    int ImageTextGap(int) override { return 3; }
    int MinTabWidth(TcxTab* tab) override;
    std::uint32_t TabBackColor(int visibleIndex) override;
    foundation::TcxRegion* TabRegion(int visibleIndex) override;
    TcxPCPair TextMargins(int visibleIndex) override;
    platform::TRect ApartTabsMargins() override;
    TcxPCPair RowMetrics() override;
    TcxPCPair CutTextMargins(int visibleIndex) override { return TextMargins(visibleIndex); }
    void BeforeLayout() override { cut_ = CutValueFor(); }
    bool TabContainsPoint(int visibleIndex, int x, int y) override;
    bool IsTabRaised(int) override { return false; }
    void PaintTextBackground(platform::TBitmap* bitmap, const platform::TRect& rect, std::uint32_t color) override;
    void DrawFrame() override;
    void DrawTabs() override;
    TcxPCNavigatorButtonInfo NavigatorButtonInfo(TcxPCNavigatorButton kind) override;
    std::uint32_t NavigatorButtonBackColor(TcxPCNavigatorButtonState state) override;
    std::uint32_t NavigatorArrowColor(TcxPCNavigatorButtonState state) override;
    int NavigatorButtonThickness() override { return 17; }
    int NavigatorButtonWidth(TcxPCNavigatorButton kind) override;
    int MinTabHeight() override { return 0; }
    int ImagePartWidth(int visibleIndex) override;
    platform::TRect FrameExtension() override;
    int BaseTabHeight() override;
    void DrawNavigatorButtonFrame(platform::TRect& rect, TcxPCNavigatorButtonState state) override;
    void DrawTabShape(TcxTab* tab, int visibleIndex) override;
    bool DrawsCaptionAfterShape(TcxTab* tab, int visibleIndex) override;

    // Operations the Slanted painter adds, in slot order.
    virtual bool HotTabsShaded() { return false; }
    virtual void FillTabArea(foundation::TcxCanvas* canvas, const platform::TRect& rect, bool flip, bool horizontal,
                             int visibleIndex);
    virtual void JoinTabToPage(int visibleIndex);
    virtual std::pair<std::uint32_t, std::uint32_t> TabGradientColors(int visibleIndex);
    virtual int SlantsWidth();
    virtual std::uint32_t OutlineColor();
    virtual TcxTabSlantPositions SlantedEnds();
    virtual platform::TSize ImageSizeWithBorder();
    virtual int CutValueFor();
    // A new region; the caller owns it.
    virtual foundation::TcxRegion* FigureRegion(int visibleIndex, bool forDrawing);
    virtual void DrawTabOutline(int visibleIndex, const platform::TRect& rect);
    virtual void DrawHotBand(int visibleIndex);

    // The tab's figure turned to its side.
    TcxPCTabFigure Figure(int visibleIndex);
    int CutValue() const { return cut_; }

protected:
    TcxTabSlants* Slants();
    // The row placement of a tab as a TurnPoint kind (0 above … 3 right).
    int Placement(int visibleIndex);
    // Length along the strip and depth across it of a tab's display bounds.
    void AlongAcross(int visibleIndex, int& w, int& h);
    void CutFromClip(const platform::TRect& rect);
    // A new region of the polygon; the caller owns it.
    foundation::TcxRegion* PolygonRegion(const std::vector<platform::TPoint>& points);
    // The band DrawHotBand fills along the outer edge of the tab.
    platform::TRect HotBand(int visibleIndex);
    // A colour blend, remembered for the rest of the paint: many tabs ask
    // for the same few.
    std::uint32_t PaintBlend(std::uint32_t first, std::uint32_t second, int percent);

private:
    int cut_ = 0;
    // While DrawTabs paints: each tab's region made once, and the blends.
    bool painting_ = false;
    std::vector<std::unique_ptr<foundation::TcxRegion>> paintRegions_;
    struct Blend {
        std::uint32_t first, second;
        int percent;
        std::uint32_t result;
    };
    std::vector<Blend> blends_;
    // While DrawTabs draws a tab, the region of that tab, which clipping and
    // the content ask for again.
    int regionTab_ = -1;
    std::unique_ptr<foundation::TcxRegion> region_;
    // The drawing figure DrawsCaptionAfterShape made for a tab, which the
    // shape of that tab clips its fill to; and whether its caption waits.
    // Regions of the figures' polygons by their points: scanning a polygon
    // costs many times a copy of its region, and a paint shows the same few
    // shapes as the paint before.
    struct PointsLess {
        bool operator()(const std::vector<platform::TPoint>& a, const std::vector<platform::TPoint>& b) const;
    };
    std::map<std::vector<platform::TPoint>, std::unique_ptr<foundation::TcxRegion>, PointsLess> polygons_;
    int figureTab_ = -1;
    std::unique_ptr<foundation::TcxRegion> figure_;
    bool captionWaits_ = false;
};

class TcxPCOneNotePainter : public TcxPCSlantedPainter {
public:
    using TcxPCSlantedPainter::TcxPCSlantedPainter;
    static const TcxPCPainterClass kClass;

    bool SupportsRotation() override { return false; }
    int NavigatorEdgeOffset() override;
    TcxPCQuad ImageInsets(int) override { return {0, 3, 0, 1}; }
    TcxPCQuad TextInsets(int) override { return {0, 4, 0, 1}; }
    TcxPCPair TextMargins(int visibleIndex) override;
    platform::TRect ApartTabsMargins() override;
    TcxPCPair RowMetrics() override { return {5 - CutValue(), -3}; }
    platform::TRect FrameExtension() override { return platform::Rect(4, 0, 4, 0); }
    bool HotTabsShaded() override { return true; }
    void JoinTabToPage(int visibleIndex) override;
    int SlantsWidth() override { return CutValue() + 4; }
    std::uint32_t OutlineColor() override;
    TcxTabSlantPositions SlantedEnds() override { return SlantBit(spLeft); }
    int CutValueFor() override { return TabHeightFor() + 2; }
    foundation::TcxRegion* FigureRegion(int visibleIndex, bool forDrawing) override;
    void DrawTabOutline(int visibleIndex, const platform::TRect& rect) override;
    void DrawHotBand(int) override {}
};

// The OneNote colours of the current Office 2003 scheme: the outline of the
// current tab, of other tabs, of the hot tab, and the inner highlight's base.
struct TcxPCOneNoteColors {
    std::uint32_t currentOutline, otherOutline, hotOutline, highlightBase;
};
const TcxPCOneNoteColors& OneNoteColors();
void LoadOneNoteColors();

}  // namespace controls
