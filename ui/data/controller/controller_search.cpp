// Incremental search and locate: finding a record of the filtered, sorted
// record list by the beginning of an item's text, and stepping on from it.
#include "platform/rtl/textcase.h"
#include "ui/data/controller/controller_update.h"
#include "ui/data/controller/data_controller.h"
#include "ui/data/rows/row_engine.h"
#include "ui/data/values/data_storage.h"
#include "ui/data/values/data_utils.h"
#include "ui/data/values/value_types.h"

#include <cstring>

namespace data {

namespace {

// Finds records by the beginning of an item's text and narrows the row list by the same kind of
// test. Locate and LocateNext walk the visible record list through SearchRange, focus the hit
// through FocusPosition and keep the field and text for the next step. FindRecordByText walks the
// same list but moves no focus. For the filter, AcceptRecord judges one record at a time, between
// BeginAcceptRecords and EndAcceptRecords when the criteria can be evaluated as one pass.
bool TextMatches(const std::string& upperPattern, std::string_view text) {
    // Every text starts with an empty pattern, so that case is set apart: it matches empty text
    // only.
    if (upperPattern.empty()) return platform::AnsiUpperCase(text).empty();
    return platform::AnsiStartsWithUpper(text, upperPattern);
}

// A plain string field's texts, read in place. The records of a search lie
// scattered over the heap, each with its text in a block of its own: the
// walk fetches the buffers well ahead and, once they are in, the text
// blocks, instead of waiting for both in turn at every record.
class StringColumnReader {
public:
    // Keeps references to the buffers and the records, so both must outlive the reader.
    StringColumnReader(const std::vector<unsigned char*>& buffers, int offset, const std::vector<int>& records)
        : buffers_(buffers), offset_(static_cast<std::size_t>(offset)), records_(records) {}

    void FetchAhead(int position, int step) const {
        // Going forward from position 100 this asks for the buffer of position 116 and the text
        // block of 108, whose buffer was asked for eight steps before; going backward it is 84 and
        // 92.
        if (const unsigned char* buffer = BufferAt(position + BufferDistance * step))
            __builtin_prefetch(buffer + offset_);
        if (const unsigned char* buffer = BufferAt(position + TextDistance * step); buffer && buffer[offset_])
            __builtin_prefetch(BlockIn(buffer));
    }
    std::string_view TextAt(int position) const {
        const unsigned char* buffer = BufferAt(position);
        // No buffer, or a zero byte at the offset, means no text; the reference to the text block
        // starts at the byte after it.
        if (!buffer || !buffer[offset_]) return {};
        return TcxStringValueType::TextOfReference(BlockIn(buffer));
    }

private:
    static constexpr int BufferDistance = 16;
    static constexpr int TextDistance = 8;

    const unsigned char* BufferAt(int position) const {
        if (position < 0 || static_cast<std::size_t>(position) >= records_.size()) return nullptr;
        // A negative record turns into a huge unsigned value here and fails the size test below,
        // giving a null buffer.
        const auto record = static_cast<std::size_t>(records_[static_cast<std::size_t>(position)]);
        return record < buffers_.size() ? buffers_[record] : nullptr;
    }
    const void* BlockIn(const unsigned char* buffer) const { return cxTextBlockIn(buffer + offset_ + 1); }

