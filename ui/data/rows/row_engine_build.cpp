// The recalculation pass of the row engine: filling and filtering the
// record list, sorting it, building the groups, and the change notice.
#include "ui/data/rows/row_engine.h"

#include <algorithm>

#include "ui/data/rows/data_fields.h"
#include "ui/data/rows/record_key_column.h"
#include "ui/data/rows/record_sort.h"
#include "ui/data/rows/row_engine_host.h"

namespace data {

namespace {

struct SortKey {
    TcxCustomDataField* field;
    bool descending;
};

std::uint64_t IntegerOrderKey(TcxRowEngineHost* host, int record, const SortKey& key) {
    std::int32_t value = 0;
    // 33 bits: null below every value, the value with its sign bit flipped.
    std::uint64_t order = host->IntegerKey(record, key.field, value)
                              ? (std::uint64_t{1} << 32) | (static_cast<std::uint32_t>(value) ^ 0x80000000u)
                              : 0;
    if (key.descending) order = ((std::uint64_t{1} << 33) - 1) - order;
    return order;
}

// Where a record sorts: by the keys of `key`, then by `tie`, then by
// `bias`. An edited record placed before its following record takes that
// record's keys and index with bias -1; one kept last has bias 1.
struct SortPlace {
    int key;
    int tie;
    int bias;
};

class SortComparer final : public TcxRecordComparer {
public:
    SortComparer(TcxRowEngineHost* host, std::vector<SortKey> keys, const TcxEditingPlace& editing)
        : host_(host), keys_(std::move(keys)), editing_(editing.EditingRecord) {
        keyCount_ = keys_.size();
        columns_.assign(keyCount_, nullptr);
        if (editing_ == NoEditingRecord) return;
        if (editing.PrecedingRecord != NoEditingRecord)
            edited_ = {editing_, editing_, 1};
        else if (editing.FollowingRecord != NoEditingRecord && editing.FollowingRecord != editing_)
            edited_ = {editing.FollowingRecord, editing.FollowingRecord, -1};
        else
            edited_ = {editing_, editing_, 0};
    }

    int Compare(int a, int b) override {
        if (a == b) return 0;
        if (editing_ != NoEditingRecord && (a == editing_ || b == editing_)) {
            const SortPlace pa = a == editing_ ? edited_ : SortPlace{a, a, 0};
            const SortPlace pb = b == editing_ ? edited_ : SortPlace{b, b, 0};
            if (pa.bias == 1 || pb.bias == 1) return pa.bias - pb.bias;
            if (pa.key != pb.key)
                if (const int result = CompareKeys(pa.key, pb.key)) return result;
            if (pa.tie != pb.tie) return pa.tie < pb.tie ? -1 : 1;
            return pa.bias - pb.bias;
        }
        if (const int result = CompareKeys(a, b)) return result;
        return a < b ? -1 : 1;
    }
    // Compares on the keys from `first` on only (the earlier ones are known
    // to be equal).
    void SkipKeys(std::size_t first) { first_ = first; }
    // Key `index` is compared through `column` from now on.
    void UseColumn(std::size_t index, const TcxByteKeyColumn* column) { columns_[index] = column; }

private:
    int CompareKeys(int a, int b) {
        for (std::size_t i = first_; i < keyCount_; ++i) {
            const SortKey& key = keys_[i];
            const int result = columns_[i] ? columns_[i]->Compare(a, b) : host_->CompareRecordsOnField(a, b, key.field, false);
            if (result != 0) return key.descending ? (result < 0 ? 1 : -1) : (result < 0 ? -1 : 1);
        }
        return 0;
    }

