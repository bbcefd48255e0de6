// The records area: offsetting by records, the mapping of list indexes to
// records, the height cache, the parts' stacking, the no-data text, the
// navigator strip and scrolling by blit.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/user/ui_text.h"
#include "ui/foundation/controls/control_scroll_bar.h"
#include "ui/grid/core/grid_strings.h"
#include "ui/grid/table/tests/records_test_support.h"
#include "ui/grid/view/grid_site.h"

namespace grid::testing {
namespace {

using platform::TRect;
using platform::Variant;

// Must stay well above the number of rows that fit, as the tests scroll by more than a full area
// and still expect a full list.
constexpr int kRows = 60;

// Each test starts from a view already laid out and painted, with records of equal height numbered
// from 0, so a record can be told by its index and a row's place worked out by multiplication.
class RecordsViewInfoTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        view = NewRecordsView();
        name = AddItem(view, "String", "Остановка", 120);
        fare = AddItem(view, "Integer", "Тариф", 60);
        std::vector<std::vector<Variant>> rows;
        for (int i = 0; i < kRows; ++i) rows.push_back({Variant("Остановка " + std::to_string(i)), Variant(i * 10)});
        Fill(view, rows);
        Settle(view);
    }
    // Collects the entries as pointers, so that comparing two collections shows whether an object
    // was kept or replaced.
    std::vector<TcxCustomGridRecordViewInfo*> Entries() {
        std::vector<TcxCustomGridRecordViewInfo*> entries;
        for (int i = 0; i < view->Records()->Count(); ++i) entries.push_back(view->Records()->ExistingItem(i));
        return entries;
    }
    TRecordsTableView* view = nullptr;
    TcxCustomGridTableItem* name = nullptr;
    TcxCustomGridTableItem* fare = nullptr;
};

// Scrolling keeps the entries that stay in view (same objects, moved) and
// makes only the ones scrolled in; by as many as are shown or more, the
// records are laid out anew from the new top.
TEST_F(RecordsViewInfoTest, OffsettingKeepsWhatStaysInViewAndMakesOnlyWhatScrollsIn) {
    struct Case {
        int top, offset;
    };
    const int shown = view->Records()->Count();
    // With more than four entries, the offsets of 3 used below still leave some of them in view.
    ASSERT_GT(shown, 4);
    // Small steps go both ways; then come steps of exactly the number shown, down and up, and one
    // beyond it. Starting at shown + 2 and going back by shown ends at record 2, so no case leaves
    // the range of records.
    for (const Case& c : {Case{0, 1}, Case{5, -1}, Case{0, 3}, Case{6, -3}, Case{0, shown}, Case{shown + 2, -shown},
                          Case{0, shown + 4}}) {
        SCOPED_TRACE("top " + std::to_string(c.top) + " offset " + std::to_string(c.offset));
        view->TestController()->topRecord = c.top;
        Settle(view);
        const std::vector<TcxCustomGridRecordViewInfo*> before = Entries();
        const int height = before[0]->CellBounds.Height();
        // The controller has to report the new top before the layout is offset: the offset tells
        // only how far to move, while the records scrolled in are found from the top.
        view->TestController()->topRecord = c.top + c.offset;
        view->TestViewInfo()->OffsetLayout(c.offset, 0, 0);
        const std::vector<TcxCustomGridRecordViewInfo*> after = Entries();
        ASSERT_EQ(after.size(), before.size());
        const TRect area = view->Records()->Bounds;
        for (int i = 0; i < static_cast<int>(after.size()); ++i) {
            ASSERT_NE(after[i], nullptr);
            EXPECT_EQ(after[i]->GridRecord()->Index(), c.top + c.offset + i);
            EXPECT_EQ(after[i]->CellBounds.Top, area.Top + i * height);
            // The place this entry's record had in the old list. With an offset of 3, entry 0 was
            // entry 3; with -3, entry 3 was entry 0, and entries 0 to 2 are new.
            const int was = i + c.offset;
            const bool kept = std::abs(c.offset) < shown && was >= 0 && was < shown;
            if (kept) { EXPECT_EQ(after[i], before[was]) << "entry " << i; }
            // A complete new layout moves no existing rows, so no pixel offset remains.
            if (std::abs(c.offset) >= shown) { EXPECT_EQ(view->Records()->ItemsOffset, 0); }
        }
        // Going down the records moves the rows up: 3 rows of 20 pixels give -60. Going back by 3
        // gives 60, by the same formula.
        if (c.offset > 0 && c.offset < shown) { EXPECT_EQ(view->Records()->ItemsOffset, -c.offset * height); }
        if (c.offset < 0 && -c.offset < shown) { EXPECT_EQ(view->Records()->ItemsOffset, -c.offset * height); }
    }
}

