// The byte keys a data controller gives its row engine must order records
// exactly as its own comparison does under every comparison option, and
// the engine's sort on them must give the order of that comparison.
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/rtl/textcase.h"
#include "ui/data/controller/controller_groups.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/value_types.h"

namespace data {
namespace {

using platform::Variant;

struct Item : platform::Derive<Item, platform::TObject> {};

// Holds two items, item 0 of the integer type and item 1 of the text type under test; the tests
// address them by these numbers.
class KeyController : public TcxDataController {
public:
    explicit KeyController(TcxValueTypeClass textType) {
        for (TcxValueTypeClass type : {TcxIntegerValueType::Class(), textType}) {
            items.push_back(std::make_unique<Item>());
            // The controller is handed a bare pointer, so the vector keeps the object alive. When
            // the vector grows, the unique_ptr moves but the object's address stays the same.
            AddItem(items.back().get());
            SetItemValueTypeClass(ItemCount() - 1, type);
        }
    }
    // The destructor body runs before the members are destroyed, so the items still exist while
    // ClearFields works.
    ~KeyController() override { ClearFields(); }
    std::vector<int> RowRecords() {
        std::vector<int> rows;
        for (int row = 0; row < RowTotal(); ++row) rows.push_back(Rows().RowInfo(row).RecordIndex);
        return rows;
    }
    std::vector<std::unique_ptr<Item>> items;
};

// Comparisons promise a sign but no size, so both sides are cut to -1, 0 or 1 before they are
// matched: 7 gives 1 - 0 = 1, and -3 gives 0 - 1 = -1.
int Sign(int value) { return (value > 0) - (value < 0); }

// Seeded texts with nulls, empty texts, ties, ASCII and Cyrillic case
// variants, common prefixes longer than a key prefix, a zero byte and a
// byte that is not UTF-8.
std::vector<Variant> SeededTexts(int count) {
    // The text with the zero byte needs its length of 4 spelled out; built from the bare literal
    // it would end after "ab".
    const std::vector<std::string> pool = {"",          "a",          "A",          "b",          "B",        "ab",
                                           "aB",        "Ключ",       "КЛЮЧ",       "ключ",       "ёлка",     "Ёлка",
                                           "ель",       "жук",        "остановка 1", "Остановка 2", "остановка 10",
                                           "abcdefgh",  "abcdefghi",  "ABCDEFGH",   std::string("ab\0c", 4),
                                           "\xff",      "z",          "Я"};
    // A fixed seed, and a remainder instead of a library distribution, give the same texts on
    // every run and platform.
    std::mt19937 random(24);
    std::vector<Variant> texts;
    for (int i = 0; i < count; ++i) {
        // The pool has 24 texts, so pick runs from 0 to 25; 24 and 25 lie past the pool and become
        // null, about one record in thirteen.
        const unsigned pick = random() % (pool.size() + 2);
        texts.push_back(pick >= pool.size() ? Variant::Null() : Variant(pool[pick]));
    }
    return texts;
}

struct Options {
    TcxDataControllerOptions options;
    const char* name;
};
const Options kOptions[] = {{0, "plain"},
                            {dcoAnsiSort, "ANSI"},
                            {dcoCaseInsensitive, "case-insensitive"},
                            {dcoAnsiSort | dcoCaseInsensitive, "ANSI case-insensitive"}};

class RecordKeyOrder : public ::testing::TestWithParam<TcxValueTypeClass> {
protected:
    // The locale is set by a free function and not on a controller, so TearDown must put the empty
    // name back; gtest runs it even after a failed ASSERT.
    void SetUp() override { platform::SetCollationLocale("ru"); }
    void TearDown() override { platform::SetCollationLocale(""); }
};

// Compares all 160 x 160 ordered pairs per option set, each record with itself included, so a key
// order that differs by direction shows up too.
TEST_P(RecordKeyOrder, KeysOrderEveryPairAsTheControllerCompares) {
    KeyController c(GetParam());
    const std::vector<Variant> texts = SeededTexts(160);
    c.BeginUpdate();
    for (const Variant& text : texts) c.SetValue(c.AppendRecord(), 1, text);
    c.EndUpdate();
    TcxCustomDataField* field = c.FieldOfItem(1);
    for (const Options& option : kOptions) {
        c.SetOptions(option.options);
        // Wide text without options is the one combination expected to have no byte order; the
        // test checks that it is denied and then has no keys to compare.
        const bool plainWide = option.options == 0 && GetParam() == TcxWideStringValueType::Class();
        ASSERT_EQ(c.HasByteOrder(field), !plainWide) << option.name;
        if (plainWide) continue;
        // Keys are read anew under every option set, because the comparison they must mirror
        // changes with it.
        std::vector<std::string> keys(texts.size());
        std::vector<bool> nulls(texts.size());
        // A false result from ByteKey means the record is null, which is noted apart from an empty
        // key: null and empty text must not be mixed up.
        for (std::size_t r = 0; r < texts.size(); ++r) nulls[r] = !c.ByteKey(static_cast<int>(r), field, keys[r]);
        int mismatches = 0;
        for (std::size_t a = 0; a < texts.size(); ++a)
            for (std::size_t b = 0; b < texts.size(); ++b) {
                // Two nulls tie and a null comes before any key. Otherwise std::string compares
                // bytes as unsigned, so "\xff" follows "z", and a key that is the beginning of
                // another comes first.
                const int byKey = nulls[a] || nulls[b] ? (nulls[a] == nulls[b] ? 0 : (nulls[a] ? -1 : 1))
                                                        : Sign(keys[a].compare(keys[b]));
                const int byController = Sign(c.CompareRecords(static_cast<int>(a), static_cast<int>(b), field));
                // The count goes up for every mismatch but only the first five are printed; the
                // total is checked after the loops.
                if (byKey != byController && ++mismatches <= 5)
                    ADD_FAILURE() << option.name << ": records " << a << " and " << b << " ("
                                  << texts[a].ToString() << " / " << texts[b].ToString() << ") keys " << byKey
                                  << ", comparison " << byController;
            }
        EXPECT_EQ(mismatches, 0) << option.name;
    }
}

TEST_P(RecordKeyOrder, TheEngineSortsAsTheControllerCompares) {
    KeyController c(GetParam());
    const std::vector<Variant> texts = SeededTexts(3000);
    std::mt19937 random(7);
    c.BeginUpdate();
    for (const Variant& text : texts) {
        // Odd records draw from 30 numbers, about 50 records to a number; even records draw from
        // 3000, where few numbers repeat.
        const int record = c.AppendRecord();
        // Long runs of equal first keys and, above 30, short ones.
        const unsigned pick = random() % (record % 2 ? 30 : 3000);
        c.SetValue(record, 0, pick == 0 ? Variant::Null() : Variant(static_cast<int>(pick)));
        c.SetValue(record, 1, text);
    }
    c.EndUpdate();
    // Builds the reference order from the controller's own comparison: the first key that differs
    // decides, and descending turns the sign of that key alone.
    auto expected = [&](const std::vector<std::pair<int, bool>>& keys) {
        std::vector<int> order(texts.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
            for (const auto& [item, descending] : keys) {
                const int r = c.CompareRecords(a, b, c.FieldOfItem(item));
                if (r != 0) return descending ? r > 0 : r < 0;
            }
            // Ties go to the lower record index even under descending keys, so exactly one order
            // is correct.
            return a < b;
        });
        return order;
    };
    // The text key is tried behind the number, alone, and in front of it, so it serves both as
    // first key and as tie breaker.
    const std::vector<std::vector<std::pair<int, bool>>> keySets = {{{0, false}, {1, true}}, {{1, false}}, {{1, true}, {0, false}}};
    for (const Options& option : kOptions) {
        c.SetOptions(option.options);
        for (const auto& keys : keySets) {
            c.BeginUpdate();
            // Each key set starts from no sorting; fields left from the set before would otherwise
            // take part in the order.
            c.ResetSortingFields();
            for (const auto& [item, descending] : keys)
                c.ChangeSortingOrder(item, descending ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending);
            c.EndUpdate();
            EXPECT_EQ(c.RowRecords(), expected(keys)) << option.name << ", " << keys.size() << " keys, first " << keys[0].first;
        }
    }
}

// Groups on a text item hold the records the controller finds equal, in
// its order and, within a group, by the number item and then the record
// index; enough records that the sort counts its digits.
TEST_P(RecordKeyOrder, GroupsHoldTheRecordsTheControllerFindsEqual) {
    KeyController c(GetParam());
    const std::vector<Variant> texts = SeededTexts(6000);
    c.BeginUpdate();
    for (std::size_t r = 0; r < texts.size(); ++r) {
        const int record = c.AppendRecord();
        // 7919 leaves 2 when divided by 13, so the numbers run 0, 2, 4 up to 12, then 1, 3 and so
        // on: any 13 neighbouring records hold each value once, out of order.
        c.SetValue(record, 0, static_cast<int>((r * 7919) % 13));
        c.SetValue(record, 1, texts[r]);
    }
    c.EndUpdate();
    TcxCustomDataField* text = c.FieldOfItem(1);
    TcxCustomDataField* number = c.FieldOfItem(0);
    for (const Options& option : kOptions) {
        for (const bool descending : {false, true}) {
            c.BeginUpdate();
            c.SetOptions(option.options);
            c.ResetSortingFields();
            c.Groups().ResetGrouping();
            c.Groups().SetItemGroupIndex(1, 0);
            c.ChangeSortingOrder(1, descending ? TcxDataSortOrder::soDescending : TcxDataSortOrder::soAscending);
            c.ChangeSortingOrder(0, TcxDataSortOrder::soAscending);
            c.EndUpdate();
            // Records inside a collapsed group have no rows, so without this the lists collected
            // below would stay empty.
            c.Groups().ExpandAllGroups();
            std::vector<std::vector<int>> groups;
            for (int row = 0; row < c.RowTotal(); ++row) {
                const TcxRowDescription& info = c.Rows().RowInfo(row);
                // A row of level 0 is a group row and opens a new list; its own record index is
                // not added, since that record appears again among the rows below it.
                if (info.Level == 0)
                    groups.emplace_back();
                else if (!groups.empty())
                    groups.back().push_back(info.RecordIndex);
            }
            std::vector<int> order(texts.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
            // An unstable sort is enough here, because the index tie break leaves no two records
            // equal.
            std::sort(order.begin(), order.end(), [&](int a, int b) {
                if (const int r = c.CompareRecords(a, b, text)) return descending ? r > 0 : r < 0;
                if (const int r = c.CompareRecords(a, b, number)) return r < 0;
                return a < b;
            });
            std::vector<std::vector<int>> expected;
            for (std::size_t i = 0; i < order.size(); ++i) {
                // A new group begins where the text differs from the record before. The test for i
                // == 0 must come first, as there is no order[i - 1] then.
                if (i == 0 || c.CompareRecords(order[i - 1], order[i], text) != 0) expected.emplace_back();
                expected.back().push_back(order[i]);
            }
            EXPECT_EQ(groups, expected) << option.name << (descending ? ", descending" : ", ascending");
        }
    }
}

INSTANTIATE_TEST_SUITE_P(TextTypes, RecordKeyOrder,
                         ::testing::Values(TcxStringValueType::Class(), TcxWideStringValueType::Class()),
                         [](const auto& info) { return info.index == 0 ? std::string("String") : std::string("WideString"); });

}  // namespace
}  // namespace data
