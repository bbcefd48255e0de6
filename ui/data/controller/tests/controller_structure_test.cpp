// Item IDs, listener links, bulk loads from readers, the filter criteria
// and extra filters, locating by text and by grouping values, assignment
// between controllers, and rebuilding the structure.
#include <stdexcept>

#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_summary.h"
#include "ui/data/controller/locate_objects.h"
#include "ui/data/controller/summary_groups.h"
#include "ui/data/filter/filter_operator_codes.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/rows/sorting_lists.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;

// Items carry IDs: 10, 20, ...
class IdController : public TestController {
public:
    // An item's ID follows from its place in items, not from the item itself: place 0 gives 10,
    // place 1 gives 20. Swapping two entries of items therefore swaps their IDs, which the Assign
    // test relies on. An item that is not in the list gets -1.
    int GetItemID(platform::TObject* item) const override {
        for (std::size_t i = 0; i < items.size(); ++i)
            if (items[i].get() == item) return static_cast<int>(i + 1) * 10;
        return -1;
    }
};

struct Structure : ::testing::Test {
    // The rows are picked for the searches and filters below: "apple" stands at records 0 and 4
    // with different amounts, "Bean" has a capital for the case checks, and record 2 has an empty
    // name. Amount is always the record index plus one.
    Structure() {
        c.AddColumn(TcxStringValueType::Class(), "Name");
        c.AddColumn(TcxIntegerValueType::Class(), "Amount");
        c.Load({{"apple", 1}, {"Bean", 2}, {"", 3}, {"berry", 4}, {"apple", 5}});
    }
    IdController c;
};

// With two columns the IDs are 10 and 20, so 30 finds nothing and gives null. A controller that
// does not override GetItemID answers -1 for its items.
TEST_F(Structure, ItemsFoundByID) {
    EXPECT_EQ(c.FindItemByID(20), c.GetItem(1));
    EXPECT_EQ(c.FindItemByID(30), nullptr);
    TestController plain;
    plain.AddColumn(TcxIntegerValueType::Class());
    EXPECT_EQ(plain.GetItemID(plain.GetItem(0)), -1);
}

TEST_F(Structure, FindRecordByText) {
    struct Case {
        int start;
        bool forward, wrap, partial;
        std::string text;
        int record;
    };
    // Each row is start, forward, wrap, partial, text and the expected record. Case is ignored:
    // "B" from 2 finds "berry" at 3. Forward from 4, "be" is found only with wrap, at 1; backward
    // from 1, wrap goes round the end to 3, yet backward from 0 the expected answer is -1 even
    // with wrap. Without partial the whole text must match, so "" finds record 2 and "app" finds
    // none. A start of -1 or of the record count, 5, gives -1.
    const Case cases[] = {
        {0, true, false, true, "b", 1},     {2, true, false, true, "B", 3},  {4, true, false, true, "be", -1},
        {4, true, true, true, "be", 1},     {4, false, false, true, "be", 3}, {1, false, true, true, "berry", 3},
        {0, false, true, true, "berry", -1},
        {0, true, false, false, "", 2},     {0, true, false, false, "app", -1}, {5, true, true, true, "a", -1},
        {-1, true, true, true, "a", -1},
    };
    for (const Case& t : cases)
        EXPECT_EQ(c.FindRecordByText(t.start, 0, t.forward, t.wrap, t.partial, t.text), t.record)
            << t.start << " " << t.text << " forward " << t.forward << " wrap " << t.wrap;
}

// The link is shared, so a holder may keep it longer than the controller lives. Destroying the
// controller sets Ref to null, and a holder has to test Ref before using it.
TEST_F(Structure, ListenerLinksOutliveTheController) {
    auto other = std::make_unique<TestController>();
    std::shared_ptr<TcxDataListenerLink> link = other->AddListenerLink();
    EXPECT_EQ(link->Ref, other.get());
    other.reset();
    EXPECT_EQ(link->Ref, nullptr);
}

