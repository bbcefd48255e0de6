// The transport control tape of model 2 and the export LoadKLTransp.
#include "kl_transp.h"

#include "com_port.h"
#include "device_function.h"
#include "encodings.h"
#include "library_state.h"
#include "protocol.h"
#include "record_pieces.h"
#include "register_checks.h"
#include "vemtar9.h"

#include "platform/base/datetime.h"

#include <algorithm>
#include <cstring>

using namespace vemtar9;

namespace {

// Turns the 9-byte records of the tape into full entries in the caller's array. LoadKLTransp reads
// the record count and the two shift dates, then decodes the records in tape order, since a repeat
// copies from the entry before it and a switch to the second date holds for the rest of the tape.
// Flags share bytes with the time and other values, so the decoder masks them out and leaves their
// meaning to KLRecordKind and KLRecordSubKind.
constexpr std::uint16_t TapeCountAddress = 0x00A9;
constexpr std::uint16_t TapeStart = 0x00F0;
constexpr std::uint16_t TapeRecordSize = 9;
constexpr std::uint16_t TapeCapacity = 1000;
constexpr std::uint16_t DateAAddress = 0x00C4;
constexpr std::uint16_t DateBAddress = 0x00C7;
constexpr std::uint8_t KindRepeat = 5;
constexpr std::uint8_t NoSubKind = 255;
constexpr std::int64_t TapeMoneyScale = 10000;

// A date with a time of day; dates before 1899-12-30 count their time
// forward from midnight as well, so the fraction is subtracted there.
double WithTime(double date, double time) { return date < 0 ? date - time : date + time; }

// Hour and minute of the record; a time the clock cannot show leaves the date
// without a time rather than failing the whole tape.
double RecordTime(std::uint8_t byte6, std::uint8_t byte7)
{
    platform::TDateTime time = 0;
    // The masks strip the flag bits: 0x4E in byte 6 is hour 14 with flag 0x40. Hours 24..31 and
    // minutes 60..63 still fit the masks and are refused here.
    if (!platform::TryEncodeTime(byte6 & 0x1F, byte7 & 0x3F, 0, 0, time))
        return 0;
    return time;
}

void DecodeTapeRecord(const std::uint8_t* r, double date, const TVemtar9KLTranspRec* previous, TVemtar9KLTranspRec& out)
{
    std::memset(&out, 0, sizeof out);
    // A repeat keeps its own time, as this is set before anything is copied from the previous
    // entry.
    out.DateTime = WithTime(date, RecordTime(r[6], r[7]));
    const std::uint8_t kind = KLRecordKind(r[4], r[6], r[7]);
    if (kind == KindRepeat) {
        // A repeat with nothing before it carries no amount of its own.
        if (previous) {
            out.Summa = previous->Summa;
            out.PayType = previous->PayType;
            out.Byte0 = previous->Byte0;
            out.Byte4 = previous->Byte4;
            out.Byte5 = previous->Byte5;
            out.SubKind = previous->SubKind;
            // A repeat of kind 1 becomes 6. A repeat of kind 0 becomes 5, the same as a repeat
            // with no predecessor, but the latter has sub-kind 255.
            out.Kind = static_cast<std::uint8_t>(previous->Kind + KindRepeat);
        } else {
            out.PayType = r[5] & 0x40 ? 2 : 1;
            out.SubKind = NoSubKind;
            out.Kind = KindRepeat;
        }
        return;
    }
    out.Kind = kind;
    // The amount is widened before multiplying because 16777215 x 10000 does not fit 32 bits. Kind
    // 4 carries no amount.
    out.Summa = kind <= 3 ? static_cast<std::int64_t>(BytesBEToInt(r + 1, 3)) * TapeMoneyScale : 0;
    out.PayType = r[5] & 0x40 ? 2 : 1;
    if (kind <= 1) {
        out.Byte0 = r[0];
        // The top two bits of bytes 4 and 5 are flags, reported through Kind, SubKind and PayType
        // instead.
        out.Byte4 = r[4] & 0x3F;
        out.Byte5 = r[5] & 0x3F;
        out.SubKind = KLRecordSubKind(r[4], r[5]);
    } else {
        out.SubKind = NoSubKind;
    }
}

}  // namespace

namespace vemtar9 {

// The tests run in order of priority: 0xA0 in byte 6 gives 5, not 3. Byte 4 matters only when no
// other flag is set, and gives 4 when both its top bits are set.
std::uint8_t KLRecordKind(std::uint8_t byte4, std::uint8_t byte6, std::uint8_t byte7)
{
    if (byte6 & 0x80)
        return 5;
    if (byte6 & 0x20)
        return 3;
    if (byte6 & 0x40)
        return 1;
    if (byte7 & 0x80)
        return 2;
    return byte4 < 192 ? 0 : 4;
}

// Byte 5 outranks byte 4, and 0x80 in byte 4 outranks 0x40.
std::uint8_t KLRecordSubKind(std::uint8_t byte4, std::uint8_t byte5)
{
    if (byte5 & 0x80)
        return 3;
    if (byte4 & 0x80)
        return 1;
    if (byte4 & 0x40)
        return 2;
    return 0;
}

}  // namespace vemtar9

bool LoadKLTransp(uint8_t Port, TVemtar9KLTranspRec* KL, uint32_t Capacity, uint16_t* Count)
{
    if (!Count) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    *Count = 0;
    const uint32_t capacity = KL ? Capacity : 0;
    return RunDeviceFunction(Port, ProgressReset::PositionAndStop, [&](TCOMPort& com) {
        if (!RequireModel({2}) || !RequireTapeClosed())
            return false;
        std::uint8_t word[2] = {};
        if (!ReadMemory(com, word, TapeCountAddress, 2))
            return false;
        const auto stored = static_cast<std::uint16_t>(BytesBEToInt(word, 2));
        SetProgressMax(stored);
        // An empty tape succeeds with a count of 0 before the dates are read.
        if (stored == 0)
            return true;
        std::uint8_t dateA[3] = {};
        std::uint8_t dateB[3] = {};
        if (!ReadMemory(com, dateA, DateAAddress, 3) || !ReadMemory(com, dateB, DateBAddress, 3))
            return false;
        const double dates[2] = {BcdToDate(dateA), BcdToDate(dateB)};
        bool onDateB = false;
        std::uint32_t taken = 0;
        // The stored count is capped at 1000, so a larger value does not carry the read past the
        // tape. On failure Count stays 0, even if some entries were already decoded.
        const bool read = ReadMarkedRecords(
            com, {TapeStart, TapeRecordSize}, std::min(stored, TapeCapacity), capacity,
            [&](const std::uint8_t* record, std::uint32_t index) {
                // Once a record carries the flag, it and those after it take the second date. This
                // relies on records arriving in tape order.
                onDateB = onDateB || (record[7] & 0x40) != 0;
                DecodeTapeRecord(record, dates[onDateB ? 1 : 0], index > 0 ? &KL[index - 1] : nullptr, KL[index]);
            },
            taken);
        if (!read)
            return false;
        *Count = static_cast<std::uint16_t>(taken);
        return true;
    });
}
