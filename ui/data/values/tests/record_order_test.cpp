// Record comparisons checked against a plain model of the records through
// every change of the records and of the fields: a comparison answers from
// the values the records hold at that moment, whatever the storage keeps to
// answer quickly.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <numeric>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/rtl/streams.h"
#include "ui/data/values/data_storage.h"

namespace data {
namespace {

using platform::Variant;
using Value = std::optional<std::int32_t>;

// Nulls first, as the storage orders them.
int ModelOrder(const Value& a, const Value& b) {
    // Two nulls are equal; otherwise the side that holds a value is the greater.
    if (!a || !b) return a.has_value() == b.has_value() ? 0 : (a ? 1 : -1);
    // Compared rather than subtracted: the values include INT32_MIN and INT32_MAX, whose
    // difference overflows.
    return (*a > *b) - (*a < *b);
}

// Only the sign of a storage comparison is checked, not its size.
int SignOf(int value) { return (value > 0) - (value < 0); }

// A storage whose fields hold whole numbers (as Integer or, where a test
// changes a field's type, as Float values) beside the values each record
// should hold.
class Model {
public:
    TcxDataStorage storage;
    // `defs`, `values` and `internal` share one index per field, so a field added or removed must
    // change all three together.
    std::vector<TcxValueDef*> defs;
    std::vector<std::vector<Value>> values;  // per field, per record
    std::vector<Value> internal;             // per field, of the internal record
    int internalRecord = 0;
    // The fixed seed gives the same sequence on each run, so a failing step can be repeated.
    std::mt19937 random{5};

    // The fields are added while there are no records, so their columns start empty and Resize
    // gives them their length. The values can be stored only after that.
    explicit Model(int fields, int records) {
        for (int f = 0; f < fields; ++f) AddField(TcxIntegerValueType::Class());
        Resize(records);
        for (int r = 0; r < records; ++r)
            for (std::size_t f = 0; f < defs.size(); ++f) Store(r, f, RandomValue());
        // Its expected values are kept in `internal`, apart from the columns, so inserting,
        // deleting and resizing leave them alone.
        internalRecord = storage.TakeInternalRecord();
        for (std::size_t f = 0; f < defs.size(); ++f) {
            internal[f] = RandomValue();
            storage.StoreValue(internalRecord, defs[f], AsVariant(internal[f]));
        }
    }

    int Count() const { return storage.RecordCount(); }
    // Needs at least one record, as the remainder is taken by the count.
    int AnyRecord() { return static_cast<int>(random() % static_cast<unsigned>(Count())); }

    // Few distinct values, so that equal ones meet, and the extremes.
    Value RandomValue() {
        // One draw in eight is null, one the smallest value and one the largest; the other five
        // fall between -3 and 3.
        switch (random() % 8) {
        case 0: return std::nullopt;
        case 1: return INT32_MIN;
        case 2: return INT32_MAX;
        // The remainder is made signed before 3 is taken off; unsigned, 2 - 3 would wrap around.
        default: return static_cast<std::int32_t>(random() % 7) - 3;
        }
    }

    static Variant AsVariant(const Value& value) { return value ? Variant(*value) : Variant::Null(); }

    // The new field goes last and is expected to be null in each record already there.
    void AddField(TcxValueTypeClass type) {
        defs.push_back(storage.ValueDefs()->AddDef(type, true, nullptr, false));
        values.emplace_back(static_cast<std::size_t>(Count()));
        internal.emplace_back();
    }

    // The definition is first taken out of the storage and then freed here. Its pointer is erased
    // from `defs` last, because both calls read it from there. Fields after it move down by one
    // index.
    void RemoveField(std::size_t field) {
        storage.ValueDefs()->RemoveDef(defs[field]);
        platform::TObject::Free(defs[field]);
        defs.erase(defs.begin() + static_cast<std::ptrdiff_t>(field));
        values.erase(values.begin() + static_cast<std::ptrdiff_t>(field));
        internal.erase(internal.begin() + static_cast<std::ptrdiff_t>(field));
    }

