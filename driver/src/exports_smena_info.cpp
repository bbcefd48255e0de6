// The shift information: the shift's dates and time on every model, the four
// totals of model 2 and the written fiscal records of model 3; the export
// GetSmenaInfo.
#include "com_port.h"
#include "device_function.h"
#include "encodings.h"
#include "library_state.h"
#include "protocol.h"
#include "register_checks.h"
#include "vemtar9.h"

#include <cstring>

using namespace vemtar9;

namespace {

// Reads a handful of small fields from register memory and hands them to the caller as one
// zero-initialised structure. GetSmenaInfo admits models 1 to 5, takes the model 2 totals or the
// model 3 record count first, and then two dates and a time from the addresses in that model's
// table row. The first failing read ends the call with false, so the order of the reads decides
// which fields are filled.
struct ShiftAddresses {
    std::uint16_t dateA;
    std::uint16_t dateB;
    std::uint16_t time;
};

constexpr ShiftAddresses ShiftAddressesOf[5] = {
    {0x00A4, 0x00A7, 0x00AA}, {0x00C4, 0x00C7, 0x00CA}, {0x009F, 0x00A2, 0x00A5},
    {0x00C4, 0x00C7, 0x00CA}, {0x00C4, 0x00C7, 0x00CA},
};

constexpr std::uint16_t TotalsAddress = 0x00CD;  // model 2: four totals of 3 bytes
constexpr std::uint16_t FiscalRecordsStart = 0x0101;
constexpr std::uint16_t FiscalRecordSize = 13;
constexpr int FiscalRecordSlots = 3000;
constexpr std::uint8_t EmptySlot = 0xFF;

bool ReadTotals(TCOMPort& port, TVemtar9SmenaInfo& info)
{
    for (int i = 0; i < 4; ++i) {
        std::uint8_t bytes[3] = {};
        // The totals lie back to back, 3 bytes apart: 0x00CD, 0x00D0, 0x00D3 and 0x00D6.
        if (!ReadMemory(port, bytes, static_cast<std::uint16_t>(TotalsAddress + 3 * i), 3))
            return false;
        info.Totals[i] = BytesBEToInt(bytes, 3);
    }
    return true;
}

// The written fiscal records form an unbroken run from slot 0; a binary
// search for its end takes at most 12 reads.
bool CountFiscalRecords(TCOMPort& port, std::uint16_t& count)
{
    // Slots below low are known to be written and slots above high known to be empty. The first
    // probe is slot 1499.
    int low = 0;
    int high = FiscalRecordSlots - 1;
    while (low <= high) {
        const int middle = (low + high) / 2;
        std::uint8_t first = 0;
        if (!ReadFiscalMemory(port, &first, static_cast<std::uint16_t>(FiscalRecordsStart + FiscalRecordSize * middle),
                              1))
            return false;
        if (first == EmptySlot)
            high = middle - 1;
        else
            low = middle + 1;
    }
    // The search ends with high on the last written slot, or at -1 when slot 0 is empty, which
    // gives a count of 0.
    count = static_cast<std::uint16_t>(high + 1);
    return true;
}

// The buffer holds 3 bytes, so size must not exceed 3. A failed read leaves out unchanged.
bool ReadBcd(TCOMPort& port, std::uint16_t address, std::uint16_t size, double (*convert)(const std::uint8_t*),
             double& out)
{
    std::uint8_t bytes[3] = {};
    if (!ReadMemory(port, bytes, address, size))
        return false;
    out = convert(bytes);
    return true;
}

}  // namespace

bool GetSmenaInfo(uint8_t Port, TVemtar9SmenaInfo* Info)
{
    if (!Info) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::None, [&](TCOMPort& com) {
        if (!RequireModel({1, 2, 3, 4, 5}))
            return false;
        const std::uint8_t model = Identified().model;
        TVemtar9SmenaInfo info;
        std::memset(&info, 0, sizeof info);
        // Clears the caller's structure before the first field is read, so a failure in the totals
        // or the record count leaves zeros there. A rejected model returns earlier and leaves it
        // untouched.
        std::memcpy(Info, &info, sizeof info);
        if (model == 2 && !ReadTotals(com, info))
            return false;
        std::uint16_t fiscalRecords = 0;
        if (model == 3 && !CountFiscalRecords(com, fiscalRecords))
            return false;
        info.FiscalRecords = fiscalRecords;
        // RequireModel has limited model to 1..5, which keeps the index within the five rows.
        const ShiftAddresses& at = ShiftAddressesOf[model - 1];
        double dateA = 0;
        double dateB = 0;
        double time = 0;
        const bool read = ReadBcd(com, at.dateA, 3, BcdToDate, dateA) &&
                          ReadBcd(com, at.dateB, 3, BcdToDate, dateB) && ReadBcd(com, at.time, 2, BcdToTime, time);
        // Copied even after a failed read: if the second date fails, DateA is filled while DateB
        // and Time stay 0.
        info.DateA = dateA;
        info.DateB = dateB;
        info.Time = time;
        std::memcpy(Info, &info, sizeof info);
        return read;
    });
}
