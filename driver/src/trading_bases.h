// What the goods base and the card base of the trading models share: their
// checks, the money scale, and loading, saving and clearing a base of
// fixed-size records ended by a 0xFF byte and counted by a count word.
#pragma once

#include <cstdint>
#include <functional>

namespace vemtar9 {

class TCOMPort;

struct BaseLayout {
    std::uint16_t start;         // first record
    std::uint16_t countAddress;  // count word, 2 bytes big-endian
    std::uint16_t recordSize;
    std::uint16_t capacity;      // records the base holds
};

// Goods base: model 1 or 3 (else 30) with a goods base (else 31).
bool RequireTovarBase();
// Card base: model 3 (else 30) with goods base type 3 (else 42) and card
// base type 1 (else 43).
bool RequireCardBase();
BaseLayout TovarBaseLayout();
BaseLayout CardBaseLayout();

// Money values in hundredths (model 3 with a zero money-scale byte) or in
// whole units (model 3 otherwise, model 1).
bool ReadHundredthsFlag(TCOMPort& port, bool& hundredths);

// Decodes one stored record into element `index` of the caller's array.
using DecodeRecord = std::function<void(const std::uint8_t* record, bool hundredths, std::uint32_t index)>;
// Encodes element `index` into its stored form, check byte included; false
// when a value does not fit the record.
using EncodeRecord = std::function<bool(std::uint32_t index, bool hundredths, std::uint8_t* record)>;

// Reads at most the count word's number of records and the capacity, up to
// the first end marker, into an array of `arrayCapacity` elements (error 55
// when it is too small); `count` gets the records read, 0 after a failure.
bool LoadBase(TCOMPort& port, const BaseLayout& base, std::uint32_t arrayCapacity, const DecodeRecord& decode,
              std::uint16_t& count);
// Writes `count` records (above the capacity: `tooManyError`), the end marker
// unless the base is full, the count word, and refreshes the check region.
bool SaveBase(TCOMPort& port, const BaseLayout& base, std::uint16_t count, std::uint8_t tooManyError,
              const EncodeRecord& encode);
// Writes the end marker at `start` and a zero count word.
bool EmptyBase(TCOMPort& port, std::uint16_t start, std::uint16_t countAddress);
// Refreshes the check region that holds the bases' count words on model 3.
bool RefreshBaseCheckRegion(TCOMPort& port);

}  // namespace vemtar9
