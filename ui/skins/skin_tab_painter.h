// Tab-control style 11 "Skin": tabs, the page pane and the navigator
// buttons drawn from the skin of the control's look-and-feel. Without a
// skin it draws as the Tabs style.
#pragma once

#include <memory>

#include "ui/controls/tabs/tabs_painter.h"
#include "ui/skins/skin_types.h"

namespace skins {

class TdxSkinElement;
class TdxSkinElementCache;
class TdxSkinElementCacheList;
class TdxSkinInfo;

class TcxPCSkinPainter : public controls::TcxPCTabsPainter {
public:
    explicit TcxPCSkinPainter(controls::TcxCustomTabControl* control);
    ~TcxPCSkinPainter() override;
    static const controls::TcxPCPainterClass kClass;

    // The lookup table of the look-and-feel's skin painter; null without.
    TdxSkinInfo* SkinInfo();
    // The look-and-feel has a skin painter.
    bool IsSkinned();
    TdxSkinElement* HeaderElement();
    TdxSkinElement* PaneElement();
    // "RowIndentFar", "RowIndentNear", "SelectedHeaderDownGrow",
    // "SelectedHeaderHGrow", "SelectedHeaderUpGrow", "HeaderDownGrow", ...;
    // 0 without a table.
    int Indent(int index);
    TdxSkinElementState TabState(int visibleIndex);
    // The pane drawn from it re-renders only when something changed.
    TdxSkinElementCache& FrameContentCache() { return *frameContentCache_; }

    // Metrics.
    int TabWidthFor(controls::TcxTab* tab) override;
    int TabHeightFor() override;
    platform::TRect TabFocusBounds(const platform::TRect& bounds) override;
    platform::TRect TabEnlargement(int visibleIndex) override;
    controls::TcxPCPair RowMetrics() override;
    void PrepareFrameInfo(controls::TcxPCNavigatorButtons buttons, controls::TcxPCFrameInfo& info) override;
    platform::TRect DisplayInsets() override;
    platform::TRect NativeFrameMargins() override;
    int NavigatorButtonWidth(controls::TcxPCNavigatorButton kind) override;

    // Colours and flags.
    std::uint32_t TabTextColor(int visibleIndex) override;
    std::uint32_t ControlColor() override;
    bool UsesNativeTheme() override;
    bool AlwaysHotTracks() override { return true; }
    bool EmbossDisabledText() override { return false; }
    bool NeedsDoubleBuffering() override { return false; }
    foundation::TcxRegion* TabRegion(int visibleIndex) override;

    // Drawing.
    void DrawTabText(foundation::TcxCanvas* canvas, const std::string& text, int visibleIndex,
                     const platform::TRect& rect) override;
    void DrawNativeTab(platform::HDC dc, int visibleIndex, const platform::TRect& rect) override;
    void FillTabBitmap(platform::TBitmap* bitmap, const platform::TRect& rect, controls::TcxTab* tab) override;
    void DrawTabs() override;
    void DrawNavigatorButton(controls::TcxPCNavigatorButton kind, const platform::TRect& rect) override;
    void PaintClientArea() override;
    void DrawNativePane(platform::HDC dc, const platform::TPoint& offset) override;
    void DrawNativeFrame(foundation::TcxCanvas* canvas) override;

private:
    // The strip and the span of the visible tabs along it.
    void CalcTabStrip(controls::TcxPCNavigatorButtons buttons, controls::TcxPCFrameInfo& info);
    // The pane rectangle grown so that its edges fall where they belong.
    platform::TRect FitPaneRect(platform::TRect rect, const platform::TRect& margins);
    std::unique_ptr<TdxSkinElementCache> frameContentCache_;
    // The tab headers as last drawn: tabs of one size and state are drawn
    // once and copied.
    std::unique_ptr<TdxSkinElementCacheList> headerCache_;
};

// Registers style 11 with the tab painter factory after the built-in
// styles, and takes it away again.
void RegisterSkinTabPainter();
void UnregisterSkinTabPainter();

}  // namespace skins
