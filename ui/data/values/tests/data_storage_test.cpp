// Record storage: record IDs, internal records, layout changes that keep
// values, the record stream with its "DXAFMT" prefix, and damaged record
// streams that must leave the record as it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/variants.h"
#include "ui/foundation/core/dx_stream.h"

namespace data {
namespace {

using platform::Variant;
using Bytes = std::vector<unsigned char>;

// Exercises TcxDataStorage through two views of the same records: the values it hands back and the
// exact bytes it streams. Saved, Load and Marked give the byte view; Sample fills two records with
// thirteen field kinds, and Table builds many records by a fixed rule. Saving record by record is
// the yardstick for the whole-table calls. Failure tests compare values before and after a refused
// load, which must change nothing. Field order and ID settings must match between writing and
// reading, as the stream names no fields.
Bytes Saved(TcxDataStorage& storage, int record) {
    platform::TMemoryStream stream;
    storage.SaveRecord(record, stream);
    return stream.Bytes();
}

// Returns normally even when bytes are left over after the record; a test that cares about the
// exact length has to compare the stream's position or save the record again.
void Load(TcxDataStorage& storage, int record, const Bytes& bytes) {
    platform::TStringStream stream(std::string(bytes.begin(), bytes.end()));
    storage.LoadRecord(record, stream);
}

// Puts the six marker bytes in front, so the expected lists in the tests begin with the record
// mark: 0 when a record follows, 1 when there is none. In the whole stream that mark is byte 6.
Bytes Marked(Bytes bytes) {
    static const unsigned char marker[] = {'D', 'X', 'A', 'F', 'M', 'T'};
    bytes.insert(bytes.begin(), std::begin(marker), std::end(marker));
    return bytes;
}

TEST(DataStorage, RecordIdsCountFromOneAndRestart) {
    TcxDataStorage storage;
    storage.SetKeepRecordIds(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(storage.AppendStoredRecord(), i);
    EXPECT_EQ(storage.RecordIdOf(0), 1);
    EXPECT_EQ(storage.RecordIdOf(1), 2);
    EXPECT_EQ(storage.RecordIdOf(2), 3);
    // Emptying the storage resets the ID counter as well, so the next record is 1 again and not 4.
    storage.SetRecordCount(0);
    EXPECT_EQ(storage.RecordIdOf(storage.AppendStoredRecord()), 1);

    TcxDataStorage plain;
    plain.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
    plain.AppendStoredRecord();
    plain.StoreValue(0, plain.ValueDefs()->Items(0), Variant("kept"));
    // Without IDs, bytes 1-4 belong to the first field and stay untouched.
    plain.AssignRecordId(0, 0x41414141);
    EXPECT_EQ(plain.RecordIdOf(0), 0);
    EXPECT_EQ(plain.FetchValue(0, plain.ValueDefs()->Items(0)).ToString(), "kept");
}

TEST(DataStorage, TheRecordStreamByteForByte) {
    TcxDataStorage storage;
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    storage.AppendStoredRecord();
    storage.StoreValue(0, def, Variant(7));
    // The first 0 says a record follows, the second that the field is not null, and then come the
    // four bytes of 7, lowest first.
    EXPECT_EQ(Saved(storage, 0), Marked({0, 0, 7, 0, 0, 0}));
    storage.AppendStoredRecord();
    // The second record was appended but never given a value, so it has no buffer and its stream
    // is the mark alone.
    EXPECT_EQ(Saved(storage, 1), Marked({1}));

    TcxDataStorage withIds;
    withIds.SetKeepRecordIds(true);
    TcxValueDef* idDef = withIds.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    withIds.AppendStoredRecord();
    withIds.AppendStoredRecord();
    withIds.StoreValue(1, idDef, Variant(7));
    // With IDs on, four ID bytes stand between the mark and the first field: 2 for the second
    // record, then the not-null flag and the value.
    EXPECT_EQ(Saved(withIds, 1), Marked({0, 2, 0, 0, 0, 0, 7, 0, 0, 0}));
    // Unlike the storage without IDs, a record with no values is still written as a record here,
    // since its ID has to be kept: mark 0, ID 1, then 1 for the null field.
    EXPECT_EQ(Saved(withIds, 0), Marked({0, 1, 0, 0, 0, 1}));

    TcxDataStorage objects;
    TcxValueDef* objectDef = objects.ValueDefs()->AddDef(TcxObjectValueType::Class(), true, nullptr, false);
    objects.AppendStoredRecord();
    objects.StoreObject(0, objectDef, std::make_unique<platform::TObject>());
    // For an object only the null flag goes into the stream; the object itself is left out, so the
    // record ends after two bytes.
    EXPECT_EQ(Saved(objects, 0), Marked({0, 0}));
}

// A whole table into a memory stream given room for it at once: Russian
// text as its UTF-8 bytes, a kept display text, nulls, a record without a
// buffer; read back into another table, the same values and bytes.
TEST(DataStorage, TheWholeTableStreamByteForByte) {
    const auto make = [](TcxDataStorage& storage) {
        storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
        storage.ValueDefs()->AddDef(TcxCurrencyValueType::Class(), true, nullptr, false);
        storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
        storage.SetRecordCount(3);
        return storage.ValueDefs()->List();
    };
    TcxDataStorage source;
    const std::vector<TcxValueDef*> defs = make(source);
    source.StoreValue(0, defs[0], Variant("Ёж"));
    source.StoreDisplayText(0, defs[0], "ёж");
    source.StoreValue(0, defs[1], Variant::FromCurrency(15000));
    source.StoreValue(0, defs[2], Variant(-2));
    // Storing a null still gives record 1 a buffer, so it is streamed as a record of nulls, while
    // record 2 is never touched and becomes a bare mark. The test needs both cases.
    source.StoreValue(1, defs[2], Variant::Null());
    platform::TMemoryStream stream;
    source.SaveRecords(stream, 3);
    // After the mark come the not-null flag, a count of 4 and the UTF-8 bytes of the value, then a
    // count of 4 and those of the display text. The Currency follows as its scaled integer, 15000
    // = 0x3A98 in eight bytes, and -2 as FE FF FF FF.
    const Bytes first = Marked({0, 0, 4, 0, 0, 0, 0xD0, 0x81, 0xD0, 0xB6, 4, 0, 0, 0, 0xD1, 0x91, 0xD0, 0xB6,
                                0, 0x98, 0x3A, 0, 0, 0, 0, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF});
    // The string is null, yet its text slot still writes a count of 0 after the flag; the other
    // two fields have no text slot and give one flag each.
    const Bytes second = Marked({0, 1, 0, 0, 0, 0, 1, 1});
    Bytes expected = first;
    expected.insert(expected.end(), second.begin(), second.end());
    const Bytes third = Marked({1});
    expected.insert(expected.end(), third.begin(), third.end());
    EXPECT_EQ(stream.Bytes(), expected);

    TcxDataStorage target;
    const std::vector<TcxValueDef*> targetDefs = make(target);
    // Old values in all three records show that loading replaces them: record 1 must end up null,
    // and record 2 must even lose its buffer.
    for (int r = 0; r < 3; ++r) target.StoreValue(r, targetDefs[0], Variant("старое"));
    stream.SetPosition(0);
    target.LoadRecords(stream, 3);
    EXPECT_EQ(target.FetchValue(0, targetDefs[0]).ToString(), "Ёж");
    EXPECT_EQ(target.FetchText(0, targetDefs[0]), "ёж");
    EXPECT_EQ(target.FetchValue(0, targetDefs[1]).ToCurrency(), 15000);
    EXPECT_EQ(target.FetchValue(0, targetDefs[2]).ToInteger(), -2);
    for (TcxValueDef* def : targetDefs) EXPECT_TRUE(target.FetchValue(1, def).IsNull());
    EXPECT_FALSE(target.HasBuffer(2));
    platform::TMemoryStream again;
    target.SaveRecords(again, 3);
    EXPECT_EQ(again.Bytes(), expected);
}

TEST(DataStorage, AUnicodeMarkerMakesStringsUtf16) {
    TcxDataStorage storage;
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
    storage.AppendStoredRecord();
    // In the Unicode form the counts are of UTF-16 units: 2 units, 'a' and 0x0416, make four
    // bytes, and the display text has 1 unit. The mark and the null flag stay single bytes.
    const Bytes unicode = {'D', 'X', 'U', 'F', 'M', 'T', 0, 0, 2, 0, 0, 0, 'a', 0, 0x16, 0x04, 1, 0, 0, 0, 'T', 0};
    Load(storage, 0, unicode);
    EXPECT_EQ(storage.FetchValue(0, def).ToString(), "aЖ");
    EXPECT_EQ(storage.FetchText(0, def), "T");
    // Written back, the record is single-byte again.
    EXPECT_EQ(Saved(storage, 0), Marked({0, 0, 3, 0, 0, 0, 'a', 0xD0, 0x96, 1, 0, 0, 0, 'T'}));
    // Without a marker the bytes are the record itself.
    Load(storage, 0, {0, 1, 1, 0, 0, 0, 'x'});
    EXPECT_TRUE(storage.FetchValue(0, def).IsNull());
    EXPECT_EQ(storage.FetchText(0, def), "x");
}

// Streams of several kinds in turn: each record is written and read as its
// own stream asks (UTF-16 texts for a Unicode one), whatever stream the
// storage went through before.
TEST(DataStorage, EachStreamInTurnIsWrittenAndReadAsItAsks) {
    struct Kind {
        const char* name;
        bool wrapped, unicode;
    };
    const Kind kinds[] = {{"memory", false, false}, {"Unicode", true, true}, {"wrapped", true, false}};
    const auto make = [](TcxDataStorage& storage) {
        TcxValueDef* def = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
        storage.AppendStoredRecord();
        storage.StoreValue(0, def, Variant("aЖ"));
        return def;
    };
    // Saved to, or loaded from, a memory stream or a wrapper over one.
    const auto through = [](const Kind& kind, platform::TMemoryStream& memory, const auto& use) {
        foundation::TdxStream wrapper(&memory);
        wrapper.SetUnicodeContent(kind.unicode);
        use(kind.wrapped ? static_cast<platform::TStream&>(wrapper) : memory);
    };
    TcxDataStorage storage;
    TcxValueDef* def = make(storage);
    // The second round makes the plain memory stream follow the wrapped one, a change of kind that
    // a single pass over the list would never reach.
    for (int round = 0; round < 2; ++round) {
        for (const Kind& kind : kinds) {
            // A storage that has seen no other stream gives the reference bytes, so anything the
            // long-lived storage carries over from an earlier stream shows up as a difference.
            TcxDataStorage fresh;
            make(fresh);
            platform::TMemoryStream expected, saved;
            through(kind, expected, [&](platform::TStream& stream) { fresh.SaveRecord(0, stream); });
            through(kind, saved, [&](platform::TStream& stream) { storage.SaveRecord(0, stream); });
            EXPECT_EQ(saved.Bytes(), expected.Bytes()) << kind.name;
            // Overwritten first, so that the old value cannot pass for a loaded one.
            storage.StoreValue(0, def, Variant("x"));
            saved.SetPosition(0);
            through(kind, saved, [&](platform::TStream& stream) { storage.LoadRecord(0, stream); });
            EXPECT_EQ(storage.FetchValue(0, def).ToString(), "aЖ") << kind.name;
        }
    }
}

TEST(DataStorage, LoadingRaisesTheIdCounterAndRefusesBadIds) {
    TcxDataStorage storage;
    storage.SetKeepRecordIds(true);
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    storage.SetRecordCount(3);
    // Three records took the IDs 1 to 3, so 4 is next.
    EXPECT_EQ(storage.NextRecordId(), 4);
    // A loaded ID at or above the counter pushes it to one past that ID, here from 4 to 11, so
    // that new records do not repeat a loaded ID.
    Load(storage, 0, Marked({0, 10, 0, 0, 0, 0, 5, 0, 0, 0}));
    EXPECT_EQ(storage.NextRecordId(), 11);
    EXPECT_EQ(storage.RecordIdOf(0), 10);
    EXPECT_EQ(storage.FetchValue(0, def).ToInteger(), 5);
    // ID 4 is below the counter, which never moves back: it stays at 11.
    Load(storage, 1, Marked({0, 4, 0, 0, 0, 1}));
    EXPECT_EQ(storage.NextRecordId(), 11);

    // The IDs are 0, -5 and 2147483647. IDs start from 1, and after the largest int the counter
    // would have no next value to go to.
    const Bytes refused[] = {
        Marked({0, 0, 0, 0, 0, 1}),
        Marked({0, 0xFB, 0xFF, 0xFF, 0xFF, 1}),
        Marked({0, 0xFF, 0xFF, 0xFF, 0x7F, 1}),
    };
    for (const Bytes& bytes : refused) {
        try {
            Load(storage, 0, bytes);
            ADD_FAILURE() << "an ID was taken";
        } catch (const platform::EReadError& e) {
            EXPECT_STREQ(e.what(), "Invalid stream format");
        }
        // Record 0 held ID 10 and the value 5 before the refused load. Both must survive it, and
        // so must the counter checked after the loop.
        EXPECT_EQ(storage.RecordIdOf(0), 10);
        EXPECT_EQ(storage.FetchValue(0, def).ToInteger(), 5);
    }
    EXPECT_EQ(storage.NextRecordId(), 11);
    // 2147483646 is the largest ID accepted: the counter can still move one past it, to INT_MAX.
    Load(storage, 2, Marked({0, 0xFE, 0xFF, 0xFF, 0x7F, 1}));
    EXPECT_EQ(storage.NextRecordId(), INT_MAX);
}

TEST(DataStorage, InternalRecordsAreTakenFromMinusOne) {
    TcxDataStorage storage;
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
    EXPECT_EQ(storage.TakeInternalRecord(), -1);
    EXPECT_EQ(storage.TakeInternalRecord(), -2);
    storage.StoreValue(-2, def, Variant("internal"));
    EXPECT_EQ(storage.FetchValue(-2, def).ToString(), "internal");
    // Frees index -1 while -2 stays in use. The next request gets the freed -1 back, and the one
    // after it has to go past -2 to -3.
    storage.DeleteStoredRecord(-1);
    EXPECT_EQ(storage.TakeInternalRecord(), -1);
    EXPECT_EQ(storage.TakeInternalRecord(), -3);
    int cleared = 0;
    storage.OnClearInternalRecords = [&](platform::TObject* sender) {
        EXPECT_EQ(sender, &storage);
        ++cleared;
    };
    // The handler runs once for the whole drop, not once for each of the three internal records in
    // use.
    storage.DropInternalRecords();
    EXPECT_EQ(cleared, 1);
    EXPECT_EQ(storage.InternalRecordCount(), 0);
}

TEST(DataStorage, AddingAndRemovingFieldsKeepsValues) {
    TcxDataStorage storage;
    TcxValueDefs* defs = storage.ValueDefs();
    TcxValueDef* number = defs->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    TcxValueDef* text = defs->AddDef(TcxStringValueType::Class(), true, nullptr, true);
    TcxValueDef* amount = defs->AddDef(TcxCurrencyValueType::Class(), true, nullptr, false);
    storage.SetRecordCount(3);
    const int internal = storage.TakeInternalRecord();
    // The internal record has index -1, so its values are -10, "t-1" and -10000. Every record gets
    // its own values, so contents that end up in the wrong record are noticed.
    for (int r : {0, 1, 2, internal}) {
        storage.StoreValue(r, number, Variant(r * 10));
        storage.StoreValue(r, text, Variant("t" + std::to_string(r)));
        storage.StoreDisplayText(r, text, "shown " + std::to_string(r));
        storage.StoreValue(r, amount, Variant::FromCurrency(r * 10000));
    }

    // Records already hold values here, so adding a field has to carry them into the new layout,
    // in the internal record too. The new field starts as null everywhere.
    TcxValueDef* added = defs->AddDef(TcxWideStringValueType::Class(), true, nullptr, false);
    for (int r : {0, 1, 2, internal}) {
        EXPECT_EQ(storage.FetchValue(r, number).ToInteger(), r * 10);
        EXPECT_EQ(storage.FetchValue(r, text).ToString(), "t" + std::to_string(r));
        EXPECT_EQ(storage.FetchText(r, text), "shown " + std::to_string(r));
        EXPECT_TRUE(storage.FetchValue(r, added).IsNull());
        storage.StoreValue(r, added, Variant("w"));
    }

    // Freeing a definition also takes it out of the storage: both lists of definitions drop from
    // four to three, and the fields around the removed one must keep their values.
    platform::TObject::Free(text);
    EXPECT_EQ(defs->Count(), 3);
    EXPECT_EQ(storage.InternalValueDefs()->Count(), 3);
    for (int r : {0, 1, 2, internal}) {
        EXPECT_EQ(storage.FetchValue(r, number).ToInteger(), r * 10);
        EXPECT_EQ(storage.FetchValue(r, amount).ToCurrency(), r * 10000);
        EXPECT_EQ(storage.FetchValue(r, added).ToString(), "w");
    }

    number->SetKeepsText(true);
    amount->SetIsStored(false);
    // After these three changes the ordinary records hold no values any more, while the internal
    // record still has its -10. Two fields count as stored, the integer and the wide string, since
    // the currency field was switched off.
    storage.SetOnlyStoredValues(true);
    EXPECT_EQ(defs->StoredCount(), 2);
    for (int r : {0, 1, 2}) {
        EXPECT_TRUE(storage.FetchValue(r, number).IsNull());
        EXPECT_EQ(storage.FetchText(r, number), "");
    }
    storage.StoreValue(1, number, Variant(11));
    storage.StoreDisplayText(1, number, "eleven");
    EXPECT_EQ(storage.FetchText(1, number), "eleven");
    EXPECT_EQ(storage.FetchValue(internal, number).ToInteger(), internal * 10);
}

// Columns are mostly laid out before any record has a buffer, with no
// value to move: the records made afterwards must still have room for
// every field as it ends, and the first field added once values exist
// must keep them.
TEST(DataStorage, FieldsChangedBeforeAnyValueLeaveRoomForEveryField) {
    // With 0 the fields are laid out before any record exists; with 3 the records exist but have
    // no buffer yet. Both ways must end with the same room for each field.
    for (const int records : {0, 3}) {
        SCOPED_TRACE(records);
        TcxDataStorage storage;
        storage.SetRecordCount(records);
        TcxValueDefs* defs = storage.ValueDefs();
        std::vector<TcxValueDef*> kept;
        for (int i = 0; i < 8; ++i) {
            TcxValueDef* dropped = defs->AddDef(TcxStringValueType::Class(), true, nullptr, false);
            kept.push_back(defs->AddDef(TcxCurrencyValueType::Class(), true, nullptr, i % 2 == 0));
            // Each round adds a string, puts a currency field behind it and removes the string
            // again, so the fields that stay have to move up eight times. Half of them also keep a
            // display text, which makes their sizes differ.
            platform::TObject::Free(dropped);
        }
        TcxValueDef* label = defs->AddDef(TcxStringValueType::Class(), true, nullptr, true);
        if (records > 0) {
            EXPECT_EQ(storage.RecordBuffer(0), nullptr);
        }
        storage.SetRecordCount(3);
        for (int r = 0; r < 3; ++r) {
            // The label is the last field, so it is the first to suffer if the buffer is shorter
            // than the final layout. The currency values r * 1000 + c are all different, so two
            // fields that overlap would show.
            storage.StoreValue(r, label, Variant("от " + std::to_string(r + 1)));
            storage.StoreDisplayText(r, label, "label " + std::to_string(r));
            for (std::size_t c = 0; c < kept.size(); ++c)
                storage.StoreValue(r, kept[c], Variant::FromCurrency(r * 1000 + static_cast<int>(c)));
        }
        // The first layout change with values present: strings, texts and currencies must all be
        // carried over, and only the new field is null.
        TcxValueDef* late = defs->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
        for (int r = 0; r < 3; ++r) {
            EXPECT_EQ(storage.FetchValue(r, label).ToString(), "от " + std::to_string(r + 1));
            EXPECT_EQ(storage.FetchText(r, label), "label " + std::to_string(r));
            for (std::size_t c = 0; c < kept.size(); ++c)
                EXPECT_EQ(storage.FetchValue(r, kept[c]).ToCurrency(), r * 1000 + static_cast<int>(c));
            EXPECT_TRUE(storage.FetchValue(r, late).IsNull());
        }
    }
}

TEST(DataStorage, StoredFlagsChangeTheLayoutAndKeepValues) {
    TcxDataStorage storage;
    storage.SetOnlyStoredValues(true);
    TcxValueDef* a = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
    TcxValueDef* b = storage.ValueDefs()->AddDef(TcxFloatValueType::Class(), false, nullptr, false);
    storage.AppendStoredRecord();
    storage.StoreValue(0, a, Variant("a"));
    // The field is not stored and the storage keeps only stored values, so this write leaves
    // nothing behind and the field reads as null.
    storage.StoreValue(0, b, Variant(2.5));
    EXPECT_TRUE(storage.FetchValue(0, b).IsNull());
    EXPECT_EQ(storage.ValueDefs()->StoredCount(), 1);
    b->SetIsStored(true);
    // Switching the flag on gives the field room but does not bring the earlier write back; the
    // value has to be stored again.
    storage.StoreValue(0, b, Variant(2.5));
    a->SetKeepsText(true);
    storage.StoreDisplayText(0, a, "A");
    // Taking one field out of the layout drops its value for good: it is still null once the flag
    // is back on. The other field keeps 2.5 through each of these changes.
    a->SetIsStored(false);
    EXPECT_EQ(storage.FetchValue(0, b).ToDouble(), 2.5);
    EXPECT_TRUE(storage.FetchValue(0, a).IsNull());
    a->SetIsStored(true);
    a->SetKeepsText(false);
    EXPECT_TRUE(storage.FetchValue(0, a).IsNull());
    EXPECT_EQ(storage.FetchValue(0, b).ToDouble(), 2.5);
}

TEST(DataStorage, RemovingTheLastStoredFieldKeepsIdsAndInUseMarks) {
    TcxDataStorage storage;
    storage.SetKeepRecordIds(true);
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
    storage.SetRecordCount(3);
    storage.StoreValue(1, def, Variant("value"));
    EXPECT_EQ(storage.TakeInternalRecord(), -1);
    // No field is left after this, yet the records are more than their fields: the IDs 1 to 3 must
    // stay, index -1 must still count as taken, and the next new record must get ID 4.
    platform::TObject::Free(def);
    EXPECT_EQ(storage.RecordIdOf(0), 1);
    EXPECT_EQ(storage.RecordIdOf(1), 2);
    EXPECT_EQ(storage.RecordIdOf(2), 3);
    EXPECT_EQ(storage.TakeInternalRecord(), -2);
    EXPECT_EQ(storage.RecordIdOf(storage.AppendStoredRecord()), 4);
}

// Removing fields one by one and removing them in one held layout end in
// the same records, whatever the order; while held, the records keep
// working, and a field added meanwhile lays them out first.
TEST(DataStorage, RemovingFieldsInAHeldLayoutLeavesTheSameRecords) {
    struct Case {
        const char* name;
        std::vector<int> removed;  // field indexes, in removal order
        bool ids;
    };
    // The indexes refer to the eight original fields. The orders differ because each removal
    // shifts the fields behind it, and "all" leaves records with no field at all.
    const Case cases[] = {
        {"from the back", {7, 6, 5, 4, 3, 2, 1}, false},
        {"from the front", {0, 1, 2, 3, 4, 5, 6}, true},
        {"every other", {1, 3, 5, 7}, false},
        {"all", {2, 0, 7, 5, 1, 3, 6, 4}, true},
    };
    const TcxValueTypeClass types[] = {TcxStringValueType::Class(), TcxIntegerValueType::Class(),
                                       TcxWideStringValueType::Class(), TcxCurrencyValueType::Class()};
    struct Built {
        TcxDataStorage storage;
        std::vector<TcxValueDef*> defs;
        int internal = 0;
    };
    // Eight fields of four kinds, half keeping their texts, over three
    // records (one left without values) and an internal record.
    const auto build = [&](Built& b, bool ids) {
        b.storage.SetKeepRecordIds(ids);
        for (int f = 0; f < 8; ++f)
            b.defs.push_back(b.storage.ValueDefs()->AddDef(types[f % 4], true, nullptr, f % 2 == 0));
        // Four records, of which number 2 gets no values and number 3 is cut off later, once
        // before the comparison and once while the layout is held.
        b.storage.SetRecordCount(4);
        b.internal = b.storage.TakeInternalRecord();
        for (int r : {0, 1, 3, b.internal})
            for (int f = 0; f < 8; ++f) {
                TcxValueDef* def = b.defs[static_cast<std::size_t>(f)];
                const std::string text = "Остановка " + std::to_string(r) + "." + std::to_string(f);
                // Kinds 1 and 3 of the four are Integer and Currency and take numbers; the other
                // two are strings. Record 3, field 5 gets 305.
                b.storage.StoreValue(r, def, f % 4 == 1 || f % 4 == 3 ? Variant(r * 100 + f) : Variant(text));
                b.storage.StoreDisplayText(r, def, "до " + text);
            }
    };
    // Turns a storage into comparable strings: the internal record first, then the ordinary ones
    // with ID, values and texts, then the stream bytes of record 1, and last the record sizes. The
    // sizes must stay last, because the check under a held layout removes that entry.
    const auto contents = [](Built& b) {
        std::vector<std::string> out;
        std::vector<int> records{b.internal};
        for (int r = 0; r < b.storage.RecordCount(); ++r) records.push_back(r);
        for (int r : records) {
            std::string record = "#" + std::to_string(b.storage.RecordIdOf(r));
            for (TcxValueDef* def : b.storage.ValueDefs()->List())
                record += "|" + platform::VarToStr(b.storage.FetchValue(r, def)) + "/" + b.storage.FetchText(r, def);
            out.push_back(record);
        }
        const Bytes saved = Saved(b.storage, 1);
        out.emplace_back(saved.begin(), saved.end());
        out.push_back(std::to_string(b.storage.ValueDefs()->RecordBytes()) + " " +
                      std::to_string(b.storage.InternalValueDefs()->RecordBytes()));
        return out;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Built single, held;
        build(single, c.ids);
        build(held, c.ids);
        for (int f : c.removed) platform::TObject::Free(single.defs[static_cast<std::size_t>(f)]);
        single.storage.SetRecordCount(3);
        const std::vector<std::string> removed = contents(single);
        TcxValueDef* added = single.storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
        single.storage.StoreValue(0, added, Variant("Вокзал"));

        // Holds nest: two holds need two releases, so after the first release the layout must
        // still be held.
        held.storage.HoldLayout();
        held.storage.HoldLayout();
        for (int f : c.removed) platform::TObject::Free(held.defs[static_cast<std::size_t>(f)]);
        held.storage.ReleaseLayout();
        EXPECT_TRUE(held.storage.LayoutHeld());
        // Held: the kept fields still read and write, records come and go
        // (without leaking the removed fields' strings).
        held.storage.AppendStoredRecord();
        held.storage.SetRecordCount(3);
        std::vector<std::string> whileHeld = contents(held);
        // The sizes are left out here, since buffers keep their old layout while it is held; the
        // values and the stream must already match.
        whileHeld.pop_back();
        EXPECT_EQ(whileHeld, std::vector<std::string>(removed.begin(), removed.end() - 1));
        // A field added while held finds the records laid out.
        added = held.storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
        held.storage.StoreValue(0, added, Variant("Вокзал"));
        // The last release ends the hold. From here the sizes have to agree as well, so the full
        // contents are compared.
        held.storage.ReleaseLayout();
        EXPECT_FALSE(held.storage.LayoutHeld());
        EXPECT_EQ(contents(held), contents(single));
    }
}

// What the removed fields of a held layout refer to is freed once: with the
// records they go with before the layout, or by the layout for the records
// kept. The objects the records own tell when they go.
TEST(DataStorage, TheValuesOfFieldsRemovedInAHeldLayoutAreFreedOnce) {
    struct Counted : platform::Derive<Counted, platform::TObject> {
        explicit Counted(std::vector<int>& gone, int id) : gone(gone), id(id) {}
        ~Counted() override { gone.push_back(id); }
        std::vector<int>& gone;
        int id;
    };
    // Declared before the storage so that it is destroyed after it: objects still owned by the
    // storage at the end of the test write to this list as they go.
    std::vector<int> gone;
    TcxDataStorage storage;
    TcxValueDef* number = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    TcxValueDef* object = storage.ValueDefs()->AddDef(TcxObjectValueType::Class(), true, nullptr, false);
    TcxValueDef* name = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, true);
    TcxValueDef* fare = storage.ValueDefs()->AddDef(TcxCurrencyValueType::Class(), true, nullptr, false);
    storage.SetRecordCount(4);
    for (int r = 0; r < 4; ++r) {
        storage.StoreValue(r, number, Variant(r * 10));
        storage.StoreObject(r, object, std::make_unique<Counted>(gone, r));
        storage.StoreValue(r, name, Variant("Остановка " + std::to_string(r)));
        storage.StoreDisplayText(r, name, "до " + std::to_string(r));
        storage.StoreValue(r, fare, Variant::FromCurrency(r * 12345));
    }
    storage.HoldLayout();
    // Each definition is taken out of the list first and freed after that, so the storage has to
    // cope with values whose definition no longer exists.
    for (TcxValueDef* def : {object, name}) {
        storage.ValueDefs()->RemoveDef(def);
        platform::TObject::Free(def);
    }
    // Removing the fields frees nothing yet: the objects stay in the buffers until their record
    // goes or the layout is done.
    EXPECT_EQ(gone, std::vector<int>{});
    // Takes object 1 with it and moves the later records up: what was record 2 is now 1, and 3 is
    // now 2.
    storage.DeleteStoredRecord(1);
    EXPECT_EQ(gone, std::vector<int>{1});
    // Cuts off the former record 3, so its object is the second to go.
    storage.SetRecordCount(2);
    EXPECT_EQ(gone, (std::vector<int>{1, 3}));
    storage.StoreValue(1, number, Variant(-5));
    storage.ReleaseLayout();
    // The release lays out the two records that are left, the former 0 and 2, and frees their
    // objects in that order. A second mention of 1 or 3 would mean a double free.
    EXPECT_EQ(gone, (std::vector<int>{1, 3, 0, 2}));
    ASSERT_EQ(storage.ValueDefs()->List(), (std::vector<TcxValueDef*>{number, fare}));
    EXPECT_EQ(storage.FetchValue(0, number), Variant(0));
    EXPECT_EQ(storage.FetchValue(1, number), Variant(-5));
    // The record at index 1 began as record 2, hence the fare 2 * 12345, next to the -5 written
    // while the layout was held.
    EXPECT_EQ(storage.FetchValue(1, fare), Variant::FromCurrency(2 * 12345));
}

TEST(DataStorage, SwitchingRecordIdsOnDropsValuesButKeepsRecords) {
    TcxDataStorage storage;
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
    storage.SetRecordCount(2);
    storage.StoreValue(0, def, Variant("gone"));
    const int internal = storage.TakeInternalRecord();
    storage.StoreValue(internal, def, Variant("internal"));
    // Ordinary records lose their values but not their places, and are numbered from 1 in list
    // order. The internal record keeps its value, both now and when IDs are switched off again.
    storage.SetKeepRecordIds(true);
    EXPECT_EQ(storage.RecordCount(), 2);
    EXPECT_TRUE(storage.FetchValue(0, def).IsNull());
    EXPECT_EQ(storage.RecordIdOf(0), 1);
    EXPECT_EQ(storage.RecordIdOf(1), 2);
    EXPECT_EQ(storage.FetchValue(internal, def).ToString(), "internal");
    storage.SetKeepRecordIds(false);
    EXPECT_EQ(storage.FetchValue(internal, def).ToString(), "internal");
}

TEST(DataStorage, ComparesRecordsWithNullsFirst) {
    TcxDataStorage storage;
    TcxValueDef* def = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    storage.SetRecordCount(3);
    // The two ends of the int range catch a comparison done by subtraction: 2147483647 minus
    // -2147483648 does not fit an int and would give the wrong sign.
    storage.StoreValue(0, def, Variant(2147483647));
    storage.StoreValue(1, def, Variant(-2147483647 - 1));
    const int internal = storage.TakeInternalRecord();
    storage.StoreValue(internal, def, Variant(0));
    EXPECT_GT(storage.CompareRecordValues(0, 1, def), 0);
    // Record 2 has no value and must come before even the smallest integer.
    EXPECT_LT(storage.CompareRecordValues(2, 1, def), 0);
    EXPECT_EQ(storage.CompareRecordValues(2, 2, def), 0);
    EXPECT_LT(storage.CompareRecordValues(internal, 0, def), 0);
    EXPECT_GT(storage.CompareRecordValues(internal, 1, def), 0);
    // The call answers true for a null. Otherwise it answers false and sets the reference to the
    // raw value, which the field's type can turn back into a Variant.
    const void* reference = nullptr;
    EXPECT_TRUE(storage.CompareInfo(2, def, reference));
    EXPECT_FALSE(storage.CompareInfo(0, def, reference));
    EXPECT_EQ(def->TypeClass()->RawToVariant(reference).ToInteger(), 2147483647);
    // Only records 0 to 2 exist, so index 3 is an error and not a null.
    EXPECT_THROW(storage.CompareRecordValues(0, 3, def), platform::EListError);
}

TEST(DataStorage, FillsRecordsFromAReader) {
    struct Reader : TcxValueDefReader {
        TcxValueDef* skipped = nullptr;
        // A field the reader calls internal must not be filled. It would get -1, so a null
        // afterwards proves that the reader's value was not stored.
        Variant GetValue(TcxValueDef* def) override { return def == skipped ? Variant(-1) : Variant(42); }
        std::string GetDisplayText(TcxValueDef*) override { return "forty-two"; }
        bool IsInternal(TcxValueDef* def) override { return def == skipped; }
    } reader;
    TcxDataStorage storage;
    TcxValueDef* kept = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, true);
    reader.skipped = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    storage.AppendStoredRecord();
    storage.FillRecord(0, reader);
    EXPECT_EQ(storage.FetchValue(0, kept).ToInteger(), 42);
    EXPECT_EQ(storage.FetchText(0, kept), "forty-two");
    EXPECT_TRUE(storage.FetchValue(0, reader.skipped).IsNull());
    int calls = 0;
    // The callback runs for both fields, the one the reader calls internal included, and gets the
    // caller's pointer unchanged as its last argument, here used as a counter.
    storage.FillRecordVia(0, &calls, [](platform::TObject*, TcxValueDef*, int record, TcxValueDefReader*, void* extra) {
        EXPECT_EQ(record, 0);
        ++*static_cast<int*>(extra);
    }, nullptr, &reader);
    EXPECT_EQ(calls, 2);
}

TEST(DataStorage, StreamingOrderDecidesTheFieldOrder) {
    TcxDataStorage storage;
    TcxValueDef* first = storage.ValueDefs()->AddDef(TcxSmallintValueType::Class(), true, nullptr, false);
    TcxValueDef* second = storage.ValueDefs()->AddDef(TcxBooleanValueType::Class(), true, nullptr, false);
    storage.AppendStoredRecord();
    storage.StoreValue(0, first, Variant(3));
    storage.StoreValue(0, second, Variant(true));
    EXPECT_EQ(Saved(storage, 0), Marked({0, 0, 3, 0, 0, 1}));
    // The comparison puts the second field before any other. Afterwards both the definition list
    // and the stream follow this order, so the Boolean's two bytes come before the Smallint's
    // three.
    storage.EnterStreamingOrder([&](TcxValueDef* a, TcxValueDef* b) { return a == second ? -1 : (b == second ? 1 : 0); });
    EXPECT_EQ(storage.ValueDefs()->Items(0), second);
    const Bytes reversed = Saved(storage, 0);
    EXPECT_EQ(reversed, Marked({0, 0, 1, 0, 3, 0}));
    storage.AppendStoredRecord();
    // Read while the same order is in force: the stream does not say which field comes first, so
    // the list order would take the bytes for the wrong fields.
    Load(storage, 1, reversed);
    storage.LeaveStreamingOrder();
    EXPECT_EQ(storage.ValueDefs()->Items(0), first);
    EXPECT_EQ(storage.CompareRecordValues(0, 1, first), 0);
    EXPECT_EQ(storage.CompareRecordValues(0, 1, second), 0);

    second->SetInStream(false);
    storage.StoreValue(1, second, Variant(false));
    // The stream holds only the Smallint, as the Boolean has been taken out of it. Loading must
    // leave the Boolean as the stored false, neither null nor true.
    Load(storage, 1, Marked({0, 0, 9, 0}));
    EXPECT_EQ(storage.FetchValue(1, first).ToInteger(), 9);
    EXPECT_FALSE(storage.FetchValue(1, second).ToBoolean());
    EXPECT_FALSE(storage.FetchValue(1, second).IsNull());
}

// A storage with IDs and a field of every streamed kind, one record filled.
struct Sample {
    TcxDataStorage storage;
    std::vector<TcxValueDef*> defs;
    Sample() {
        // IDs come first, because switching them on later would drop the values of ordinary
        // records.
        storage.SetKeepRecordIds(true);
        const TcxValueTypeClass types[] = {
            TcxStringValueType::Class(),  TcxWideStringValueType::Class(), TcxSmallintValueType::Class(),
            TcxIntegerValueType::Class(), TcxWordValueType::Class(),       TcxBooleanValueType::Class(),
            TcxFloatValueType::Class(),   TcxCurrencyValueType::Class(),   TcxDateTimeValueType::Class(),
            TcxLargeIntValueType::Class(), TcxFMTBcdValueType::Class(),    TcxSQLTimeStampValueType::Class(),
            TcxVariantValueType::Class(),
        };
        for (TcxValueTypeClass type : types)
            defs.push_back(storage.ValueDefs()->AddDef(type, true, nullptr, type == TcxStringValueType::Class()));
        storage.SetRecordCount(2);
        const Variant first[] = {
            Variant("text"), Variant("wide"), Variant(-3), Variant(100000), Variant(60000), Variant(true),
            Variant(0.1), Variant::FromCurrency(-25000), Variant::FromDate(45000.5), Variant(1LL << 40),
            Variant::FromBcdText("-7.125"), Variant::FromDate(40000.25), Variant::ArrayOf({1, "v", Variant::Null()}),
        };
        // Every value differs from the first record's, so a load that changes even one field
        // before it fails is noticed.
        const Variant second[] = {
            Variant("other"), Variant("ёлка"), Variant(4), Variant(-1), Variant(1), Variant(false),
            Variant(-2.5e-300), Variant::FromCurrency(1), Variant::FromDate(-700000.0), Variant(-1LL),
            Variant::FromBcdText("123456789012345678901234567890"), Variant::FromDate(1.5), Variant("x"),
        };
        for (std::size_t i = 0; i < defs.size(); ++i) {
            storage.StoreValue(0, defs[i], first[i]);
            storage.StoreValue(1, defs[i], second[i]);
        }
        storage.StoreDisplayText(0, defs[0], "shown");
        // Gives the second record a null string, so a failed load has to bring back a null as well
        // as values. Only the string field keeps a display text.
        storage.StoreValue(1, defs[0], Variant::Null());
    }
    // Adds the display text and the ID after the field values, so comparing two lists also covers
    // what is kept outside the values.
    std::vector<Variant> Values(int record) {
        std::vector<Variant> out;
        for (TcxValueDef* def : defs) out.push_back(storage.FetchValue(record, def));
        out.push_back(Variant(storage.FetchText(record, defs[0])));
        out.push_back(Variant(storage.RecordIdOf(record)));
        return out;
    }
};

bool Same(const std::vector<Variant>& a, const std::vector<Variant>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (cxVarCompare(a[i], b[i]) != 0) return false;
    return true;
}

TEST(DataStorage, EveryKindSurvivesTheRecordStream) {
    Sample sample;
    const Bytes bytes = Saved(sample.storage, 0);
    // The ID is part of the stream, so record 1 also takes record 0's ID. That is why the two
    // value lists, which end with it, can be equal.
    Load(sample.storage, 1, bytes);
    EXPECT_TRUE(Same(sample.Values(0), sample.Values(1)));
    EXPECT_EQ(Saved(sample.storage, 1), bytes);
}

TEST(DataStorage, DamagedRecordStreamsLeaveTheRecordAsItWas) {
    Sample sample;
    const Bytes full = Saved(sample.storage, 0);
    const std::vector<Variant> before = sample.Values(1);
    // Seven bytes are the marker and the mark that promises a record, so from there on every cut
    // falls inside a record and has to be refused.
    for (std::size_t n = 7; n < full.size(); ++n) {
        EXPECT_THROW(Load(sample.storage, 1, Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))),
                     platform::EStreamError)
            << "prefix of " << n << " bytes";
        ASSERT_TRUE(Same(sample.Values(1), before)) << "prefix of " << n << " bytes";
    }
    const unsigned char replacements[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
    for (std::size_t at = 6; at < full.size(); ++at) {
        for (unsigned char r : replacements) {
            if (full[at] == r) continue;
            Bytes damaged = full;
            damaged[at] = r;
            // A changed byte may be accepted and alter the record, so each try gets a new storage
            // instead of building on the last result.
            Sample fresh;
            const std::vector<Variant> old = fresh.Values(1);
            try {
                Load(fresh.storage, 1, damaged);
            } catch (const platform::EStreamError&) {
                ASSERT_TRUE(Same(fresh.Values(1), old)) << "byte " << at << " set to " << int(r);
            }
        }
    }
    // The mark after "DXAFMT" says whether a record follows: 0 or 1. Any
    // other byte is damage, not an empty record.
    for (unsigned char mark : {0x02, 0x7F, 0xFF}) {
        Bytes damaged = full;
        damaged[6] = mark;
        Sample fresh;
        const std::vector<Variant> old = fresh.Values(1);
        EXPECT_THROW(Load(fresh.storage, 1, damaged), platform::EStreamError) << int(mark);
        EXPECT_TRUE(Same(fresh.Values(1), old)) << int(mark);
    }
}

