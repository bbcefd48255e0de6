// Reading and comparing byte sort keys.
#include "ui/data/rows/record_key_column.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string_view>

#include "platform/rtl/huge_pages.h"
#include "ui/data/rows/record_sort.h"
#include "ui/data/rows/row_engine_host.h"

namespace data {

namespace {

// `count` (at most 8) bytes from `bytes` big-endian in the low bytes,
// zero-padded.
std::uint64_t BigEndianPrefix(const char* bytes, std::size_t length, std::size_t count) {
    if (std::endian::native == std::endian::little && length >= 8) {
        // One load: the first byte lands in the top byte.
        std::uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        return __builtin_bswap64(word) >> (8 * (8 - count));
    }
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < count; ++i) prefix = (prefix << 8) | (i < length ? static_cast<unsigned char>(bytes[i]) : 0u);
    return prefix;
}

// Below this many pairs a comparison sort is quicker than counting digits.
constexpr std::size_t kRadixMin = 2048;

// A sorting pair holds a digit of a record's key in `packed`, and the key's
// length above the record index in `second`.
int RecordOf(const TcxKeyPair& pair) { return static_cast<int>(pair.second & 0xFFFFFFFFu); }
std::uint32_t LengthOf(const TcxKeyPair& pair) { return static_cast<std::uint32_t>(pair.second >> 32); }

// Sorts pairs in ascending record order on their digits; equal digits keep
// their records ascending.
void SortDigits(TcxKeyPair* first, TcxKeyPair* last) {
    if (static_cast<std::size_t>(last - first) < kRadixMin) {
        std::sort(first, last, [](const TcxKeyPair& a, const TcxKeyPair& b) {
            return a.packed < b.packed || (a.packed == b.packed && RecordOf(a) < RecordOf(b));
        });
        return;
    }
    TcxPackedKeyCounts counts(0);
    for (const TcxKeyPair* pair = first; pair < last; ++pair) counts.Add(pair->packed);
    SortPackedKeys(first, last, counts);
}

}  // namespace

std::uint64_t ByteKeyPrefix(TcxRowEngineHost* host, TcxCustomDataField* field, int record, std::string& buffer) {
    buffer.clear();
    if (!host->ByteKey(record, field, buffer)) return 0;
    return (std::uint64_t{1} << 56) | BigEndianPrefix(buffer.data(), buffer.size(), 7);
}

bool TcxByteKeyColumn::Build(TcxRowEngineHost* host, TcxCustomDataField* field,
                             const std::vector<std::uint32_t>& slotOfRecord, std::size_t slots) {
    // The keys of a large table are fresh memory each time: huge pages
    // fault far less often on first touch.
    entries_.reset(new Entry[slots]);
    platform::AdviseHugePages(entries_.get(), slots * sizeof(Entry));
    bytes_.clear();
    bytes_.reserve(16 * slots);
    platform::AdviseHugePages(bytes_.data(), bytes_.capacity());
    // After the first keys the room for all is guessed from their sizes
    // (up to a bound, past which it grows as before): growing a buffer of a
    // million keys by doubling copies it and touches fresh pages twice.
    constexpr std::size_t kSample = 1024, kGuessBound = std::size_t{1} << 28;
    std::size_t read = 0;
    for (std::size_t record = 0; record < slotOfRecord.size(); ++record) {
        if (!slotOfRecord[record]) continue;
        if (++read == kSample && slots > kSample) {
            bytes_.reserve(std::min(bytes_.size() / kSample * slots * 9 / 8 + 64, kGuessBound));
            platform::AdviseHugePages(bytes_.data() + bytes_.size(), bytes_.capacity() - bytes_.size());
        }
        const std::size_t start = bytes_.size();
        Entry& entry = entries_[slotOfRecord[record] - 1];
        if (!host->ByteKey(static_cast<int>(record), field, bytes_)) {
            bytes_.resize(start);
            entry = {0, 0, kNull};
            continue;
        }
        const std::size_t length = bytes_.size() - start;
        if (bytes_.size() >= kNull) {
            entries_.reset();
            bytes_.clear();
            return false;
        }
        entry = {BigEndianPrefix(bytes_.data() + start, length, 8), static_cast<std::uint32_t>(start), static_cast<std::uint32_t>(length)};
    }
    return true;
}

int TcxByteKeyColumn::Compare(int a, int b) const {
    const Entry& x = entries_[static_cast<std::size_t>(a)];
    const Entry& y = entries_[static_cast<std::size_t>(b)];
    const bool nullX = x.length == kNull, nullY = y.length == kNull;
    if (nullX || nullY) return nullX == nullY ? 0 : (nullX ? -1 : 1);
    // Zero padding never sorts above a real byte, so differing prefixes
    // order the keys; equal prefixes of short keys leave only the lengths.
    if (x.prefix != y.prefix) return x.prefix < y.prefix ? -1 : 1;
    if (x.length <= 8 && y.length <= 8) return (x.length > y.length) - (x.length < y.length);
    const int r = std::string_view(bytes_.data() + x.offset, x.length).compare(std::string_view(bytes_.data() + y.offset, y.length));
    return (r > 0) - (r < 0);
}