// The log is created after the fixture's own load, so it holds only the notices of this one. The
// three records land at 5, 6 and 7 behind the five loaded ones, and the single notice comes
// although three records were appended.
TEST_F(Structure, BulkLoadFromReadersSendsOneNotice) {
    NoticeLog log(c);
    TcxValueDefUnboundReader reader(&c.FieldList());
    TcxValueDef* name = c.FieldOfItem(0)->StorageDef();
    TcxValueDef* amount = c.FieldOfItem(1)->StorageDef();
    c.BeginLoad();
    for (int i = 0; i < 3; ++i) {
        reader.SetValue(name, "n" + std::to_string(i));
        // The middle record gets no amount, so record 6 must read as null there.
        if (i != 1) reader.SetValue(amount, i * 10);
        c.AppendFromReader(reader);
        // The reader is reused, so it is emptied after each append; otherwise the amount 0 of the
        // first pass would still be in it when record 6 is made.
        reader.Clear();
    }
    c.EndLoad();
    EXPECT_EQ(c.RecordCount(), 8);
    EXPECT_EQ(c.GetValue(7, 0).ToString(), "n2");
    EXPECT_EQ(c.GetValue(7, 1).ToInteger(), 20);
    EXPECT_TRUE(c.GetValue(6, 1).IsNull());
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"data 4 -1 -1"}));
    // A record reader takes its values from an existing record, so appending from it duplicates
    // record 7 as record 8.
    TcxValueDefRecordReader copy(&c, 7);
    c.AppendFromReader(copy);
    EXPECT_EQ(c.GetDisplayText(8, 0), "n2");
}

TEST_F(Structure, FilterCriteriaFilterTheRowsAndForgetRemovedItems) {
    // A condition alone filters nothing: all five rows stay until SetActive(true), and then Amount
    // >= 3 leaves records 2, 3 and 4.
    c.Filter().AddCondition(nullptr, c.GetItem(1), "3", 3, foGreaterEqual);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{0, 1, 2, 3, 4}));
    c.Filter().SetActive(true);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{2, 3, 4}));
    // An extra filter is counted by the controller but does not narrow its rows. Amount = 1 would
    // match record 0 only, and the rows remain those of the main filter.
    TcxDataFilterCriteria* extra = c.CreateFilter();
    extra->AddCondition(nullptr, c.GetItem(1), "1", 1, foEqual);
    extra->SetActive(true);
    EXPECT_EQ(RowRecords(c), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(c.ExtraFilters().Count(), 1);
    // Removing the item drops the conditions on it from the main filter and from the extra one.
    // With no condition left, all records show again.
    c.RemoveItem(c.GetItem(1));
    EXPECT_TRUE(c.Filter().Empty());
    EXPECT_TRUE(extra->Empty());
    EXPECT_EQ(RowRecords(c), (std::vector<int>{0, 1, 2, 3, 4}));
    // Deleting the criteria also takes it off the controller's list of extra filters.
    delete extra;
    EXPECT_EQ(c.ExtraFilters().Count(), 0);
}

// The locate object is built for level 1, so its key is a pair of Name and Amount. Until key
// values are read it finds no record.
TEST_F(Structure, GroupLocateFindsTheRecordOfTheKeyValues) {
    c.Groups().SetItemGroupIndex(0, 0);
    c.Groups().SetItemGroupIndex(1, 1);
    // The second pass turns the order of the first level round, so a search through the sorted
    // groups has to follow the sort direction to reach the same record, 4.
    for (bool descending : {false, true}) {
        if (descending) c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
        TcxDataControllerGroupLocateObject locate(&c, 1);
        EXPECT_TRUE(locate.GroupDataSorted());
        EXPECT_EQ(locate.FindRecordIndex(), -1);
        TcxValueDefUnboundReader reader(&c.FieldList());
        reader.SetValue(c.FieldOfItem(0)->StorageDef(), "apple");
        reader.SetValue(c.FieldOfItem(1)->StorageDef(), 5);
        locate.ReadKeyValues(reader);
        EXPECT_EQ(locate.FindRecordIndex(), 4) << descending;
        // The reader still holds "apple", so the key is now apple/6. Both values' levels exist but
        // no such group does, and the result is -1.
        reader.SetValue(c.FieldOfItem(1)->StorageDef(), 6);
        locate.ReadKeyValues(reader);
        EXPECT_EQ(locate.FindRecordIndex(), -1) << descending;
    }
}

