// The extra pane of an application menu: a private dock site inside the
// menu window and the bar window it holds, which shows the pane's entries
// as one column.
#pragma once

#include <memory>

#include "ui/bars/docking/dock_control.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars {

class TdxBarContainerExpansion;
class TdxBarExtraPaneControl;

class TdxBarExtraPaneDockControl : public platform::Derive<TdxBarExtraPaneDockControl, TdxBarDockControl> {
public:
    explicit TdxBarExtraPaneDockControl(platform::TComponent* owner);
    ~TdxBarExtraPaneDockControl() override;

    // The site's only bar window, null until the bar is first shown.
    TdxBarExtraPaneControl* PaneControl() const { return pane_; }
    // Shows the site at `bounds` in its parent (no activation, no change of
    // z-order) with the bar's window filling it.
    void ShowBar(TdxBar* bar, const platform::TRect& bounds);

    void ArrangeRows() override;
    void FitSize() override {}
    platform::ClassRef<TdxBarControl> BarControlClass() override;

protected:
    void SizeChanged() override { ArrangeRows(); }
    TdxBarAccessibilityHelper* CreateAccessibilityHelper() override;

private:
    TdxBarExtraPaneControl* pane_ = nullptr;
};

class TdxBarExtraPaneControl : public platform::Derive<TdxBarExtraPaneControl, TdxBarControl> {
public:
    TdxBarExtraPaneControl(TdxBarExtraPaneDockControl* site, TdxBar* bar);
    ~TdxBarExtraPaneControl() override;
    static void DeclareMessages(platform::TMessageMap<TdxBarExtraPaneControl>& map);

    // The menu window the pane lies in.
    TCustomdxBarControl* Menu() const;
    // The height its rows take in one column.
    int ContentHeight();

    void CalcLayout() override;
    void CalcItemsArea() override;
    bool CanBeMoved() override { return false; }
    bool AcceptsMouseInput() override;
    void DoClose() override;
    void CloseByEscape() override;
    void DrawSeparator(const platform::TRect& rect, bool vertical) override;
    void DrawFrame(platform::HDC dc) override { (void)dc; }
    void DrawBarBackground(const platform::TRect& rect) override;
    bool HasNonClientArea() override { return false; }
    platform::HBRUSH BackgroundBrushOfWindow() override;
    void FillBackground(platform::HDC dc, const platform::TRect& rect, platform::HBRUSH brush,
                        platform::TColor color) override;
    TdxBarItemLink* FindAccelLink(std::uint16_t key, platform::TShiftState shift, TdxBarItemLink* after) override;
    unsigned BehaviorOptions() override;

protected:
    void CreateHandle() override;
    void DestroyWnd() override;

private:
    void WMNCCalcSize(platform::TMessage& m);

    std::unique_ptr<TdxBarContainerExpansion> expansion_;
};

}  // namespace bars