// If 10 rows are shown, the list first holds records 50 to 59. Two further down it starts at 52
// and only 8 are left, the last of them, entry 7, showing record 59.
TEST_F(RecordsViewInfoTest, NearTheEndOffsettingShortensTheListToTheRecordsLeft) {
    const int shown = view->Records()->Count();
    view->TestController()->topRecord = kRows - shown;
    Settle(view);
    view->TestController()->topRecord = kRows - shown + 2;
    view->TestViewInfo()->OffsetLayout(2, 0, 0);
    EXPECT_EQ(view->Records()->Count(), shown - 2);
    EXPECT_EQ(view->Records()->ExistingItem(shown - 3)->GridRecord()->Index(), kRows - 1);
}

// Laid out backwards, the i-th entry shows record first - i; an index
// beyond the list answers nothing and leaves the list alone.
TEST_F(RecordsViewInfoTest, BackwardsTheListRunsFromTheFirstRecordUp) {
    TTestTableViewInfo* viewInfo = view->TestViewInfo();
    viewInfo->CalculateDown = false;
    viewInfo->ForcedFirstRecordIndex = 5;
    TcxCustomGridRecordsViewInfo* records = view->Records();
    records->Calculate();
    // From record 5 upwards there are six records, 5 to 0. Entry 2 shows 5 - 2 = 3, record 4 is
    // entry 5 - 4 = 1, and record 6 lies on the other side of the first, so it has no entry.
    EXPECT_EQ(records->MaxCount(), 6);
    EXPECT_EQ(records->GetRecordIndex(2), 3);
    ASSERT_GT(records->Count(), 2);
    EXPECT_EQ(records->Items(2)->GridRecord()->Index(), 3);
    EXPECT_EQ(records->GetListIndex(4), 1);
    EXPECT_EQ(records->GetListIndex(6), -1);
    const int count = records->Count();
    // The index equal to the count is the one the layout loop uses to ask for the next row, so the
    // test takes the index after it.
    EXPECT_EQ(records->Items(count + 1), nullptr);
    EXPECT_EQ(records->Count(), count);
    EXPECT_TRUE(viewInfo->IsInternalUse());
    viewInfo->CalculateDown = true;
    // Downwards from record 58 only 58 and 59 remain, which limits the list to two entries however
    // much room is left.
    viewInfo->ForcedFirstRecordIndex = kRows - 2;
    records->Calculate();
    EXPECT_EQ(records->MaxCount(), 2);
    EXPECT_EQ(records->Count(), 2);
    EXPECT_EQ(records->Items(2), nullptr);
    viewInfo->ForcedFirstRecordIndex = -1;
}

// A measured height stays until its cache item is reset; a handler's
// negative height makes an empty cell, never a negative one.
TEST_F(RecordsViewInfoTest, AMeasuredHeightStaysUntilItsCacheItemIsReset) {
    // The handler reads this variable by reference, so assigning to it changes the answer without
    // setting the handler again.
    int answer = 40;
    view->Events().OnGetCellHeight = [&](TcxCustomGridTableView*, TcxCustomGridRecord*, TcxCustomGridTableItem*,
                                           TcxGridTableDataCellViewInfo*, int& height) { height = answer; };
    // SetUp has already laid the view out and measured the rows without the handler; those heights
    // must go before the handler is asked.
    view->ViewInfoCache()->UnassignValues(false);
    Settle(view);
    EXPECT_EQ(view->Records()->ExistingItem(0)->CellBounds.Height(), 40);
    // The handler would now say 25, but a new layout alone keeps using the stored 40.
    answer = 25;
    Settle(view);
    EXPECT_EQ(view->Records()->ExistingItem(0)->CellBounds.Height(), 40);
    view->ViewInfoCache()->UnassignValues(false);
    Settle(view);
    EXPECT_EQ(view->Records()->ExistingItem(0)->CellBounds.Height(), 25);
    // The cell turns -7 into 0, and the row, which starts its maximum at 1, stays one pixel high.
    answer = -7;
    view->ViewInfoCache()->UnassignValues(false);
    Settle(view);
    auto* row = static_cast<TTestRowViewInfo*>(view->Records()->ExistingItem(0));
    EXPECT_EQ(row->cells[0]->CalculateHeight(), 0);
    EXPECT_EQ(row->CellBounds.Height(), 1);
}

