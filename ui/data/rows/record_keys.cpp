// Record keys and saved state.
#include "ui/data/rows/record_keys.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

#include "ui/data/rows/row_engine.h"
#include "ui/data/values/variants.h"

namespace data {

bool TcxKeysHost::CreatingLinkObject() { return false; }
bool TcxKeysHost::OwnerDestroying() { return false; }
void TcxKeysHost::CheckBookmark() {}
bool TcxKeysHost::DetailExpanded(int) { return false; }
void TcxKeysHost::ExpandDetail(int) {}
int TcxKeysHost::ActiveRelationOf(int) { return -1; }
void TcxKeysHost::SetActiveRelation(int, int) {}
TcxKeysHost* TcxKeysHost::CompatibleDetail(int, int) { return nullptr; }

// Two texts compare equal exactly when their UTF-8 bytes are equal, so a
// text key is found by hashing its bytes instead of collating along a
// binary search. The table is open-addressed over one block of text and
// answers the first sorted position of each text.
class TcxKeys::TextKeyIndex {
public:
    explicit TextKeyIndex(const std::vector<TcxKeyInfo>& keys) {
        std::size_t texts = 0;
        for (const TcxKeyInfo& key : keys) texts += key.KeyValue.IsStr() ? 1 : 0;
        std::size_t size = 16;
        while (size < 2 * texts) size *= 2;
        // Slots stay small (8 bytes) so that the table keeps in cache.
        slots_.assign(size, Slot{0, -1});
        mask_ = size - 1;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!keys[i].KeyValue.IsStr()) continue;
            const std::string text = keys[i].KeyValue.ToString();
            const std::uint64_t hash = Hash(text);
            std::size_t at = hash & mask_;
            while (slots_[at].entry >= 0 && !Matches(slots_[at], hash, text)) at = (at + 1) & mask_;
            if (slots_[at].entry >= 0) continue;
            slots_[at] = {static_cast<std::uint32_t>(hash >> 32), static_cast<int>(entries_.size())};
            entries_.push_back({bytes_.size(), text.size(), static_cast<int>(i)});
            bytes_ += text;
        }
    }

    int Find(std::string_view text) const {
        const std::uint64_t hash = Hash(text);
        for (std::size_t at = hash & mask_; slots_[at].entry >= 0; at = (at + 1) & mask_)
            if (Matches(slots_[at], hash, text)) return entries_[static_cast<std::size_t>(slots_[at].entry)].position;
        return -1;
    }

private:
    struct Slot {
        std::uint32_t check;
        int entry;
    };
    struct Entry {
        std::size_t offset;
        std::size_t length;
        int position;
    };

    static std::uint64_t Hash(std::string_view text) {
        // FNV-1a, then mixed so that the low bits index well.
        std::uint64_t h = 14695981039346656037ull;
        for (const char c : text) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
    bool Matches(const Slot& slot, std::uint64_t hash, std::string_view text) const {
        if (slot.check != static_cast<std::uint32_t>(hash >> 32)) return false;
        const Entry& entry = entries_[static_cast<std::size_t>(slot.entry)];
        return std::string_view(bytes_).substr(entry.offset, entry.length) == text;
    }

    std::vector<Slot> slots_;
    std::vector<Entry> entries_;
    std::size_t mask_ = 0;
    std::string bytes_;
};

TcxKeys::TcxKeys() = default;
TcxKeys::~TcxKeys() = default;

void TcxKeys::ClearKeys() {
    keys_.clear();
    textKeys_.reset();
}

void TcxKeys::SaveFrom(TcxKeysHost* host) {
    ClearKeys();
    host_ = host;
    CollectKeys();
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const TcxKeyInfo& a, const TcxKeyInfo& b) { return cxVarCompare(a.KeyValue, b.KeyValue) < 0; });
}

void TcxKeys::RestoreInto(TcxKeysHost* host) {
    host_ = host;
    if (keys_.empty()) return;
    textKeys_ = std::make_unique<TextKeyIndex>(keys_);
    ApplyKeys();
    ClearKeys();
}

