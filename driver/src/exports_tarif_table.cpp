// The tariff table of transport models 4 and 5: 16 named tariffs per km and
// 6 baggage tariffs at the tariff area, their scale and baggage order per
// model, and the exports LoadMarchTarif and SaveMarchTarif.
#include "check_regions.h"
#include "com_port.h"
#include "device_function.h"
#include "encodings.h"
#include "field_values.h"
#include "library_state.h"
#include "protocol.h"
#include "record_pieces.h"
#include "register_checks.h"
#include "vemtar9.h"

#include <array>

using namespace vemtar9;

namespace {

// Converts between the caller's tariff tables and one 227-byte area of register memory: 16 named
// records, 6 baggage values and a check byte. Loading decodes the named records as they arrive and
// then fetches the baggage values in one read. Saving encodes the whole area in memory first and
// then writes it in two parts, followed by a refresh of the check region. The model decides the
// scale, the text encoding and the baggage order, so it is read from the identification before any
// conversion.
constexpr std::uint16_t TarifAreaStart = 0xFE70;
constexpr std::uint16_t TarifRecordSize = 13;
constexpr int TarifCount = 16;
constexpr int BagagCount = 6;
constexpr std::uint8_t TarifNameWidth = 10;
constexpr std::uint16_t BagagOffset = TarifCount * TarifRecordSize;  // 208
constexpr std::uint16_t BagagSize = BagagCount * 3;
constexpr std::uint16_t TarifCheckOffset = BagagOffset + BagagSize;       // 226
constexpr std::uint16_t TarifAreaSize = TarifCheckOffset + 1;
// The largest amount in 3 bytes: 167772.15 at a scale of 100, 1677.7215 at a scale of 10000.
constexpr std::uint32_t MaxStored = 0xFFFFFF;
// 226 steps: 208 for the named records and 18 for the baggage values.
constexpr std::int32_t LoadProgress = TarifCheckOffset;
// 228 steps: 208 for the named records, 19 for the baggage values with their check byte, and 1
// before the check region is refreshed.
constexpr std::int32_t SaveProgress = TarifCheckOffset + 2;

// A tariff of 12.34 is stored as 123400 on model 5 and as 1234 on model 4.
double Scale(std::uint8_t model) { return model == 5 ? 10000.0 : 100.0; }

// Which baggage tariff each 3-byte slot holds.
constexpr std::array<int, BagagCount> Model4BagagOrder = {1, 2, 0, 4, 5, 3};
constexpr std::array<int, BagagCount> Model5BagagOrder = {0, 1, 2, 3, 4, 5};

// Loading and saving both index the caller's table through this order, so a table saved and loaded
// again keeps its places. On model 4, slot 0 holds tariff 1 and slot 2 holds tariff 0.
const std::array<int, BagagCount>& BagagOrder(std::uint8_t model)
{
    return model == 5 ? Model5BagagOrder : Model4BagagOrder;
}

// A record is 10 bytes of name followed by a 3-byte big-endian amount.
void DecodeTarif(std::uint8_t model, const std::uint8_t* record, TVemtar9TarifRec& tarif)
{
    ToShortString(DeviceBytesToStr(record, TarifNameWidth, model == 5 ? TextFrom866 : TextCopy), tarif.Name);
    tarif.Tarif = BytesBEToInt(record + TarifNameWidth, 3) / Scale(model);
}

// Both tables as the model stores them, check byte included; false when a
// value does not fit the model's 24 bits.
bool EncodeTarifArea(std::uint8_t model, const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag,
                     std::uint8_t* area)
{
    const double scale = Scale(model);
    std::uint32_t stored = 0;
    for (int i = 0; i < TarifCount; ++i) {
        std::uint8_t* record = area + i * TarifRecordSize;
        StrToDeviceBytes(FromShortString(tarifs.Tarifs[i].Name), TarifNameWidth, model == 5 ? TextTo866 : TextCopy,
                         record);
        if (!ScaleToUnsigned(tarifs.Tarifs[i].Tarif, scale, MaxStored, stored))
            return false;
        IntToBytesBE(stored, record + TarifNameWidth, 3);
    }
    const auto& order = BagagOrder(model);
    for (int slot = 0; slot < BagagCount; ++slot) {
        if (!ScaleToUnsigned(bagag.Bagag[order[slot]], scale, MaxStored, stored))
            return false;
        IntToBytesBE(stored, area + BagagOffset + 3 * slot, 3);
    }
    // Sums the 226 bytes before the check byte, so it must follow the encoding of both tables.
    area[TarifCheckOffset] = RegionCheckByte(RegionSum16(area, TarifCheckOffset));
    return true;
}

}  // namespace

bool LoadMarchTarif(uint8_t Port, TVemtar9TarifTable* Tarifs, TVemtar9BagagTable* Bagag)
{
    if (!Tarifs || !Bagag) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    // ResetProgress also zeroes the maximum, so it has to come before SetProgressMax.
    ResetProgress();
    SetProgressMax(LoadProgress);
    return RunDeviceFunction(Port, ProgressReset::None, [&](TCOMPort& com) {
        if (!RequireModel({4, 5}))
            return false;
        const std::uint8_t model = Identified().model;
        std::uint32_t read = 0;
        const bool tarifsRead = ReadRecords(
            com, {TarifAreaStart, TarifRecordSize}, TarifCount, TarifRecordSize,
            [&](const std::uint8_t* record, std::uint32_t index) {
                // Decodes straight into the caller's table, so a later failure or stop leaves the
                // records read so far in place.
                DecodeTarif(model, record, Tarifs->Tarifs[index]);
                return RecordStep::Next;
            },
            read);
        // AdvanceProgress returns true when a stop was requested; the load then ends before the
        // baggage values are read.
        if (!tarifsRead || AdvanceProgress(BagagSize))
            return false;
        std::uint8_t slots[BagagSize] = {};
        if (!ReadMemory(com, slots, TarifAreaStart + BagagOffset, BagagSize))
            return false;
        const auto& order = BagagOrder(model);
        for (int slot = 0; slot < BagagCount; ++slot)
            Bagag->Bagag[order[slot]] = BytesBEToInt(slots + 3 * slot, 3) / Scale(model);
        return true;
    });
}

bool SaveMarchTarif(uint8_t Port, const TVemtar9TarifTable* Tarifs, const TVemtar9BagagTable* Bagag)
{
    if (!Tarifs || !Bagag) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    ResetProgress();
    SetProgressMax(SaveProgress);
    return RunDeviceFunction(Port, ProgressReset::None, [&](TCOMPort& com) {
        // Saving needs a closed shift, which loading does not.
        if (!RequireModel({4, 5}) || !RequireShiftClosed())
            return false;
        const std::uint8_t model = Identified().model;
        std::uint8_t area[TarifAreaSize] = {};
        // Encoding everything before the first write means that a value out of range changes
        // nothing in the register.
        if (!EncodeTarifArea(model, *Tarifs, *Bagag, area)) {
            SetError(VEMTAR9_ERR_VALUE_RANGE);
            return false;
        }
        // The chain ends at the first failure or requested stop. The second write sends 19 bytes,
        // the 18 of the baggage values and the check byte behind them, and the check region is
        // refreshed once both parts are written.
        return WriteRecords(com, {TarifAreaStart, TarifRecordSize}, area, TarifCount, TarifRecordSize) &&
               !AdvanceProgress(BagagSize + 1) &&
               WriteMemory(com, area + BagagOffset, TarifAreaStart + BagagOffset, BagagSize + 1) &&
               !AdvanceProgress(1) && RefreshCheckRegion(com, CheckRegionsOf(model)[1]);
    });
}
