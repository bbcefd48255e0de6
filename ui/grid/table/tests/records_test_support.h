// The records tests' fixture: a grid on a form showing a table-like view
// whose records are rows of data cells stacked downwards, a controller that
// answers the records area as a table controller would (top record,
// focusing, a log of opened editors, delayed editing on the virtual clock)
// and parts that stack at the top and the bottom.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/foundation/controls/timers.h"
#include "ui/grid/data/tests/table_view_test_support.h"
#include "ui/grid/table/data_cell_view_info.h"
#include "ui/grid/table/records_view_info.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/table_hit_tests.h"
#include "ui/grid/table/table_painter.h"
#include "ui/grid/table/table_view_info.h"

namespace grid::testing {

// A row; expandable rows keep their own expanded state.
class TTestRow : public platform::Derive<TTestRow, TcxCustomGridRecord> {
public:
    using Derive::Derive;
    bool HasCells() override { return true; }
    bool CanExpand() override { return expandable; }
    bool GetExpanded() override { return expanded; }
    void ToggleExpanded() override { expanded = !expanded; }
    TcxGridRecordViewInfoClass GetViewInfoClass() override;
    bool expandable = false;
    bool expanded = false;
};

class TTestRowsViewData : public platform::Derive<TTestRowsViewData, TcxCustomGridTableViewData> {
public:
    using Derive::Derive;
    // Rows of these indexes can be expanded.
    std::vector<int> expandableRows;

protected:
    TcxGridRecordClass GetRecordClass(const data::TcxRowDescription&) override;
};

// A row of data cells, one per visible item in its width, behind an indent
// that holds the expand button.
class TTestRowViewInfo : public platform::Derive<TTestRowViewInfo, TcxCustomGridRecordViewInfo> {
public:
    static constexpr int kIndent = 16;
    TTestRowViewInfo(TcxCustomGridRecordsViewInfo* recordsViewInfo, TcxCustomGridRecord* record);
    ~TTestRowViewInfo() override;
    std::vector<TcxGridTableDataCellViewInfo*> cells;

