// The card base of model 3: its record in register memory, the boundary
// between goods and card base, and the exports LoadCardBase, SaveCardBase,
// ClearCardBase and SetCardBaseSize.
#include "com_port.h"
#include "device_function.h"
#include "encodings.h"
#include "field_values.h"
#include "library_state.h"
#include "model_tables.h"
#include "protocol.h"
#include "register_checks.h"
#include "trading_bases.h"
#include "vemtar9.h"

#include <cstring>

using namespace vemtar9;

namespace {

// Reads, replaces, empties and resizes the card base through exports that share the
// device-function frame. Loading and saving hand the generic base routines a callback per record,
// so only the record layout is handled here: number in bytes 0..3, flag in 4, value in 5..8, check
// byte in 9. Exports that change the base also demand a closed shift before they write.
constexpr int FlagOffset = 4;
constexpr int ValueOffset = 5;
constexpr int CheckOffset = 9;
// A card number whose first byte were 0xFF would read back as the end of the base.
constexpr std::uint32_t MaxNumber = 0xFEFFFFFF;
constexpr std::uint32_t MaxValue = 0xFFFFFFFF;

double MoneyScale(bool hundredths) { return hundredths ? 100.0 : 1.0; }

void DecodeCard(const std::uint8_t* record, bool hundredths, TVemtar9CardRec& card)
{
    card.Number = BytesBEToInt(record, 4);
    card.Flag = record[FlagOffset];
    // A stored 1234 reads as 12.34 with hundredths and as 1234 without.
    card.Value = BytesBEToInt(record + ValueOffset, 4) / MoneyScale(hundredths);
}

bool EncodeCard(const TVemtar9CardRec& card, bool hundredths, std::uint8_t* record)
{
    std::uint32_t value = 0;
    // Both limits are tested before the record is touched, so a refused card leaves no half-filled
    // bytes.
    if (card.Number > MaxNumber || !ScaleToUnsigned(card.Value, MoneyScale(hundredths), MaxValue, value))
        return false;
    IntToBytesBE(card.Number, record, 4);
    record[FlagOffset] = card.Flag;
    IntToBytesBE(value, record + ValueOffset, 4);
    // Sums bytes 0..8, everything before the check byte itself, so it must come after the other
    // fields.
    record[CheckOffset] = RegionCheckByte(RegionSum16(record, CheckOffset));
    return true;
}

}  // namespace

bool LoadCardBase(uint8_t Port, TVemtar9CardRec* Base, uint32_t Capacity, uint16_t* Count)
{
    if (!Count) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    *Count = 0;
    // A null array counts as capacity 0, whatever the caller passed.
    const uint32_t capacity = Base ? Capacity : 0;
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        if (!RequireCardBase())
            return false;
        return LoadBase(
            com, CardBaseLayout(), capacity,
            [&](const std::uint8_t* record, bool hundredths, std::uint32_t index) {
                DecodeCard(record, hundredths, Base[index]);
            },
            *Count);
    });
}

bool SaveCardBase(uint8_t Port, const TVemtar9CardRec* Base, uint32_t BaseSize, uint16_t Count)
{
    // Tested before the port is opened; a null array passes only with Count 0.
    if (Count > (Base ? BaseSize : 0)) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        if (!RequireCardBase() || !RequireShiftClosed())
            return false;
        return SaveBase(com, CardBaseLayout(), Count, VEMTAR9_ERR_TOO_MANY_CARDS,
                        [&](std::uint32_t index, bool hundredths, std::uint8_t* record) {
                            return EncodeCard(Base[index], hundredths, record);
                        });
    });
}

bool ClearCardBase(uint8_t Port)
{
    return RunDeviceFunction(Port, ProgressReset::None, [&](TCOMPort& com) {
        if (!RequireCardBase() || !RequireShiftClosed())
            return false;
        const BaseLayout base = CardBaseLayout();
        // The check region is refreshed last because its check byte has to match the memory just
        // changed.
        return EmptyBase(com, base.start, base.countAddress) && RefreshBaseCheckRegion(com);
    });
}

bool SetCardBaseSize(uint8_t Port, uint16_t Size)
{
    return RunDeviceFunction(Port, ProgressReset::None, [&](TCOMPort& com) {
        if (!RequireCardBase() || !RequireShiftClosed())
            return false;
        const std::uint8_t model = Identified().model;
        // An oversized base is refused before any memory is written.
        if (Size > CardCapacity(1, model)) {
            SetError(VEMTAR9_ERR_CARD_BASE_TOO_LARGE);
            return false;
        }
        const ModelTable& table = CurrentModelTable();
        // baseAreaEnd is the last byte in use, so the +1 makes the final record end exactly on it.
        // Size 0 is set apart because the formula would give an address one past the end.
        const auto start = static_cast<std::uint16_t>(
            Size == 0 ? table.baseAreaEnd : table.baseAreaEnd - CardRecordSize * Size + 1);
        std::uint8_t boundary[2];
        IntToBytesBE(start, boundary, 2);
        // Moving the boundary empties both the goods and the card base, so a caller must save them
        // beforehand. The boundary goes first, the check region last, and a failed step stops the
        // rest.
        return WriteMemory(com, boundary, table.cardBoundary, 2) &&
               EmptyBase(com, table.tovarBaseStart, table.tovarCount) &&
               EmptyBase(com, start, table.cardCount) && RefreshBaseCheckRegion(com);
    });
}
