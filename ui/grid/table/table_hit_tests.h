// What lies at a point of a table view outside its cells: the column
// containers (header, group-by box, footer) and their columns, the footers,
// the indicator and its items, the sizing edges of columns and rows, a
// row's level indent and a group row's summaries. Each class answers one
// hit code, cursor and drag-and-drop object class for all its instances.
#pragma once

#include "ui/grid/data/record_hit_tests.h"

namespace data {
class TcxDataSummaryItem;
}

namespace grid {

enum : int {
    htGroupByBox = 201,
    htColumnHeader = 202,
    htColumnHeaderHorzSizingEdge = 203,
    htColumnHeaderFilterButton = 204,
    htFooter = 205,
    htFooterCell = 206,
    htGroupFooter = 207,
    htGroupFooterCell = 208,
    htRowIndicator = 209,
    htRowSizingEdge = 210,
    htIndicator = 211,
    htIndicatorHeader = 212,
    htRowLevelIndent = 213,
    htHeader = 214,
    htGroupSummary = 215,
    htPreview = 231,
};

// Where a column hit lies.
enum TcxGridColumnContainerKind : int { ckNone = 0, ckCustomizationForm = 1, ckHeader = 2, ckGroupByBox = 3, ckFooter = 4 };

// The drag-and-drop objects of the table view's hit tests; the objects'
// own units set them when they start (null until then: no drag).
struct TcxGridTableDragObjectClasses {
    foundation::TcxDragAndDropObjectClass ColumnMoving = nullptr;
    foundation::TcxDragAndDropObjectClass ColumnHorzSizing = nullptr;
    foundation::TcxDragAndDropObjectClass RowSizing = nullptr;
};
TcxGridTableDragObjectClasses& GridTableDragObjectClasses();

class TcxCustomGridColumnHitTest : public platform::Derive<TcxCustomGridColumnHitTest, TcxCustomGridViewHitTest> {
public:
    void Assign(TcxCustomGridHitTest* source) override;
    TcxCustomGridTableItem* Column = nullptr;
    int ColumnContainerKind = ckNone;
};

class TcxGridGroupByBoxHitTest : public platform::Derive<TcxGridGroupByBoxHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htGroupByBox; }
};

// Dragging a header moves its column, when the column may be moved.
class TcxGridColumnHeaderHitTest : public platform::Derive<TcxGridColumnHeaderHitTest, TcxCustomGridColumnHitTest> {
public:
    int HitTestCode() const override { return htColumnHeader; }
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override;
};

class TcxGridColumnHeaderHorzSizingEdgeHitTest
    : public platform::Derive<TcxGridColumnHeaderHorzSizingEdgeHitTest, TcxCustomGridColumnHitTest> {
public:
    int HitTestCode() const override { return htColumnHeaderHorzSizingEdge; }
    platform::TCursor Cursor() override { return GridHorzSizeCursor; }
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override {
        return GridTableDragObjectClasses().ColumnHorzSizing;
    }
};

class TcxGridColumnHeaderFilterButtonHitTest
    : public platform::Derive<TcxGridColumnHeaderFilterButtonHitTest, TcxCustomGridColumnHitTest> {
public:
    int HitTestCode() const override { return htColumnHeaderFilterButton; }
};

class TcxGridFooterHitTest : public platform::Derive<TcxGridFooterHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htFooter; }
};

// A footer cell; an empty place under a column has no summary item.
class TcxGridFooterCellHitTest : public platform::Derive<TcxGridFooterCellHitTest, TcxCustomGridColumnHitTest> {
public:
    int HitTestCode() const override { return htFooterCell; }
    void Assign(TcxCustomGridHitTest* source) override;
    data::TcxDataSummaryItem* SummaryItem = nullptr;
};

class TcxGridGroupFooterHitTest : public platform::Derive<TcxGridGroupFooterHitTest, TcxGridFooterHitTest> {
public:
    int HitTestCode() const override { return htGroupFooter; }
};

class TcxGridGroupFooterCellHitTest
    : public platform::Derive<TcxGridGroupFooterCellHitTest, TcxGridFooterCellHitTest> {
public:
    int HitTestCode() const override { return htGroupFooterCell; }
};

// A row's indicator item: with multi-select the cursor that selects rows.
class TcxGridRowIndicatorHitTest : public platform::Derive<TcxGridRowIndicatorHitTest, TcxGridRecordHitTest> {
public:
    int HitTestCode() const override { return htRowIndicator; }
    platform::TCursor Cursor() override { return MultiSelect ? GridSelectRowCursor : 0; }
    void Assign(TcxCustomGridHitTest* source) override;
    bool MultiSelect = false;
};

class TcxGridRowSizingEdgeHitTest : public platform::Derive<TcxGridRowSizingEdgeHitTest, TcxGridRecordHitTest> {
public:
    int HitTestCode() const override { return htRowSizingEdge; }
    platform::TCursor Cursor() override { return GridVertSizeCursor; }
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override {
        return GridTableDragObjectClasses().RowSizing;
    }
};

class TcxGridIndicatorHitTest : public platform::Derive<TcxGridIndicatorHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htIndicator; }
};

class TcxGridIndicatorHeaderHitTest
    : public platform::Derive<TcxGridIndicatorHeaderHitTest, TcxGridIndicatorHitTest> {
public:
    int HitTestCode() const override { return htIndicatorHeader; }
};

// A click in a row's level indent neither focuses nor selects the row.
class TcxGridRowLevelIndentHitTest
    : public platform::Derive<TcxGridRowLevelIndentHitTest, TcxGridRecordHitTest> {
public:
    int HitTestCode() const override { return htRowLevelIndent; }
    bool CanFocusRecord() const override { return false; }
};

class TcxGridHeaderHitTest : public platform::Derive<TcxGridHeaderHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htHeader; }
};

// The strip of the data navigator.
class TcxGridNavigatorHitTest : public platform::Derive<TcxGridNavigatorHitTest, TcxCustomGridViewHitTest> {
public:
    int HitTestCode() const override { return htNavigator; }
};

// A row's preview line: a record cell hit like the row's other cells.
class TcxGridPreviewHitTest : public platform::Derive<TcxGridPreviewHitTest, TcxGridRecordCellHitTest> {
public:
    int HitTestCode() const override { return htPreview; }
};

class TcxGridGroupSummaryHitTest : public platform::Derive<TcxGridGroupSummaryHitTest, TcxGridRecordHitTest> {
public:
    int HitTestCode() const override { return htGroupSummary; }
    void Assign(TcxCustomGridHitTest* source) override;
    data::TcxDataSummaryItem* SummaryItem = nullptr;
};

}  // namespace grid
