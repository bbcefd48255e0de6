// The banded controller: the focus moving cell to cell through the band
// rows, Up and Down between the lines of a record and on to the next
// record, and the pressed band.
#include <gtest/gtest.h>

#include "platform/user/keys.h"
#include "ui/grid/banded/banded_controller.h"
#include "ui/grid/banded/tests/banded_test_support.h"
#include "ui/grid/data/grid_data_controller.h"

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

}  // namespace
}  // namespace grid::testing
