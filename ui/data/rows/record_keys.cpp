// Record keys and saved state.
#include "ui/data/rows/record_keys.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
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

namespace {

// The UTF-8 text of a string key, a wide one converted into `scratch`; null
// for other kinds.
const std::string* KeyText(const platform::Variant& key, std::string& scratch) {
    if (!key.IsStr()) return nullptr;
    if (key.VarType() == platform::varString) return key.StringData();
    scratch = key.ToString();
    return &scratch;
}

}  // namespace

// Two texts compare equal exactly when their UTF-8 bytes are equal, so a
// text key is found by hashing its bytes instead of collating along a
// binary search. The table is open-addressed over one block of text and
// answers the first sorted position of each text. Texts are looked up in
// batches: the memory every lookup of a batch needs is requested before the
// first is answered, so that a table larger than the cache costs one wait
// per batch rather than one per text.
class TcxKeys::TextKeyIndex {
public:
    explicit TextKeyIndex(const std::vector<TcxKeyInfo>& keys) {
        // The hashes first, so that each insertion can request its slot
        // ahead.
        std::vector<std::uint64_t> hashes(keys.size());
        std::size_t count = 0, words = 0;
        std::string scratch;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const std::string* text = KeyText(keys[i].KeyValue, scratch);
            if (!text) continue;
            // A record holds its text's length in 32 bits; a slot, its
            // place beside the hash bits.
            if (text->size() >= 0xFFFFFFFFu) return;
            hashes[i] = Hash(*text);
            ++count;
            words += RecordWords(text->size());
        }
        if (words >= (std::size_t{1} << 30)) return;
        usable_ = true;
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        // A slot is 4 bytes, so that the table keeps in cache: where its
        // text's record starts in the store plus one (0 for an empty slot)
        // in the low bits, hash bits that rule out most other texts above.
        placeBits_ = 1;
        while ((std::size_t{1} << placeBits_) <= words) ++placeBits_;
        placeMask_ = (std::uint32_t{1} << placeBits_) - 1;
        slots_.assign(size, 0);
        mask_ = size - 1;
        store_.reserve(words);
        constexpr std::size_t kAhead = 16;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i + kAhead < keys.size()) __builtin_prefetch(&slots_[hashes[i + kAhead] & mask_]);
            const std::string* found = KeyText(keys[i].KeyValue, scratch);
            if (!found) continue;
            const std::string& text = *found;
            std::size_t at = hashes[i] & mask_;
            while (slots_[at] != 0 && !Matches(slots_[at], hashes[i], text)) at = (at + 1) & mask_;
            if (slots_[at] != 0) continue;
            slots_[at] = Tag(hashes[i]) | static_cast<std::uint32_t>(store_.size() + 1);
            store_.push_back(static_cast<std::uint32_t>(i) | (std::uint64_t{text.size()} << 32));
            const std::size_t start = store_.size();
            store_.resize(start + RecordWords(text.size()) - 1);
            if (!text.empty()) std::memcpy(store_.data() + start, text.data(), text.size());
        }
    }

    // False when the texts did not fit the table: nothing was built.
    bool Usable() const { return usable_; }

    int Find(std::string_view text) const { return FindFrom(Hash(text), text); }

    // The positions of `count` texts (at most kBatch); a null text answers
    // -1 without a lookup.
    void FindBatch(const std::string* const* texts, std::size_t count, int* positions) const {
        std::uint64_t hashes[kBatch];
        for (std::size_t i = 0; i < count; ++i) {
            if (!texts[i]) continue;
            hashes[i] = Hash(*texts[i]);
            __builtin_prefetch(&slots_[hashes[i] & mask_]);
        }
        // A slot whose hash bits match leads to a record: its head and the
        // start of its text.
        for (std::size_t i = 0; i < count; ++i)
            if (texts[i]) {
                const std::uint32_t slot = slots_[hashes[i] & mask_];
                if (slot != 0 && (slot & ~placeMask_) == Tag(hashes[i])) {
                    const auto record = reinterpret_cast<std::uintptr_t>(RecordOf(slot));
                    __builtin_prefetch(reinterpret_cast<const void*>(record));
                    __builtin_prefetch(reinterpret_cast<const void*>(record + 16));
                }
            }
        for (std::size_t i = 0; i < count; ++i) positions[i] = texts[i] ? FindFrom(hashes[i], *texts[i]) : -1;
    }

    static constexpr std::size_t kBatch = kKeyBatch;

    // The keys of one batch and the texts converted for it, kept from batch
    // to batch so that their storage is reused.
    std::vector<platform::Variant> BatchKeys = std::vector<platform::Variant>(kBatch);
    std::vector<std::string> BatchScratch = std::vector<std::string>(kBatch);