    // The field, taken out and added again as the other type, holding the
    // same values.
    void ChangeType(std::size_t field) {
        const bool integer = defs[field]->TypeClass() == TcxIntegerValueType::Class();
        // Copied, not referenced, because RemoveField erases the column.
        const std::vector<Value> kept = values[field];
        const Value keptInternal = internal[field];
        RemoveField(field);
        // The field comes back as the last one, so its old index now belongs to another field or
        // to itself only if it was last already.
        AddField(integer ? TcxFloatValueType::Class() : TcxIntegerValueType::Class());
        for (int r = 0; r < Count(); ++r) Store(r, defs.size() - 1, kept[static_cast<std::size_t>(r)]);
        internal.back() = keptInternal;
        storage.StoreValue(internalRecord, defs.back(), AsVariant(keptInternal));
    }

    // Writes the storage and the model together; a value stored past this method would make Check
    // fail.
    void Store(int record, std::size_t field, const Value& value) {
        storage.StoreValue(record, defs[field], AsVariant(value));
        values[field][static_cast<std::size_t>(record)] = value;
    }

    // `record` may equal the count, which appends. The new record is expected to be null in every
    // field.
    void Insert(int record) {
        storage.InsertStoredRecord(record);
        for (auto& column : values) column.insert(column.begin() + record, std::nullopt);
    }

    void Delete(int record) {
        storage.DeleteStoredRecord(record);
        for (auto& column : values) column.erase(column.begin() + record);
    }

    // Records added at the end are expected to be null, and shrinking drops the last ones.
    void Resize(int count) {
        storage.SetRecordCount(count);
        for (auto& column : values) column.resize(static_cast<std::size_t>(count));
    }

    // Leaves `internal` as it is: steps that drop the ordinary records' values are expected to
    // keep those of the internal record.
    void ForgetValues() {
        for (auto& column : values) std::fill(column.begin(), column.end(), std::nullopt);
    }

    // The record moved from one place to another, as a list reorders.
    void Move(int from, int to) {
        // The values are saved first because Delete erases them. `to` is a place in the list after
        // the deletion: with 5 records, moving 1 to 4 leaves 4 records and then appends.
        std::vector<Value> moved;
        for (const auto& column : values) moved.push_back(column[static_cast<std::size_t>(from)]);
        Delete(from);
        Insert(to);
        for (std::size_t f = 0; f < defs.size(); ++f) Store(to, f, moved[f]);
    }