// A locate object reads its key values between the controller's two hooks;
// the closing one runs also when the read fails.
TEST(LocateRead, KeyValuesAreReadBetweenTheControllersHooks) {
    using Log = std::vector<std::string>;
    // The hooks and the reader write to the same log, which is what lets the test check their
    // order relative to each other.
    struct Hooked : TestController {
        void BeginLocateRead() override { log.push_back("begin"); }
        void EndLocateRead() override { log.push_back("end"); }
        Log log;
    } c;
    struct Reader : TcxValueDefUnboundReader {
        using TcxValueDefUnboundReader::TcxValueDefUnboundReader;
        Variant GetValue(TcxValueDef* def) override {
            // The read is logged before the throw, so a failing read leaves the same three entries
            // as a good one.
            log->push_back("read");
            if (fail) throw std::runtime_error("unreadable");
            return TcxValueDefUnboundReader::GetValue(def);
        }
        Log* log = nullptr;
        bool fail = false;
    };
    c.AddColumn(TcxStringValueType::Class(), "Name");
    c.Load({{"a"}, {"b"}});
    // One grouped item means one key value, hence exactly one "read" between the hooks.
    c.Groups().SetItemGroupIndex(0, 0);
    TcxDataControllerGroupLocateObject locate(&c, 0);
    Reader reader(&c.FieldList());
    reader.log = &c.log;
    reader.SetValue(c.FieldOfItem(0)->StorageDef(), "b");
    locate.ReadKeyValues(reader);
    EXPECT_EQ(c.log, (Log{"begin", "read", "end"}));
    EXPECT_EQ(locate.FindRecordIndex(), 1);
    c.log.clear();
    reader.fail = true;
    EXPECT_THROW(locate.ReadKeyValues(reader), std::runtime_error);
    EXPECT_EQ(c.log, (Log{"begin", "read", "end"}));
}

TEST_F(Structure, AssignCopiesOptionsFilterSummariesAndHandlers) {
    c.SetOptions(c.GetOptions() | dcoCaseInsensitive);
    c.Filter().AddCondition(nullptr, c.GetItem(1), "3", 3, foGreaterEqual);
    c.Filter().SetActive(true);
    c.Summary().FooterSummaryItems().AddFor(c.FieldOfItem(1), TcxSummaryKind::skSum);
    int inserts = 0;
    // The counter is captured by reference, so a copy of the handler in another controller still
    // adds to this same variable.
    c.OnBeforeInsert = [&](TcxCustomDataController*) { ++inserts; };
    IdController copy;
    // The same IDs in another order: items are matched by ID.
    copy.AddColumn(TcxIntegerValueType::Class(), "Amount");
    copy.AddColumn(TcxStringValueType::Class(), "Name");
    // The swap gives Name the ID 10 and Amount the ID 20, as in c, while Amount stays item 0 of
    // the copy. Matching by index instead of by ID would put the filter and the sum on Name.
    std::swap(copy.items[0], copy.items[1]);
    copy.Load({{7, "x"}, {2, "y"}});
    copy.Assign(c);
    EXPECT_TRUE(copy.GetOptions() & dcoCaseInsensitive);
    // The copied filter, Amount >= 3, keeps the record with 7 and hides the one with 2. The footer
    // sum is 7 and not 9, so it counts the filtered rows only.
    EXPECT_EQ(copy.RowTotal(), 1);
    EXPECT_EQ(copy.Summary().FooterSummaryItems().SummaryItemAt(0)->Field(), copy.FieldOfItem(0));
    EXPECT_EQ(copy.Summary().FooterSummaryValue(0).ToInteger(), 7);
    copy.Append();
    EXPECT_EQ(inserts, 1);
}