TEST(DataStorage, LoadingManyRecordsReplacesThemOnlyWhenAllWereRead) {
    TcxDataStorage storage;
    storage.SetKeepRecordIds(true);
    TcxValueDef* text = storage.ValueDefs()->AddDef(TcxStringValueType::Class(), true, nullptr, false);
    TcxValueDef* kept = storage.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
    // This field is missing from the stream, so after a load its values can only come from the
    // records that were there before.
    kept->SetInStream(false);
    text->SetInStream(true);
    auto textOf = [](const Variant& v) { return v.IsNull() ? std::string() : v.ToString(); };
    auto values = [&] {
        std::vector<std::string> result;
        for (int r = 0; r < storage.RecordCount(); ++r)
            result.push_back(textOf(storage.FetchValue(r, text)) + "/" + textOf(storage.FetchValue(r, kept)) + "/" +
                             std::to_string(storage.RecordIdOf(r)));
        return result;
    };
    for (int r = 0; r < 3; ++r) {
        storage.AppendStoredRecord();
        storage.StoreValue(r, text, Variant("t" + std::to_string(r)));
        storage.StoreValue(r, kept, Variant(r * 10));
    }
    platform::TMemoryStream stream;
    // Four records from a storage of three: record 2 appears twice, so the stream holds the IDs 3,
    // 2, 1, 3 and the load has to add a record.
    for (int r : {2, 1, 0, 2}) storage.SaveRecord(r, stream);
    const Bytes bytes = stream.Bytes();
    // A stream cut anywhere changes nothing.
    const std::vector<std::string> before = values();
    // Begins with an empty stream and cuts at each byte, between records too. Even with three
    // whole records read, the lack of the fourth must leave the old ones untouched.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        platform::TMemoryStream cut;
        if (n > 0) cut.WriteBuffer(bytes.data(), static_cast<std::int64_t>(n));
        cut.SetPosition(0);
        EXPECT_THROW(storage.LoadRecords(cut, 4), platform::EStreamError) << n;
        ASSERT_EQ(values(), before) << n;
    }
    stream.SetPosition(0);
    storage.LoadRecords(stream, 4);
    EXPECT_EQ(stream.Position(), stream.Size());
    // Fields the stream does not carry keep their values; the new record
    // has none.
    EXPECT_EQ(values(), (std::vector<std::string>{"t2/0/3", "t1/10/2", "t0/20/1", "t2//3"}));
    stream.SetPosition(0);
    storage.LoadRecords(stream, 2);
    // Asked for two records, the load shortens the storage to two and leaves the rest of the
    // stream unread.
    EXPECT_EQ(values(), (std::vector<std::string>{"t2/0/3", "t1/10/2"}));
}


