// The root of the tab painters: every size and position of a tab control is
// asked of its painter, and the painter draws it. The virtual operations are
// declared in their fixed slot order; descendants override them by position.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "ui/foundation/graphics/region.h"
#include "ui/controls/tabs/parent_info.h"
#include "ui/controls/tabs/tab_types.h"

namespace platform {
class TBitmap;
class TCanvas;
}

namespace foundation {
class TcxLookAndFeel;
class TcxBitmap;
class TcxCanvas;
class TcxRegion;
}

namespace controls {

class TcxCustomTabControl;
class TcxTab;
class TcxPCCustomPainter;

// Two values a metric gives (spacings, margins, insets across the text).
struct TcxPCPair {
    int first = 0;
    int second = 0;
};

struct TcxPCQuad {
    int i0 = 0, i1 = 0, i2 = 0, i3 = 0;
};

// A painter class as the factory sees it: its class-level answers and its
// constructor. Two painters are of the same class when they share this object.
struct TcxPCPainterClass {
    TcxPCStyleID (*StyleID)();
    std::string (*StyleName)();
    bool (*FitsLookAndFeel)(foundation::TcxLookAndFeel* lookAndFeel);
    bool (*IsNativeStyle)(foundation::TcxLookAndFeel* lookAndFeel);
    std::unique_ptr<TcxPCCustomPainter> (*Create)(TcxCustomTabControl* control);
};

class TcxPCCustomPainter {
public:
    explicit TcxPCCustomPainter(TcxCustomTabControl* control);
    virtual ~TcxPCCustomPainter();
    TcxPCCustomPainter(const TcxPCCustomPainter&) = delete;
    TcxPCCustomPainter& operator=(const TcxPCCustomPainter&) = delete;

    // The class this painter was made from (set by the factory).
    const TcxPCPainterClass* PainterClass() const { return class_; }
    void SetPainterClass(const TcxPCPainterClass* cls) { class_ = cls; }
    TcxCustomTabControl* Control() const { return control_; }
    TcxPCPainterParentInfo* ParentInfo() const { return parentInfo_.get(); }

    virtual bool SupportsRotation() { return true; }
    virtual int TabWidthFor(TcxTab* tab) = 0;
    virtual platform::TRect TabEnlargement(int visibleIndex) { (void)visibleIndex; return {}; }
    // Draws the themed page pane into a page's DC, moved by the offsets.
    virtual void DrawNativePane(platform::HDC dc, const platform::TPoint& offset) { (void)dc, (void)offset; }
    virtual void DrawTabContent(TcxTab* tab, int visibleIndex);
    virtual void FillClientArea();
    virtual void PaintClientArea() { FillClientArea(); }
    virtual int NavigatorButtonGap(TcxPCNavigatorButton kind, TcxPCNavigatorButton next) {
        (void)kind, (void)next;
        return 0;
    }
    virtual int NavigatorInnerIndent() { return 0; }
    virtual int NavigatorEdgeOffset() { return 0; }
    virtual int NavigatorEndOffset() { return 0; }
    virtual std::uint32_t ClientAreaColor();
    virtual platform::TRect DisplayInsets();
    virtual std::uint32_t ClientAreaDefaultColor();
    virtual platform::TRect TabStripExtension();
    virtual TcxPCQuad ImageInsets(int visibleIndex) = 0;
    virtual TcxPCPair ImageOnlyInsets(int visibleIndex) = 0;
    virtual TcxPCQuad TextInsets(int visibleIndex) = 0;
    virtual int FrameWidth() { return 0; }
    // Hands the canvas, the tab and the current content record to the
    // control's after-draw hook.
    virtual void NotifyTabDrawn(int visibleIndex);
    virtual bool TabsUsePageColor() { return false; }
    virtual int ImageTextGap(int visibleIndex) = 0;
    virtual int MinTabWidth(TcxTab* tab) = 0;
    // The themed pane's content margins.
    virtual platform::TRect NativeFrameMargins();
    virtual std::uint32_t TabBackColor(int visibleIndex) = 0;
    virtual std::uint32_t TabColor(int visibleIndex);
    // A new region; the caller owns it.
    virtual foundation::TcxRegion* TabRegion(int visibleIndex);
    virtual foundation::TcxRegionOperation TabClipOperation(int visibleIndex);
    virtual TcxPCPair TextMargins(int visibleIndex) = 0;
    virtual TcxPCPair NativeTabPartAndState(int visibleIndex) { (void)visibleIndex; return {}; }
    virtual platform::TRect ApartTabsMargins() { return {}; }
    virtual TcxPCPair RowMetrics() { return {}; }
    virtual void PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) = 0;
    virtual std::uint32_t TabTextColor(int visibleIndex);
    virtual TcxPCPair CutTextMargins(int visibleIndex) = 0;
    virtual void BeforeLayout() {}
    virtual void DrawTabText(foundation::TcxCanvas* canvas, const std::string& text, int visibleIndex,
                             const platform::TRect& rect);
    virtual void PaintParts();
    virtual void StoreContentRects(int visibleIndex, const platform::TRect& imageRect, const platform::TRect& textRect);
    virtual void InvalidateTab(int visibleIndex);
    virtual bool AlwaysHotTracks() { return UsesNativeTheme(); }
    virtual bool UsesNativeTheme() { return false; }
    virtual int NavigatorButtonAt(int x, int y) = 0;  // -1 when none
    virtual bool TabContainsPoint(int visibleIndex, int x, int y) { (void)visibleIndex, (void)x, (void)y; return true; }
    virtual bool IsTabRaised(int visibleIndex) = 0;
    virtual bool ExcludesContentOnly(int visibleIndex) { (void)visibleIndex; return false; }
    // Whether the caption of the stored content record is left to the
    // shape, to be drawn straight onto the canvas once the tab's fill lies
    // under it (then the content is neither drawn nor cut from the clip).
    virtual bool DrawsCaptionAfterShape(TcxTab* tab, int visibleIndex) { (void)tab, (void)visibleIndex; return false; }
    virtual bool EmbossDisabledText() { return true; }
    virtual bool NeedsDoubleBuffering() { return false; }
    virtual bool RedrawsOnResize() { return UsesNativeTheme(); }
    virtual bool FrameVisible();
    virtual void Paint() { PaintParts(); }
    virtual void DrawNavigatorButtons() = 0;
    virtual void DrawFrameAndClient();
    virtual void DrawFrame() = 0;
    virtual void DrawTabs() = 0;
    // Paints the background under a caption or image drawn through a bitmap.
    virtual void PaintTextBackground(platform::TBitmap* bitmap, const platform::TRect& rect, std::uint32_t color) {
        (void)bitmap, (void)rect, (void)color;
    }
    virtual void InvalidateNavigatorButton(TcxPCNavigatorButton button, TcxPCNavigatorButtonState oldState) {
        (void)button, (void)oldState;
    }
    virtual void InvalidateNavigatorArea() {}
    virtual void TabChanged(int visibleIndex, TcxPCTabChange change) { (void)visibleIndex, (void)change; }
    virtual int TabHeightFor() = 0;
    virtual platform::TRect GoDialogButtonBounds() = 0;
    // Which column of the standard metric tables the style uses: 0 tabs,
    // 1 buttons, 2 flat buttons.
    virtual int StandardStyle() { return 0; }
    virtual bool SelectedRowToFront() { return true; }
    virtual bool AllowsMultiSelect() { return false; }
    virtual bool TabsAreButtons() { return false; }

