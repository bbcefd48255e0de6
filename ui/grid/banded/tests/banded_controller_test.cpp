// The banded controller: the focus moving cell to cell through the band
// rows, Up and Down between the lines of a record and on to the next
// record, the pressed band, cells selected by columns only on one line,
// when a fixed band's focused cell needs scrolling into view, and the
// sizing after a sideways scroll beside auto-height previews.
#include <gtest/gtest.h>

#include "platform/user/keys.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/banded_view_info.h"
#include "ui/grid/banded/bands_view_info.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/data/grid_data_controller.h"
#include "ui/grid/table/records_host.h"
#include "ui/grid/table/table_view_info.h"
#include "ui/grid/table/table_options.h"

namespace grid::testing {
namespace {

class BandedControllerTest : public BandedViewTest {
protected:
    // Two bands of two rows: a1 a2 / a3 | b1 / b2, three records.
    void SetUp() override {
        BandedViewTest::SetUp();
        view = NewBandedView();
        AddBands(view, {"One", "Two"});
        struct Place {
            const char* caption;
            int band, row;
        };
        for (const Place& p : {Place{"a1", 0, 0}, Place{"a2", 0, 0}, Place{"a3", 0, 1}, Place{"b1", 1, 0},
                               Place{"b2", 1, 1}}) {
            TcxGridBandedColumn* column = view->AddBandedColumn();
            column->SetCaption(p.caption);
            column->Position()->SetBandIndex(p.band);
            column->Position()->SetRowIndex(p.row);
        }
        view->DataController()->SetRecordCount(3);
        Ctl()->FocusRecordIndex(0);
        Column("a1")->Focus();
    }
    TcxGridBandedTableController* Ctl() {
        return static_cast<TcxGridBandedTableController*>(view->Controller());
    }
    TcxGridBandedColumn* Column(const std::string& caption) {
        for (int i = 0; i < view->ColumnTotal(); ++i)
            if (view->ColumnAt(i)->Caption() == caption) return view->BandedColumnAt(i);
        return nullptr;
    }
    // The focused column's caption and record after the key.
    std::string Press(std::uint16_t key, platform::TShiftState shift = 0) {
        Ctl()->KeyDown(key, shift);
        TcxCustomGridTableItem* item = Ctl()->FocusedItem();
        return (item ? item->Caption() : "-") + "@" + std::to_string(Ctl()->FocusedRowPosition());
    }