// A table of many records over the given kinds: values vary in size, some
// are null, some records have no buffer (without IDs), String and Integer
// fields keep display texts.
struct Table {
    TcxDataStorage storage;
    std::vector<TcxValueDef*> defs;
    Table(bool ids, const std::vector<TcxValueTypeClass>& types, int count) {
        storage.SetKeepRecordIds(ids);
        for (TcxValueTypeClass type : types)
            defs.push_back(storage.ValueDefs()->AddDef(
                type, true, nullptr, type == TcxStringValueType::Class() || type == TcxIntegerValueType::Class()));
        storage.SetRecordCount(count);
        for (int r = 0; r < count; ++r) {
            // Records 3, 10, 17 and so on are left without a buffer. With IDs on this is skipped,
            // since a record with an ID is streamed as a record anyway.
            if (!ids && r % 7 == 3) continue;
            for (std::size_t i = 0; i < defs.size(); ++i) Fill(r, static_cast<int>(i));
        }
    }
    void Fill(int r, int i) {
        TcxValueDef* def = defs[static_cast<std::size_t>(i)];
        const TcxValueTypeClass type = def->TypeClass();
        // Stored before the null test below, so some null values carry a display text. Its length
        // runs from 0 to 4 with the record number.
        if (def->HasTextSlot()) storage.StoreDisplayText(r, def, std::string(static_cast<std::size_t>(r % 5), 't'));
        // Leaves every fifth value null, one field further along in each record: fields 0, 5 and
        // 10 in record 0, fields 4 and 9 in record 1.
        if ((r + i) % 5 == 0) return;
        if (type == TcxObjectValueType::Class()) {
            storage.StoreObject(r, def, std::make_unique<platform::TObject>());
            return;
        }
        // Text sizes vary from empty, for multiples of 11, to twelve "x" and the number: record 14
        // gives "x14". This moves the fields to changing places within the stream's blocks.
        const std::string text = r % 11 == 0 ? std::string() : std::string(static_cast<std::size_t>(r % 13), 'x') + std::to_string(r);
        Variant value;
        if (type == TcxStringValueType::Class()) value = Variant(text);
        else if (type == TcxWideStringValueType::Class()) value = Variant(r % 11 == 0 ? std::string() : "ж" + text);
        else if (type == TcxBooleanValueType::Class()) value = Variant(r % 2 == 0);
        else if (type == TcxFloatValueType::Class()) value = Variant(r * 0.1 - 3);
        else if (type == TcxCurrencyValueType::Class()) value = Variant::FromCurrency(r * 137LL - 9000);
        else if (type == TcxDateTimeValueType::Class()) value = Variant::FromDate(45000 + r / 7.0);
        else if (type == TcxLargeIntValueType::Class()) value = Variant((1LL << 40) - r);
        else if (type == TcxFMTBcdValueType::Class()) value = Variant::FromBcdText(std::to_string(r) + ".125");
        else if (type == TcxSQLTimeStampValueType::Class()) value = Variant::FromDate(40000.5 + r);
        else if (type == TcxVariantValueType::Class()) value = r % 3 == 0 ? Variant::ArrayOf({r, text}) : Variant(text);
        else value = Variant(r * 7919 - 40000);
        storage.StoreValue(r, def, value);
    }
    std::vector<Variant> Values() {
        std::vector<Variant> out;
        for (int r = 0; r < storage.RecordCount(); ++r) {
            const bool buffer = storage.HasBuffer(r);
            out.push_back(Variant(buffer));
            // Asked of a record without a buffer, the ID would be a new one.
            out.push_back(Variant(buffer ? storage.RecordIdOf(r) : 0));
            for (TcxValueDef* def : defs) {
                // An object is not streamed: only its null flag is.
                if (def->TypeClass() == TcxObjectValueType::Class()) continue;
                out.push_back(storage.FetchValue(r, def));
                out.push_back(Variant(storage.FetchText(r, def)));
            }
        }
        return out;
    }
    // The reference for the whole-table calls: each record goes through the single-record path, so
    // any difference from Whole lies in the table path.
    Bytes RecordByRecord() {
        platform::TMemoryStream stream;
        for (int r = 0; r < storage.RecordCount(); ++r) storage.SaveRecord(r, stream);
        return stream.Bytes();
    }
    Bytes Whole() {
        platform::TMemoryStream stream;
        storage.SaveRecords(stream, storage.RecordCount());
        return stream.Bytes();
    }
};