// Sorts eight key bytes at a time: the records are ordered on the first
// eight, then each run of records whose keys agree so far on the next
// eight, and so on while keys go on. Comparing whole keys instead made long
// shared beginnings (a stop name's first word) cost a byte compare of
// scattered keys in every one of n log n comparisons.
void TcxByteKeyColumn::Sort(int* first, int* last, bool descending, std::vector<std::uint8_t>& keyStarts) const {
    const std::size_t n = static_cast<std::size_t>(last - first);
    keyStarts.assign(n, 0);
    if (n == 0) return;
    SortIndexesAscending(first, last);
    std::vector<TcxKeyPair> pairs;
    pairs.reserve(n);
    platform::AdviseHugePages(pairs.data(), n * sizeof(TcxKeyPair));
    std::size_t nulls = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const Entry& entry = entries_[static_cast<std::size_t>(first[i])];
        if (entry.length == kNull)
            first[nulls++] = first[i];
        else
            pairs.push_back({entry.prefix, (std::uint64_t{entry.length} << 32) | static_cast<std::uint32_t>(first[i])});
    }
    keyStarts[0] = 1;
    int* const out = first + nulls;
    std::uint8_t* const starts = keyStarts.data() + nulls;
    struct Range {
        std::size_t start, end, depth;
    };
    std::vector<Range> pending;
    // Writes out sorted pairs whose keys agree on the bytes before `depth`'s
    // digit, marks where the digit changes, and keeps for the next depth the
    // runs of equal digits whose keys are not all the same.
    const auto emit = [&](std::size_t start, std::size_t end, std::size_t depth) {
        if (start == end) return;
        const std::size_t covered = 8 * (depth + 1);
        starts[start] = 1;
        std::size_t run = start;
        bool differ = false;
        for (std::size_t i = start; i < end; ++i) {
            if (i > start && pairs[i].packed != pairs[i - 1].packed) {
                if (differ) pending.push_back({run, i, depth + 1});
                starts[i] = 1;
                run = i;
                differ = false;
            }
            out[i] = RecordOf(pairs[i]);
            differ |= LengthOf(pairs[i]) > covered || LengthOf(pairs[i]) != LengthOf(pairs[run]);
        }
        if (differ) pending.push_back({run, end, depth + 1});
    };
    SortDigits(pairs.data(), pairs.data() + pairs.size());
    emit(0, pairs.size(), 0);
    while (!pending.empty()) {
        const Range range = pending.back();
        pending.pop_back();
        const std::size_t done = 8 * range.depth;
        TcxKeyPair* const from = pairs.data() + range.start;
        TcxKeyPair* const to = pairs.data() + range.end;
        // A key that ends within the bytes compared so far is a beginning of
        // every longer one: those come first, shorter before longer.
        const auto ended = [done](const TcxKeyPair& p) { return LengthOf(p) <= done; };
        TcxKeyPair* const rest = std::any_of(from, to, ended) ? std::stable_partition(from, to, ended) : from;
        for (TcxKeyPair* p = from; p < rest; ++p) p->packed = LengthOf(*p);
        SortDigits(from, rest);
        for (TcxKeyPair* p = rest; p < to; ++p) {
            const Entry& entry = entries_[static_cast<std::size_t>(RecordOf(*p))];
            p->packed = BigEndianPrefix(bytes_.data() + entry.offset + done, LengthOf(*p) - done, 8);
        }
        SortDigits(rest, to);
        const std::size_t middle = static_cast<std::size_t>(rest - pairs.data());
        emit(range.start, middle, range.depth);
        emit(middle, range.end, range.depth);
    }
    if (!descending) return;
    // Descending keys keep their records ascending: the runs of equal keys
    // are written out from the last.
    const std::vector<int> ascending(first, last);
    const std::vector<std::uint8_t> ascendingStarts(std::move(keyStarts));
    keyStarts.assign(n, 0);
    std::size_t at = 0, end = n;
    for (std::size_t i = n; i-- > 0;) {
        if (!ascendingStarts[i]) continue;
        keyStarts[at] = 1;
        at = static_cast<std::size_t>(std::copy(ascending.begin() + static_cast<std::ptrdiff_t>(i),
                                                ascending.begin() + static_cast<std::ptrdiff_t>(end), first + at) - first);
        end = i;
    }
}

}  // namespace data
