// The controller's items, records, values with their index checks, the
// comparison options, and its row face: focus, selection, bookmark and the
// grouping facade.
#include "ui/data/controller/controller_groups.h"
#include "ui/data/rows/data_errors.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;

// Gives the message of a refused operation, or an empty string when the action went through. Other
// exception types are not caught and fail the test. What the action changed stays changed.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const EcxInvalidDataControllerOperation& e) {
        return e.Message();
    }
    return {};
}

// The table starts with two columns and no records; a test that needs records loads its own.
struct Controller : ::testing::Test {
    Controller() {
        c.AddColumn(TcxStringValueType::Class(), "Name");
        c.AddColumn(TcxIntegerValueType::Class(), "Amount");
    }
    TestController c;
};

TEST_F(Controller, IndexesOutsideTheTableAreRefused) {
    c.Load({{"a", 1}, {"b", 2}});
    const std::string record = "RecordIndex out of range";
    const std::string item = "ItemIndex out of range";
    struct Case {
        const char* what;
        std::function<void()> action;
        std::string error;
    };
    // The cases run in this order on one controller, and the first makes the count 3. That is why
    // 3 is "at count" and 4 is "past count" in the later ones. An insert accepts an index equal to
    // the count, while reading a value there is refused.
    const Case cases[] = {
        {"insert at count appends", [&] { c.InsertRecordAt(2); }, ""},
        {"insert past count", [&] { c.InsertRecordAt(4); }, record},
        {"insert below 0", [&] { c.InsertRecordAt(-1); }, record},
        {"value at count", [&] { c.GetValue(3, 0); }, record},
        {"value of item count", [&] { c.GetValue(0, 2); }, item},
        {"value of item -1", [&] { c.SetValue(0, -1, 1); }, item},
        {"text of record -5", [&] { c.GetDisplayText(-5, 0); }, record},
    };
    for (const Case& test : cases) EXPECT_EQ(ErrorOf(test.action), test.error) << test.what;
    // Three records are the two loaded ones and the one appended by the first case, so the refused
    // inserts added nothing. The appended record has no values.
    EXPECT_EQ(c.RecordCount(), 3);
    EXPECT_TRUE(c.GetValue(2, 0).IsNull());
    // The new-item record is internal but accepted.
    EXPECT_EQ(ErrorOf([&] { c.SetValue(c.NewItemRecordIndex(), 0, "n"); }), "");
}