// The kinds that TcxRecordColumns gives a form of its own, so the size of each record can be known
// before writing. It must stay above WholeTableCases, whose initializer copies it through
// EveryKind. The order decides the bytes of the stored tables checked below.
const std::vector<TcxValueTypeClass> FixedKinds = {
    TcxStringValueType::Class(),   TcxWideStringValueType::Class(), TcxSmallintValueType::Class(),
    TcxIntegerValueType::Class(),  TcxWordValueType::Class(),       TcxBooleanValueType::Class(),
    TcxFloatValueType::Class(),    TcxCurrencyValueType::Class(),   TcxDateTimeValueType::Class(),
    TcxLargeIntValueType::Class(), TcxObjectValueType::Class(),
};

// Adds the three kinds that stream through their own SaveStored and LoadStored. One of them is
// enough to make the columns unmeasurable, so these tables take the path without a known size.
std::vector<TcxValueTypeClass> EveryKind() {
    std::vector<TcxValueTypeClass> kinds = FixedKinds;
    kinds.insert(kinds.end(), {TcxFMTBcdValueType::Class(), TcxSQLTimeStampValueType::Class(),
                               TcxVariantValueType::Class()});
    return kinds;
}

// One table layout to test: whether records have IDs, which field kinds they hold, and whether
// fields are streamed last to first.
struct WholeTableCase {
    const char* name;
    bool ids;
    std::vector<TcxValueTypeClass> kinds;
    bool reversed;
};

