// The group-by box: the panel above the header with the headers of the
// grouped columns as a descending staircase joined by short connectors,
// or a prompt when nothing is grouped; and its painter.
#pragma once

#include "ui/grid/table/column_headers.h"

namespace grid {

class TcxGridGroupByBoxViewInfo : public platform::Derive<TcxGridGroupByBoxViewInfo, TcxGridColumnContainerViewInfo> {
public:
    using Derive::Derive;
    // Set while a header's width is measured (its filter button's room is
    // then reserved).
    bool CalculatingColumnWidth = false;
    // The two pieces joining header `index` to the next one.
    void GetConnectorBounds(int index, platform::TRect& vertical, platform::TRect& horizontal);

    TcxGridColumnHeaderViewInfo* CreateItem(int index) override;
    TcxGridColumn* GetColumn(int index) override;
    int GetColumnCount() override;
    TcxGridColumnContainerKind GetKind() override { return ckGroupByBox; }
    int CalculateItemHeight() override;
    void GetItemAreaBounds(TcxGridColumnHeaderViewInfo* item, platform::TRect& r) override;

    TcxGridPartAlignment GetAlignment() override { return gpaTop; }
    bool IsFullWidth() override { return true; }
    bool GetVisible() override;
    int CalculateHeight() override;
    int CalculateWidth() override;
    std::string GetText() override;
    foundation::TcxAlignmentVert GetAlignmentVert() override { return foundation::vaCenter; }
    void GetTextAreaBounds(platform::TRect& r) override;
    void GetViewParams(foundation::TcxStyleParams& params) override;
    platform::TBitmap* GetBackgroundBitmap() override;
    TcxCustomGridHitTestClass GetHitTestClass() override;
    TcxGridCellPainterClass GetPainterClass() override;
    // The connectors go over the background.
    bool DrawItemsFirst() override { return false; }

protected:
    void CalculateItems() override;
};

class TcxGridGroupByBoxColumnHeaderViewInfo
    : public platform::Derive<TcxGridGroupByBoxColumnHeaderViewInfo, TcxGridColumnHeaderViewInfo> {
public:
    using Derive::Derive;
    TcxGridGroupByBoxViewInfo* Box() const { return static_cast<TcxGridGroupByBoxViewInfo*>(Container()); }
    std::string GetCaption() override;
    bool ReservesFilterButtonRoom() override { return Box()->CalculatingColumnWidth; }
    // As wide as its caption and areas need.
    int CalculateWidth() override;
    int CalculateHeight() override { return Box()->ItemHeight(); }
    // Not scrolled with the columns: always shown.
    void CalculateVisible(int left, int width) override {
        (void)left, (void)width;
        Shown = true;
    }

private:
    int bestFitWidth_ = -1;
};

class TcxGridGroupByBoxPainter : public platform::Derive<TcxGridGroupByBoxPainter, TcxGridColumnContainerPainter> {
public:
    using Derive::Derive;
    void DrawBackground() override;
    void DrawContent() override;
    void DrawItems() override;
};

}  // namespace grid