    const std::vector<unsigned char*>& buffers_;
    std::size_t offset_;
    const std::vector<int>& records_;
};

}  // namespace

int TcxCustomDataController::SearchItem() const { return searchField_ ? ItemIndexOfField(searchField_) : -1; }

int TcxCustomDataController::SearchRange(int item, int from, int to, bool forward, const std::string& text) {
    TcxCustomDataField* field = FieldOfItem(item);
    const std::vector<int>& records = engine_->VisibleRecords();
    const int count = static_cast<int>(records.size());
    // -1 stands for the last position in the walking direction. The result is a position in the
    // visible list, not a record.
    if (to == -1) to = forward ? count - 1 : 0;
    if (!field->HasValueSource()) return -1;
    const std::string pattern = platform::AnsiUpperCase(text);
    TcxValueDef* def = field->StorageDef();
    const int step = forward ? 1 : -1;
    const auto walk = [&](auto&& fetchAhead, auto&& textAt) {
        // An empty range finds nothing: LocateNext on the last of 10 positions asks for 10 to 9
        // and gets -1.
        for (int position = from; forward ? position <= to : position >= to; position += step) {
            if (position < 0 || position >= count) break;
            fetchAhead(position);
            if (TextMatches(pattern, textAt(position))) return position;
        }
        return -1;
    };
    // An overridden display text comes from GetDisplayText, so the stored column would be the
    // wrong text to compare.
    if (DisplayTextOverridden(item))
        return walk([](int) {},
                    [&](int position) { return GetDisplayText(records[static_cast<std::size_t>(position)], item); });
    const std::vector<unsigned char*>* buffers = nullptr;
    int offset = 0;
    // Only plain string columns whose buffers the storage can expose are read in place; the others
    // go through FetchText, record by record.
    if (def && !def->HasTextSlot() && def->TypeClass() == TcxStringValueType::Class() &&
        storage_->ColumnView(def, buffers, offset)) {
        const StringColumnReader column(*buffers, offset, records);
        return walk([&](int position) { column.FetchAhead(position, step); },
                    [&](int position) { return column.TextAt(position); });
    }
    return walk([](int) {},
                [&](int position) { return storage_->FetchText(records[static_cast<std::size_t>(position)], def); });
}

int TcxCustomDataController::FindRecordByText(int start, int item, bool forward, bool wrap, bool partial,
                                              const std::string& text) {
    TcxCustomDataField* field = FieldOfItem(item);
    const std::vector<int>& records = engine_->VisibleRecords();
    const int count = static_cast<int>(records.size());
    if (start < 0 || start >= count || !field->HasValueSource()) return -1;
    TcxValueDef* def = field->StorageDef();
    const bool overridden = DisplayTextOverridden(item);
    auto walk = [&](int from, int to) {
        const int step = from <= to ? 1 : -1;
        for (int position = from; position != to + step; position += step) {
            const int record = records[static_cast<std::size_t>(position)];
            const std::string shown = overridden ? GetDisplayText(record, item) : storage_->FetchText(record, def);
            if (cxTextMatches(shown, text, partial)) return record;
        }
        return -1;
    };
    int record = forward ? walk(start, count - 1) : walk(start, 0);
    // The start was tested in the first walk and is left out of the second. With 10 records and
    // start 4, forward covers 4 to 9 and then 0 to 3, backward 4 to 0 and then 9 to 5.
    if (record < 0 && start != 0 && wrap) {
        // Backward from the last position nothing is left to wrap to, and walk would then read
        // past the end of the list; the second condition prevents that.
        if (forward)
            record = walk(0, start - 1);
        else if (start + 1 <= count - 1)
            record = walk(count - 1, start + 1);
    }
    return record;
}

bool TcxCustomDataController::FocusPosition(int position) {
    // Noted before the focus moves, since SendFocusNotices cancels a search whose record is not
    // the focused one.
    searchRecord_ = engine_->VisibleRecords()[static_cast<std::size_t>(position)];
    // Focusing another record posts an edit, whose handlers may destroy us.
    TcxScopedLink<TcxCustomDataController> link(*this);
    FocusRecordAt(searchRecord_);
    if (!link.Alive()) return false;
    if (multiSelect_) SyncSelectionToFocus();
    return true;
}

bool TcxCustomDataController::Locate(int item, const std::string& text) {
    if (text.empty() || RecordCount() == 0) return false;
    searchField_ = FieldOfItem(item);
    // The focused record itself is tested first; without one the search starts at 0. From position
    // 6 of 10 it covers 6 to 9, then 0 to 5.
    const int start = std::max(engine_->PositionOfRecord(FocusedRecordIndex()), 0);
    int position = SearchRange(item, start, -1, true, text);
    if (position < 0 && start > 0) position = SearchRange(item, 0, start - 1, true, text);
    if (position < 0) return false;
    TcxScopedLink<TcxCustomDataController> link(*this);
    // Declared after link and so destroyed before it. The notices of the focus move wait until the
    // search state below is set.
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    if (!FocusPosition(position)) return true;
    searching_ = true;
    searchText_ = text;
    changes_ |= dccSearchChanged;
    return true;
}

bool TcxCustomDataController::LocateNext(bool forward) {
    if (!searching_ || searchText_.empty() || !searchField_ || RecordCount() == 0) return false;
    const int current = engine_->PositionOfRecord(FocusedRecordIndex());
    if (current < 0) return false;
    const int item = SearchItem();
    // Starts one step beyond the focused record and does not wrap around.
    const int position = forward ? SearchRange(item, current + 1, -1, true, searchText_)
                                 : SearchRange(item, current - 1, 0, false, searchText_);
    if (position < 0) return false;
    TcxScopedLink<TcxCustomDataController> link(*this);
    TcxLinkedUpdate<TcxCustomDataController> update(link);
    if (!FocusPosition(position)) return true;
    changes_ |= dccSearchChanged;
    return true;
}

int TcxCustomDataController::SetIncrementalFilter(int item, const std::string& text) {
    filterField_ = FieldOfItem(item);
    filterText_ = text;
    filterPattern_ = platform::AnsiUpperCase(text);
    TcxScopedLink<TcxCustomDataController> link(*this);
    Refresh();
    // -1 is returned both for a controller destroyed by the refresh and for a filter that leaves
    // no record.
    if (!link.Alive()) return -1;
    const std::vector<int>& records = engine_->VisibleRecords();
    return records.empty() ? -1 : records.front();
}

void TcxCustomDataController::ResetIncrementalFilter() {
    const bool active = IsIncrementalFilter();
    filterField_ = nullptr;
    filterText_.clear();
    filterPattern_.clear();
    if (active && !OwnerDestroying() && !destroying_) Refresh();
}

bool TcxCustomDataController::FilterTestsActive() {
    return OnFilterRecord || IsIncrementalFilter() || (filter_ && filter_->IsFiltering());
}

bool TcxCustomDataController::AcceptRecord(int record) {
    // A pass begins only while the criteria filter.
    bool accept = evaluationPass_ ? filter_->EvaluateRecord(record)
                                  : !filter_->IsFiltering() || filter_->EvaluateRecord(record);
    // Each test sees only what the earlier ones accepted, so the event is not called for a record
    // the criteria refuse.
    if (accept && OnFilterRecord) OnFilterRecord(this, record, accept);
    if (accept && IsIncrementalFilter()) {
        const int item = ItemIndexOfField(filterField_);
        if (item >= 0 && DisplayTextOverridden(item))
            accept = TextMatches(filterPattern_, GetDisplayText(record, item));
        else
            accept = filterField_->HasValueSource() &&
                     TextMatches(filterPattern_, storage_->FetchText(record, filterField_->StorageDef()));
    }
    return accept;
}

void TcxCustomDataController::BeginAcceptRecords() {
    // A filter event may change records between the tests: no pass then.
    if (!filter_ || OnFilterRecord || !filter_->IsFiltering()) return;
    filter_->BeginEvaluationPass();
    // Remembered so that EndAcceptRecords closes just a pass opened here; without one it does
    // nothing.
    evaluationPass_ = true;
}

void TcxCustomDataController::EndAcceptRecords() {
    if (!evaluationPass_) return;
    evaluationPass_ = false;
    filter_->EndEvaluationPass();
}

void TcxCustomDataController::CancelSearch() {
    if (!searching_) return;
    // Cleared before Change, whose dispatch may come back here and then finds nothing to cancel.
    searching_ = false;
    searchText_.clear();
    Change(dccSearchChanged);
}

}  // namespace data
