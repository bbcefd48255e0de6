// What the goods base and the card base of the trading models share.
#include "trading_bases.h"

#include "check_regions.h"
#include "encodings.h"
#include "library_state.h"
#include "model_tables.h"
#include "protocol.h"
#include "record_pieces.h"
#include "register_checks.h"
#include "vemtar9.h"

#include <algorithm>
#include <vector>

namespace vemtar9 {

namespace {

// A record must not begin with this byte, since reading would stop there.
constexpr std::uint8_t EndMarker = 0xFF;

// Returns false in every case, so a check can set its error and leave in one expression.
bool Fail(std::uint8_t error)
{
    SetError(error);
    return false;
}

// Stores the count high byte first: 4 becomes 00 04.
bool WriteCountWord(TCOMPort& port, std::uint16_t address, std::uint16_t count)
{
    std::uint8_t bytes[2];
    IntToBytesBE(count, bytes, 2);
    return WriteMemory(port, bytes, address, 2);
}

}  // namespace

bool RequireTovarBase()
{
    // The model is checked first, so a model without these bases gives error 30 whatever its base
    // type is.
    if (!RequireModel({1, 3}))
        return false;
    // Fail runs only when the left side is false, so the error stays unset for a usable base.
    return Identified().tovarBaseType != 0 || Fail(VEMTAR9_ERR_BASE_DISABLED);
}

bool RequireCardBase()
{
    if (!RequireModel({3}))
        return false;
    if (Identified().tovarBaseType != 3)
        return Fail(VEMTAR9_ERR_CARD_BASE_DISABLED);
    return Identified().cardBaseType == 1 || Fail(VEMTAR9_ERR_CARD_BASE_TYPE);
}

BaseLayout TovarBaseLayout()
{
    const ModelTable& table = CurrentModelTable();
    return {table.tovarBaseStart, table.tovarCount, TovarRecordSize(Identified().tovarBaseType),
            Identified().tovarCapacity};
}

// The start comes from the identification and not from the model table, because the boundary
// between the goods and card bases can be moved.
BaseLayout CardBaseLayout()
{
    return {Identified().cardBaseStart, CurrentModelTable().cardCount, CardRecordSize, Identified().cardCapacity};
}

bool ReadHundredthsFlag(TCOMPort& port, bool& hundredths)
{
    hundredths = false;
    if (Identified().model != 3)
        return true;
    std::uint8_t scale = 0;
    if (!ReadMemory(port, &scale, CurrentModelTable().moneyScale, 1))
        return false;
    // With a zero scale byte 12.34 is stored as 1234, otherwise as 12.
    hundredths = scale == 0;
    return true;
}

bool LoadBase(TCOMPort& port, const BaseLayout& base, std::uint32_t arrayCapacity, const DecodeRecord& decode,
              std::uint16_t& count)
{
    // Set first so that every failure below leaves 0, even if some records were already decoded
    // into the caller's array.
    count = 0;
    bool hundredths = false;
    std::uint8_t word[2] = {};
    if (!ReadHundredthsFlag(port, hundredths) || !ReadMemory(port, word, base.countAddress, 2))
        return false;
    const auto stored = static_cast<std::uint16_t>(BytesBEToInt(word, 2));
    // The maximum is the count word, so the progress stays below it when an end marker or the
    // capacity stops the reading earlier.
    SetProgressMax(stored);
    std::uint32_t taken = 0;
    const bool read = ReadMarkedRecords(
        port, {base.start, base.recordSize}, std::min(stored, base.capacity), arrayCapacity,
        [&](const std::uint8_t* record, std::uint32_t index) { decode(record, hundredths, index); }, taken);
    if (!read)
        return false;
    count = static_cast<std::uint16_t>(taken);
    return true;
}

// Writes in a fixed order: records, end marker, count word, check region. An empty base is
// allowed: no record is written and the marker lands on the first record's place.
bool SaveBase(TCOMPort& port, const BaseLayout& base, std::uint16_t count, std::uint8_t tooManyError,
              const EncodeRecord& encode)
{
    if (count > base.capacity)
        return Fail(tooManyError);
    bool hundredths = false;
    if (!ReadHundredthsFlag(port, hundredths))
        return false;
    // Every record is encoded before the first write, so that a value the
    // register cannot hold leaves the base untouched.
    std::vector<std::uint8_t> records(static_cast<std::size_t>(count) * base.recordSize);
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!encode(i, hundredths, &records[i * base.recordSize]))
            return Fail(VEMTAR9_ERR_VALUE_RANGE);
    }
    SetProgressMax(count);
    // A stop or failure here returns before the marker and the count word are written, so the old
    // count remains.
    if (!WriteRecords(port, {base.start, base.recordSize}, records.data(), count, 1))
        return false;
    // A full base ends at its capacity: a marker after it would fall on the
    // card base or past the base area.
    if (count < base.capacity) {
        const std::uint8_t marker = EndMarker;
        // Four 10-byte records from 0xC000 put the marker at 0xC028.
        if (!WriteMemory(port, &marker, static_cast<std::uint16_t>(base.start + base.recordSize * count), 1))
            return false;
    }
    // The check region covers the count word, so it can be refreshed only after the word is
    // written.
    return WriteCountWord(port, base.countAddress, count) && RefreshBaseCheckRegion(port);
}

// Only the first byte of the base is overwritten; the other record bytes remain but are no longer
// reached. The check region is not refreshed here, so the caller has to do it after the count word
// has changed.
bool EmptyBase(TCOMPort& port, std::uint16_t start, std::uint16_t countAddress)
{
    const std::uint8_t marker = EndMarker;
    return WriteMemory(port, &marker, start, 1) && WriteCountWord(port, countAddress, 0);
}

bool RefreshBaseCheckRegion(TCOMPort& port)
{
    if (Identified().model != 3)
        return true;
    return RefreshCheckRegion(port, CheckRegionsOf(3).front());
}

}  // namespace vemtar9