// The in-place question answers as making the stored text and comparing it
// would: every value type, nulls, empty and Russian texts, kept display
// texts (set, empty or never set), a field without a value source, a record
// without values and the new-item record.
TEST(ControllerStoredText, ComparedInPlaceAsTheMadeTextWouldBe) {
    TestController c;
    const TcxValueTypeClass types[] = {
        TcxStringValueType::Class(),   TcxWideStringValueType::Class(),   TcxSmallintValueType::Class(),
        TcxIntegerValueType::Class(),  TcxWordValueType::Class(),         TcxBooleanValueType::Class(),
        TcxFloatValueType::Class(),    TcxCurrencyValueType::Class(),     TcxDateTimeValueType::Class(),
        TcxLargeIntValueType::Class(), TcxFMTBcdValueType::Class(),       TcxSQLTimeStampValueType::Class(),
        TcxVariantValueType::Class(),  TcxObjectValueType::Class(),       TcxStringValueType::Class(),
        TcxWideStringValueType::Class(), TcxIntegerValueType::Class(),    nullptr,
    };
    for (TcxValueTypeClass type : types) c.AddColumn(type);
    // Items 14, 15 and 16 repeat the string, wide string and integer types, this time with their
    // display text kept beside the value. Item 17, the last, has no value type at all.
    const int kept[] = {14, 15, 16};
    for (int item : kept) c.SetItemTextStored(item, true);
    // Every value is offered to every column. The string with a zero byte in the middle is built
    // with its length of 3, so a comparison that stops at the zero would take it for "a".
    const Variant values[] = {
        Variant::Null(),  Variant(""),   Variant("Зона 1"), Variant("40,40р."),  Variant(std::string("a\0b", 3)),
        Variant(7),       Variant(-12),  Variant(3.5),      Variant(true),       Variant::FromCurrency(platform::Currency{134000}),
        Variant::FromDate(45000.25),     Variant(static_cast<long long>(1) << 40),
    };
    c.BeginUpdate();
    for (const Variant& value : values) {
        const int record = c.AppendRecord();
        for (int item = 0; item < c.ItemCount(); ++item) {
            // The try block surrounds a single field, so a refused value costs only that field and
            // the rest of the record is still filled.
            try {
                c.SetValue(record, item, value);
            } catch (const std::exception&) {
                // A value the type cannot hold leaves the field null.
            }
        }
    }
    // One more record is left without values, which makes 13: twelve from the values, at 0 to 11,
    // and this one at 12.
    c.AppendRecord();
    c.EndUpdate();
    // Records 0 to 2 get a kept text and the later ones never do, so a text set to empty can be
    // told from one that was never set.
    const std::string texts[] = {"", "Полный", "40,40р."};
    for (int record = 0; record < 3; ++record)
        for (int item : kept) c.SetDisplayText(record, item, texts[record]);
    c.SetValue(c.NewItemRecordIndex(), 0, Variant("Багаж"));

    std::vector<int> records;
    for (int record = 0; record < c.RecordCount(); ++record) records.push_back(record);
    // The new-item record lies outside 0 to RecordCount() - 1 and has to be added by hand.
    records.push_back(c.NewItemRecordIndex());
    // Counts the texts that are not empty. Without the check at the end, the comparisons could all
    // pass on empty strings and prove nothing.
    int nonEmpty = 0;
    for (int record : records)
        for (int item = 0; item < c.ItemCount(); ++item) {
            // This made text is the reference against which the other ways of asking are checked.
            const std::string stored = c.StoredDisplayText(record, item);
            nonEmpty += !stored.empty();
            // Read with its mark, the text is the same and the mark the one
            // taken apart.
            TcxStoredTextMark mark;
            EXPECT_EQ(c.StoredDisplayText(record, item, mark), stored) << "record " << record << ", item " << item;
            // The mark can be had together with the text or on its own, and both must agree in
            // definition, change count and record.
            const TcxStoredTextMark apart = c.MarkStoredText(record, item);
            EXPECT_TRUE(mark.def == apart.def && mark.changes == apart.changes && mark.record == apart.record)
                << "record " << record << ", item " << item;
            // The questions include the text itself, the empty text, the text with one letter more
            // and texts that other fields hold, so that both answers, yes and no, come up.
            std::vector<std::string> asked = {stored, "", stored + "р", "Зона 1", "40,40р.", "Полный", "7", "Багаж"};
            // The last byte is cut off, not the last letter, so the result may end in half a
            // Cyrillic letter. That does no harm, since only the bytes are compared. An empty text
            // has nothing to cut.
            if (!stored.empty()) asked.push_back(stored.substr(0, stored.size() - 1));
            for (const std::string& text : asked) {
                EXPECT_EQ(c.StoredDisplayTextIs(record, item, text), stored == text)
                    << "record " << record << ", item " << item << ", stored \"" << stored << "\", asked \"" << text
                    << "\"";
                // Read into a text held before, which it tells apart.
                std::string into = text;
                TcxStoredTextMark intoMark;
                // The answer is true when the held text differed from the stored one. Either way
                // the held text ends up equal to the stored one and the mark is filled, also when
                // nothing changed.
                EXPECT_EQ(c.StoredDisplayTextInto(record, item, into, intoMark), stored != text)
                    << "record " << record << ", item " << item << ", asked \"" << text << "\"";
                EXPECT_EQ(into, stored) << "record " << record << ", item " << item;
                EXPECT_TRUE(intoMark.def == apart.def && intoMark.changes == apart.changes &&
                            intoMark.record == apart.record)
                    << "record " << record << ", item " << item;
            }
        }
    EXPECT_GT(nonEmpty, 60);
    const std::string record = "RecordIndex out of range";
    // The in-place question checks its indexes like the other calls: the count itself is already
    // outside, for records and for items.
    EXPECT_EQ(ErrorOf([&] { c.StoredDisplayTextIs(c.RecordCount(), 0, ""); }), record);
    EXPECT_EQ(ErrorOf([&] { c.StoredDisplayTextIs(0, c.ItemCount(), ""); }), "ItemIndex out of range");
}