// Parts earlier in the list lie further out on their side; top and bottom
// parts do not move each other; a hidden part takes no room.
TEST_F(RecordsViewInfoTest, PartsStackOutsideInOnTheirSides) {
    TTestTableViewInfo* viewInfo = view->TestViewInfo();
    // A part enters the view info's list through its constructor, in the order of these calls. The
    // vector owns it, and the returned pointer is good until the vector is cleared.
    auto add = [&](TcxGridPartAlignment alignment, int height, bool fullWidth = true) {
        viewInfo->parts.push_back(std::make_unique<TTestPart>(viewInfo, alignment, height, fullWidth));
        return viewInfo->parts.back().get();
    };
    TTestPart* groupBox = add(gpaTop, 10);
    TTestPart* footer = add(gpaBottom, 15);
    // Not being full width, this part gets the 100 pixels its CalculateWidth answers instead of
    // the client's width.
    TTestPart* filterBar = add(gpaTop, 20, false);
    TTestPart* header = add(gpaTop, 8);
    TTestPart* hidden = add(gpaBottom, 30);
    hidden->visible = false;
    TTestPart* bottomBar = add(gpaBottom, 5);
    Settle(view);
    const TRect client = viewInfo->ClientBounds();
    EXPECT_EQ(groupBox->CellBounds, (TRect{client.Left, client.Top, client.Right, client.Top + 10}));
    EXPECT_EQ(filterBar->CellBounds, (TRect{client.Left, client.Top + 10, client.Left + 100, client.Top + 30}));
    EXPECT_EQ(header->CellBounds, (TRect{client.Left, client.Top + 30, client.Right, client.Top + 38}));
    EXPECT_EQ(footer->CellBounds, (TRect{client.Left, client.Bottom - 15, client.Right, client.Bottom}));
    EXPECT_EQ(bottomBar->CellBounds, (TRect{client.Left, client.Bottom - 20, client.Right, client.Bottom - 15}));
    EXPECT_EQ(hidden->PartHeight(), 0);
    // The top parts take 10 + 20 + 8 = 38 pixels and the bottom ones 15 + 5 = 20, together 58. The
    // hidden part's 30 are in neither sum.
    EXPECT_EQ(viewInfo->RecordsClientBounds(), (TRect{client.Left, client.Top + 38, client.Right, client.Bottom - 20}));
    EXPECT_EQ(viewInfo->GetNonRecordsHeight(false), 58);
    EXPECT_EQ(view->Records()->ExistingItem(0)->CellBounds.Top, client.Top + 38);
    // The filter bar moved to the bottom, next to the records.
    filterBar->alignment = gpaBottom;
    // The last index makes it the innermost part of its side: it ends above the 15 + 5 pixels of
    // the other two. The header closes the gap left at the top and moves up to 10.
    filterBar->SetPartIndex(viewInfo->PartCount() - 1);
    Settle(view);
    EXPECT_EQ(filterBar->CellBounds.Bottom, client.Bottom - 20);
    EXPECT_EQ(footer->CellBounds.Bottom, client.Bottom);
    EXPECT_EQ(header->CellBounds.Top, client.Top + 10);
    // The header now covers 10 to 18 below the client's top, so 12 falls inside it. Every test
    // part answers with the header's hit test, so this tells a part from the records, not one part
    // from another.
    EXPECT_NE(viewInfo->GetHitTest(platform::TPoint{client.Left + 5, client.Top + 12}), nullptr);
    EXPECT_EQ(viewInfo->GetHitTest(platform::TPoint{client.Left + 5, client.Top + 12})->HitTestCode(), htHeader);
    // Destroying the parts also takes them out of the view info's list, as the count shows. The
    // plain pointers above are not to be used after this.
    viewInfo->parts.clear();
    EXPECT_EQ(viewInfo->PartCount(), 0);
}

