// The sort keys of one field for a set of records, as bytes read from the
// host once per record: comparing two records then touches one compact
// entry each (an 8-byte prefix decides most comparisons) instead of the
// records' values scattered over storage, and a sort of the records on the
// keys orders eight bytes at a time without comparing them in pairs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace data {

class TcxCustomDataField;
class TcxRowEngineHost;

// The first 7 bytes of a record's key below a tag byte (0 null, 1 not):
// two prefixes that differ order their records as the full keys do.
// `buffer` is scratch space.
std::uint64_t ByteKeyPrefix(TcxRowEngineHost* host, TcxCustomDataField* field, int record, std::string& buffer);

class TcxByteKeyColumn {
public:
    // Reads the key of every record r whose `slotOfRecord[r]` is non-zero
    // into slot `slotOfRecord[r]` - 1, in ascending record order (the
    // order storage keeps them in). False, and an empty column, when the
    // keys would not fit.
    bool Build(TcxRowEngineHost* host, TcxCustomDataField* field, const std::vector<std::uint32_t>& slotOfRecord,
               std::size_t slots);
    // Negative, 0 or positive: null first, then unsigned bytes, a key that
    // is a prefix of the other first. Only for slots the column filled.
    int Compare(int a, int b) const;
    // Sorts records, each the slot of its own index, on their keys, the
    // order reversed when `descending`, and then on the record index
    // ascending; `keyStarts` gets one flag a position, set where the key
    // differs from the one before (and at the first).
    void Sort(int* first, int* last, bool descending, std::vector<std::uint8_t>& keyStarts) const;

private:
    static constexpr std::uint32_t kNull = 0xFFFFFFFFu;
    struct Entry {
        // The first 8 bytes, big-endian, padded with zeros.
        std::uint64_t prefix;
        std::uint32_t offset;
        std::uint32_t length;
    };
    std::unique_ptr<Entry[]> entries_;
    std::string bytes_;
};

}  // namespace data
