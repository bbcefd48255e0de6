// Fixed-size records moved between register memory and the caller in pieces
// of as many whole records as one block holds, with the progress advanced and
// the stop flag polled before each piece.
#pragma once

#include <cstdint>
#include <functional>

namespace vemtar9 {

class TCOMPort;

struct RecordArea {
    std::uint16_t start;       // address of record 0
    std::uint16_t recordSize;  // bytes per record
};

enum class RecordStep {
    Next,  // the record was taken; go on
    End,   // the record ends the area (an end marker); stop with success
    Fail,  // stop with failure; the callback has set the error code
};

// Reads records 0.. up to `limit` records, and passes each with its index to
// `take` in order. Before each piece the progress advances by its records x
// `progressPerRecord`. `taken` counts the records taken. False on a stop
// request, a failed read or a failing record.
bool ReadRecords(TCOMPort& port, RecordArea area, std::uint32_t limit, std::int32_t progressPerRecord,
                 const std::function<RecordStep(const std::uint8_t* record, std::uint32_t index)>& take,
                 std::uint32_t& taken);

// Reads records 0.. up to `limit` records or up to the first record that
// begins with 0xFF, one progress unit per record, and decodes each into
// element `index` of an array of `arrayCapacity` elements; a record beyond the
// array fails with error 55. `count` gets the records decoded.
bool ReadMarkedRecords(TCOMPort& port, RecordArea area, std::uint32_t limit, std::uint32_t arrayCapacity,
                       const std::function<void(const std::uint8_t* record, std::uint32_t index)>& decode,
                       std::uint32_t& count);

// Writes `count` records laid out one after the other in `records`, in the
// same pieces and with the same progress.
bool WriteRecords(TCOMPort& port, RecordArea area, const std::uint8_t* records, std::uint32_t count,
                  std::int32_t progressPerRecord);

}  // namespace vemtar9
