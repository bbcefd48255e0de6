// The recalculation pass of the row engine: filling and filtering the
// record list, sorting it, building the groups, and the change notice.
#include "ui/data/rows/row_engine.h"

#include <algorithm>

#include "platform/rtl/huge_pages.h"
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
    const auto recordCount = static_cast<std::size_t>(std::max(host->RecordCount(), 0));
    std::vector<std::uint32_t> slotOfRecord;
    slotOfRecord.reserve(recordCount);
    platform::AdviseHugePages(slotOfRecord.data(), recordCount * sizeof(std::uint32_t));
    slotOfRecord.resize(recordCount);
    for (const int record : records) {
        if (record < 0 || static_cast<std::size_t>(record) >= recordCount) return false;
        slotOfRecord[static_cast<std::size_t>(record)] = static_cast<std::uint32_t>(record) + 1;
    }
    return column.Build(host, field, slotOfRecord, recordCount);
}

// Sorts on an integer first key and a byte-ordered second key. Both are
// read once per record in list order (storage order, as a rule), the pairs
// are sorted on the first key, then each run of equal first keys on the
// prefix of the second key and the record index; where prefixes are equal
// too, the records compare on their full keys from the second on. The
// packed first keys are left in list order in `firstKeys` when it is given.
void SortOnIntegerAndBytes(TcxRowEngineHost* host, std::vector<int>& records, const std::vector<SortKey>& keys,
                           SortComparer& comparer, std::vector<std::uint64_t>* firstKeys) {
    const std::size_t n = records.size();
    std::vector<TcxKeyPair> pairs;
    pairs.reserve(n);
    std::string buffer;
    // Every bit flipped reverses the order of the prefixes, null included.
    const std::uint64_t flip = keys[1].descending ? ~std::uint64_t{0} : 0;
    // The first key alone orders the pairs: the runs are sorted after.
    TcxPackedKeyCounts counts(31);
    for (std::size_t i = 0; i < n; ++i) {
        const int record = records[i];
        const std::uint64_t packed = (IntegerOrderKey(host, record, keys[0]) << 31) | static_cast<std::uint32_t>(record);
        counts.Add(packed);
        pairs.push_back({packed, ByteKeyPrefix(host, keys[1].field, record, buffer) ^ flip});
    }
    SortPackedKeys(pairs, counts);
    if (firstKeys) {
        firstKeys->resize(n);
        for (std::size_t i = 0; i < n; ++i) (*firstKeys)[i] = pairs[i].packed;
    }
    // Within equal first keys the record index decides after the prefix.
    // Written without branches: which of two pairs goes first is as likely
    // either way.
    const auto before = [](const TcxKeyPair& a, const TcxKeyPair& b) {
        return (a.second < b.second) | ((a.second == b.second) & (a.packed < b.packed));
    };
    const auto sameFirst = [](const TcxKeyPair& a, const TcxKeyPair& b) { return (a.packed >> 31) == (b.packed >> 31); };
    const auto recordOf = [](const TcxKeyPair& pair) { return static_cast<int>(pair.packed & 0x7FFFFFFFu); };
    // The records are written in one pass over the pairs, which sorts the
    // runs of equal first keys as it goes. Most runs are one or two pairs
    // long: the second pair of a run is swapped with the first where it
    // belongs first, without a branch (either way is as likely), and a later
    // pair is inserted back in place. A run that grows past kShortRun pairs
    // is sorted whole where it ends. The list is whole before the host
    // compares any records: a comparison may raise.
    constexpr std::size_t kShortRun = 8;
    TcxKeyPair* p = pairs.data();
    std::size_t runStart = 0;
    bool longRun = false;
    // The starts of the runs that hold pairs with equal prefixes, in order
    // (a run may be noted more than once): they are few, and only they are
    // compared on the full keys.
    std::vector<std::size_t> tiedRuns;
    const auto noteTie = [&](bool tie) {
        if (tie) [[unlikely]]
            tiedRuns.push_back(runStart);
    };
    const auto sortLongRun = [&](std::size_t end) {
        std::sort(p + runStart, p + end, before);
        records[runStart] = recordOf(p[runStart]);
        for (std::size_t i = runStart + 1; i < end; ++i) {
            records[i] = recordOf(p[i]);
            noteTie(p[i].second == p[i - 1].second);
        }
    };
    const auto insertBack = [&](std::size_t i, const TcxKeyPair& pair) {
        std::size_t j = i;
        for (; j > runStart && before(pair, p[j - 1]); --j) {
            p[j] = p[j - 1];
            records[j] = records[j - 1];
        }
        p[j] = pair;
        records[j] = recordOf(pair);
        noteTie((j < i && pair.second == p[j + 1].second) | (j > runStart && pair.second == p[j - 1].second));
    };
    // The pair before the current one as it came from the radix sort: the
    // first pair of a run is still in place when the second is compared
    // with it, and this copy spares the loop a wait for the last store.
    TcxKeyPair previous{};
    if (n > 0) {
        previous = p[0];
        records[0] = recordOf(previous);
    }
    for (std::size_t i = 1; i < n; ++i) {
        const TcxKeyPair pair = p[i];
        const bool same = sameFirst(previous, pair);
        if (longRun) [[unlikely]] {
            if (!same) {
                sortLongRun(i);
                longRun = false;
            }
        }
        // Masked rather than branched on: `same` is as likely either way.
        runStart ^= (runStart ^ i) & (std::size_t{0} - !same);
        longRun |= i - runStart >= kShortRun;
        if (i - 1 > runStart) [[unlikely]] {
            if (!longRun) insertBack(i, pair);
        } else {
            const bool swap = same & before(pair, previous);
            const std::uint64_t mask = std::uint64_t{0} - swap;
            const TcxKeyPair first{previous.packed ^ ((previous.packed ^ pair.packed) & mask),
                                   previous.second ^ ((previous.second ^ pair.second) & mask)};
            const TcxKeyPair second{previous.packed ^ pair.packed ^ first.packed,
                                    previous.second ^ pair.second ^ first.second};
            // The pair before is rewritten only as the first of this run.
            const TcxKeyPair kept = p[i - 1];
            p[i - 1] = {kept.packed ^ ((kept.packed ^ first.packed) & mask), kept.second ^ ((kept.second ^ first.second) & mask)};
            p[i] = second;
            records[i - 1] = recordOf(p[i - 1]);
            records[i] = recordOf(second);
            noteTie(same & (previous.second == pair.second));
        }
        previous = pair;
    }
    if (longRun) sortLongRun(n);
    if (tiedRuns.empty()) return;
    comparer.SkipKeys(1);
    for (std::size_t k = 0; k < tiedRuns.size(); ++k) {
        if (k > 0 && tiedRuns[k] == tiedRuns[k - 1]) continue;
        for (std::size_t start = tiedRuns[k]; start < n && sameFirst(p[start], p[tiedRuns[k]]);) {
            std::size_t end = start + 1;
            while (end < n && sameFirst(p[end], p[start]) && p[end].second == p[start].second) ++end;
            if (end - start > 1) SortRecordIndexes(records.data() + start, records.data() + end, comparer);
            start = end;
        }
    }
}