// The new record takes index 1 with null values, and "b" moves from 1 to 2. The rows follow at
// once.
TEST_F(Controller, InsertRecordAtShiftsTheRecordsAfterIt) {
    c.Load({{"a", 1}, {"b", 2}});
    c.InsertRecordAt(1);
    EXPECT_EQ(c.GetValue(0, 0).ToString(), "a");
    EXPECT_TRUE(c.GetValue(1, 0).IsNull());
    EXPECT_EQ(c.GetValue(2, 0).ToString(), "b");
    EXPECT_EQ(c.RowTotal(), 3);
}

TEST_F(Controller, RecordCountClampsAtZeroAndAddingAnItemTwiceFails) {
    c.Load({{"a", 1}, {"b", 2}});
    // A negative count is taken as 0. The records go but the items stay, which is why adding the
    // first item again is still refused.
    c.SetRecordCount(-5);
    EXPECT_EQ(c.RecordCount(), 0);
    EXPECT_EQ(c.RowTotal(), 0);
    EXPECT_EQ(ErrorOf([&] { c.AddItem(c.items[0].get()); }), "Item already exists");
    // Names are matched without regard to case.
    EXPECT_EQ(c.FindItemByName("aMOUNT"), c.items[1].get());
}

TEST_F(Controller, StringComparisonFollowsTheOptions) {
    c.Load({{"b", 1}, {"B", 2}, {"a", 3}});
    struct Case {
        TcxDataControllerOptions options;
        int expected;
    };
    // With no options "b" comes after "B", as its character code is higher, hence 1. With the case
    // ignored the two are equal, with or without the ANSI sort.
    for (const Case& test : {Case{0, 1}, Case{dcoCaseInsensitive, 0}, Case{dcoAnsiSort | dcoCaseInsensitive, 0}}) {
        c.SetOptions(test.options);
        const int result = c.CompareRecords(0, 1, c.FieldOfItem(0));
        // Only the sign of a comparison has a meaning, so the result is reduced to -1, 0 or 1
        // before it is checked.
        EXPECT_EQ((result > 0) - (result < 0), test.expected) << test.options;
    }
    c.SetOptions(dcoCaseInsensitive);
    // Descending order puts "a" last whichever way round the two equal names "b" and "B" come.
    c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
    EXPECT_EQ(c.GetValue(RowRecords(c).back(), 0).ToString(), "a");
}

TEST_F(Controller, SortIndexesAndTheSortingBySummaryItem) {
    c.Load({{"b", 3}, {"a", 2}, {"a", 1}});
    // Items sort in the order they were added to the sorting. Name ascending comes first and
    // Amount descending decides between the two "a" records: 2 before 1, so the records are 1, 2,
    // 0.
    c.ChangeSortingOrder(0, TcxDataSortOrder::soAscending);
    c.ChangeSortingOrder(1, TcxDataSortOrder::soDescending);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{1, 2, 0}));
    // Amount moves to the front of the sorting and keeps its descending order: 3, 2, 1 are records
    // 0, 1, 2.
    c.ChangeSortIndex(1, 0);
    EXPECT_EQ(c.SortingItemAt(0), 1);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{0, 1, 2}));
    c.SetSortingBySummaryItem(1);
    EXPECT_EQ(c.SortingBySummaryItem(), 1);
    // Removing the item also puts the sorting by summary item back to -1.
    c.RemoveItem(c.items[1].get());
    EXPECT_EQ(c.SortingBySummaryItem(), -1);
}

TEST_F(Controller, KeyValuesOfARecord) {
    c.Load({{"a", 1}, {"b", 2}});
    // The shape of the key depends on the number of fields: none gives null, one gives the plain
    // value, and several give an array in the order of the fields asked for.
    EXPECT_TRUE(c.KeyValueOfRecord(1, {}).IsNull());
    EXPECT_EQ(c.KeyValueOfRecord(1, {c.FieldOfItem(1)}).ToInteger(), 2);
    const Variant both = c.KeyValueOfRecord(1, {c.FieldOfItem(0), c.FieldOfItem(1)});
    ASSERT_TRUE(both.IsArray());
    EXPECT_EQ(both.Element(0).ToString(), "b");
    EXPECT_EQ(both.Element(1).ToInteger(), 2);
    // A record ID is null here, but the record index is checked all the same, and 2 is outside a
    // table of two.
    EXPECT_TRUE(c.GetRecordID(0).IsNull());
    EXPECT_EQ(ErrorOf([&] { c.GetRecordID(2); }), "RecordIndex out of range");
}