    TcxGridBandedTableView* view = nullptr;
};

TEST_F(BandedControllerTest, TheControllerIsTheBandedOne) {
    ASSERT_NE(dynamic_cast<TcxGridBandedTableController*>(view->Controller()), nullptr);
}

TEST_F(BandedControllerTest, RightRunsAlongRowsAndOnToTheSameLineInTheNextBand) {
    std::vector<std::string> seen;
    for (int i = 0; i < 5; ++i) seen.push_back(Press(platform::VK_RIGHT));
    EXPECT_EQ(seen, (std::vector<std::string>{"a2@0", "b1@0", "a3@0", "b2@0", "b2@0"}));
    EXPECT_EQ(Press(platform::VK_LEFT), "a3@0");
}

TEST_F(BandedControllerTest, DownMovesThroughTheLinesOfTheRecordFirst) {
    Column("a2")->Focus();
    EXPECT_EQ(Press(platform::VK_DOWN), "a3@0") << "the shorter row's last column";
    EXPECT_EQ(Press(platform::VK_DOWN), "a1@1") << "then the top line of the next record";
    EXPECT_EQ(Press(platform::VK_UP), "a3@0") << "up from the top line: the bottom line of the record before";
    Ctl()->FocusRecordIndex(0);
    Column("b1")->Focus();
    EXPECT_EQ(Press(platform::VK_UP), "b1@0") << "no record before: the focus stays";
}

TEST_F(BandedControllerTest, APressedBandRepaintsAndGoesWithItsBand) {
    TcxGridBand* band = view->Bands()->Items(1);
    Ctl()->SetPressedBand(band);
    EXPECT_EQ(Ctl()->PressedBand(), band);
    platform::TObject::Free(band);
    EXPECT_EQ(Ctl()->PressedBand(), nullptr);
}

class BandedControllerHooksTest : public BandedViewTest {
protected:
    static TcxGridBandedTableController* Ctl(TcxGridBandedTableView* view) {
        return static_cast<TcxGridBandedTableController*>(view->Controller());
    }
    void Settle(TcxGridBandedTableView* view) {
        view->ViewInfo()->Recalculate();
        Pump();
    }
    // The fare matrix of five stops filled with names and fares, record 0
    // focused.
    TcxGridBandedTableView* Matrix() {
        TcxGridBandedTableView* view = FareMatrix(5);
        for (int r = 0; r < 5; ++r) {
            view->DataController()->SetValue(r, 0, platform::Variant("Остановка " + std::to_string(r + 1)));
            for (int c = r + 1; c < 5; ++c)
                view->DataController()->SetValue(r, c, platform::Variant::FromCurrency(platform::Currency{134000LL}));
        }
        Settle(view);
        Ctl(view)->FocusRecordIndex(0);
        Settle(view);
        return view;
    }
};

// Selecting cells by columns needs every column on the record's one line:
// a column two lines high turns it off for the controller and the view.
TEST_F(BandedControllerHooksTest, CellsAreSelectedByColumnsOnlyWhileRecordsTakeOneLine) {
    TcxGridBandedTableView* view = Matrix();
    view->OptionsSelection()->SetCellMultiSelect(true);
    Settle(view);
    EXPECT_TRUE(Ctl(view)->IsCellMultiSelect());
    EXPECT_TRUE(view->IsCellMultiSelectMode());
    view->BandedColumnAt(2)->Position()->SetLineCount(2);
    Settle(view);
    EXPECT_EQ(view->LineCount(), 2);
    EXPECT_FALSE(Ctl(view)->IsCellMultiSelect());
    EXPECT_FALSE(view->IsCellMultiSelectMode());
    // A selected record's cells are selected whatever column they are in.
    TcxCustomGridRecord* record = Ctl(view)->FocusedRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(view->IsCellSelectable(record, view->BandedColumnAt(3)));
    EXPECT_TRUE(Ctl(view)->CanSelectRangeWithCtrl());
    view->BandedColumnAt(2)->Position()->SetLineCount(1);
    Settle(view);
    EXPECT_TRUE(Ctl(view)->IsCellMultiSelect());
}

// A fixed band's cell scrolls with the records only: it is hidden below the
// records, and where the fixed bands are wider than the view it counts as
// shown only while both its bottom corners show its own cell.
TEST_F(BandedControllerHooksTest, AFixedBandsFocusedCellIsHiddenOnlyBelowTheRecordsOrCutByTheView) {
    TcxGridBandedTableView* view = Matrix();
    auto* info = static_cast<TcxGridBandedTableViewInfo*>(view->ViewInfo());
    TcxGridBandedColumn* label = view->BandedColumnAt(0);
    TcxGridBandedColumn* fare = view->BandedColumnAt(4);
    const int width = grid->ClientWidth();
    struct Case {
        const char* name;
        int labelWidth;
        int gridHeight;  // 0: as it is
        bool labelHidden;
    };
    const Case cases[] = {
        {"beside the fares", 150, 0, false},
        {"wider than the view, shown whole", width - 40, 0, false},
        {"cut by the view's edge", width + 60, 0, true},
        {"below the records", 150, 40, true},
    };
    const int height = grid->Height();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        label->SetWidth(c.labelWidth);
        grid->SetBounds(grid->Left(), grid->Top(), grid->Width(), c.gridHeight ? c.gridHeight : height);
        Settle(view);
        ASSERT_NE(info->BandsViewInfo(), nullptr);
        EXPECT_EQ(Ctl(view)->IsFocusedCellPartlyHidden(label), c.labelHidden);
        if (c.labelWidth > width) {
            EXPECT_TRUE(Ctl(view)->IsFocusedCellPartlyHidden(fare)) << "covered";
        }
    }
    grid->SetBounds(grid->Left(), grid->Top(), grid->Width(), height);
    label->SetWidth(150);
    view->BandedColumnAt(4)->SetWidth(400);
    Settle(view);
    // Scrolled sideways, focusing the shown label neither scrolls back nor
    // moves the records.
    Ctl(view)->SetLeftPos(200);
    Settle(view);
    const int leftPos = Ctl(view)->LeftPos();
    ASSERT_GT(leftPos, 0);
    label->SetItemFocused(true);
    Settle(view);
    EXPECT_EQ(Ctl(view)->LeftPos(), leftPos);
    EXPECT_EQ(Ctl(view)->TopRecordIndex(), 0);
}

// Beside a fixed band a column out of sight has no header laid out; focusing
// it scrolls it whole into the band area, from the right and from the left.
TEST_F(BandedControllerHooksTest, FocusingAColumnOutOfSightScrollsItIntoTheBandArea) {
    TcxGridBandedTableView* view = FareMatrix(20);
    Settle(view);
    Ctl(view)->FocusRecordIndex(0);
    Settle(view);
    auto* info = static_cast<TcxGridBandedTableViewInfo*>(view->ViewInfo());
    auto laidOut = [&](TcxGridBandedColumn* column) {
        return info->HeaderViewInfo()->Items(column->VisibleIndex())->IsCalculated;
    };
    TcxGridBandedColumn* last = view->BandedColumnAt(19);
    TcxGridBandedColumn* first = view->BandedColumnAt(1);
    ASSERT_FALSE(laidOut(last));
    last->Focus();
    Settle(view);
    ASSERT_GT(Ctl(view)->LeftPos(), 0);
    platform::TRect header;
    ASSERT_TRUE(info->GetColumnHeaderBounds(last, header));
    EXPECT_EQ(header.Right, info->BandsViewInfo()->BandArea().Right);
    EXPECT_TRUE(laidOut(last));
    EXPECT_FALSE(laidOut(first));
    first->Focus();
    Settle(view);
    ASSERT_TRUE(info->GetColumnHeaderBounds(first, header));
    EXPECT_EQ(header.Left, info->BandsViewInfo()->BandArea().Left);
    EXPECT_TRUE(laidOut(first));
    platform::TObject::Free(view);
}

// A sideways scroll beside fixed bands measures the records again when an
// auto-height preview shows; otherwise their heights are kept.
TEST_F(BandedControllerHooksTest, ASidewaysScrollBesideAnAutoHeightPreviewMeasuresTheRecordsAgain) {
    for (bool preview : {false, true}) {
        SCOPED_TRACE(preview);
        TcxGridBandedTableView* view = Matrix();
        view->BandedColumnAt(3)->SetWidth(400);
        if (preview) {
            view->Preview()->SetColumn(view->BandedColumnAt(0));
            view->Preview()->SetVisible(true);
            view->Preview()->SetAutoHeight(true);
        }
        Settle(view);
        int measured = 0;
        auto* info = static_cast<TcxCustomGridTableViewInfo*>(view->ViewInfo());
        info->Events().OnGetCellHeight = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem*,
                                             TcxGridTableDataCellViewInfo*, int&) { ++measured; };
        view->SizeChanged();
        Settle(view);
        ASSERT_GT(measured, 0) << "a size change measures the records";
        measured = 0;
        Ctl(view)->SetLeftPos(120);
        Settle(view);
        ASSERT_GT(Ctl(view)->LeftPos(), 0);
        EXPECT_EQ(measured > 0, preview);
        platform::TObject::Free(view);
    }
}

}  // namespace
}  // namespace grid::testing