    void CalculateExpandButtonBounds(platform::TRect& r) override;
    int CalculateRecordHeight() override;
    int CalculateWidth() override;
    void Calculate(int left, int top, int width = -1, int height = -1) override;
    void Offset(int dx, int dy) override;
    TcxGridTableDataCellViewInfo* GetCellViewInfoOfColumn(TcxCustomGridTableItem* item) override;
    void GetItemCellBounds(TcxCustomGridTableItem* item, platform::TRect& r) override;
    TcxCustomGridHitTest* GetHitTest(const platform::TPoint& p) override;
    TcxGridCellPainterClass GetPainterClass() override;
};

class TTestRowPainter : public platform::Derive<TTestRowPainter, TcxCustomGridRecordPainter> {
public:
    using Derive::Derive;
    void DrawContent() override;
};

// Rows one under the other from the top of the records area; each made
// row is counted.
class TTestRecordsViewInfo : public platform::Derive<TTestRecordsViewInfo, TcxCustomGridRecordsViewInfo> {
public:
    using Derive::Derive;
    void CalculateBounds() override;
    int GetItemLeft(int index) override;
    int GetItemTop(int index) override;
    int GetItemsPixelOffset(int recordCount) override;
    void OffsetItem(int index, int pixels) override;
    void ResetVisibleCount() override;
    bool IsItemMultiLine(TcxCustomGridTableItem*) override { return multiLine; }
    bool multiLine = false;
};

// A band of the test view.
class TTestPart : public platform::Derive<TTestPart, TcxCustomGridPartViewInfo> {
public:
    TTestPart(TcxCustomGridTableViewInfo* viewInfo, TcxGridPartAlignment alignment, int height, bool fullWidth = true)
        : Derive(viewInfo), alignment(alignment), height(height), fullWidth(fullWidth) {}
    TcxGridPartAlignment GetAlignment() override { return alignment; }
    bool IsFullWidth() override { return fullWidth; }
    int CalculateHeight() override { return height; }
    int CalculateWidth() override { return 100; }
    bool GetVisible() override { return visible; }
    TcxCustomGridHitTestClass GetHitTestClass() override { return &TcxGridHeaderHitTest::StaticClass(); }
    TcxGridPartAlignment alignment;
    int height;
    bool fullWidth;
    bool visible = true;
};

class TTestTableViewInfo : public platform::Derive<TTestTableViewInfo, TcxCustomGridTableViewInfo> {
public:
    using Derive::Derive;
    TcxGridRecordsViewInfoClass GetRecordsViewInfoClass() override {
        return &CreateRecordsViewInfo<TTestRecordsViewInfo>;
    }
    bool NavigatorSiteVisible() override { return OptionsView()->Navigator(); }
    int NavigatorSiteWidth() override { return 120; }
    int NavigatorSiteHeight() override { return 18; }
    std::vector<std::unique_ptr<TTestPart>> parts;
};

// The table controller as the records see it; opened editors go into a log.
class TTestRecordsController : public platform::Derive<TTestRecordsController, TcxCustomGridController>,
                               public IcxGridRecordsController {
public:
    explicit TTestRecordsController(TcxCustomGridView* view);
    ~TTestRecordsController() override;
    int TopRecordIndex() override { return topRecord; }
    void FocusRecordByMouse(TcxCustomGridRecord* record, platform::TShiftState) override;
    bool IsIncSearching() override { return !incSearchText.empty(); }
    TcxCustomGridTableItem* IncSearchingItem() override { return incSearchItem; }
    std::string IncSearchingText() override { return incSearchText; }
    TcxGridTableDataCellViewInfo* ClickedCell() override { return clickedCell; }
    void SetClickedCell(TcxGridTableDataCellViewInfo* cell) override { clickedCell = cell; }
    bool ShowEditorOnMouseUp() override { return showOnMouseUp; }
    void SetShowEditorOnMouseUp(bool value) override { showOnMouseUp = value; }
    TcxCustomGridTableItem* EditItem() override;
    void ShowEdit() override { OpenEditor("key"); }
    void ShowEditByMouse(platform::TShiftState, const platform::TPoint&) override { OpenEditor("mouse"); }
    void StartDelayedEditing(TcxCustomGridTableItem* item) override;
    // No columns scrolled sideways, no filter row, no editor that follows
    // the records or opens by itself.
    int LeftPos() override { return 0; }
    void BeforeOffset() override {}
    void AfterOffset() override {}
    void AfterViewInfoCalculate() override {}
    void SuspendAutoShowEditor() override {}
    void ResumeAutoShowEditor() override {}
    void MarkAutoShowEditorCheckDue() override {}
    void PrepareEditing() override {}
    void FinishEditing() override {}
    bool IsErrorOnEditExit() override { return false; }
    void PlaceEditor() override {}
    void EditorUpdateNotPending() override {}
    void EatKeyPress() override {}
    void FilterRowSelectedChanging(bool) override {}
    void SelectionChanged() override {}
    void ApplyingFilterRowValue(bool) override {}
    bool IsDataFullyVisible() override { return true; }
    void MouseDown(platform::TMouseButton button, platform::TShiftState shift, int x, int y) override;

    int topRecord = 0;
    TcxCustomGridTableItem* incSearchItem = nullptr;
    std::string incSearchText;
    TcxGridTableDataCellViewInfo* clickedCell = nullptr;
    bool showOnMouseUp = false;
    // "mouse", "key" or "delayed", naming the item's caption.
    std::vector<std::string> editors;
    // Run when a record is focused by a click.
    std::function<void()> onFocusRecord;

private:
    void OpenEditor(const std::string& how);
    std::unique_ptr<foundation::TcxTimer> delayedEditing_;
};

class TRecordsTableView : public platform::Derive<TRecordsTableView, TcxCustomGridTableView> {
public:
    using Derive::Derive;
    TTestTableViewInfo* TestViewInfo() { return static_cast<TTestTableViewInfo*>(ViewInfo()); }
    TTestRecordsViewInfo* Records() {
        return static_cast<TTestRecordsViewInfo*>(TestViewInfo()->RecordsViewInfo());
    }
    TTestRecordsController* TestController() { return static_cast<TTestRecordsController*>(Controller()); }
    TcxGridRecordsEvents& Events() { return TestViewInfo()->Events(); }

protected:
    TcxGridControllerClass GetControllerClass() override {
        return &CreateViewHandler<TcxCustomGridController, TTestRecordsController>;
    }
    TcxGridPainterClass GetPainterClass() override {
        return &CreateViewHandler<TcxCustomGridPainter, TcxCustomGridTablePainter>;
    }
    TcxGridViewInfoClass GetViewInfoClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfo, TTestTableViewInfo>;
    }
    TcxGridViewDataClass GetViewDataClass() override {
        return &CreateViewHandler<TcxCustomGridViewData, TTestRowsViewData>;
    }
    TcxGridViewInfoCacheClass GetViewInfoCacheClass() override {
        return &CreateViewHandler<TcxCustomGridViewInfoCache, TcxCustomGridTableViewInfoCache>;
    }
};

class RecordsTest : public TableViewTest {
protected:
    // A view of the grid's top level with the given columns (value type,
    // caption, width) and rows of texts (one per column).
    TRecordsTableView* NewRecordsView(TcxGrid* target = nullptr);
    TcxCustomGridTableItem* AddItem(TRecordsTableView* view, const std::string& valueType,
                                    const std::string& caption, int width = 80);
    void Fill(TRecordsTableView* view, const std::vector<std::vector<platform::Variant>>& rows);
    // Lays the view out and paints it.
    void Settle(TRecordsTableView* view);
    // Input on the view's site, in its coordinates.
    void ClickAt(TRecordsTableView* view, const platform::TPoint& p);
    void DoubleClickAt(TRecordsTableView* view, const platform::TPoint& p);
    platform::TPoint Middle(TcxCustomGridCellViewInfo* cell);
    // Takes the screen as it is now; PixelAt reads that picture (RGB).
    void Snap() { shot = screen->ComposeScreen(); }
    std::uint32_t PixelAt(TRecordsTableView* view, const platform::TPoint& p);
    std::vector<std::uint32_t> shot;
};

}  // namespace grid::testing