// The handler turns the text comparison round, so an ascending sort yields c, b, a. The item still
// reports ascending, because the handler changes the comparison and not the sort order.
TEST_F(Controller, OnCompareOrdersTheRows) {
    c.Load({{"a", 1}, {"b", 2}, {"c", 3}});
    c.OnCompare = [](TcxCustomDataController*, int, int, int, const Variant& a, const Variant& b, int& result) {
        result = -a.ToString().compare(b.ToString());
    };
    c.ChangeSortingOrder(0, TcxDataSortOrder::soAscending);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(c.ItemSortOrder(0), TcxDataSortOrder::soAscending);
    EXPECT_EQ(c.SortingItemAt(0), 0);
}

// Amount descending puts record 1 first. Removing that item takes it out of the sorting too, and
// the values of the remaining column stay on their records.
TEST_F(Controller, RemovingASortedItemForgetsIt) {
    c.Load({{"b", 1}, {"a", 2}});
    c.ChangeSortingOrder(1, TcxDataSortOrder::soDescending);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{1, 0}));
    c.RemoveItem(c.items[1].get());
    EXPECT_EQ(c.ItemCount(), 1);
    EXPECT_EQ(c.SortingItemCount(), 0);
    EXPECT_EQ(c.GetValue(1, 0).ToString(), "a");
}

// An empty table counts as being at its first row, and asking for a selected row that does not
// exist gives -1. After the load the focus is not on the first row.
TEST_F(Controller, SingleSelectFollowsTheFocus) {
    EXPECT_EQ(c.SelectedRowCount(), 0);
    EXPECT_EQ(c.SelectedRowIndex(0), -1);
    EXPECT_TRUE(c.AtFirstRow());
    c.Load({{"a", 1}, {"b", 2}, {"c", 3}});
    EXPECT_FALSE(c.AtFirstRow());
    // In single select this call selects nothing; rows 3 to 7 are not in this table of three
    // either.
    c.SelectRange(7, 3);
    EXPECT_EQ(c.SelectedRowCount(), 0);
    // Moving the focus selects the focused row, and the selection can be taken off it again
    // afterwards.
    c.ChangeFocusedRowIndex(1);
    EXPECT_EQ(c.SelectedRowCount(), 1);
    EXPECT_EQ(c.SelectedRowIndex(0), 1);
    c.SetFocusedSelected(false);
    EXPECT_EQ(c.SelectedRowCount(), 0);
}

TEST_F(Controller, MultiSelectRangesAndAnchor) {
    c.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}, {"f", 6}, {"g", 7}, {"h", 8}});
    c.SetMultiSelect(true);
    // The ends may come in either order: 7 and 3 select rows 3 to 7, five in all. The selected
    // rows are numbered from the top, so number 0 is row 3.
    c.SelectRange(7, 3);
    EXPECT_EQ(c.SelectedRowCount(), 5);
    EXPECT_EQ(c.SelectedRowIndex(0), 3);
    c.ClearSelection();
    // Clearing the selection is followed by clearing the anchor, as the next call must start
    // without one. With no anchor, SelectFromAnchor selects nothing.
    c.Rows().Selection().ClearAnchor();
    c.SelectFromAnchor(5, false);
    EXPECT_EQ(c.SelectedRowCount(), 0);
    // From anchor 2 to row 4 both ends count, giving three rows. The anchor stays at 2, so a
    // further call can start from the same row.
    c.SetSelectionAnchor(2);
    c.SelectFromAnchor(4, false);
    EXPECT_EQ(c.SelectedRowCount(), 3);
    EXPECT_EQ(c.SelectionAnchor(), 2);
}

