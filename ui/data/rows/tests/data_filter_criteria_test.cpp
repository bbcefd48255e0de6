// The data controller's filter criteria and value lists: entries and their
// order, the value-list limit, captions, recent values, the entry of a
// condition, links shown as field owners, and refiltering.
#include "ui/data/rows/data_filter_criteria.h"

#include <gtest/gtest.h>

#include <map>

#include "test_controller.h"
#include "ui/data/rows/data_fields.h"

namespace data {
namespace {

using platform::Variant;

// One object is both the controller whose engine builds the rows and the host the filter criteria
// ask for records, texts and fields. Control runs in a circle: the engine's record filter
// evaluates the criteria, and a change of the criteria comes back as a notice that makes the
// engine rebuild its rows. Value lists created by the criteria read the same storage, or the
// visible rows when just filtered records count. Tests load records first, then add conditions or
// fill a list, and compare captions, rows or the number of refilters. Field 0 has an owner object,
// through which the conditions name it.
struct FilterController : testing::TestController, TcxDataFilterHost {
    FilterController() {
        owner = std::make_unique<platform::TObject>();
        field = AddField(TcxIntegerValueType::Class());
        field->SetOwner(owner.get());
        filter = [this](int record) { return criteria.EvaluateRecord(record); };
    }
    bool FilterTestsActive() override { return criteria.IsFiltering(); }
    TcxCustomDataFieldList* FilterFields() override { return &fields; }
    int FilterRecordCount() override { return storage.RecordCount(); }
    Variant FilterRecordValue(int record, TcxCustomDataField* f) override { return storage.FetchValue(record, f->StorageDef()); }
    // The record-number text wins even for Null, so a caption such as r4 tells which record
    // supplied an entry. Otherwise Null gives an empty text, and a non-empty captions vector is
    // indexed by the value: 2 gives the third caption. A value outside the vector makes at()
    // throw.
    std::string FilterDisplayText(int record, TcxCustomDataField* f) override {
        const Variant value = FilterRecordValue(record, f);
        if (recordCaptions) return "r" + std::to_string(record);
        return value.IsNull() ? std::string() : captions.empty() ? value.ToString() : captions.at(static_cast<std::size_t>(value.ToInteger()));
    }
    const std::vector<int>* FilteredRecords() override { return &engine.VisibleRecords(); }
    bool FilterOwnerLoading() override { return loading; }
    // The focus check is requested before DataChanged so that it is already pending when the rows
    // are rebuilt.
    void FilterChanged() override {
        ++refilters;
        engine.RequestFocusCheckAfterFiltering();
        engine.DataChanged();
    }
    // Having captions also switches the field to ordering by text, which the caption test relies
    // on.
    bool SortsByDisplayText(TcxCustomDataField*) override { return !captions.empty(); }

    std::unique_ptr<platform::TObject> owner;
    TcxCustomDataField* field;
    TcxDataFilterCriteria criteria{this};
    std::vector<std::string> captions;
    bool loading = false;
    bool recordCaptions = false;
    int refilters = 0;
};

// Flattening the list lets one comparison check both the content and the order of the entries.
std::vector<std::string> Captions(const TcxFilterValueList& list) {
    std::vector<std::string> result;
    for (int i = 0; i < list.EntryTotal(); ++i) result.push_back(list.ValueEntry(i).Caption);
    return result;
}

struct ValueLists : ::testing::Test {
    FilterController c;
    std::unique_ptr<TcxDataFilterValueList> list = c.criteria.CreateValueList();
};

TEST_F(ValueLists, DistinctValuesAreSortedAfterTheSpecialEntries) {
    // The two 3s make one entry, and the Null brings the blank and non-blank entries instead of a
    // value of its own. With four special entries in front, values start at 4 and the value 2
    // stands at 5.
    c.Load({{3}, {1}, {3}, {Variant::Null()}, {2}});
    list->LoadValues(0, false, false);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "1", "2", "3"}));
    EXPECT_EQ(list->FirstValueEntryIndex(), 4);
    EXPECT_EQ(list->FindEntry(TcxFilterValueEntryKind::fviValue, 2), 5);
}

TEST_F(ValueLists, TheLimitCountsTheSpecialEntriesAndKeepsTheValuesMetFirst) {
    c.Load({{3}, {1}, {3}, {2}, {0}});
    // A limit of 4 leaves room for two values after the two special entries. The first ones met
    // are 3 and 1, which are then listed in value order. A limit of 2 leaves no room for values,
    // and 0 means no limit.
    const struct {
        int limit;
        std::vector<std::string> captions;
    } cases[] = {{4, {"(All)", "(Custom...)", "1", "3"}}, {2, {"(All)", "(Custom...)"}}, {0, {"(All)", "(Custom...)", "0", "1", "2", "3"}}};
    for (const auto& test : cases) {
        c.criteria.SetMaxValueListCount(test.limit);
        list->LoadValues(0, false, false);
        EXPECT_EQ(Captions(*list), test.captions) << test.limit;
    }
}