// Two thousand records cross many blocks of the buffered streams.
const WholeTableCase WholeTableCases[] = {
    {"every kind with IDs", true, EveryKind(), false},
    {"every kind without IDs, in reverse streaming order", false, EveryKind(), true},
    {"kinds of a fixed stream form with IDs", true, FixedKinds, false},
    {"kinds of a fixed stream form without IDs", false, FixedKinds, true},
};

void Reverse(Table& table) {
    const std::vector<TcxValueDef*>& list = table.storage.ValueDefs()->List();
    table.storage.EnterStreamingOrder([&](TcxValueDef* a, TcxValueDef* b) {
        const auto at = [&](TcxValueDef* d) { return std::find(list.begin(), list.end(), d) - list.begin(); };
        // Negative when a stands later in the list than b, so later fields come first: positions 2
        // and 0 give 0 - 2 = -2.
        return static_cast<int>(at(b) - at(a));
    });
}

// `bytes` read as `count` records into `target`, in reverse streaming order
// if asked; true when the whole stream was read.
bool LoadWhole(Table& target, bool reversed, const Bytes& bytes, int count) {
    // The order has to be set before the load, because the stream holds the fields in reverse and
    // does not say so.
    if (reversed) Reverse(target);
    platform::TMemoryStream stream;
    stream.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    stream.SetPosition(0);
    target.storage.LoadRecords(stream, count);
    return stream.Position() == stream.Size();
}