TEST_F(Controller, DeletingTheBookmarkedRecordDropsTheBookmark) {
    c.Load({{"a", 1}, {"b", 2}, {"c", 3}});
    NoticeLog log(c);
    c.FocusRecordAt(1);
    c.SaveBookmark();
    EXPECT_TRUE(c.HasBookmark());
    EXPECT_TRUE(c.IsBookmarkRow(1));
    // The notices of focusing and of setting the bookmark are taken out here, so a "bookmark"
    // found later can only come from the delete.
    log.Take();
    c.DeleteFocused();
    EXPECT_FALSE(c.HasBookmark());
    const auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bookmark"), lines.end());
}

TEST_F(Controller, TheBookmarkStaysOnItsRecordWhenRecordsComeAndGo) {
    c.Load({{"a", 1}, {"b", 2}, {"c", 3}, {"d", 4}, {"e", 5}});
    c.FocusRecordAt(3);
    c.SaveBookmark();
    // Looks the bookmark up through the rows and returns the text found there. Record indexes
    // change with every step below, while the name "d" does not.
    auto bookmarked = [&] {
        for (int row = 0; row < c.RowTotal(); ++row)
            if (c.IsBookmarkRow(row)) return c.ResolveRowValue(row, 0).ToString();
        return std::string("none");
    };
    // The index of "d" goes from 3 to 2 when "a" is deleted, to 3 with the insert at 0, to 2 when
    // "b" is removed, and to 0 when the blank record and "c" are deleted as a selection.
    c.FocusRecordAt(0);
    c.DeleteFocused();
    EXPECT_EQ(bookmarked(), "d");
    c.InsertRecordAt(0);
    EXPECT_EQ(bookmarked(), "d");
    c.RemoveRecord(1);
    EXPECT_EQ(bookmarked(), "d");
    c.SetMultiSelect(true);
    c.SelectRange(0, 1);
    c.DeleteSelection();
    EXPECT_EQ(bookmarked(), "d");
    EXPECT_TRUE(c.GotoBookmark());
    EXPECT_EQ(c.GetValue(c.FocusedRecordIndex(), 0).ToString(), "d");
}

// Each case runs on a new controller: prepare sets the view before anything is selected, then "d"
// is focused, "d" and "e" are selected, and act changes the records. Neither "d" nor "e" is ever
// removed, so both must still be found by their texts.
TEST(ControllerRecords, FocusAndSelectionStayOnTheirRecordsWhenRecordsComeAndGo) {
    struct Case {
        const char* what;
        std::function<void(TestController&)> prepare;
        std::function<void(TestController&)> act;
    };
    auto none = [](TestController&) {};
    const Case cases[] = {
        {"a record before them removed", none, [](TestController& t) { t.RemoveRecord(0); }},
        {"a record after them removed", none, [](TestController& t) { t.RemoveRecord(5); }},
        {"a record inserted before them", none, [](TestController& t) { t.InsertRecordAt(1); }},
        {"a record inserted at the focused one", none, [](TestController& t) { t.InsertRecordAt(3); }},
        {"two removed in one update", none,
         [](TestController& t) {
             t.BeginUpdate();
             // The higher index is removed first, so the second call still means record 0. "d"
             // moves from 3 to 1.
             t.RemoveRecord(2);
             t.RemoveRecord(0);
             t.EndUpdate();
         }},
        {"removed and inserted in one update", none,
         [](TestController& t) {
             // One removal and two inserts at 0 move "d" from 3 to 4, so a bare comparison of
             // counts would not be enough to follow it.
             t.BeginUpdate();
             t.RemoveRecord(0);
             t.InsertRecordAt(0);
             t.InsertRecordAt(0);
             t.EndUpdate();
         }},
        {"sorted rows, a record before them removed",
         [](TestController& t) { t.ChangeSortingOrder(1, TcxDataSortOrder::soDescending); },
         [](TestController& t) { t.RemoveRecord(1); }},
        {"grouped rows, a record before them removed",
         [](TestController& t) {
             t.Groups().SetItemGroupIndex(2, 0);
             // Groups start collapsed, and a record in a collapsed group has no row of its own to
             // be selected by, so they are opened first.
             t.Groups().ExpandAllGroups();
         },
         [](TestController& t) { t.RemoveRecord(0); }},
        {"the table shrunk behind them", none, [](TestController& t) { t.SetRecordCount(5); }},
    };
    for (const Case& test : cases) {
        TestController t;
        t.AddColumn(TcxStringValueType::Class());
        t.AddColumn(TcxIntegerValueType::Class());
        t.AddColumn(TcxIntegerValueType::Class());
        t.Load({{"a", 1, 1}, {"b", 6, 2}, {"c", 3, 1}, {"d", 4, 2}, {"e", 5, 1}, {"f", 2, 2}});
        test.prepare(t);
        t.SetMultiSelect(true);
        t.FocusRecordAt(3);
        // The row is looked up from the record because the two differ in the sorted and grouped
        // cases. With Amount descending, "e" is row 1 and "d" is row 2.
        t.ChangeRowSelection(t.RowOfRecord(4, true), true);
        t.ChangeRowSelection(t.FocusedRowIndex(), true);
        auto selected = [&t] {
            std::vector<std::string> texts;
            for (int i = 0; i < t.SelectedRowCount(); ++i)
                texts.push_back(t.ResolveRowValue(t.SelectedRowIndex(i), 0).ToString());
            // The selected rows come in view order, which would give "e" before "d" in the sorted
            // case. Sorting the texts makes one expectation fit every case.
            std::sort(texts.begin(), texts.end());
            return texts;
        };
        ASSERT_EQ(selected(), (std::vector<std::string>{"d", "e"})) << test.what;
        test.act(t);
        // A lost focus would give -1, which GetValue refuses, so the test stops here with the name
        // of the case.
        ASSERT_GE(t.FocusedRecordIndex(), 0) << test.what;
        EXPECT_EQ(t.GetValue(t.FocusedRecordIndex(), 0).ToString(), "d") << test.what;
        // The focus is checked twice, by record and by row, since one could be moved along while
        // the other is left behind.
        EXPECT_EQ(t.ResolveRowValue(t.FocusedRowIndex(), 0).ToString(), "d") << test.what;
        EXPECT_EQ(selected(), (std::vector<std::string>{"d", "e"})) << test.what;
    }
}

