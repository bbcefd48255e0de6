// The goods base of the trading models: its record in register memory and
// the exports LoadTovarBase, SaveTovarBase and ClearTovarBase.
#include "com_port.h"
#include "device_function.h"
#include "encodings.h"
#include "field_values.h"
#include "library_state.h"
#include "protocol.h"
#include "register_checks.h"
#include "trading_bases.h"
#include "vemtar9.h"

#include <cstring>

using namespace vemtar9;

namespace {

// Translates goods records between the caller's structures and the register's packed form, and
// passes that translation as a callback to the shared base routines. The exports first require a
// goods base, and a closed shift if they change it, then take the base layout and let LoadBase,
// SaveBase or EmptyBase do the exchange. The record size from the layout decides whether a name is
// present and where the check byte sits.
constexpr std::uint8_t TovarCodeDigits = 13;
constexpr int CodeOffset = 3;
// Thirteen digits from byte 3 fill six bytes and the high nibble of this one, which leaves the low
// nibble for the section.
constexpr int SectionByte = 9;       // low nibble: section - 1
constexpr int QuantityOffset = 10;
constexpr int NameOffset = 13;
constexpr std::uint8_t TovarNameWidth = 14;
constexpr std::uint8_t MaxSection = 16;
// A price whose first byte were 0xFF would read back as the end of the base.
constexpr std::uint32_t MaxPrice = 0xFEFFFF;
// With three decimals kept, the largest quantity is 16777.215.
constexpr std::uint32_t MaxQuantity = 0xFFFFFF;

double TovarMoneyScale(bool hundredths) { return hundredths ? 100.0 : 1.0; }

// A 14-byte record is full with 13 data bytes and the check byte, so a name needs a larger one.
bool HasName(std::uint16_t recordSize) { return recordSize > NameOffset + 1; }

void DecodeTovar(const std::uint8_t* record, bool hundredths, std::uint16_t recordSize, TVemtar9TovarRec& tovar)
{
    std::memset(&tovar, 0, sizeof tovar);
    tovar.Price = BytesBEToInt(record, 3) / TovarMoneyScale(hundredths);
    ToShortString(BcdToDigits(record + CodeOffset, TovarCodeDigits), tovar.Code);
    // Sections 1..16 are stored as 0..15: a byte of 0x74 is code digit 7 and section 5.
    tovar.Section = static_cast<std::uint8_t>((record[SectionByte] & 0x0F) + 1);
    tovar.Quantity = BytesBEToInt(record + QuantityOffset, 3) / 1000.0;
    if (HasName(recordSize))
        ToShortString(DeviceBytesToStr(record + NameOffset, TovarNameWidth, TextCopy), tovar.Name);
}

bool EncodeTovar(const TVemtar9TovarRec& tovar, bool hundredths, std::uint16_t recordSize, std::uint8_t* record)
{
    std::uint32_t price = 0;
    std::uint32_t quantity = 0;
    const std::string code = FromShortString(tovar.Code);
    // Every check comes before the first write to record, so a rejected item leaves the buffer as
    // it was. An empty code passes AllDigits.
    if (!ScaleToUnsigned(tovar.Price, TovarMoneyScale(hundredths), MaxPrice, price) ||
        !ScaleToUnsigned(tovar.Quantity, 1000.0, MaxQuantity, quantity) || !AllDigits(code) ||
        tovar.Section < 1 || tovar.Section > MaxSection)
        return false;
    // Bytes that no field fills are then 0 and enter the check byte as such.
    std::memset(record, 0, recordSize);
    IntToBytesBE(price, record, 3);
    DigitsToBcdZeroPad(code, TovarCodeDigits, record + CodeOffset);
    // Must follow the code digits: the mask keeps the thirteenth digit in the high nibble while
    // the section goes into the low one.
    record[SectionByte] = static_cast<std::uint8_t>((record[SectionByte] & 0xF0) | (tovar.Section - 1));
    IntToBytesBE(quantity, record + QuantityOffset, 3);
    if (HasName(recordSize))
        StrToDeviceBytes(FromShortString(tovar.Name), TovarNameWidth, TextCopy, record + NameOffset);
    // The check byte is the last byte of the record and covers all those before it, so it is
    // computed last.
    const int checkOffset = recordSize - 1;
    record[checkOffset] = RegionCheckByte(RegionSum16(record, checkOffset));
    return true;
}

}  // namespace

bool LoadTovarBase(uint8_t Port, TVemtar9TovarRec* Base, uint32_t Capacity, uint16_t* Count)
{
    if (!Count) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    *Count = 0;
    // A null Base counts as room for no records, whatever Capacity says.
    const uint32_t capacity = Base ? Capacity : 0;
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        if (!RequireTovarBase())
            return false;
        const BaseLayout base = TovarBaseLayout();
        return LoadBase(
            com, base, capacity,
            [&](const std::uint8_t* record, bool hundredths, std::uint32_t index) {
                DecodeTovar(record, hundredths, base.recordSize, Base[index]);
            },
            *Count);
    });
}

bool SaveTovarBase(uint8_t Port, const TVemtar9TovarRec* Base, uint32_t BaseSize, uint16_t Count)
{
    // A null Base is accepted with a Count of 0, which saves an empty base.
    if (Count > (Base ? BaseSize : 0)) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        if (!RequireTovarBase() || !RequireShiftClosed())
            return false;
        // The layout is taken inside the device function, after the goods base has been confirmed.
        const BaseLayout base = TovarBaseLayout();
        return SaveBase(com, base, Count, VEMTAR9_ERR_TOO_MANY_TOVARS,
                        [&](std::uint32_t index, bool hundredths, std::uint8_t* record) {
                            return EncodeTovar(Base[index], hundredths, base.recordSize, record);
                        });
    });
}

bool ClearTovarBase(uint8_t Port)
{
    return RunDeviceFunction(Port, ProgressReset::None, [&](TCOMPort& com) {
        if (!RequireTovarBase() || !RequireShiftClosed())
            return false;
        const BaseLayout base = TovarBaseLayout();
        // The check region is refreshed only after the base was emptied successfully.
        return EmptyBase(com, base.start, base.countAddress) && RefreshBaseCheckRegion(com);
    });
}