TEST(DataStorage, TheWholeTableStreamIsEveryRecordInTurnAndReadsBack) {
    for (const WholeTableCase& test : WholeTableCases) {
        Table source(test.ids, test.kinds, 2000);
        if (test.reversed) Reverse(source);
        // Taken after the order has been reversed, so that both ways of saving use the same field
        // order.
        const Bytes expected = source.RecordByRecord();
        ASSERT_EQ(source.Whole(), expected) << test.name;

        // Written into the middle of a longer stream, the bytes around stay.
        platform::TMemoryStream around;
        // Ten bytes longer than the table: written from position 3, it must leave 3 filler bytes
        // before it and 7 after it. This catches a save that clears or cuts the stream when making
        // room.
        const Bytes filler(expected.size() + 10, 0xEE);
        around.WriteBuffer(filler.data(), static_cast<std::int64_t>(filler.size()));
        around.SetPosition(3);
        source.storage.SaveRecords(around, source.storage.RecordCount());
        EXPECT_EQ(around.Position(), static_cast<std::int64_t>(3 + expected.size())) << test.name;
        Bytes wanted = filler;
        std::copy(expected.begin(), expected.end(), wanted.begin() + 3);
        EXPECT_EQ(around.Bytes(), wanted) << test.name;

        // Starts with three filled records and has to grow to two thousand, so both replaced and
        // newly made records are covered.
        Table target(test.ids, test.kinds, 3);
        EXPECT_TRUE(LoadWhole(target, test.reversed, expected, source.storage.RecordCount())) << test.name;
        EXPECT_TRUE(Same(target.Values(), source.Values())) << test.name;
        EXPECT_EQ(target.Whole(), expected) << test.name;
        // Loading must also raise the ID counter as far as the source's, or new records would
        // repeat loaded IDs.
        EXPECT_EQ(target.storage.NextRecordId(), source.storage.NextRecordId()) << test.name;
    }
}

