// Fixed-size records moved in pieces of whole records.
#include "record_pieces.h"

#include "library_state.h"
#include "protocol.h"
#include "vemtar9.h"

#include <algorithm>
#include <vector>

namespace vemtar9 {

namespace {

// Number of whole records in the next piece. With a 32-byte block and 10-byte records, four
// records go as 3 and then 1. The caller must keep `done` below `total`, and the record size must
// not be zero.
std::uint32_t PieceRecords(RecordArea area, std::uint32_t done, std::uint32_t total)
{
    return std::min<std::uint32_t>(std::max(1, BlockLimit() / area.recordSize), total - done);
}

std::uint16_t RecordAddress(RecordArea area, std::uint32_t index)
{
    return static_cast<std::uint16_t>(area.start + area.recordSize * index);
}

}  // namespace

// A limit of 0 succeeds without touching the port. After a failure `taken` still tells how many
// records the callback accepted.
bool ReadRecords(TCOMPort& port, RecordArea area, std::uint32_t limit, std::int32_t progressPerRecord,
                 const std::function<RecordStep(const std::uint8_t* record, std::uint32_t index)>& take,
                 std::uint32_t& taken)
{
    taken = 0;
    // Holds one block, so a record must not be larger than the block size.
    std::vector<std::uint8_t> piece(BlockLimit());
    while (taken < limit) {
        const std::uint32_t n = PieceRecords(area, taken, limit);
        // True means that a stop was requested; it is polled before the read, so no exchange is
        // cut in the middle.
        if (AdvanceProgress(static_cast<std::int32_t>(n) * progressPerRecord))
            return false;
        // `taken` grows inside the loop below, so the index of the piece's first record has to be
        // kept apart.
        const std::uint32_t first = taken;
        if (!ReadMemory(port, piece.data(), RecordAddress(area, first),
                        static_cast<std::uint16_t>(n * area.recordSize)))
            return false;
        for (std::uint32_t i = 0; i < n; ++i) {
            switch (take(piece.data() + i * area.recordSize, first + i)) {
            case RecordStep::Next: ++taken; break;
            // The end record is not counted, and what follows it in the piece is dropped.
            case RecordStep::End: return true;
            case RecordStep::Fail: return false;
            }
        }
    }
    return true;
}

bool ReadMarkedRecords(TCOMPort& port, RecordArea area, std::uint32_t limit, std::uint32_t arrayCapacity,
                       const std::function<void(const std::uint8_t* record, std::uint32_t index)>& decode,
                       std::uint32_t& count)
{
    constexpr std::uint8_t EndMarker = 0xFF;
    return ReadRecords(
        port, area, limit, 1,
        [&](const std::uint8_t* record, std::uint32_t index) {
            // Tested before the array size, so that an array of 4 elements is enough for 4 records
            // followed by an end marker at index 4.
            if (record[0] == EndMarker)
                return RecordStep::End;
            if (index >= arrayCapacity) {
                SetError(VEMTAR9_ERR_ARRAY_SIZE);
                return RecordStep::Fail;
            }
            decode(record, index);
            return RecordStep::Next;
        },
        count);
}

// Pieces written before a stop or a failure stay in the register; nothing is rolled back.
bool WriteRecords(TCOMPort& port, RecordArea area, const std::uint8_t* records, std::uint32_t count,
                  std::int32_t progressPerRecord)
{
    for (std::uint32_t done = 0; done < count;) {
        const std::uint32_t n = PieceRecords(area, done, count);
        if (AdvanceProgress(static_cast<std::int32_t>(n) * progressPerRecord))
            return false;
        if (!WriteMemory(port, records + done * area.recordSize, RecordAddress(area, done),
                         static_cast<std::uint16_t>(n * area.recordSize)))
            return false;
        done += n;
    }
    return true;
}

}  // namespace vemtar9