    // `pairs` random pairs of ordinary records through every field, and the
    // internal record against some of them.
    void Check(const std::string& step, int pairs = 300) {
        // AnyRecord cannot pick from an empty list.
        if (Count() == 0) return;
        for (std::size_t f = 0; f < defs.size(); ++f) {
            const std::vector<Value>& column = values[f];
            for (int p = 0; p < pairs; ++p) {
                // Both may be the same record, which must then compare as equal to itself.
                const int a = AnyRecord(), b = AnyRecord();
                // A failed ASSERT leaves only Check, so the tests ask HasFatalFailure afterwards
                // to stop.
                ASSERT_EQ(SignOf(storage.CompareRecordValues(a, b, defs[f])),
                          ModelOrder(column[static_cast<std::size_t>(a)], column[static_cast<std::size_t>(b)]))
                    << step << ", field " << f << ", records " << a << " and " << b;
            }
            const int a = AnyRecord();
            ASSERT_EQ(SignOf(storage.CompareRecordValues(internalRecord, a, defs[f])),
                      ModelOrder(internal[f], column[static_cast<std::size_t>(a)]))
                << step << ", field " << f << ", the internal record and " << a;
            // The internal record is tried on either side, since the answer must change sign with
            // the order.
            ASSERT_EQ(SignOf(storage.CompareRecordValues(a, internalRecord, defs[f])),
                      ModelOrder(column[static_cast<std::size_t>(a)], internal[f]))
                << step << ", field " << f << ", " << a << " and the internal record";
        }
    }
};

// A named change; `apply` must bring the storage and the model's expected values to the same
// state.
struct Step {
    const char* name;
    std::function<void(Model&)> apply;
};

// Built once and shared by the tests. The steps capture nothing and work only on the model passed
// in.
const std::vector<Step>& RecordSteps() {
    static const std::vector<Step> steps = {
        {"store a value",
         [](Model& m) { m.Store(m.AnyRecord(), m.random() % m.defs.size(), m.RandomValue()); }},
        {"insert a record", [](Model& m) { m.Insert(static_cast<int>(m.random() % (m.Count() + 1u))); }},
        {"insert a record and store its values",
         [](Model& m) {
             // The added 1 lets the place equal the count, so that a record is sometimes appended.
             const int at = static_cast<int>(m.random() % (m.Count() + 1u));
             m.Insert(at);
             for (std::size_t f = 0; f < m.defs.size(); ++f) m.Store(at, f, m.RandomValue());
         }},
        {"append a record", [](Model& m) { m.Insert(m.Count()); }},
        {"delete a record", [](Model& m) { m.Delete(m.AnyRecord()); }},
        {"delete the first record", [](Model& m) { m.Delete(0); }},
        {"move a record", [](Model& m) { m.Move(m.AnyRecord(), m.AnyRecord()); }},
        {"grow and shrink the list", [](Model& m) { m.Resize(m.Count() + static_cast<int>(m.random() % 5) - 2); }},
        {"fill a record from a reader",
         [](Model& m) {
             // The storage asks by definition, so the reader looks up that definition's index in
             // the model and answers with the value drawn for it.
             struct Reader : TcxValueDefReader {
                 Model* model;
                 std::vector<Value> next;
                 Variant GetValue(TcxValueDef* def) override {
                     const auto at = std::find(model->defs.begin(), model->defs.end(), def) - model->defs.begin();
                     return Model::AsVariant(next[static_cast<std::size_t>(at)]);
                 }
             } reader;
             reader.model = &m;
             // All values are drawn before the fill, so the result does not depend on the order in
             // which the storage asks for them.
             for (std::size_t f = 0; f < m.defs.size(); ++f) reader.next.push_back(m.RandomValue());
             const int record = m.AnyRecord();
             m.storage.FillRecord(record, reader);
             for (std::size_t f = 0; f < m.defs.size(); ++f) m.values[f][static_cast<std::size_t>(record)] = reader.next[f];
         }},
        {"load a record from another's stream",
         [](Model& m) {
             const int from = m.AnyRecord(), to = m.AnyRecord();
             platform::TMemoryStream stream;
             m.storage.SaveRecord(from, stream);
             // Saving leaves the position at the end, where there would be nothing to load.
             stream.SetPosition(0);
             m.storage.LoadRecord(to, stream);
             // If both picks are the same record, it is loaded over itself and nothing is expected
             // to change.
             for (auto& column : m.values) column[static_cast<std::size_t>(to)] = column[static_cast<std::size_t>(from)];
         }},
        {"load a record without a buffer",
         [](Model& m) {
             // A separate storage with as many fields as the model and one record that is never
             // given a value. Loading that record must leave the target null in every field,
             // whatever it held before.
             TcxDataStorage empty;
             for (std::size_t f = 0; f < m.defs.size(); ++f)
                 empty.ValueDefs()->AddDef(TcxIntegerValueType::Class(), true, nullptr, false);
             empty.SetRecordCount(1);
             platform::TMemoryStream stream;
             empty.SaveRecord(0, stream);
             stream.SetPosition(0);
             const int to = m.AnyRecord();
             m.storage.LoadRecord(to, stream);
             for (auto& column : m.values) column[static_cast<std::size_t>(to)] = std::nullopt;
         }},
        {"load every record back over changed ones",
         [](Model& m) {
             platform::TMemoryStream stream;
             m.storage.SaveRecords(stream, m.Count());
             stream.SetPosition(0);
             // Taken at the same moment as the stream, before the stores below change the model.
             const std::vector<std::vector<Value>> saved = m.values;
             for (int i = 0; i < 20; ++i) m.Store(m.AnyRecord(), m.random() % m.defs.size(), m.RandomValue());
             // Comparing now makes the storage answer from the changed values, so anything it kept
             // from them would show up as wrong after the load.
             m.Check("before loading every record");
             m.storage.LoadRecords(stream, m.Count());
             m.values = saved;
         }},
        {"drop every record's values",
         [](Model& m) {
             // The records themselves stay: the columns keep their length and only their values
             // are forgotten.
             m.storage.DropRecords(false);
             m.ForgetValues();
         }},
        {"start and stop keeping record IDs",
         [](Model& m) {
             // Switches the setting either way, and both ways are expected to empty the ordinary
             // records.
             m.storage.SetKeepRecordIds(!m.storage.KeepRecordIds());
             m.ForgetValues();
         }},
    };
    return steps;
}

TEST(RecordOrder, ComparisonsFollowEveryChangeOfTheRecords) {
    // Each step alone after comparisons, then all of them mixed.
    for (const Step& step : RecordSteps()) {
        // Each step gets a fresh model, so a failure belongs to that step alone. The check before
        // it lets the storage answer comparisons before anything changes.
        Model model(2, 40);
        model.Check("before");
        for (int i = 0; i < 8; ++i) {
            // Steps may delete a record or shrink the list by up to 2, so it is refilled early
            // enough that no step meets an empty one. The refilled records are null.
            if (model.Count() < 4) model.Resize(40);
            step.apply(model);
            model.Check(step.name);
            if (HasFatalFailure()) return;
        }
    }
    Model model(3, 60);
    for (int i = 0; i < 600; ++i) {
        if (model.Count() < 4) model.Resize(60);
        const Step& step = RecordSteps()[model.random() % RecordSteps().size()];
        step.apply(model);
        // Fewer pairs, as there are many rounds: 40 pairs and 2 internal comparisons on 3 fields
        // make 126 a round, or 75600 over 600 rounds.
        model.Check(std::string("mixed: ") + step.name, 40);
        if (HasFatalFailure()) return;
    }
}

TEST(RecordOrder, ComparisonsFollowEveryChangeOfTheFields) {
    const std::vector<Step> steps = {
        {"add a field",
         [](Model& m) {
             m.AddField(TcxIntegerValueType::Class());
             // Only every third record gets a value; the others must read as null in the new
             // field.
             for (int r = 0; r < m.Count(); r += 3) m.Store(r, m.defs.size() - 1, m.RandomValue());
         }},
        {"remove a field", [](Model& m) { m.RemoveField(m.random() % m.defs.size()); }},
        {"remove a field while the layout is held",
         [](Model& m) {
             // The store, the insertion and the check all run between the removal and the release,
             // and the caller checks again after it. Field 0 still exists, because the test gives
             // the model at least two fields before each step.
             m.storage.HoldLayout();
             m.RemoveField(m.random() % m.defs.size());
             m.Store(m.AnyRecord(), 0, m.RandomValue());
             m.Insert(m.AnyRecord());
             m.Check("with the layout held");
             m.storage.ReleaseLayout();
         }},
        {"keep a field's text or stop keeping it",
         [](Model& m) {
             TcxValueDef* def = m.defs[m.random() % m.defs.size()];
             // The expected values stay as they are: keeping text must not change how records
             // compare.
             def->SetKeepsText(!def->KeepsText());
         }},
        {"change a field's type", [](Model& m) { m.ChangeType(m.random() % m.defs.size()); }},
        {"stop or start storing a field",
         [](Model& m) {
             // The mode is switched on first, as its change alone empties the ordinary records in
             // all fields, not just the one picked below.
             if (!m.storage.OnlyStoredValues()) {
                 m.storage.SetOnlyStoredValues(true);
                 m.ForgetValues();
             }
             TcxValueDef* def = m.defs[m.random() % m.defs.size()];
             def->SetIsStored(!def->IsStored());
             // A field not stored holds nothing in the ordinary records.
             const auto at = static_cast<std::size_t>(std::find(m.defs.begin(), m.defs.end(), def) - m.defs.begin());
             // Also done when storing starts again: the field then begins empty.
             std::fill(m.values[at].begin(), m.values[at].end(), std::nullopt);
         }},
        {"keep only stored values",
         [](Model& m) {
             m.storage.SetOnlyStoredValues(!m.storage.OnlyStoredValues());
             m.ForgetValues();
         }},
    };
    for (const Step& step : steps) {
        Model model(3, 50);
        model.Check("before");
        for (int i = 0; i < 6; ++i) {
            // Keeps one field in place after a removal, so a random field can still be picked.
            if (model.defs.size() < 2) model.AddField(TcxIntegerValueType::Class());
            step.apply(model);
            model.Check(step.name);
            if (HasFatalFailure()) return;
            // A change of the records follows each change of the fields, to show that the storage
            // still keeps up in its new layout.
            RecordSteps()[model.random() % RecordSteps().size()].apply(model);
            if (model.Count() < 4) model.Resize(50);
            model.Check(std::string(step.name) + ", then a change of the records");
            if (HasFatalFailure()) return;
        }
    }
}

TEST(RecordOrder, AMillionRecordsSortAndFollowChanges) {
    constexpr int Records = 1000000;
    // Starts without records, so the constructor draws values only for the internal record.
    Model model(1, 0);
    model.Resize(Records);
    // Stays valid through the changes below, which resize this column but add or remove no field.
    std::vector<Value>& column = model.values[0];
    for (int r = 0; r < Records; ++r) {
        // Records 0, 97, 194 and so on are null; the others are spread over the whole 32-bit
        // range, negative values included.
        const Value value = r % 97 == 0 ? Value() : Value(static_cast<std::int32_t>(model.random()));
        model.Store(r, 0, value);
    }
    TcxValueDef* def = model.defs[0];
    // A sample of places is sorted rather than the whole list, and a place may occur twice.
    std::vector<int> order(4096);
    for (int& record : order) record = model.AnyRecord();
    const auto sortedByStorage = [&] {
        std::vector<int> sorted = order;
        // A stable sort keeps equal values in the order of the sample, so both results must agree
        // exactly, ties included.
        std::stable_sort(sorted.begin(), sorted.end(),
                         [&](int a, int b) { return model.storage.CompareRecordValues(a, b, def) < 0; });
        return sorted;
    };
    const auto sortedByModel = [&] {
        std::vector<int> sorted = order;
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) {
            return ModelOrder(column[static_cast<std::size_t>(a)], column[static_cast<std::size_t>(b)]) < 0;
        });
        return sorted;
    };
    EXPECT_EQ(sortedByStorage(), sortedByModel());
    // The count goes to 1000001 with this insertion, back to 1000000 with the deletion, stays
    // there through the move, and ends at 1000001. The last insertion therefore appends, at index
    // Records.
    model.Insert(0);
    model.Store(0, 0, 7);
    model.Delete(Records / 2);
    model.Move(Records - 1, 1);
    model.Store(Records - 2, 0, std::nullopt);
    model.Insert(Records);
    model.Check("after inserting, deleting, moving and storing", 5000);
    // Random picks among a million records would rarely hit the changed places, so each is
    // compared on purpose: the inserted 7, the moved record, the place around the deletion, the
    // stored null and the appended record.
    for (const int changed : {0, 1, Records / 2, Records - 2, Records}) {
        for (int i = 0; i < 50; ++i) {
            const int other = model.AnyRecord();
            ASSERT_EQ(SignOf(model.storage.CompareRecordValues(changed, other, def)),
                      ModelOrder(column[static_cast<std::size_t>(changed)], column[static_cast<std::size_t>(other)]))
                << "records " << changed << " and " << other;
        }
    }
    // The sample holds places, not records: they all still exist, but many now hold a different
    // record than in the first sort.
    EXPECT_EQ(sortedByStorage(), sortedByModel());
}

}  // namespace
}  // namespace data