TEST_F(ValueLists, SortingByCaptionOrdersByTheDisplayTexts) {
    // By value the order would be zero, one, two; by text it is one, two, zero, so the result
    // shows which order was used.
    c.captions = {"zero", "one", "two"};
    c.Load({{0}, {1}, {2}, {1}});
    list->LoadValues(0, true, false);
    EXPECT_TRUE(list->SortByCaption());
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"(All)", "(Custom...)", "one", "two", "zero"}));
}

TEST_F(ValueLists, FilteredRecordsOnlyAndNonBlanksForANotNullCondition) {
    c.Load({{1}, {2}, {3}});
    // Both conditions must hold, so the record with 2 drops out and two rows remain. No record is
    // Null here: the non-blank entry appears because of the not-Null condition, and without a
    // blank entry beside it.
    c.criteria.AddCondition(nullptr, c.owner.get(), "", Variant::Null(), foNotEqual);
    c.criteria.AddCondition(nullptr, c.owner.get(), "2", 2, foNotEqual);
    c.criteria.SetActive(true);
    ASSERT_EQ(c.engine.RowCount(), 2);
    list->LoadValues(0, false, true);
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"(All)", "(Custom...)", "(NonBlanks)", "1", "3"}));
}

// Each distinct value is listed once, in value order, with the text of the
// first record (of those shown, when only filtered records count) holding it;
// numbers met before a value of another kind are ordered with it.
TEST(DataFilterValueList, EachValueTakesTheTextOfItsFirstRecordWhateverKindsTheColumnMixes) {
    // In the first case 0.0 and -0.0 are one value, so record 4 supplies the text and record 5
    // adds nothing. In the second, the integer 3 and 3.0 share the entry of record 5, and the text
    // "b" follows the numbers. In the third, -1e-300 still sorts before zero. In the last, record
    // 0 is filtered out, so 2.5 takes its text from record 2.
    const struct {
        std::vector<Variant> values;
        bool filteredOnly;
        std::vector<std::string> captions;
    } cases[] = {
        {{2.5, 1.5, 2.5, Variant::Null(), 0.0, -0.0, 1.5}, false,
         {"(All)", "(Custom...)", "(Blanks)", "(NonBlanks)", "r4", "r1", "r0"}},
        {{2.5, 1.5, 2.5, "b", 1.5, 3, "b", 3.0}, false, {"(All)", "(Custom...)", "r1", "r0", "r5", "r3"}},
        {{-1.5, 2.5, -3.25, 0.0, -1.5, 1e300, -1e-300, -0.0}, false,
         {"(All)", "(Custom...)", "r2", "r0", "r6", "r3", "r1", "r5"}},
        {{2.5, 1.5, 2.5, 1.5}, true, {"(All)", "(Custom...)", "r1", "r2"}},
    };
    for (const auto& test : cases) {
        FilterController c;
        c.AddField(TcxVariantValueType::Class());
        c.recordCaptions = true;
        // Column 0 receives the record's own number and column 1 the value under test, so the
        // condition on column 0 can drop record 0 whatever its value is.
        for (const Variant& value : test.values) c.Load({{c.storage.RecordCount(), value}});
        // Only the first record is filtered out.
        c.criteria.AddCondition(nullptr, c.owner.get(), "0", 0, foNotEqual);
        // The condition is present in each case but takes effect just where filtered records are
        // asked for; otherwise record 0 still supplies texts.
        c.criteria.SetActive(test.filteredOnly);
        auto list = c.criteria.CreateValueList();
        list->LoadValues(1, false, test.filteredOnly);
        EXPECT_EQ(Captions(*list), test.captions) << test.captions.back();
    }
}

// Thousands of distinct numbers, whole ones like dates and negative
// fractions, each met several times out of order: each is listed once, in
// order, with its first record's text.
TEST(DataFilterValueList, ManyDistinctNumbersKeepTheTextsOfTheirFirstRecords) {
    FilterController c;
    c.AddField(TcxVariantValueType::Class());
    c.recordCaptions = true;
    std::map<double, int> firstRecord;
    for (int i = 0; i < 9000; ++i) {
        // Multiples of three give whole numbers from 40000 to 42499, the others eighths from 0
        // down to -212.375. For example, 0 gives 40000, 1 gives -128.625 and 3 gives 41257. That
        // makes 4200 distinct values in 9000 records, and the largest product, about 942 million,
        // still fits a 32-bit int.
        const double value = i % 3 == 0 ? 40000.0 + (i * 7919) % 2500 : -((i * 104729) % 1700) / 8.0;
        c.Load({{i, value}});
        // emplace leaves an existing key alone, so the map keeps the first record of a value; its
        // ascending keys later give the expected order.
        firstRecord.emplace(value, i);
    }
    auto list = c.criteria.CreateValueList();
    list->LoadValues(1, false, false);
    std::vector<std::string> expected = {"(All)", "(Custom...)"};
    for (const auto& [value, record] : firstRecord) expected.push_back("r" + std::to_string(record));
    EXPECT_EQ(Captions(*list), expected);
}