TEST_F(Controller, GroupingFacade) {
    c.Load({{"x", 1}, {"y", 2}, {"x", 3}});
    NoticeLog log(c);
    // Grouping by Name leaves two rows, the collapsed groups x and y.
    c.Groups().SetItemGroupIndex(0, 0);
    EXPECT_EQ(c.Groups().GroupingItemTotal(), 1);
    EXPECT_EQ(c.RowTotal(), 2);
    log.Take();
    // Setting the group index an item already has changes nothing and sends no notice. The log was
    // emptied just before to show this.
    c.Groups().SetItemGroupIndex(0, 0);
    EXPECT_TRUE(log.Take().empty());
    // The two group rows and the three records make five rows. A group row answers with its group
    // value even when asked for another column, hence "x" for column 1.
    c.Groups().ExpandAllGroups();
    EXPECT_EQ(c.RowTotal(), 5);
    EXPECT_EQ(c.ResolveRowValue(0, 1).ToString(), "x");
    std::vector<int> records;
    c.Groups().CollectRowRecords(records, 0);
    EXPECT_EQ(records, (std::vector<int>{0, 2}));
    c.Groups().ResetGrouping();
    EXPECT_EQ(c.RowTotal(), 3);
}

// Two levels, everything expanded: rows 0 x, 1 x/1, 2 rec 0, 3 rec 3,
// 4 x/3, 5 rec 2, 6 y, 7 y/2, 8 rec 1; groups in tree order 0 x, 1 x/1,
// 2 x/3, 3 y, 4 y/2.
struct TwoLevels : Controller {
    // Expanding comes last, when both levels are in place. The tests below use the row numbers of
    // this fully open tree, so a change to the records or the levels shifts all of them.
    TwoLevels() {
        c.Load({{"x", 1}, {"y", 2}, {"x", 3}, {"x", 1}});
        c.Groups().SetItemGroupIndex(0, 0);
        c.Groups().SetItemGroupIndex(1, 1);
        c.Groups().ExpandAllGroups();
    }
};