private:
    // A text's record in the store: a head word (the key's position in the
    // low half, the text's length in the high half), then the text's bytes
    // in whole words.
    static std::size_t RecordWords(std::size_t length) { return 1 + (length + 7) / 8; }
    std::uint32_t Tag(std::uint64_t hash) const { return static_cast<std::uint32_t>(hash >> 32) << placeBits_; }
    const std::uint64_t* RecordOf(std::uint32_t slot) const { return store_.data() + (slot & placeMask_) - 1; }
    static std::uint64_t Hash(std::string_view text) {
        // Eight bytes at a time, each word mixed in by a multiplication; the
        // last bytes are read as one word too (a byte loop would stall the
        // load that follows it). The length keeps texts apart that differ
        // only by trailing zero bytes.
        constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
        const char* p = text.data();
        const std::size_t size = text.size();
        std::uint64_t h = size * kMultiplier;
        std::size_t left = size;
        for (; left >= 8; p += 8, left -= 8) {
            h = (h ^ Load<std::uint64_t>(p)) * kMultiplier;
            h ^= h >> 32;
        }
        if (left > 0) {
            std::uint64_t word;
            if (size >= 8)
                word = Load<std::uint64_t>(p + left - 8) >> (8 * (8 - left));
            else if (left >= 4)
                word = Load<std::uint32_t>(p) | (std::uint64_t{Load<std::uint32_t>(p + left - 4)} << 32);
            else
                word = static_cast<unsigned char>(p[0]) | (static_cast<unsigned char>(p[left / 2]) << 8) |
                       (static_cast<unsigned char>(p[left - 1]) << 16);
            h = (h ^ word) * kMultiplier;
        }
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ull;
        return h ^ (h >> 32);
    }
    template <class T>
    static T Load(const char* p) {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }
    bool Matches(std::uint32_t slot, std::uint64_t hash, std::string_view text) const {
        if ((slot & ~placeMask_) != Tag(hash)) return false;
        const std::uint64_t* record = RecordOf(slot);
        return (record[0] >> 32) == text.size() &&
               (text.empty() || std::memcmp(record + 1, text.data(), text.size()) == 0);
    }
    int FindFrom(std::uint64_t hash, std::string_view text) const {
        for (std::size_t at = hash & mask_; slots_[at] != 0; at = (at + 1) & mask_)
            if (Matches(slots_[at], hash, text)) return static_cast<int>(RecordOf(slots_[at])[0] & 0xFFFFFFFFu);
        return -1;
    }

    bool usable_ = false;
    std::vector<std::uint32_t> slots_;
    std::size_t mask_ = 0;
    int placeBits_ = 1;
    std::uint32_t placeMask_ = 1;
    std::vector<std::uint64_t> store_;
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
    auto index = std::make_unique<TextKeyIndex>(keys_);
    if (index->Usable()) textKeys_ = std::move(index);
    ApplyKeys();
    ClearKeys();
}

int TcxKeys::FindKeyOfRecord(int record) const { return FindKey(host_->RecordKey(record)); }

void TcxKeys::FindKeysOfRecords(int first, int count, int* positions) const {
    if (!textKeys_) {
        for (int i = 0; i < count; ++i) positions[i] = FindKeyOfRecord(first + i);
        return;
    }
    std::vector<platform::Variant>& keys = textKeys_->BatchKeys;
    const std::string* texts[kKeyBatch] = {};
    for (int i = 0; i < count; ++i) {
        keys[static_cast<std::size_t>(i)] = host_->RecordKey(first + i);
        texts[i] = KeyText(keys[static_cast<std::size_t>(i)], textKeys_->BatchScratch[static_cast<std::size_t>(i)]);
    }
    textKeys_->FindBatch(texts, static_cast<std::size_t>(count), positions);
    for (int i = 0; i < count; ++i)
        if (!texts[i]) positions[i] = FindKey(keys[static_cast<std::size_t>(i)]);
}

int TcxKeys::FindKey(const platform::Variant& key) const {
    std::string scratch;
    if (const std::string* text = KeyText(key, scratch); textKeys_ && text) return textKeys_->Find(*text);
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
    int positions[kKeyBatch];
    for (int first = 0; first < count; first += kKeyBatch) {
        const int batch = std::min(kKeyBatch, count - first);
        FindKeysOfRecords(first, batch, positions);
        for (int i = 0; i < batch; ++i) {
            if (positions[i] < 0) continue;
            const int record = first + i;
            TcxKeyInfo& key = Key(positions[i]);
            host_->ExpandDetail(record);
            host_->SetActiveRelation(record, key.ActiveRelation);
            if (host_->DetailExpanded(record) && host_->ActiveRelationOf(record) == key.ActiveRelation)
                if (TcxKeysHost* detail = host_->CompatibleDetail(record, key.ActiveRelation)) key.SubState->Restore(detail);
        }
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
    // The selection entry each key still waits for a record for, or -1; a
    // key met by a record is used up. Kept apart from the keys, whose
    // values make them large.
    std::vector<int> waiting(keys_.size());
    for (std::size_t i = 0; i < keys_.size(); ++i) {
        const int entry = keys_[i].SelectionPosition;
        waiting[i] = entry >= 0 && entry < selection.Count() ? entry : -1;
    }
    const int count = host_->KeyRecordCount();
    int positions[kKeyBatch];
    for (int first = 0; first < count; first += kKeyBatch) {
        const int batch = std::min(kKeyBatch, count - first);
        FindKeysOfRecords(first, batch, positions);
        for (int i = 0; i < batch; ++i)
            if (positions[i] >= 0 && waiting[static_cast<std::size_t>(positions[i])] >= 0)
                __builtin_prefetch(&selection.Entry(waiting[static_cast<std::size_t>(positions[i])]));
        for (int i = 0; i < batch; ++i) {
            if (positions[i] < 0) continue;
            int& entry = waiting[static_cast<std::size_t>(positions[i])];
            if (entry >= 0) selection.Entry(entry).RecordOrGroup = first + i;
            entry = -1;
        }
    }
    for (const int entry : waiting)
        if (entry >= 0) selection.Entry(entry).RecordOrGroup = -1;
    selection.DeleteEntriesIf([](const TcxDataSelectionEntry& entry) { return entry.Level != -1 && entry.RecordOrGroup == -1; });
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
