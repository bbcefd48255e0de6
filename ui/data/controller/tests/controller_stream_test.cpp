// The controller stream, locate and the incremental filter: every value type round trips, a wrong
// header or type list is refused, and any damaged stream leaves the table,
// its selection and focus as they were.
#include "platform/rtl/streams.h"
#include "ui/data/rows/data_errors.h"
#include "ui/data/values/typed_streams.h"
#include "ui/data/values/value_types.h"

#include "controller_fixture.h"

namespace data::testing {
namespace {

using platform::Variant;

// Turns the records into comparable lines, one per record. Null is spelled out so that it differs
// from an empty string, and the bar after each value keeps "a", "bc" apart from "ab", "c".
std::vector<std::string> Table(TestController& c) {
    std::vector<std::string> lines;
    for (int r = 0; r < c.RecordCount(); ++r) {
        std::string line;
        for (int i = 0; i < c.ItemCount(); ++i) {
            const Variant v = c.GetValue(r, i);
            line += (v.IsNull() ? std::string("<null>") : v.ToString()) + "|";
        }
        lines.push_back(line);
    }
    return lines;
}

void Columns(TestController& c, std::initializer_list<TcxValueTypeClass> types) {
    for (TcxValueTypeClass type : types) c.AddColumn(type);
}

TEST(ControllerStream, EveryValueTypeRoundTrips) {
    // The order matters: the values loaded below are matched to these types by position.
    const std::initializer_list<TcxValueTypeClass> types = {
        TcxStringValueType::Class(),   TcxWideStringValueType::Class(), TcxSmallintValueType::Class(),
        TcxIntegerValueType::Class(),  TcxWordValueType::Class(),       TcxBooleanValueType::Class(),
        TcxFloatValueType::Class(),    TcxCurrencyValueType::Class(),   TcxDateTimeValueType::Class(),
        TcxLargeIntValueType::Class(), TcxFMTBcdValueType::Class(),     TcxVariantValueType::Class()};
    TestController source;
    Columns(source, types);
    // Each type gets a value that would show a loss: a negative number, a word above 32767,
    // fractions, and 1 << 40, which does not fit in 32 bits. The second, empty record sends a null
    // through every type.
    source.Load({{"text", "wide", -12, 123456, 65000, true, 2.5, Variant::FromCurrency(123456), Variant::FromDate(45000.5),
                  static_cast<long long>(1) << 40, Variant::FromBcdText("12.345"), "any"},
                 {}});
    // Only the source has this field. The load must still succeed into a target that has just the
    // twelve columns.
    source.AddInternalField()->SetFieldValueType(TcxIntegerValueType::Class());
    platform::TMemoryStream stream;
    source.SaveToStream(stream);

    TestController target;
    Columns(target, types);
    target.Load({{"old"}});
    // Writing leaves the position at the end, so the stream has to be rewound before it is read.
    stream.SetPosition(0);
    target.LoadFromStream(stream);
    EXPECT_EQ(Table(target), Table(source));
    // The loaded records replace the old one; appending them would give 3.
    EXPECT_EQ(target.RecordCount(), 2);
}

struct DamagedStream : ::testing::Test {
    DamagedStream() {
        Columns(source, {TcxStringValueType::Class(), TcxIntegerValueType::Class()});
        source.Load({{"one", 1}, {"two", 2}, {"three", 3}});
        source.SaveToStream(stream);
        Columns(target, {TcxStringValueType::Class(), TcxIntegerValueType::Class()});
        target.Load({{"kept", 7}, {"also", 8}});
        // Focus on row 1 and selection on row 0 differ on purpose, so that losing either of them
        // in a failed load can be noticed.
        target.SetMultiSelect(true);
        target.ChangeFocusedRowIndex(1);
        target.ChangeRowSelection(0, true);
    }
    // Returns the message of a refused load and an empty string for a successful one. Only
    // platform exceptions count as a refusal; others go on to the test.
    std::string LoadBytes(const std::vector<unsigned char>& bytes) {
        platform::TMemoryStream damaged;
        // An empty vector may return a null data pointer, so the zero-length prefix skips the
        // write.
        if (!bytes.empty()) damaged.Write(bytes.data(), static_cast<std::int64_t>(bytes.size()));
        damaged.SetPosition(0);
        try {
            target.LoadFromStream(damaged);
        } catch (const platform::Exception& e) {
            return e.Message();
        }
        return {};
    }
    TestController source;
    TestController target;
    platform::TMemoryStream stream;
};

TEST_F(DamagedStream, EveryPrefixFailsAndChangesNothing) {
    const std::vector<unsigned char>& bytes = stream.Bytes();
    const auto before = Table(target);
    // Runs from no bytes at all to one byte short of the whole, so the cut falls inside every part
    // of the stream in turn.
    for (std::size_t length = 0; length < bytes.size(); ++length) {
        const std::vector<unsigned char> prefix(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        EXPECT_NE(LoadBytes(prefix), "") << length;
        EXPECT_EQ(Table(target), before) << length;
        EXPECT_EQ(target.FocusedRowIndex(), 1) << length;
        EXPECT_EQ(target.SelectedRowCount(), 1) << length;
    }
    // The whole stream still loads after all the refusals. This shows that the cuts caused the
    // failures and that the target remained usable.
    EXPECT_EQ(LoadBytes(bytes), "");
    EXPECT_EQ(Table(target), Table(source));
}

TEST_F(DamagedStream, HeaderCountAndTypesAreChecked) {
    struct Case {
        const char* what;
        std::function<void(std::vector<unsigned char>&)> damage;
    };
    const auto patch = [](std::size_t at, unsigned char value) {
        return [=](std::vector<unsigned char>& b) { b[at] = value; };
    };
    // The header is a 4-byte length followed by the 15 characters of "DataController1". Its last
    // digit is therefore at offset 4 + 14 = 18, and the definition count, 2 for these columns,
    // starts at 19.
    const Case cases[] = {
        {"last digit of the header", patch(4 + 14, '2')},
        {"definition count", patch(4 + 15, 3)},
    };
    const auto before = Table(target);
    for (const Case& test : cases) {
        // Every case damages its own copy, so the patches do not add up.
        std::vector<unsigned char> bytes = stream.Bytes();
        test.damage(bytes);
        EXPECT_EQ(LoadBytes(bytes), "Invalid stream format") << test.what;
        EXPECT_EQ(Table(target), before) << test.what;
    }
}

TEST(ControllerStreamTypes, SwappedColumnTypesAreRefused) {
    TestController source;
    Columns(source, {TcxStringValueType::Class(), TcxIntegerValueType::Class()});
    source.Load({{"a", 1}});
    platform::TMemoryStream stream;
    source.SaveToStream(stream);
    TestController target;
    // Count and type names agree with the source and only their order differs, so the types must
    // be checked column by column.
    Columns(target, {TcxIntegerValueType::Class(), TcxStringValueType::Class()});
    stream.SetPosition(0);
    EXPECT_THROW(target.LoadFromStream(stream), EcxInvalidDataControllerOperation);
    EXPECT_EQ(target.RecordCount(), 0);
}

TEST(ControllerStreamTypes, NegativeOrHugeRecordCountsAreRefused) {
    // One count is below zero; the other promises a million records with no data behind it.
    for (std::int32_t count : {-1, 1000000}) {
        TestController target;
        Columns(target, {TcxIntegerValueType::Class()});
        target.Load({{5}});
        platform::TMemoryStream stream;
        // Written by hand up to the record count: header, one definition, its type name. All of
        // that is valid for the target, so only the count can be the reason for the refusal.
        TcxWriter writer(&stream);
        writer.WriteAnsiString("DataController1");
        writer.WriteInteger(1);
        writer.WriteAnsiString("TcxIntegerValueType");
        writer.WriteInteger(count);
        stream.SetPosition(0);
        EXPECT_THROW(target.LoadFromStream(stream), EcxInvalidDataControllerOperation) << count;
        EXPECT_EQ(target.RecordCount(), 1);
    }
}

// Zero records is a valid count, unlike the negative one above, and the rows must be rebuilt to
// match.
TEST(ControllerStreamTypes, AStreamWithNoRecordsEmptiesTheTable) {
    TestController empty;
    Columns(empty, {TcxIntegerValueType::Class()});
    platform::TMemoryStream stream;
    empty.SaveToStream(stream);
    TestController target;
    Columns(target, {TcxIntegerValueType::Class()});
    target.Load({{5}, {6}});
    stream.SetPosition(0);
    target.LoadFromStream(stream);
    EXPECT_EQ(target.RecordCount(), 0);
    EXPECT_EQ(target.RowTotal(), 0);
}

TEST(Locate, FindsFromTheTopAndStepsWithoutWrapping) {
    TestController c;
    Columns(c, {TcxStringValueType::Class()});
    c.Load({{"apple"}, {"Banana"}, {"cherry"}, {"blueberry"}});
    NoticeLog log(c);
    c.GotoLast();
    EXPECT_FALSE(c.Locate(0, ""));
    // The focused last row, "blueberry", matches, so the focus stays there, although "Banana"
    // stands higher up.
    EXPECT_TRUE(c.Locate(0, "b"));
    EXPECT_EQ(c.FocusedRecordIndex(), 3);
    EXPECT_TRUE(c.IsSearching());
    // Nothing follows the last row and the search does not wrap round, so the focus stays. The
    // backward step then passes "cherry" and finds "Banana" in spite of its capital.
    EXPECT_FALSE(c.LocateNext(true));
    EXPECT_EQ(c.FocusedRecordIndex(), 3);
    EXPECT_TRUE(c.LocateNext(false));
    EXPECT_EQ(c.FocusedRecordIndex(), 1);
    log.Take();
    // Moving the focus by other means ends the search, and the view is told so by a search notice.
    c.GotoFirst();
    EXPECT_FALSE(c.IsSearching());
    const auto lines = log.Take();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "search"), lines.end());
}

// A narrow string column is searched in place; a wide one through its
// texts. Both hold the same values, so every search lands alike, from every
// start, both ways, near both ends of a list longer than the read-ahead.
TEST(Locate, ANarrowColumnFindsWhatTheSameTextsFindThroughTheirValues) {
    TestController c;
    Columns(c, {TcxStringValueType::Class(), TcxWideStringValueType::Class()});
    const char* const words[] = {"Вокзал", "вокзальная", "Rynok", "rynok 2", "", "Школа", "ШК", "abc"};
    c.BeginUpdate();
    for (int i = 0; i < 60; ++i) {
        const int record = c.AppendRecord();
        // Every seventh record, from 3 on, is null. For the others the factor 5 shares no divisor
        // with 8, so the index runs through all eight words in the order 0, 5, 2, 7, 4, 1, 6, 3.
        const Variant value = i % 7 == 3 ? Variant::Null() : Variant(std::string(words[(i * 5) % 8]));
        c.SetValue(record, 0, value);
        c.SetValue(record, 1, value.IsNull() ? value : Variant(value.ToWideString()));
    }
    c.EndUpdate();
    // Sorting makes the row order differ from the record order, so a search that walked records
    // instead of rows would land elsewhere.
    c.ChangeSortingOrder(0, TcxDataSortOrder::soDescending);
    for (const char* pattern : {"вокз", "RYNOK", "шк", "a", "zzz"}) {
        for (int start = 0; start < c.RowTotal(); start += 7) {
            int found[2];
            for (int item = 0; item < 2; ++item) {
                c.ChangeFocusedRowIndex(start);
                c.Locate(item, pattern);
                found[item] = c.FocusedRecordIndex();
                c.LocateNext(false);
                // Packs both landings into one number: record 12 and then record 5 give 1205.
                // Indexes stay below 60, so two digits are enough. The results of the calls are
                // not needed, as a failed search shows in where the focus remains.
                found[item] = found[item] * 100 + c.FocusedRecordIndex();
            }
            EXPECT_EQ(found[0], found[1]) << pattern << " from " << start;
        }
    }
}

TEST(IncrementalFilter, KeepsTheRecordsStartingWithTheTextInAnyCase) {
    TestController c;
    Columns(c, {TcxStringValueType::Class(), TcxIntegerValueType::Class()});
    c.Load({{"Xy", 1}, {"abc", 2}, {"ABD", 3}, {"b", 4}, {"aB", 5}});
    // The result is the record index of "abc", not its row, which is 0 under the filter. "ABD" and
    // "aB" match as well.
    EXPECT_EQ(c.SetIncrementalFilter(0, "ab"), 1);
    EXPECT_EQ(c.RowTotal(), 3);
    EXPECT_TRUE(c.IsIncrementalFilter());
    EXPECT_EQ(c.SetIncrementalFilter(0, "zz"), -1);
    EXPECT_EQ(c.RowTotal(), 0);
    // Puts a filter with matches back in place, so removing the item has one to end; all five
    // records then return.
    c.SetIncrementalFilter(0, "a");
    // Removing the filter's item ends the filter.
    c.RemoveItem(c.items[0].get());
    EXPECT_FALSE(c.IsIncrementalFilter());
    EXPECT_EQ(c.RowTotal(), 5);
}

}  // namespace
}  // namespace data::testing