TEST_F(TwoLevels, GroupLookups) {
    ASSERT_EQ(c.RowTotal(), 9);
    // Row and group numbers are separate counts. A record row answers with its innermost group:
    // row 5 lies in group 2, which is x/3. Row 9 is past the end and gives -1.
    EXPECT_EQ((std::vector<int>{c.Groups().GroupOfRow(0), c.Groups().GroupOfRow(2), c.Groups().GroupOfRow(5),
                                c.Groups().GroupOfRow(8), c.Groups().GroupOfRow(9)}),
              (std::vector<int>{0, 1, 2, 4, -1}));
    struct Case {
        int row, groupRow;
        bool within;
    };
    // A row is within a group when it is the group's own row or lies below it at any depth, so row
    // 5 is within row 0 but not within row 1. Row 2 is a record and not a group, so nothing is
    // within it.
    const Case cases[] = {{0, 0, true}, {2, 0, true}, {5, 0, true}, {4, 0, true},  {8, 0, false},
                          {6, 0, false}, {2, 1, true}, {5, 1, false}, {8, 6, true}, {0, 2, false}};
    for (const Case& test : cases)
        EXPECT_EQ(c.Groups().IsWithinGroup(test.row, test.groupRow), test.within) << test.row << " in " << test.groupRow;
    EXPECT_EQ(c.Groups().GroupLevel(2), 1);
    // The children of a group are groups on the upper level and records on the lowest one. Group 0
    // has x/1 and x/3, group 1 has records 0 and 3. Asking for the other kind, or past the last
    // child, gives -1.
    EXPECT_EQ(c.Groups().GroupChildCount(0), 2);
    EXPECT_EQ(c.Groups().GroupChildCount(1), 2);
    EXPECT_EQ(c.Groups().GroupChildGroup(0, 1), 2);
    EXPECT_EQ(c.Groups().GroupChildGroup(0, 2), -1);
    EXPECT_EQ(c.Groups().GroupChildGroup(1, 0), -1);
    EXPECT_EQ(c.Groups().GroupChildRecord(1, 1), 3);
    EXPECT_EQ(c.Groups().GroupChildRecord(1, 2), -1);
    EXPECT_EQ(c.Groups().GroupChildRecord(0, 0), -1);
    std::vector<int> records;
    // The records come in tree order, 0 and 3 from x/1 and then 2 from x/3, not in index order.
    c.Groups().CollectGroupRecords(records, 0);
    EXPECT_EQ(records, (std::vector<int>{0, 3, 2}));
    c.Groups().ResetGrouping();
    EXPECT_FALSE(c.Groups().IsWithinGroup(0, 0));
    EXPECT_EQ(c.Groups().GroupOfRow(0), -1);
}

TEST_F(TwoLevels, SelectedRowsWalkedAndFocused) {
    c.SetMultiSelect(true);
    // The later row is selected first, to show that the walk goes in row order and not in the
    // order of selecting.
    c.ChangeRowSelection(5, true);
    c.ChangeRowSelection(2, true);
    std::vector<int> seen;
    EXPECT_TRUE(c.ForEachRow(true, [&](int row, const TcxRowDescription& info) {
        seen.push_back(row);
        seen.push_back(info.RecordIndex);
        return row == 5;
    }));
    // The pairs are row and record: row 2 holds record 0, row 5 holds record 2.
    EXPECT_EQ(seen, (std::vector<int>{2, 0, 5, 2}));
    int rows = 0;
    // The callback answers true for the first row, yet all nine rows are visited and the result is
    // false. A true answer does not end the walk, and both walks return what the callback said for
    // the last row.
    EXPECT_FALSE(c.ForEachRow(false, [&](int, const TcxRowDescription&) { return ++rows == 1; }));
    EXPECT_EQ(rows, 9);
    // The argument counts within the selection and is not a row index: number 1 is the second
    // selected row, row 5. With two rows selected, number 2 does not exist and the call answers
    // false.
    EXPECT_TRUE(c.FocusSelectedRow(1));
    EXPECT_EQ(c.FocusedRowIndex(), 5);
    EXPECT_FALSE(c.FocusSelectedRow(2));
    c.SelectOnlyFocusedRow();
    EXPECT_EQ(c.SelectedRowCount(), 1);
    EXPECT_EQ(c.SelectedRowIndex(0), 5);
}

}  // namespace
}  // namespace data::testing
