// Reading and comparing byte sort keys.
#include "ui/data/rows/record_key_column.h"

#include <bit>
#include <cstring>
#include <string_view>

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

}  // namespace

std::uint64_t ByteKeyPrefix(TcxRowEngineHost* host, TcxCustomDataField* field, int record, std::string& buffer) {
    buffer.clear();
    if (!host->ByteKey(record, field, buffer)) return 0;
    return (std::uint64_t{1} << 56) | BigEndianPrefix(buffer.data(), buffer.size(), 7);
}

bool TcxByteKeyColumn::Build(TcxRowEngineHost* host, TcxCustomDataField* field,
                             const std::vector<std::uint32_t>& slotOfRecord, std::size_t slots) {
    entries_.reset(new Entry[slots]);
    bytes_.clear();
    bytes_.reserve(16 * slots);
    for (std::size_t record = 0; record < slotOfRecord.size(); ++record) {
        if (!slotOfRecord[record]) continue;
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

}  // namespace data