    TcxRowEngineHost* host_;
    std::vector<SortKey> keys_;
    std::size_t first_ = 0;
    std::size_t keyCount_ = 0;
    std::vector<const TcxByteKeyColumn*> columns_;
    int editing_;
    SortPlace edited_{};
};

// Reads the keys of the listed records into slots by record index.
bool ReadRecordColumn(TcxRowEngineHost* host, const std::vector<int>& records, TcxCustomDataField* field,
                      TcxByteKeyColumn& column) {
    if (!host->HasByteOrder(field)) return false;
    const int recordCount = std::max(host->RecordCount(), 0);
    std::vector<std::uint32_t> slotOfRecord(static_cast<std::size_t>(recordCount));
    for (const int record : records) {
        if (record < 0 || record >= recordCount) return false;
        slotOfRecord[static_cast<std::size_t>(record)] = static_cast<std::uint32_t>(record) + 1;
    }
    return column.Build(host, field, slotOfRecord, static_cast<std::size_t>(recordCount));
}

// The prefixes of the keys of the records in `runs` ((start, end) pairs of
// list positions), one slot per record in run order. The keys are read in
// ascending record order, the order storage keeps them in.
bool ReadRunPrefixes(TcxRowEngineHost* host, const std::vector<int>& records, const std::vector<std::uint32_t>& runs,
                     TcxCustomDataField* field, std::vector<std::uint64_t>& prefixes) {
    if (runs.empty() || !host->HasByteOrder(field)) return false;
    const int recordCount = std::max(host->RecordCount(), 0);
    std::vector<std::uint8_t> wanted(static_cast<std::size_t>(recordCount));
    std::size_t slots = 0;
    for (std::size_t run = 0; 2 * run < runs.size(); ++run)
        for (std::uint32_t i = runs[2 * run]; i < runs[2 * run + 1]; ++i, ++slots) {
            if (records[i] < 0 || records[i] >= recordCount) return false;
            wanted[static_cast<std::size_t>(records[i])] = 1;
        }
    std::vector<std::uint64_t> prefixOfRecord(static_cast<std::size_t>(recordCount));
    std::string buffer;
    for (int record = 0; record < recordCount; ++record)
        if (wanted[static_cast<std::size_t>(record)])
            prefixOfRecord[static_cast<std::size_t>(record)] = ByteKeyPrefix(host, field, record, buffer);
    prefixes.clear();
    prefixes.reserve(slots);
    for (std::size_t run = 0; 2 * run < runs.size(); ++run)
        for (std::uint32_t i = runs[2 * run]; i < runs[2 * run + 1]; ++i)
            prefixes.push_back(prefixOfRecord[static_cast<std::size_t>(records[i])]);
    return true;
}

// Sorts each run on the second key through the prefixes of its keys (one
// slot per record in run order), then, where they are equal, on the keys
// from the second on and the record index.
void SortRunsByPrefix(std::vector<int>& records, const std::vector<std::uint32_t>& runs,
                      const std::vector<std::uint64_t>& prefixes, bool descending, SortComparer& comparer) {
    // Compares the records of one run by their positions in it.
    class RunComparer final : public TcxRecordComparer {
    public:
        RunComparer(const int* records, const std::uint64_t* prefixes, bool descending, SortComparer& rest)
            : records_(records), prefixes_(prefixes), descending_(descending), rest_(rest) {}

        int Compare(int a, int b) override {
            const std::uint64_t x = prefixes_[a], y = prefixes_[b];
            if (x != y) return (x < y) != descending_ ? -1 : 1;
            return rest_.Compare(records_[a], records_[b]);
        }

    private:
        const int* records_;
        const std::uint64_t* prefixes_;
        bool descending_;
        SortComparer& rest_;
    };
    comparer.SkipKeys(1);
    std::vector<int> order, sorted;
    std::size_t slot = 0;
    for (std::size_t run = 0; 2 * run < runs.size(); ++run) {
        const std::uint32_t start = runs[2 * run], length = runs[2 * run + 1] - start;
        RunComparer byPrefix(records.data() + start, prefixes.data() + slot, descending, comparer);
        order.resize(length);
        for (std::uint32_t i = 0; i < length; ++i) order[i] = static_cast<int>(i);
        SortRecordIndexes(order, byPrefix);
        sorted.resize(length);
        for (std::uint32_t i = 0; i < length; ++i) sorted[i] = records[start + static_cast<std::size_t>(order[i])];
        std::copy(sorted.begin(), sorted.end(), records.begin() + start);
        slot += length;
    }
}

// Sets the fields' conversion flags for one sort and clears them again,
// also when the sort fails.
class ConversionFlags {
public:
    ConversionFlags(TcxRowEngineHost* host, const std::vector<SortKey>& keys) : keys_(keys) {
        for (const SortKey& key : keys_) key.field->SetConversionFlag(host->ConversionFlagFor(key.field));
    }
    ~ConversionFlags() {
        for (const SortKey& key : keys_) key.field->SetConversionFlag(0);
    }

private:
    const std::vector<SortKey>& keys_;
};

}  // namespace

void TcxCustomDataControllerInfo::Recalculate() {
    inRecalculation_ = true;
    // The closing steps run also when a step fails.
    auto finish = [this] {
        expandingInfos_.Forget();
        if (expanded_) RecomputeSelectionRows();
        if (changes_ & (icSorting | icExpanding)) host_->RowsMoved();
        inRecalculation_ = false;
        std::vector<std::uint64_t>().swap(firstKeys_);
        NotifyChanges();
    };
    try {
        host_->PrepareRecalculation();
        const bool summaries = (changes_ & icSummary) != 0;
        expanded_ = false;
        PrepareStateRecording();
        if (changes_ & icRecords) {
            FillVisibleRecords();
            FilterRecords();
        }
        if (changes_ & (icGrouping | icSorting)) SortRecords();
        if (changes_ & icGrouping) {
            host_->GroupsRebuilding();
            BuildGroups();
        }
        if (changes_ & (icGrouping | icSorting)) FocusTopRowAfterSorting();
        RestoreStates();
        CheckFocusedRow();
        host_->CheckBookmark();
        if (summaries) host_->CalculateSummaries();
    } catch (...) {
        finish();
        throw;
    }
    finish();
}

void TcxCustomDataControllerInfo::FillVisibleRecords() {
    const int count = std::max(host_->RecordCount(), 0);
    records_.resize(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) records_[static_cast<std::size_t>(i)] = i;
    positionsValid_ = false;
}

void TcxCustomDataControllerInfo::FilterRecords() {
    if (!host_->FilterTestsActive()) return;
    const int editing = host_->EditingPlace().EditingRecord;
    // One compaction pass; the record being edited always stays.
    std::size_t kept = 0;
    for (const int record : records_)
        if (record == editing || host_->AcceptRecord(record)) records_[kept++] = record;
    if (kept == records_.size()) return;
    records_.resize(kept);
    positionsValid_ = false;
    const int before = selection_->Count();
    selection_->DropMissingRecords([this](int record) { return PositionOfRecord(record) >= 0; });
    if (selection_->Count() != before) changes_ |= icSelection;
    if (focusCheckAfterFiltering_) {
        filterChanged_ = true;
        focusCheckAfterFiltering_ = false;
    }
}

void TcxCustomDataControllerInfo::SortRecords() {
    firstKeys_.clear();
    firstKeysField_ = nullptr;
    while (totalSorting_.EntryCount() > 0) totalSorting_.DeleteEntry(totalSorting_.EntryCount() - 1);
    totalSorting_.AppendMissing(grouping_);
    totalSorting_.AppendMissing(sorting_);
    if (host_->BufferedMode() || records_.empty()) return;
    std::vector<SortKey> keys;
    for (int i = 0; i < totalSorting_.EntryCount(); ++i) {
        const auto& entry = totalSorting_.EntryAt(i);
        if (entry.SortOrder != TcxDataSortOrder::soNone)
            keys.push_back({entry.Field, entry.SortOrder == TcxDataSortOrder::soDescending});
    }
    ConversionFlags flags(host_, keys);
    const TcxEditingPlace editing = host_->EditingPlace();
    SortComparer comparer(host_, keys, editing);
    positionsValid_ = false;
    // The record being edited compares through its neighbours' values: an
    // edit sorts on the host's comparison alone.
    const bool noEdit = editing.EditingRecord == NoEditingRecord;
    if (!noEdit || keys.empty() || !host_->HasIntegerOrder(keys[0].field)) {
        TcxByteKeyColumn column;
        if (noEdit && !keys.empty() && ReadRecordColumn(host_, records_, keys[0].field, column))
            comparer.UseColumn(0, &column);
        SortRecordIndexes(records_, comparer);
        return;
    }
    // The first key is read once per record and sorted with the record
    // index as (order of the key, record) in 64 bits; runs of equal first
    // keys are then sorted on the other keys.
    std::vector<std::uint64_t>& packed = firstKeys_;
    packed.resize(records_.size());
    bool inRecordOrder = true;
    for (std::size_t i = 0; i < records_.size(); ++i) {
        packed[i] = (IntegerOrderKey(host_, records_[i], keys[0]) << 31) | static_cast<std::uint32_t>(records_[i]);
        if (i > 0 && records_[i] < records_[i - 1]) inRecordOrder = false;
    }
    // A stable sort on the key alone keeps a list in record order in
    // record order within equal keys.
    SortPackedKeys(packed, inRecordOrder ? 31 : 0);
    for (std::size_t i = 0; i < packed.size(); ++i) records_[i] = static_cast<int>(packed[i] & 0x7FFFFFFFu);
    firstKeysField_ = keys[0].field;
    if (keys.size() == 1) return;
    // The runs of equal first keys, as (start, end) pairs.
    std::vector<std::uint32_t> runs;
    for (std::size_t start = 0; start < packed.size();) {
        std::size_t end = start + 1;
        while (end < packed.size() && (packed[end] >> 31) == (packed[start] >> 31)) ++end;
        if (end - start > 1) {
            runs.push_back(static_cast<std::uint32_t>(start));
            runs.push_back(static_cast<std::uint32_t>(end));
        }
        start = end;
    }
    std::vector<std::uint64_t> prefixes;
    if (ReadRunPrefixes(host_, records_, runs, keys[1].field, prefixes)) {
        SortRunsByPrefix(records_, runs, prefixes, keys[1].descending, comparer);
        return;
    }
    comparer.SkipKeys(1);
    // The records of a run lie anywhere in storage: their values for the
    // next key are read ahead a few runs before they are compared, first the
    // records, later what their values refer to.
    constexpr std::size_t kRecordsAhead = 16, kValuesAhead = 8;
    auto prefetch = [&](std::size_t run, int stage) {
        if (2 * run >= runs.size()) return;
        for (std::uint32_t i = runs[2 * run]; i < runs[2 * run + 1]; ++i)
            host_->PrefetchRecordValue(records_[i], keys[1].field, stage);
    };
    for (std::size_t run = 0; run < kRecordsAhead; ++run) prefetch(run, 0);
    for (std::size_t run = 0; run < kValuesAhead; ++run) prefetch(run, 1);
    for (std::size_t run = 0; 2 * run < runs.size(); ++run) {
        prefetch(run + kRecordsAhead, 0);
        prefetch(run + kValuesAhead, 1);
        SortRecordIndexes(records_.data() + runs[2 * run], records_.data() + runs[2 * run + 1], comparer);
    }
}

int TcxCustomDataControllerInfo::CompareForGrouping(int a, int b, TcxCustomDataField* field,
                                                    const TcxEditingPlace& editing) {
    const int edited = editing.EditingRecord;
    if (edited != NoEditingRecord && (a == edited || b == edited)) {
        if (editing.SavedCopy != 0) {
            if (a == edited) a = editing.SavedCopy;
            if (b == edited) b = editing.SavedCopy;
        } else if (editing.PrecedingRecord != NoEditingRecord) {
            return 0;
        } else if (editing.FollowingRecord != NoEditingRecord) {
            if (a == edited) a = editing.FollowingRecord;
            if (b == edited) b = editing.FollowingRecord;
        }
    }
    return a == b ? 0 : host_->CompareRecordsOnField(a, b, field, true);
}

void TcxCustomDataControllerInfo::BuildGroups() {
    groups_.ClearGroups();
    for (int i = 0; i < grouping_.EntryCount(); ++i) groups_.AddField(grouping_.FieldAt(i));
    const int levels = groups_.FieldCount();
    const int count = static_cast<int>(records_.size());
    std::vector<std::uint64_t> sortedKeys = std::move(firstKeys_);
    firstKeys_.clear();
    if (levels == 0 || count == 0) return;
    const TcxEditingPlace editing = host_->EditingPlace();
    // Levels ordered as integers compare keys read once per record.
    std::vector<std::vector<std::uint64_t>> integerKeys(static_cast<std::size_t>(levels));
    if (editing.EditingRecord == NoEditingRecord)
        for (int level = 0; level < levels; ++level) {
            TcxCustomDataField* field = groups_.FieldAt(level);
            if (!host_->HasIntegerOrder(field)) continue;
            auto& keys = integerKeys[static_cast<std::size_t>(level)];
            if (level == 0 && field == firstKeysField_ && sortedKeys.size() == records_.size()) {
                // The sort's keys, in list order already.
                for (auto& key : sortedKeys) key >>= 31;
                keys = std::move(sortedKeys);
                continue;
            }
            keys.resize(records_.size());
            for (std::size_t i = 0; i < records_.size(); ++i) keys[i] = IntegerOrderKey(host_, records_[i], {field, false});
        }
    std::vector<int> first(static_cast<std::size_t>(levels), 0);
    groups_.OpenGroups(0, 0);
    for (int position = 1; position < count; ++position) {
        const int record = records_[static_cast<std::size_t>(position)];
        for (int level = 0; level < levels; ++level) {
            const int head = first[static_cast<std::size_t>(level)];
            const auto& keys = integerKeys[static_cast<std::size_t>(level)];
            if (!keys.empty()) {
                if (keys[static_cast<std::size_t>(position)] == keys[static_cast<std::size_t>(head)]) continue;
            } else if (CompareForGrouping(record, records_[static_cast<std::size_t>(head)], groups_.FieldAt(level), editing) == 0) {
                continue;
            }
            groups_.CloseGroups(level, position - 1);
            groups_.OpenGroups(level, position);
            std::fill(first.begin() + level, first.end(), position);
            break;
        }
    }
    groups_.CloseGroups(0, count - 1);
    groups_.Renumber();
}

void TcxCustomDataControllerInfo::NotifyChanges() {
    const int pending = changes_;
    int notice = 0;
    if (pending & (icSorting | icValues)) notice |= rcRowsRecomputed;
    if (pending & (icRecords | icGrouping | icExpanding)) notice |= rcDataChanged;
    if (pending & (icFocusedRow | icFocusedRecord | icFocusPending)) notice |= rcFocusChanged;
    if (pending & icSelection) notice |= rcSelectionChanged;
    if (pending & icSummary) notice |= rcSummaryChanged;
    if (sortingChanged_) notice |= rcSortingChanged;
    if (groupingChanged_) notice |= rcGroupingChanged;
    changes_ = 0;
    sortingChanged_ = groupingChanged_ = filterChanged_ = false;
    focusCheckAfterFiltering_ = false;
    focusChangePending_ = false;
    host_->RowsChanged(notice);
    previousFocus_.Changed = false;
    storageLoaded_ = false;
}

}  // namespace data
