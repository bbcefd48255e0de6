// Sorting records on a byte key column: the order and the marks of equal
// keys must be those of the column's own comparison with the record index
// after it, for keys that share long beginnings, end inside one another,
// hold zero bytes or are null, on lists small and large, whole and partial.
#include "ui/data/rows/record_key_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "test_controller.h"
#include "ui/data/values/value_types.h"

namespace data {
namespace {

using platform::Variant;

// Keys from a few beginnings of 0 to 17 bytes (so runs agree on one, two
// or three eight-byte digits) with a short tail over four byte values, a
// zero byte among them; one in twenty is null.
std::vector<Variant> SeededKeys(int count, unsigned seed) {
    const std::vector<std::string> beginnings = {"", "Заво", "abcdefg", "abcdefgh", "abcdefghi", "Заводская 1", "Заводская 12"};
    const std::string tails[] = {"a", "b", std::string(1, '\0'), "\xff"};
    std::mt19937 random(seed);
    std::vector<Variant> keys;
    for (int i = 0; i < count; ++i) {
        if (random() % 20 == 0) {
            keys.push_back(Variant::Null());
            continue;
        }
        std::string key = beginnings[random() % beginnings.size()];
        for (unsigned tail = random() % 4; tail > 0; --tail) key += tails[random() % 4];
        keys.push_back(Variant(key));
    }
    return keys;
}

struct Case {
    int records;
    bool partial;
    bool descending;
};

class ByteKeyColumnSort : public ::testing::TestWithParam<Case> {};

TEST_P(ByteKeyColumnSort, OrdersAsTheComparisonAndMarksEachNewKey) {
    const Case c = GetParam();
    testing::TestController host;
    TcxCustomDataField* field = host.AddField(TcxStringValueType::Class());
    const std::vector<Variant> keys = SeededKeys(c.records, static_cast<unsigned>(c.records));
    for (const Variant& key : keys) host.storage.StoreValue(host.storage.AppendStoredRecord(), field->StorageDef(), key);
    // A partial list leaves out every third record and comes shuffled, as a
    // list sorted before on another key does.
    std::vector<int> list;
    for (int r = 0; r < c.records; ++r)
        if (!c.partial || r % 3 != 1) list.push_back(r);
    if (c.partial) std::shuffle(list.begin(), list.end(), std::mt19937(5));
    std::vector<std::uint32_t> slotOfRecord(static_cast<std::size_t>(c.records));
    for (const int r : list) slotOfRecord[static_cast<std::size_t>(r)] = static_cast<std::uint32_t>(r) + 1;
    TcxByteKeyColumn column;
    ASSERT_TRUE(column.Build(&host, field, slotOfRecord, slotOfRecord.size()));

    std::vector<int> expected = list;
    std::sort(expected.begin(), expected.end(), [&](int a, int b) {
        const int r = column.Compare(a, b);
        if (r != 0) return c.descending ? r > 0 : r < 0;
        return a < b;
    });
    std::vector<std::uint8_t> starts;
    column.Sort(list.data(), list.data() + list.size(), c.descending, starts);
    ASSERT_EQ(list, expected);
    ASSERT_EQ(starts.size(), list.size());
    int wrongMarks = 0;
    for (std::size_t i = 0; i < list.size(); ++i)
        if ((starts[i] != 0) != (i == 0 || column.Compare(list[i - 1], list[i]) != 0) && ++wrongMarks <= 3)
            ADD_FAILURE() << "position " << i << " marked " << int(starts[i]);
}

// 5000 records sort their first digits by counting, the smaller lists and
// most runs by comparison.
INSTANTIATE_TEST_SUITE_P(Lists, ByteKeyColumnSort,
                         ::testing::Values(Case{0, false, false}, Case{1, false, true}, Case{40, false, false},
                                           Case{40, true, true}, Case{700, false, true}, Case{700, true, false},
                                           Case{5000, false, false}, Case{5000, true, true}, Case{5000, false, true}),
                         [](const auto& info) {
                             return std::to_string(info.param.records) + (info.param.partial ? "Partial" : "Whole") +
                                    (info.param.descending ? "Descending" : "Ascending");
                         });

}  // namespace
}  // namespace data