    // The control draws its tabs itself: OwnerDraw with OnDrawTab assigned.
    bool IsOwnerDrawn();
    // Fires OnDrawTab; true when the handler cleared DefaultDraw, so the
    // painter draws nothing of the tab.
    bool RunDrawTabEvent(int visibleIndex);
    // The content record of a tab drawn by its owner: its image and caption
    // rectangles as the painter would have placed them.
    void StoreOwnerDrawnContent(TcxTab* tab, int visibleIndex);

    // Clipping while one part is drawn: false (nothing pushed) for an empty
    // rectangle, or with narrow for one outside the clip.
    bool BeginClippedDrawing(const platform::TRect& rect, bool narrow);
    void EndClippedDrawing();
    // A polyline through count + 1 points with its end pixel, on the given
    // canvas (the control's when none).
    void DrawPolylineWithEnd(const platform::TPoint* points, int count, foundation::TcxCanvas* canvas,
                             std::uint32_t color);
    // The points laid out for a top tab, turned to another side (TurnPoint kinds).
    void DrawTurnedPolyline(const platform::TRect& rect, const platform::TPoint* points, int count,
                            std::uint32_t color, int kind);
    // The control's layout cell of a visible tab, and any rectangle.
    void InvalidateTabCell(int visibleIndex);
    void InvalidateArea(const platform::TRect& rect);
    platform::TSize ImageSize();
    bool HasImages() { return ImageSize().cx > 0; }
    bool TabHasImage(int visibleIndex);
    // The largest height of "Zg" in the tabs' font.
    int MaxCaptionHeight();
    // 3 selected for the current tab, 2 hot for the hot tab, 1 otherwise.
    int NativeTabState(int visibleIndex);
    TcxTab* VisibleTab(int visibleIndex);
    foundation::TcxCanvas* Canvas();

    // Where a tab's image and caption go (the root's content layout), with
    // the caption as it fits; both rectangles are empty when nothing fits.
    struct TcxPCContentLayout {
        platform::TRect imageRect;
        platform::TRect textRect;
        std::string text;
    };
    TcxPCContentLayout CalculateContent(TcxTab* tab, int visibleIndex);
    // 0 horizontal, 1 bottom to top, 2 top to bottom (0 when native).
    int TextOrientation();
    const TcxPCContentLayout& CurrentContent() const { return content_; }
    // Sets the content record back to one saved from CurrentContent.
    void RestoreContent(int visibleIndex, const TcxPCContentLayout& content) {
        contentTab_ = visibleIndex;
        content_ = content;
    }

    // The page area inside frame and tabs, and the area the frame takes.
    platform::TRect DisplayRect();
    platform::TRect FrameAreaRect();

protected:
    // The image and caption of the stored content record, onto the control
    // canvas or, while one is set, onto a tab's own paint bitmap.
    void DrawContentParts(TcxTab* tab, int visibleIndex);
    void SetContentTarget(platform::TCanvas* canvas) { contentTarget_ = canvas; }
    bool HasContentTarget() const { return contentTarget_ != nullptr; }
    TcxPCContentLayout& Content() { return content_; }
    // The visible index of the tab whose content was drawn last.
    int ContentTab() const { return contentTab_; }

private:
    TcxCustomTabControl* control_;
    std::unique_ptr<TcxPCPainterParentInfo> parentInfo_;
    const TcxPCPainterClass* class_ = nullptr;
    TcxPCContentLayout content_;
    int contentTab_ = -1;
    platform::TCanvas* contentTarget_ = nullptr;
    // Upright captions are drawn through a 32-bit bitmap, turned ones
    // through a 24-bit one.
    std::unique_ptr<foundation::TcxBitmap> captionBitmap_, turnedCaptionBitmap_;
};

}  // namespace controls