// The bookmark and the edit are set up first so that the rebuild has something to drop. Other
// notices may come as well, so the two expected ones are searched for rather than compared as a
// whole list.
TEST_F(Structure, RecreatingTheStructureKeepsTheRecords) {
    c.FocusRecordAt(1);
    c.SaveBookmark();
    c.Edit();
    NoticeLog log(c);
    c.RecreateStructure();
    EXPECT_EQ(c.RecordCount(), 5);
    EXPECT_FALSE(c.HasBookmark());
    EXPECT_FALSE(c.IsEditing());
    const auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "data 4 -1 -1"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "bookmark"), lines.end());
}

// Only the outermost End sends what has gathered. The notice then still names the single changed
// value, item 1 of record 0, instead of reporting a general change.
TEST_F(Structure, StateKeepingUpdatesNest) {
    NoticeLog log(c);
    c.BeginStateKeepingUpdate();
    c.BeginStateKeepingUpdate();
    c.SetValue(0, 1, 9);
    c.EndStateKeepingUpdate();
    EXPECT_TRUE(log.Take().empty());
    c.EndStateKeepingUpdate();
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"data 0 1 0"}));
    EXPECT_FALSE(c.IsUpdating());
}

// This and the three types after it add nothing but their type, which a dynamic_cast can then
// recognise.
struct OwnField : TcxCustomDataField {
    using TcxCustomDataField::TcxCustomDataField;
};
struct OwnCriteria : TcxDataFilterCriteria {
    using TcxDataFilterCriteria::TcxDataFilterCriteria;
};
struct OwnSummaryItem : TcxDataSummaryItem {
    using TcxDataSummaryItem::TcxDataSummaryItem;
};
struct OwnLink : TcxDataSummaryGroupItemLink {
    using TcxDataSummaryGroupItemLink::TcxDataSummaryGroupItemLink;
};

// Each override replaces one factory. The field and the criteria are handed back as raw pointers,
// the summary parts as unique_ptr, so an override has to keep to the form of its base.
class FactoryController : public TestController {
public:
    TcxCustomDataField* CreateField(TcxCustomDataFieldList* list) override { return new OwnField(list); }
    TcxDataFilterCriteria* CreateFilterCriteria() override { return new OwnCriteria(this); }
    std::unique_ptr<TcxDataSummaryItem> CreateSummaryItem(TcxDataSummaryItems* owner) override {
        return std::make_unique<OwnSummaryItem>(owner);
    }
    std::unique_ptr<TcxDataSummaryGroupItemLink> CreateSummaryGroupItemLink(TcxDataSummaryGroup* group) override {
        return std::make_unique<OwnLink>(group);
    }
};

// The parts are made through the ordinary calls, never by calling a factory directly, so a
// non-null cast shows that the call went through the override. Footer items and the items of a
// summary group share CreateSummaryItem.
TEST(ClassFactories, DescendantsChooseTheClassesOfTheParts) {
    FactoryController c;
    TcxCustomDataField* field = c.AddColumn(TcxIntegerValueType::Class());
    EXPECT_NE(dynamic_cast<OwnField*>(field), nullptr);
    EXPECT_NE(dynamic_cast<OwnCriteria*>(c.CreateFilter()), nullptr);
    EXPECT_NE(dynamic_cast<OwnSummaryItem*>(c.Summary().FooterSummaryItems().AddFor(field, TcxSummaryKind::skSum)),
              nullptr);
    TcxDataSummaryGroup* group = c.Summary().SummaryGroups().Add();
    EXPECT_NE(dynamic_cast<OwnSummaryItem*>(group->SummaryItems().Add()), nullptr);
    EXPECT_NE(dynamic_cast<OwnLink*>(group->Links().Add()), nullptr);
}

}  // namespace
}  // namespace data::testing
