// The table view's answers about its records (fully shown, equal or
// data-dependent heights), scrolling by offsetting what is laid out, the
// pairing of two views item by item, renaming, children and defaults, the
// column's best fit, sizing and custom drawing, and the values old form
// streams keep under former names.
#include <gtest/gtest.h>

#include <functional>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/filer.h"
#include "platform/rtl/streams.h"
#include "ui/grid/core/grid_level.h"
#include "ui/grid/table/table_controller.h"
#include "ui/grid/table/tests/grid_layout_support.h"
#include "ui/grid/table/view_filtering.h"

namespace grid::testing {
namespace {

using platform::Variant;

// Builds real table views in a grid, changes them through their public methods and compares what
// the layout, the painted pixels or the stored properties then say. Layout answers and view infos
// are read after Settle, and pixels after Pump, because a change to the view reaches the rows and
// the screen only through those steps. Tables of numbered stops serve most tests, and the
// two-column distance grid serves those on fitting and custom drawing. The stream test needs no
// layout: it writes values under former names to memory and reads them into a live view's option
// objects.
class TableViewRecordsTest : public GridLayoutTest {
protected:
    // Names are numbered from 1 while records count from 0, so record 0 holds stop 1 and record 19
    // of Stops(20) holds stop 20.
    TcxGridTableView* Stops(int count) {
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back("Остановка " + std::to_string(i + 1));
        return StopsTable(names);
    }
};

TEST_F(TableViewRecordsTest, ARecordIsFullyShownOnlyWhenLaidOutWholeAndTheGridIsUnlocked) {
    TcxGridTableView* view = Stops(20);
    Settle(view);
    TcxGridRowsViewInfo* rows = Rows(view);
    // Both bounds are needed: with fewer than three rows the first and last shown records would
    // hardly differ, and with all 20 shown record 19 could not stand for one outside the window.
    ASSERT_GT(rows->VisibleCount, 2);
    ASSERT_LT(rows->VisibleCount, 20);
    EXPECT_TRUE(view->IsRecordFullyVisible(0));
    EXPECT_TRUE(view->IsRecordFullyVisible(rows->VisibleCount - 1));
    EXPECT_FALSE(view->IsRecordFullyVisible(19));
    // A negative index is answered with false rather than an error.
    EXPECT_FALSE(view->IsRecordFullyVisible(-1));
    // The lock alone changes the answer: record 0 was fully shown a moment before, and it is again
    // once the update has ended and the layout is settled.
    grid->BeginUpdate();
    EXPECT_FALSE(view->IsRecordFullyVisible(0));
    grid->EndUpdate();
    Settle(view);
    EXPECT_TRUE(view->IsRecordFullyVisible(0));
}

TEST_F(TableViewRecordsTest, RecordHeightsAreEqualOrFollowTheDataAsTheOptionsSay) {
    struct Case {
        const char* name;
        std::function<void(TcxGridTableView*)> set;
        // Equal and data-dependent are not opposites. A fixed-height preview and grouping both
        // make heights unequal although no height follows the data.
        bool equal, dataDependent, focusedSpecial;
    };
    const Case cases[] = {
        {"plain", [](TcxGridTableView*) {}, true, false, false},
        {"cell auto height", [](TcxGridTableView* v) { v->OptionsView()->SetCellAutoHeight(true); }, false, true,
         false},
        {"auto height, buttons of the focused record",
         [](TcxGridTableView* v) {
             v->OptionsView()->SetCellAutoHeight(true);
             v->OptionsView()->SetShowEditButtons(gsebForFocusedRecord);
         },
         false, true, true},
        {"preview with auto height",
         [](TcxGridTableView* v) {
             // Auto height is not set here, so the case relies on the preview having it on by
             // default; the next case turns it off and loses only the dependence on data.
             v->Preview()->SetColumn(v->ColumnAt(1));
             v->Preview()->SetVisible(true);
         },
         false, true, false},
        {"preview of fixed height",
         [](TcxGridTableView* v) {
             v->Preview()->SetColumn(v->ColumnAt(1));
             v->Preview()->SetAutoHeight(false);
             v->Preview()->SetVisible(true);
         },
         false, false, false},
        {"grouped", [](TcxGridTableView* v) { v->ColumnAt(2)->SetGroupIndex(0); }, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TcxGridTableView* view = Stops(5);
        c.set(view);
        Settle(view);
        EXPECT_EQ(view->HasEqualRecordHeights(), c.equal);
        EXPECT_EQ(view->IsRecordHeightDataDependent(), c.dataDependent);
        EXPECT_EQ(view->IsFocusedRecordHeightSpecial(), c.focusedSpecial);
        // Every case gets a view of its own, so options set by one case cannot leak into the next.
        platform::TObject::Free(view);
    }
}

// Scrolling moves the laid-out rows and the pixels already shown; the
// screen then equals a layout and paint made anew at the same top record.
TEST_F(TableViewRecordsTest, ScrollingByRecordsShowsWhatAFreshLayoutShows) {
    TcxGridTableView* view = Stops(30);
    Settle(view);
    auto* controller = static_cast<TcxCustomGridTableController*>(view->Controller());
    const int shown = Rows(view)->VisibleCount;
    ASSERT_GT(shown, 3);
    // Starting at record 0, the requested tops are 1, 3, 2, shown + 3 and 2 again. The two long
    // steps exceed the number of shown rows, so none of the rows on screen can be kept, while the
    // short ones leave an overlap to move.
    for (int step : {1, 2, -1, shown + 1, -(shown + 1)}) {
        SCOPED_TRACE(step);
        // Comparing the object itself proves that the row was moved and not rebuilt: after one
        // step down, what stood second must stand first.
        TcxGridDataRowViewInfo* kept = step == 1 ? Row(view, 1) : nullptr;
        controller->SetTopRecordIndex(controller->TopRecordIndex() + step);
        Pump();
        if (kept) { EXPECT_EQ(Row(view, 0), kept); }
        // The scrolled picture has to be taken before Settle and Invalidate, since these replace
        // it with the freshly laid-out one it is compared to.
        const std::vector<std::uint32_t> scrolled = GridPixels();
        Settle(view);
        view->Painter()->Invalidate();
        Pump();
        EXPECT_EQ(scrolled, GridPixels());
    }
}

TEST_F(TableViewRecordsTest, APairedViewTakesItsChangesBackOntoTheItemsItStandsFor) {
    TcxGridTableView* view = Stops(3);
    // Set before Assign, so that a different tag given to the copy later can show whether tags
    // travel back.
    view->ColumnAt(1)->SetTag(7);
    TcxGridTableView* copy = NewTableView();
    copy->Assign(view);
    ASSERT_EQ(copy->ColumnTotal(), 4);
    // Linking does more than pair the items: it also prepares the copy for editing its contents,
    // turning on appending, inserting, cell selection and the navigator, and ruling out cell
    // merging.
    view->LinkItemsTo(copy);
    EXPECT_TRUE(copy->TableOptionsData()->Appending());
    EXPECT_TRUE(copy->TableOptionsData()->Inserting());
    EXPECT_TRUE(copy->OptionsSelection()->CellSelect());
    EXPECT_TRUE(copy->OptionsView()->Navigator());
    EXPECT_FALSE(copy->AllowCellMerging());
    EXPECT_EQ(copy->ColumnAt(2)->LinkedItem, view->ColumnAt(2));

    // Held by pointer because the positions of both columns change below.
    TcxGridColumn* name = view->ColumnAt(1);
    TcxGridColumn* fare = view->ColumnAt(3);
    copy->ColumnAt(1)->SetCaption("Пункт");
    copy->ColumnAt(1)->SetTag(99);
    // The copy's order 0, 1, 2, 3 becomes 3, 0, 1, 2, so the column grouped on the next line is
    // the partner of fare, not of the original first column.
    copy->ChangeItemIndex(copy->ColumnAt(3), 0);
    copy->ColumnAt(0)->SetGroupIndex(0);
    copy->OptionsView()->SetFooter(true);
    copy->OptionsView()->SetDataRowHeight(40);
    // An item that left the view is passed over.
    delete view->ColumnAt(2);
    // The original holds columns 0, 1 and 3 by now. Taking over the copy's order without the
    // deleted column gives 3, 0, 1, which puts fare first and leaves three columns.
    view->AssignItemsFromLinked(copy);
    EXPECT_EQ(name->Caption(), "Пункт");
    // Caption, order, grouping and view options come back, but the tag does not: the copy's 99 is
    // ignored.
    EXPECT_EQ(name->Tag(), 7);
    EXPECT_EQ(view->ColumnAt(0), fare);
    EXPECT_EQ(fare->GroupIndex(), 0);
    EXPECT_EQ(view->ColumnTotal(), 3);
    EXPECT_TRUE(view->OptionsView()->Footer());
    EXPECT_EQ(view->OptionsView()->DataRowHeight(), 40);
}

TEST_F(TableViewRecordsTest, RenamingTheViewRenamesItsItemsWhichAreItsChildrenInOrder) {
    TcxGridTableView* view = Stops(2);
    // The view needs its first name before the columns get theirs, because renaming replaces the
    // old view name at the start of an item's name. ViewOstNumber becomes ViewRastNumber, while Km
    // has no such prefix and stays.
    view->SetName("ViewOst");
    view->ColumnAt(0)->SetName("ViewOstNumber");
    view->ColumnAt(1)->SetName("ViewOstName");
    view->ColumnAt(2)->SetName("Km");
    view->SetName("ViewRast");
    EXPECT_EQ(view->ColumnAt(0)->Name(), "ViewRastNumber");
    EXPECT_EQ(view->ColumnAt(1)->Name(), "ViewRastName");
    EXPECT_EQ(view->ColumnAt(2)->Name(), "Km");

    std::vector<platform::TComponent*> children;
    view->GetChildren([&children](platform::TComponent* child) { children.push_back(child); }, form);
    ASSERT_EQ(children.size(), 4u);
    EXPECT_EQ(children[3], view->ColumnAt(3));
    TcxGridColumn* fare = view->ColumnAt(3);
    // The child order is the column order, so placing a child first moves the column itself to
    // index 0.
    view->SetChildOrder(fare, 0);
    EXPECT_EQ(view->ColumnAt(0), fare);
}

TEST_F(TableViewRecordsTest, RestoringDefaultsGivesCaptionsAlignmentsAndWidthsBack) {
    TcxGridTableView* view = Stops(2);
    TcxGridColumn* km = view->ColumnAt(2);
    const int defaultWidth = km->DefaultWidth();
    km->SetCaption("Расстояние");
    km->SetWidth(defaultWidth + 40);
    // Confirms that the alignment starts away from the default, otherwise the left alignment
    // expected after the restore would prove nothing.
    ASSERT_EQ(km->HeaderAlignmentHorz(), platform::taRightJustify);
    view->RestoreDefaults();
    EXPECT_EQ(km->Caption(), km->DefaultCaption());
    // Checked apart from the width, since a column could have the default width and still count it
    // as assigned.
    EXPECT_FALSE(km->IsWidthAssigned());
    EXPECT_EQ(km->Width(), defaultWidth);
    EXPECT_EQ(km->HeaderAlignmentHorz(), platform::taLeftJustify);
}

TEST_F(TableViewRecordsTest, BestFitIsNoNarrowerThanTheHeaderAndFooterAndSizingFollowsTheView) {
    TcxGridTableView* view = DistanceGrid(3);
    TcxGridColumn* km = view->ColumnAt(1);
    // A caption much longer than the kilometre values makes the header the part that decides the
    // fitted width.
    km->SetCaption("Расстояние от начала маршрута");
    Settle(view);
    TcxGridColumnHeaderViewInfo* header = Info(view)->HeaderViewInfo()->Items(1);
    ASSERT_EQ(header->Column(), km);
    EXPECT_GE(km->MeasureContentWidth(), header->GetBestFitWidth());
    // Kept as a number so that the comparison after the second Settle does not depend on a header
    // cell of the earlier layout.
    const int headerWidth = header->GetBestFitWidth();
    km->ApplyFitWidth();
    Settle(view);
    EXPECT_GE(km->Width(), headerWidth);

    EXPECT_TRUE(km->IsSizable());
    view->OptionsCustomize()->SetColumnHorzSizing(false);
    EXPECT_FALSE(km->IsSizable());
    // The view's option is turned back on so that only the column's own option can forbid sizing
    // in the last check.
    view->OptionsCustomize()->SetColumnHorzSizing(true);
    km->Options()->SetHorzSizing(false);
    EXPECT_FALSE(km->IsSizable());
}

// The column's handler draws first; the view's draws what it left.
TEST_F(TableViewRecordsTest, AColumnsOwnCustomDrawComesBeforeTheViews) {
    TcxGridTableView* view = DistanceGrid(3);
    TcxGridColumn* km = view->ColumnAt(1);
    std::vector<std::string> calls;
    bool columnDone = false;
    view->OnCustomDrawColumnHeader = [&](TcxCustomGridView*, foundation::TcxCanvas*, TcxCustomGridViewCellViewInfo*,
                                         bool&) { calls.push_back("view header"); };
    km->OnCustomDrawHeader = [&](TcxCustomGridView* sender, foundation::TcxCanvas*, TcxCustomGridViewCellViewInfo* cell,
                                 bool& done) {
        EXPECT_EQ(sender, view);
        EXPECT_EQ(static_cast<TcxGridColumnHeaderViewInfo*>(cell)->Column(), km);
        calls.push_back("column header");
        // The flag lets one handler play both parts: the first paint leaves the header to the
        // view's handler, the second keeps it.
        done = columnDone;
    };
    km->OnCustomDrawFooterCell = [&](TcxCustomGridView*, foundation::TcxCanvas*, TcxCustomGridViewCellViewInfo*,
                                     bool& done) {
        calls.push_back("column footer");
        done = true;
    };
    view->OnCustomDrawFooterCell = [&](TcxCustomGridView*, foundation::TcxCanvas*, TcxCustomGridViewCellViewInfo*,
                                       bool&) { calls.push_back("view footer"); };
    Settle(view);
    // Calls made while settling are dropped, so the counts belong to the single paint that
    // follows.
    calls.clear();
    view->Painter()->Invalidate();
    Pump();
    auto count = [&calls](const char* what) { return std::count(calls.begin(), calls.end(), std::string(what)); };
    EXPECT_EQ(count("column header"), 1);
    EXPECT_EQ(count("view header"), 2);  // both headers
    EXPECT_EQ(count("column footer"), 1);
    EXPECT_EQ(count("view footer"), 1);  // the other column's
    calls.clear();
    columnDone = true;
    view->Painter()->Invalidate();
    Pump();
    EXPECT_EQ(count("column header"), 1);
    // With the kilometre header marked done, the view's handler is left with the other column's
    // header only, one call instead of two.
    EXPECT_EQ(count("view header"), 1);
}

// Writes name-value pairs as an old form stream kept them.
class OldValues : public platform::TPersistent {
public:
    std::vector<std::pair<std::string, std::function<void(platform::TWriter&)>>> values;
    void DefineProperties(platform::TFiler* filer) override {
        // There is no reader, as these objects are only written, and the last argument says there
        // is data, so every pair reaches the stream in list order.
        for (auto& [name, write] : values) filer->DefineProperty(name, nullptr, write, true);
    }
};

void ReadOld(OldValues& values, platform::TPersistent* into) {
    platform::TMemoryStream stream;
    platform::TWriter(stream).WriteProperties(&values);
    // Writing leaves the position at the end, so without the rewind the reader would find nothing.
    stream.SetPosition(0);
    platform::TReader(stream).ReadProperties(into);
}

TEST_F(TableViewRecordsTest, OldStreamsValuesReachTheirNewPlaces) {
    TcxGridTableView* view = Stops(2);
    // Each helper returns a function that holds its value by copy and writes it later, when the
    // properties are streamed.
    auto boolean = [](bool b) { return [b](platform::TWriter& w) { w.WriteBoolean(b); }; };
    auto integer = [](int i) { return [i](platform::TWriter& w) { w.WriteInteger(i); }; };
    auto ident = [](const char* s) { return [s](platform::TWriter& w) { w.WriteIdent(s); }; };

    OldValues selection;
    selection.values = {{"HideFocusRect", boolean(false)}};
    // The starting value must be true, or the false read from the stream could not be told from
    // the default.
    ASSERT_TRUE(view->OptionsSelection()->HideFocusRectOnExit());
    ReadOld(selection, view->OptionsSelection());
    EXPECT_FALSE(view->OptionsSelection()->HideFocusRectOnExit());

    OldValues options;
    options.values = {{"NewItemRow", boolean(true)},
                      {"NewItemRowInfoText", [](platform::TWriter& w) { w.WriteString("Новая остановка"); }},
                      {"NewItemRowSeparatorColor", integer(0x0000FF)},
                      {"NewItemRowSeparatorWidth", integer(3)}};
    ReadOld(options, view->OptionsView());
    EXPECT_TRUE(view->NewItemRow()->Visible());
    EXPECT_EQ(view->NewItemRow()->InfoText(), "Новая остановка");
    EXPECT_EQ(view->NewItemRow()->SeparatorColor(), 0x0000FF);
    EXPECT_EQ(view->NewItemRow()->SeparatorWidth(), 3);

    OldValues filtering;
    // DropDownWidth comes first with 240 and ColumnPopupDropDownWidth last with 250; the item
    // popup must end at 250.
    filtering.values = {{"CustomizeDialog", boolean(false)},   {"DropDownWidth", integer(240)},
                        {"MaxDropDownCount", integer(12)},     {"MRUItemsListDropDownCount", integer(6)},
                        {"Position", ident("fpTop")},          {"Visible", ident("fvAlways")},
                        {"ColumnPopupDropDownWidth", integer(250)}};
    ReadOld(filtering, view->Filtering());
    EXPECT_FALSE(view->FilterBox()->CustomizeDialog());
    EXPECT_EQ(view->Filtering()->ItemPopup()->DropDownWidth(), 250);
    EXPECT_EQ(view->Filtering()->ItemPopup()->MaxDropDownItemCount(), 12);
    EXPECT_EQ(view->FilterBox()->MRUItemsListDropDownCount(), 6);
    EXPECT_EQ(view->FilterBox()->Position(), fpTop);
    EXPECT_EQ(view->FilterBox()->Visible(), fvAlways);

    // A name the values do not know is refused with the name.
    OldValues bad;
    bad.values = {{"Visible", ident("fvSometimes")}};
    try {
        ReadOld(bad, view->Filtering());
        // Without this a read that accepts the unknown name would pass unnoticed.
        ADD_FAILURE() << "no error";
    } catch (const platform::EReadError& e) {
        EXPECT_NE(std::string(e.what()).find("fvSometimes"), std::string::npos) << e.what();
    }
    EXPECT_EQ(view->FilterBox()->Visible(), fvAlways);
    OldValues colourName;
    // The colour is read as a number only. An identifier raises an error and leaves the 0x0000FF
    // read earlier in place.
    colourName.values = {{"NewItemRowSeparatorColor", ident("clRed")}};
    EXPECT_THROW(ReadOld(colourName, view->OptionsView()), platform::EReadError);
    EXPECT_EQ(view->NewItemRow()->SeparatorColor(), 0x0000FF);
}

}  // namespace
}  // namespace grid::testing