// Sorts on a byte-ordered first key: the column orders the records on it
// and the record index, then each run of equal first keys is sorted on the
// other keys. `firstKeys`, when given, gets in list order each record's
// first key as the ordinal of its run above its record index, as the
// integer sort leaves its keys.
void SortOnBytes(const TcxByteKeyColumn& column, std::vector<int>& records, const std::vector<SortKey>& keys,
                 SortComparer& comparer, std::vector<std::uint64_t>* firstKeys) {
    const std::size_t n = records.size();
    std::vector<std::uint8_t> keyStarts;
    column.Sort(records.data(), records.data() + n, keys[0].descending, keyStarts);
    if (keys.size() > 1) {
        comparer.SkipKeys(1);
        for (std::size_t start = 0; start < n;) {
            std::size_t end = start + 1;
            while (end < n && !keyStarts[end]) ++end;
            if (end - start > 1) SortRecordIndexes(records.data() + start, records.data() + end, comparer);
            start = end;
        }
    }
    if (!firstKeys) return;
    firstKeys->resize(n);
    std::uint64_t ordinal = 0;
    for (std::size_t i = 0; i < n; ++i) {
        ordinal += keyStarts[i];
        (*firstKeys)[i] = (ordinal << 31) | static_cast<std::uint32_t>(records[i]);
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
        if (summaries && Grouped()) host_->SortGroupsBySummary();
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
    positionsState_ = Positions::Stale;
}

void TcxCustomDataControllerInfo::FilterRecords() {
    if (!host_->FilterTestsActive()) return;
    const int editing = host_->EditingPlace().EditingRecord;
    // One compaction pass; the record being edited always stays. A test
    // that raises still ends the pass.
    struct Pass {
        TcxRowEngineHost* host;
        explicit Pass(TcxRowEngineHost* h) : host(h) { host->BeginAcceptRecords(); }
        ~Pass() { host->EndAcceptRecords(); }
    } pass(host_);
    std::size_t kept = 0;
    for (const int record : records_)
        if (record == editing || host_->AcceptRecord(record)) records_[kept++] = record;
    if (kept == records_.size()) return;
    records_.resize(kept);
    positionsState_ = Positions::Stale;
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
    positionsState_ = Positions::Stale;
    // The record being edited compares through its neighbours' values: an
    // edit sorts on the host's comparison alone.
    const bool noEdit = editing.EditingRecord == NoEditingRecord;
    if (noEdit && keys.empty()) {
        SortIndexesAscending(records_.data(), records_.data() + records_.size());
        return;
    }
    // The grouping step of this pass reads the first keys when it groups
    // on the first sort key.
    const bool grouped =
        !keys.empty() && (changes_ & icGrouping) && grouping_.EntryCount() > 0 && grouping_.FieldAt(0) == keys[0].field;
    if (!noEdit || keys.empty() || !host_->HasIntegerOrder(keys[0].field)) {
        TcxByteKeyColumn column;
        if (noEdit && !keys.empty() && ReadRecordColumn(host_, records_, keys[0].field, column)) {
            if (grouped) firstKeysField_ = keys[0].field;
            SortOnBytes(column, records_, keys, comparer, grouped ? &firstKeys_ : nullptr);
            return;
        }
        SortRecordIndexes(records_, comparer);
        return;
    }
    firstKeysField_ = keys[0].field;
    if (keys.size() > 1 && host_->HasByteOrder(keys[1].field)) {
        SortOnIntegerAndBytes(host_, records_, keys, comparer, grouped ? &firstKeys_ : nullptr);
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
    if (keys.size() == 1) return;
    comparer.SkipKeys(1);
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
    groupsReordered_ = false;
    for (int i = 0; i < grouping_.EntryCount(); ++i) groups_.AddField(grouping_.FieldAt(i));
    const int levels = groups_.FieldCount();
    const int count = static_cast<int>(records_.size());
    std::vector<std::uint64_t> sortedKeys = std::move(firstKeys_);
    firstKeys_.clear();
    if (levels == 0 || count == 0) return;
    const TcxEditingPlace editing = host_->EditingPlace();
    // Levels ordered as integers, and a first level the sort left keys of,
    // compare keys read once per record.
    std::vector<std::vector<std::uint64_t>> levelKeys(static_cast<std::size_t>(levels));
    if (editing.EditingRecord == NoEditingRecord)
        for (int level = 0; level < levels; ++level) {
            TcxCustomDataField* field = groups_.FieldAt(level);
            auto& keys = levelKeys[static_cast<std::size_t>(level)];
            if (level == 0 && field == firstKeysField_ && sortedKeys.size() == records_.size()) {
                // The sort's keys, in list order already.
                for (auto& key : sortedKeys) key >>= 31;
                keys = std::move(sortedKeys);
                continue;
            }
            if (!host_->HasIntegerOrder(field)) continue;
            keys.resize(records_.size());
            for (std::size_t i = 0; i < records_.size(); ++i) keys[i] = IntegerOrderKey(host_, records_[i], {field, false});
        }
    std::vector<int> first(static_cast<std::size_t>(levels), 0);
    groups_.OpenGroups(0, 0);
    for (int position = 1; position < count; ++position) {
        const int record = records_[static_cast<std::size_t>(position)];
        for (int level = 0; level < levels; ++level) {
            const int head = first[static_cast<std::size_t>(level)];
            const auto& keys = levelKeys[static_cast<std::size_t>(level)];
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