int TcxKeys::FindKeyOfRecord(int record) const {
    const platform::Variant key = host_->RecordKey(record);
    if (textKeys_ && key.IsStr()) return textKeys_->Find(key.ToString());
    auto at = std::lower_bound(keys_.begin(), keys_.end(), key,
                               [](const TcxKeyInfo& k, const platform::Variant& v) { return cxVarCompare(k.KeyValue, v) < 0; });
    if (at == keys_.end() || !cxVarEquals(at->KeyValue, key)) return -1;
    return static_cast<int>(at - keys_.begin());
}

void TcxDetailKeys::CollectKeys() {
    const int count = host_->KeyRecordCount();
    for (int record = 0; record < count; ++record) {
        if (!host_->DetailExpanded(record)) continue;
        TcxKeyInfo key;
        key.KeyValue = host_->RecordKey(record);
        key.ActiveRelation = host_->ActiveRelationOf(record);
        key.SubState = std::make_unique<TcxSaveObject>();
        if (TcxKeysHost* detail = host_->CompatibleDetail(record, key.ActiveRelation)) key.SubState->Save(detail);
        keys_.push_back(std::move(key));
    }
}

void TcxDetailKeys::ApplyKeys() {
    const int count = host_->KeyRecordCount();
    for (int record = 0; record < count; ++record) {
        const int position = FindKeyOfRecord(record);
        if (position < 0) continue;
        TcxKeyInfo& key = Key(position);
        host_->ExpandDetail(record);
        host_->SetActiveRelation(record, key.ActiveRelation);
        if (host_->DetailExpanded(record) && host_->ActiveRelationOf(record) == key.ActiveRelation)
            if (TcxKeysHost* detail = host_->CompatibleDetail(record, key.ActiveRelation)) key.SubState->Restore(detail);
    }
}

void TcxSelectedKeys::CollectKeys() {
    TcxCustomDataControllerInfo* rows = host_->KeyRows();
    const int count = host_->KeyRecordCount();
    TcxDataSelection& selection = rows->Selection();
    for (int i = 0; i < selection.Count(); ++i) {
        const TcxDataSelectionEntry& entry = selection.Entry(i);
        if (entry.Level == -1 || entry.RecordOrGroup < 0 || entry.RecordOrGroup >= count) continue;
        TcxKeyInfo key;
        key.KeyValue = host_->RecordKey(entry.RecordOrGroup);
        key.SelectionPosition = i;
        keys_.push_back(std::move(key));
    }
    rows->RecordStates(cxExpandedState | cxSelectedState);
}

void TcxSelectedKeys::ApplyKeys() {
    TcxCustomDataControllerInfo* rows = host_->KeyRows();
    TcxDataSelection& selection = rows->Selection();
    if (selection.Count() == 0) return;
    // Keys met by a record are used up (marked, not deleted one by one).
    std::vector<char> used(keys_.size(), 0);
    const int count = host_->KeyRecordCount();
    for (int record = 0; record < count; ++record) {
        const int position = FindKeyOfRecord(record);
        if (position < 0 || used[static_cast<std::size_t>(position)]) continue;
        const int entry = Key(position).SelectionPosition;
        if (entry >= 0 && entry < selection.Count()) selection.Entry(entry).RecordOrGroup = record;
        used[static_cast<std::size_t>(position)] = 1;
    }
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const int entry = keys_[i].SelectionPosition;
        if (!used[i] && entry >= 0 && entry < selection.Count()) selection.Entry(entry).RecordOrGroup = -1;
    }
    for (int i = selection.Count() - 1; i >= 0; --i)
        if (selection.Entry(i).Level != -1 && selection.Entry(i).RecordOrGroup == -1) selection.DeleteEntry(i);
    rows->ExpandingChanged();
    rows->ApplyChanges();
}

void TcxSaveObject::Save(TcxKeysHost* host) {
    if (host->CreatingLinkObject() || host->OwnerDestroying() || !host->KeysSupported()) return;
    details_.SaveFrom(host);
    selected_.SaveFrom(host);
}

void TcxSaveObject::Restore(TcxKeysHost* host) {
    if (host->CreatingLinkObject()) return;
    if (host->KeysSupported()) {
        details_.RestoreInto(host);
        selected_.RestoreInto(host);
    } else {
        host->KeyRows()->CheckSelectionRecords();
        host->CheckBookmark();
    }
}

}  // namespace data