TEST_F(RecordsViewInfoTest, TheNoDataTextShowsOnlyWithoutRecordsAndWhenNotSetEmpty) {
    TTestTableViewInfo* viewInfo = view->TestViewInfo();
    EXPECT_FALSE(viewInfo->ShowsNoDataText());
    view->GridDataController()->SetRecordCount(0);
    Settle(view);
    EXPECT_TRUE(viewInfo->ShowsNoDataText());
    EXPECT_EQ(viewInfo->GetNoDataText(), "<No data to display>");
    // The text is the library's own, in the user's language.
    platform::SetUiLanguage(platform::UiLanguage::Russian);
    EXPECT_EQ(viewInfo->GetNoDataText(), "<Нет данных для отображения>");
    // The language is not a setting of this view, so it is put back for whatever runs next. The
    // check before it is an EXPECT, which lets the test get here even when it fails.
    platform::SetUiLanguage(platform::UiLanguage::English);
    TRect r;
    viewInfo->GetNoDataTextBounds(r);
    EXPECT_EQ(r, viewInfo->RecordsClientBounds());
    view->TableOptionsView()->SetNoDataToDisplayInfoText("");
    EXPECT_FALSE(viewInfo->ShowsNoDataText());
    view->TableOptionsView()->SetNoDataToDisplayInfoText("Нет остановок");
    EXPECT_EQ(viewInfo->GetNoDataText(), "Нет остановок");
}

// Pixels are moved only when nothing in the records area would be left
// wrong by it.
TEST_F(RecordsViewInfoTest, ABackgroundBitmapOrTheNoDataTextRefusesScrollingByBlit) {
    auto* painter = static_cast<TcxCustomGridTablePainter*>(view->Painter());
    // The plain view allows the blit, which shows that the refusals below come from the bitmap or
    // the missing records.
    EXPECT_TRUE(painter->CanScrollByBlit(1, 0, 0));
    platform::TBitmap* bitmap = view->BackgroundBitmaps()->Bitmaps(0);
    // The bitmap object is there from the start; it counts only once it has a size, and setting
    // both sides to 0 undoes it.
    bitmap->SetWidth(8);
    bitmap->SetHeight(8);
    EXPECT_FALSE(painter->CanScrollByBlit(1, 0, 0));
    EXPECT_FALSE(painter->CanScrollByBlit(0, 5, 0));
    bitmap->SetWidth(0);
    bitmap->SetHeight(0);
    EXPECT_TRUE(painter->CanScrollByBlit(1, 0, 0));
    view->GridDataController()->SetRecordCount(0);
    Settle(view);
    EXPECT_FALSE(painter->CanScrollByBlit(1, 0, 0));
}

// Without a horizontal scroll bar the navigator's strip lies under the
// records, as wide as them and the vertical bar.
TEST_F(RecordsViewInfoTest, TheNavigatorStripLiesUnderTheRecords) {
    TTestTableViewInfo* viewInfo = view->TestViewInfo();
    // Taken before the navigator is switched on, to measure how much height it takes away.
    const TRect full = viewInfo->ClientBounds();
    view->TableOptionsView()->SetNavigator(true);
    Settle(view);
    const TRect client = viewInfo->ClientBounds();
    // The 18 pixels, like the width of 120 below, are the fixed answers of the test's view info.
    EXPECT_EQ(client.Bottom, full.Bottom - 18);
    TRect strip;
    viewInfo->GetNavigatorSiteBounds(strip);
    // The client area ends where the vertical bar begins, but the strip runs on beneath the bar.
    // With a client right edge of 300 and a bar of 16, the strip ends at 316; a hidden bar adds
    // nothing.
    const int vbar = view->Site()->VScrollBarVisible() ? view->Site()->VScrollBar()->Width() : 0;
    EXPECT_EQ(strip, (TRect{client.Left, client.Bottom, client.Right + vbar, client.Bottom + 18}));
    TRect navigator;
    viewInfo->GetNavigatorBounds(navigator);
    EXPECT_EQ(navigator.Width(), 120);
    // There are no parts in this test, so the whole height outside the records is the strip's.
    EXPECT_EQ(viewInfo->GetNonRecordsHeight(true), 18);
}

}  // namespace
}  // namespace grid::testing
