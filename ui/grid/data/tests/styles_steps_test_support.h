// Styles that change one of the two steps to a data cell's content, over any
// table styles class, and a view of any table view class made with them:
// what the content look-up tests of the table and the banded views share.
#pragma once

#include <gtest/gtest.h>

#include "platform/forms/color_names.h"
#include "ui/foundation/lookandfeel/styles.h"
#include "ui/grid/core/view_handler.h"
#include "ui/grid/table/table_styles.h"

namespace grid::testing {

// Styles whose own item step gives every item's content a red fill.
template <class Base>
class TRedItemContentStyles : public platform::Derive<TRedItemContentStyles<Base>, Base> {
public:
    using platform::Derive<TRedItemContentStyles<Base>, Base>::Derive;
    void GetItemContentParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                              foundation::TcxStyleParams& params) override {
        Base::GetItemContentParams(record, item, params);
        params.Color = platform::clRed;
    }
};

// Styles whose own cell step gives every data cell a red fill.
template <class Base>
class TRedDataCellStyles : public platform::Derive<TRedDataCellStyles<Base>, Base> {
public:
    using platform::Derive<TRedDataCellStyles<Base>, Base>::Derive;
    void GetDataCellParams(TcxCustomGridRecord* record, TcxCustomGridTableItem* item,
                           foundation::TcxStyleParams& params, bool useCellSelection, bool cellSelected,
                           bool ignoreSelection) override {
        Base::GetDataCellParams(record, item, params, useCellSelection, cellSelected, ignoreSelection);
        params.Color = platform::clRed;
    }
};

// A view of class `View` whose styles are of class `Styles`.
template <class View, class Styles>
class TStyledView : public platform::Derive<TStyledView<View, Styles>, View> {
public:
    using platform::Derive<TStyledView<View, Styles>, View>::Derive;

protected:
    TcxGridViewStylesClass GetStylesClass() override {
        return &CreateViewHandler<TcxCustomGridViewStyles, Styles>;
    }
};

// With the column's content kept for `record` (or for no record), the view's
// styles still answer their own red for the cell: they were asked.
template <class Grid, class View, class Column>
void ExpectRedOverKeptContent(Grid* grid, View* view, Column* column, TcxCustomGridRecord* record) {
    foundation::TcxStyleParams params;
    column->Styles()->GetContentParams(record, params);
    ASSERT_NE(column->Styles()->KeptContentParams(record ? record->Index() : -1, view->StylesStamp()), nullptr);
    EXPECT_EQ(params.Color, grid->Painter()->ContentColor());
    view->Styles()->DataCellParams(record, column, params, false);
    EXPECT_EQ(params.Color, platform::clRed);
}

// What a cell asks for its content and the full look-up agree, asked twice
// (the second time the content is kept); what the cell got.
template <class View, class Column>
foundation::TcxStyleParams ExpectCellAsksAsTheFullLookUp(View* view, Column* column, TcxCustomGridRecord* record) {
    foundation::TcxStyleParams fromCell, full;
    for (int pass = 0; pass < 2; ++pass) {
        view->Styles()->DataCellParams(record, column, fromCell, false);
        view->Styles()->GetDataCellParams(record, column, full, true, false);
        EXPECT_EQ(fromCell.Color, full.Color);
        EXPECT_EQ(fromCell.TextColor, full.TextColor);
        EXPECT_EQ(fromCell.Font, full.Font);
        EXPECT_EQ(fromCell.Bitmap, full.Bitmap);
    }
    return fromCell;
}

}  // namespace grid::testing