std::uint64_t Fnv1a(const Bytes& bytes) {
    std::uint64_t hash = 14695981039346656037ull;
    // Each byte is mixed in before the multiplication, which wraps modulo 2^64 as unsigned
    // arithmetic does. The result depends on the order of the bytes as well as their values, so
    // two swapped fields give another hash.
    for (unsigned char byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// Route files and saved grids hold these streams: their bytes stay as they
// were written when the files were made (length and hash of each table).
TEST(DataStorage, StoredTablesKeepTheirBytes) {
    // One length and hash for each entry of WholeTableCases, in the same order. They depend on
    // Table's filling rule, on the order of the kinds and on the 300 records, so a change to any
    // of these breaks the test although the stream format is the same.
    const struct {
        std::size_t size;
        std::uint64_t hash;
    } kept[] = {
        {36436, 2155053090096517056ull},
        {30472, 10667301338966632177ull},
        {28494, 9570312377374116557ull},
        {23686, 17173307837195628851ull},
    };
    static_assert(std::size(kept) == std::size(WholeTableCases));
    for (std::size_t i = 0; i < std::size(kept); ++i) {
        const WholeTableCase& test = WholeTableCases[i];
        Table source(test.ids, test.kinds, 300);
        if (test.reversed) Reverse(source);
        const Bytes whole = source.Whole();
        EXPECT_EQ(whole.size(), kept[i].size) << test.name;
        EXPECT_EQ(Fnv1a(whole), kept[i].hash) << test.name;

        // Read back and written record by record, the same bytes.
        Table target(test.ids, test.kinds, 1);
        EXPECT_TRUE(LoadWhole(target, test.reversed, whole, source.storage.RecordCount())) << test.name;
        // Reads through the table path and writes through the single-record path, so the kept hash
        // ties the two together.
        EXPECT_EQ(Fnv1a(target.RecordByRecord()), kept[i].hash) << test.name;
    }
}

// A record saved alone follows every change of the streamed fields as the
// whole table does, and reads back into another record.
TEST(DataStorage, ARecordStreamFollowsEveryChangeOfTheFields) {
    TcxDataStorage storage;
    TcxValueDefs* defs = storage.ValueDefs();
    std::vector<TcxValueDef*> fields = {defs->AddDef(TcxIntegerValueType::Class(), true, nullptr, false),
                                        defs->AddDef(TcxStringValueType::Class(), true, nullptr, true),
                                        defs->AddDef(TcxFloatValueType::Class(), true, nullptr, false)};
    storage.SetRecordCount(3);
    // Fills records 0 and 1 only, by the fields as they are at that moment. A string may have lost
    // its text slot in an earlier step, so the slot is checked before a text is stored.
    const auto fill = [&] {
        for (int r = 0; r < 2; ++r)
            for (std::size_t i = 0; i < fields.size(); ++i) {
                TcxValueDef* def = fields[i];
                if (def->TypeClass() == TcxStringValueType::Class()) {
                    storage.StoreValue(r, def, Variant("text " + std::to_string(r * 10 + static_cast<int>(i))));
                    if (def->HasTextSlot()) storage.StoreDisplayText(r, def, "shown " + std::to_string(r));
                } else {
                    storage.StoreValue(r, def, Variant(r * 100 + static_cast<int>(i)));
                }
            }
    };
    const auto removeField = [&](std::size_t i) {
        defs->RemoveDef(fields[i]);
        platform::TObject::Free(fields[i]);
        // Keeps the local list in step with the storage, so that the indexes used by later steps
        // count only the fields that are left.
        fields.erase(fields.begin() + static_cast<std::ptrdiff_t>(i));
    };
    // The steps build on one another and their indexes depend on the order. After the currency
    // field is added and the integer removed, the list is string, float, currency; then the float
    // goes and a string joins, so index 0 is the first string and index 1 the currency.
    const struct {
        const char* name;
        std::function<void()> change;
    } steps[] = {
        {"as filled", [] {}},
        {"a field out of the stream", [&] { fields[1]->SetInStream(false); }},
        {"the field in the stream again", [&] { fields[1]->SetInStream(true); }},
        {"a field added", [&] { fields.push_back(defs->AddDef(TcxCurrencyValueType::Class(), true, nullptr, false)); }},
        {"the first field removed", [&] { removeField(0); }},
        // A field of another type may take the address the removed one left.
        {"a field removed and one of another type added",
         [&] {
             removeField(1);
             fields.push_back(defs->AddDef(TcxStringValueType::Class(), true, nullptr, false));
         }},
        {"the text no longer kept", [&] { fields[0]->SetKeepsText(false); }},
        {"a field no longer stored", [&] { fields[1]->SetIsStored(false); }},
        {"the fields in reverse order",
         [&] {
             const std::vector<TcxValueDef*>& list = defs->List();
             storage.EnterStreamingOrder([&](TcxValueDef* a, TcxValueDef* b) {
                 const auto at = [&](TcxValueDef* d) { return std::find(list.begin(), list.end(), d) - list.begin(); };
                 return static_cast<int>(at(b) - at(a));
             });
         }},
        {"the list order again", [&] { storage.LeaveStreamingOrder(); }},
        {"record IDs kept", [&] { storage.SetKeepRecordIds(true); }},
    };
    for (const auto& step : steps) {
        step.change();
        // Filled again after each change, because some changes drop values; switching record IDs
        // on empties the ordinary records.
        fill();
        platform::TMemoryStream alone;
        for (int r = 0; r < storage.RecordCount(); ++r) storage.SaveRecord(r, alone);
        platform::TMemoryStream whole;
        storage.SaveRecords(whole, storage.RecordCount());
        EXPECT_EQ(alone.Bytes(), whole.Bytes()) << step.name;

        // Record 1 read back over record 2 (which has no values).
        storage.StoreValue(2, fields.back(), Variant::Null());
        alone.SetPosition(0);
        // The stream begins with record 0, which is read back into its own place just to bring the
        // stream to record 1. That one then goes into record 2.
        storage.LoadRecord(0, alone);
        storage.LoadRecord(2, alone);
        EXPECT_EQ(Saved(storage, 2), Saved(storage, 1)) << step.name;
        for (TcxValueDef* def : fields)
            EXPECT_EQ(cxVarCompare(storage.FetchValue(2, def), storage.FetchValue(1, def)), 0) << step.name;
    }
}

TEST(DataStorage, AWholeTableStreamMayMixUnicodeAndUnmarkedRecords) {
    Table source(false, {TcxStringValueType::Class()}, 2);
    source.storage.StoreValue(0, source.defs[0], Variant("first"));
    source.storage.StoreValue(1, source.defs[0], Variant("last"));
    Bytes bytes;
    const auto append = [&](const Bytes& more) { bytes.insert(bytes.end(), more.begin(), more.end()); };
    append(Saved(source.storage, 0));
    // A UTF-16 record between two single-byte ones, followed by one with no marker at all. The
    // form has to be found anew for each record; one decided at the start would misread the rest.
    append({'D', 'X', 'U', 'F', 'M', 'T', 0, 0, 2, 0, 0, 0, 'a', 0, 0x16, 0x04, 1, 0, 0, 0, 'T', 0});
    append({0, 1, 1, 0, 0, 0, 'x'});
    append(Saved(source.storage, 1));
    // Starts with no records, so all four are made by the load.
    Table target(false, {TcxStringValueType::Class()}, 0);
    platform::TStringStream stream(std::string(bytes.begin(), bytes.end()));
    target.storage.LoadRecords(stream, 4);
    TcxValueDef* def = target.defs[0];
    EXPECT_EQ(target.storage.FetchValue(0, def).ToString(), "first");
    EXPECT_EQ(target.storage.FetchValue(1, def).ToString(), "aЖ");
    EXPECT_EQ(target.storage.FetchText(1, def), "T");
    EXPECT_TRUE(target.storage.FetchValue(2, def).IsNull());
    EXPECT_EQ(target.storage.FetchText(2, def), "x");
    EXPECT_EQ(target.storage.FetchValue(3, def).ToString(), "last");
}

TEST(DataStorage, AWholeTableStreamCutOrChangedAnywhereLeavesTheRecords) {
    for (bool ids : {true, false}) {
        // Without IDs, record 3 of the six has no buffer, so the stream also holds a bare mark to
        // cut and change.
        const Bytes full = Table(ids, EveryKind(), 6).Whole();
        // Held by pointer so that the table can be replaced whole after a load that succeeded.
        auto target = std::make_unique<Table>(ids, EveryKind(), 3);
        const std::vector<Variant> before = target->Values();
        const auto load = [&](const Bytes& bytes) {
            platform::TStringStream stream(std::string(bytes.begin(), bytes.end()));
            target->storage.LoadRecords(stream, 6);
        };
        for (std::size_t n = 0; n < full.size(); ++n) {
            EXPECT_THROW(load(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(n))), platform::EStreamError)
                << ids << " prefix of " << n;
            ASSERT_TRUE(Same(target->Values(), before)) << ids << " prefix of " << n;
        }
        // A changed byte is read as other values, as reading record by
        // record reads them, or refused as there; a refusal changes nothing.
        const auto oneByOne = [&](const Bytes& bytes) {
            auto table = std::make_unique<Table>(ids, EveryKind(), 6);
            platform::TStringStream stream(std::string(bytes.begin(), bytes.end()));
            for (int r = 0; r < 6; ++r) table->storage.LoadRecord(r, stream);
            return table;
        };
        for (std::size_t at = 0; at < full.size(); ++at) {
            for (unsigned char r : {0x00, 0x01, 0x7F, 0x80, 0xFF}) {
                Bytes damaged = full;
                damaged[at] = r;
                try {
                    load(damaged);
                } catch (const platform::EStreamError&) {
                    // Both ways must refuse the same bytes, and the table must still hold its
                    // first three records, even if the changed byte lies in the last record read.
                    ASSERT_TRUE(Same(target->Values(), before)) << ids << " byte " << at << " set to " << int(r);
                    EXPECT_THROW(oneByOne(damaged), platform::EStreamError) << ids << " byte " << at << " set to " << int(r);
                    continue;
                }
                const auto expected = oneByOne(damaged);
                ASSERT_TRUE(Same(target->Values(), expected->Values())) << ids << " byte " << at << " set to " << int(r);
                // The values leave objects out, so the bytes are compared too; they cover the
                // objects' null flags.
                ASSERT_EQ(target->Whole(), expected->Whole()) << ids << " byte " << at << " set to " << int(r);
                // An accepted load has replaced the records, and the saved values describe only a
                // freshly built table, so the next round starts from a new one.
                target = std::make_unique<Table>(ids, EveryKind(), 3);
            }
        }
    }
}

}  // namespace
}  // namespace data