TEST_F(ValueLists, RecentValuesComeFirstInTheOrderAdded) {
    // The calls are deliberately out of order: an entry's kind decides its section, and values are
    // sorted within theirs. Five calls give six entries, because one with an empty caption stands
    // between the recent values and the rest.
    list->Add(TcxFilterValueEntryKind::fviValue, 5, false, "5");
    list->Add(TcxFilterValueEntryKind::fviAll, Variant::Null(), false, "all");
    list->Add(TcxFilterValueEntryKind::fviMRU, 7, false, "A");
    list->Add(TcxFilterValueEntryKind::fviMRU, 8, false, "B");
    list->Add(TcxFilterValueEntryKind::fviValue, 4, false, "4");
    EXPECT_EQ(Captions(*list), (std::vector<std::string>{"A", "B", "", "all", "4", "5"}));
    int position = -1;
    EXPECT_TRUE(list->Find(8, "B", position));
    EXPECT_EQ(position, 1);
    // A failed search still sets the position, to where the value would be inserted: 6 goes after
    // the last entry at 6, and 3 goes before the "4" at 4.
    EXPECT_FALSE(list->Find(6, "6", position));
    EXPECT_EQ(position, 6);
    EXPECT_FALSE(list->Find(3, "3", position));
    EXPECT_EQ(position, 4);
}

TEST_F(ValueLists, TheEntryOfAConditionFollowsItsOperatorAndValue) {
    c.Load({{3}, {1}, {Variant::Null()}, {2}});
    list->LoadValues(0, false, false);
    auto* equal = c.criteria.AddCondition(nullptr, c.owner.get(), "2", 2, foEqual);
    // No entry can express "greater than 2", so this condition maps to the custom entry although 2
    // itself is listed. Without a condition, the entry for all values is the answer.
    auto* greater = c.criteria.AddCondition(nullptr, c.owner.get(), "2", 2, foGreater);
    auto* blank = c.criteria.AddCondition(nullptr, c.owner.get(), "", Variant::Null(), foEqual);
    auto* nonBlank = c.criteria.AddCondition(nullptr, c.owner.get(), "", Variant::Null(), foNotEqual);
    EXPECT_EQ(list->ValueEntry(list->EntryOfCondition(equal)).Value.ToInteger(), 2);
    EXPECT_EQ(list->ValueEntry(list->EntryOfCondition(greater)).Kind, TcxFilterValueEntryKind::fviCustom);
    EXPECT_EQ(list->ValueEntry(list->EntryOfCondition(blank)).Kind, TcxFilterValueEntryKind::fviBlanks);
    EXPECT_EQ(list->ValueEntry(list->EntryOfCondition(nonBlank)).Kind, TcxFilterValueEntryKind::fviNonBlanks);
    EXPECT_EQ(list->ValueEntry(list->EntryOfCondition(nullptr)).Kind, TcxFilterValueEntryKind::fviAll);
}

TEST(DataFilterCriteria, ConditionsLinkFieldsAndShowTheirOwners) {
    FilterController c;
    // The condition is given the owner but stores the field, and shows the owner again as its
    // link. Looking it up by either object therefore finds it.
    auto* condition = c.criteria.AddCondition(nullptr, c.owner.get(), "1", 1, foEqual);
    EXPECT_EQ(condition->Link(), c.owner.get());
    EXPECT_EQ(static_cast<TcxDataFilterCriteriaItem*>(condition)->Field(), c.field);
    EXPECT_EQ(c.criteria.FindConditionOfLink(c.owner.get()), condition);
    EXPECT_EQ(c.criteria.FindConditionOfLink(c.field), condition);
    platform::TObject stranger;
    // An object that owns no field of this list cannot be resolved, so the link becomes null
    // instead of keeping the stranger.
    condition->SetLink(&stranger);
    EXPECT_EQ(condition->Link(), nullptr);
    EXPECT_EQ(c.criteria.StreamVersion(), 3);
}

TEST(DataFilterCriteria, ActiveFiltersAndRefiltersUnlessTheOwnerIsLoading) {
    FilterController c;
    c.Load({{1}, {2}, {3}});
    // Adding a condition notifies the host even while the criteria are inactive, which accounts
    // for the first refilter; the rows stay at three.
    c.criteria.AddCondition(nullptr, c.owner.get(), "2", 2, foGreaterEqual);
    EXPECT_FALSE(c.criteria.IsFiltering());
    EXPECT_EQ(c.engine.RowCount(), 3);
    c.loading = true;
    c.criteria.SetActive(true);
    EXPECT_EQ(c.refilters, 1);  // the condition added before; none while loading
    EXPECT_EQ(c.engine.RowCount(), 3);
    c.loading = false;
    // Switching off and on again gives two more notices, which raises the count from 1 to 3.
    // Records 1 and 2, holding 2 and 3, then pass the condition.
    c.criteria.SetActive(false);
    c.criteria.SetActive(true);
    EXPECT_EQ(c.refilters, 3);
    EXPECT_EQ(c.Rows(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace data
