// LoadMarch and LoadMarchInfo: one route and the route catalogue of a
// transport register.
#include "com_port.h"
#include "device_function.h"
#include "library_state.h"
#include "march_encoding.h"
#include "march_list.h"
#include "model_tables.h"
#include "protocol.h"
#include "vemtar9.h"

#include <cstring>
#include <vector>

using namespace vemtar9;

namespace {

// The record cannot hold a stop count above this.
constexpr std::uint8_t MaxStoredStops = 127;

bool IsTransportModel(std::uint8_t model) { return model == 2 || model == 4 || model == 5; }

// Relies on the model found by IdentifyKKM, so it may only run inside the device-function frame.
bool RefuseUnlessTransport()
{
    if (IsTransportModel(Identified().model))
        return true;
    SetError(VEMTAR9_ERR_NOT_SUPPORTED);
    return false;
}

// Reads the header first, since its kind and counts decide how large the body is, then the body in
// pieces. The record is built in a local copy and handed over at the end; a damaged body passes
// back the header alone.
bool ReadMarch(TCOMPort& com, const char* numKKM, std::uint8_t marchNo, TVemtar9MarchsRec& march)
{
    const std::uint8_t model = Identified().model;
    if (!RefuseUnlessTransport())
        return false;
    // The serial must match exactly, and a null one is refused like a wrong one.
    if (!numKKM || std::strcmp(Identified().serial, numKKM) != 0) {
        SetError(VEMTAR9_ERR_WRONG_SERIAL);
        return false;
    }
    std::uint16_t address = 0;
    if (!GetMarchAddress(com, marchNo, address))
        return false;
    const std::uint8_t blockSize = StoredHeaderBlockSize(model);
    std::uint8_t header[LongMarchHeaderSize + MarchLinkAndCheckSize] = {};
    // A true result from AdvanceProgress ends the read, and it is asked before the line is used.
    if (AdvanceProgress(blockSize) || !ReadMemory(com, header, address, blockSize))
        return false;
    const std::uint8_t kind = MarchKindOf(header, model);
    if (kind == NoMarchKind) {
        SetError(VEMTAR9_ERR_MARCH_KIND_UNKNOWN);
        return false;
    }
    if (kind == 2 || kind > 5) {
        SetError(VEMTAR9_ERR_MARCH_KIND_UNREADABLE);
        return false;
    }
    // The stop count sits at byte 4 for model 2 and at byte 39 for the others. It is checked
    // before the header is decoded and a body size derived from it.
    if ((kind == 1 || kind == 4 || kind == 5) && header[model == 2 ? 4 : 39] > MaxStoredStops) {
        SetError(VEMTAR9_ERR_MARCH_STOP_COUNT);
        return false;
    }
    TVemtar9MarchsRec result = march;
    // DecodeMarchHeader is not passed the kind, so it is stored in the header first.
    result.Header.TypMarch = kind;
    DecodeMarchHeader(result.Header, header, model);
    const std::uint32_t size = MarchBodySize(result.Header);
    // The maximum is known only now and includes the header already counted: a 40-byte header
    // block and a 100-byte body give 140.
    SetProgressMax(static_cast<std::int32_t>(size + blockSize));
    if (size > 0) {
        // Testing the caller's arrays before the transfer avoids reading a body that could not be
        // stored.
        if (!MarchCapacityFits(result)) {
            SetError(VEMTAR9_ERR_MARCH_ARRAYS);
            return false;
        }
        std::vector<std::uint8_t> body(size);
        if (!ReadPieces(com, static_cast<std::uint16_t>(address + blockSize), body.data(), size, StopRule::Honour))
            return false;
        // A write cut off half-way leaves a body that is partly old bytes:
        // the register would sell by it, the editor must not take it as whole.
        // Its header alone goes back, for the caller to name the route.
        if (!StoredBodyWhole(body.data(), size)) {
            march.Header = result.Header;
            SetError(VEMTAR9_ERR_MARCH_DAMAGED);
            return false;
        }
        if (!DecodeMarchBody(result, body, model))
            return false;
    }
    march = result;
    return true;
}

// Follows the routes as a chain: each link gives the address of the next route.
bool ReadCatalogue(TCOMPort& com, TVemtar9MarchInfoRec* info, std::uint32_t capacity, std::uint8_t& count)
{
    if (!RefuseUnlessTransport())
        return false;
    const std::uint8_t model = Identified().model;
    std::uint8_t stored = 0;
    if (!GetMarchCount(com, stored))
        return false;
    SetProgressMax(stored);
    // A catalogue that does not fit is refused whole, not cut; a null array passes only when no
    // routes are stored.
    if (stored > (info ? capacity : 0)) {
        SetError(VEMTAR9_ERR_TOO_MANY_MARCHS);
        return false;
    }
    std::uint16_t address = CurrentModelTable().marchAreaStart;
    std::uint8_t bytes[LongMarchHeaderSize] = {};
    for (std::uint8_t i = 0; i < stored; ++i) {
        std::uint16_t link = 0;
        if (AdvanceProgress(1) || !ReadMemory(com, bytes, address, MarchInfoReadSize(model)) ||
            !ReadMarchLink(com, address, link))
            return false;
        DecodeMarchInfo(bytes, model, info[i]);
        // The distance to the next route is this one's size: from 0x0100 to 0x0120 is 32 bytes.
        info[i].MarchSize = static_cast<std::uint16_t>(link - address);
        address = link;
    }
    // Set only after the last entry, so a failed read leaves the count at 0 even if some entries
    // are already filled.
    count = stored;
    return true;
}

}  // namespace

bool LoadMarch(uint8_t Port, const char* NumKKM, uint8_t MarchNo, TVemtar9MarchsRec* March)
{
    // Checked ahead of the frame because the lambda dereferences the pointer.
    if (!March) {
        SetError(VEMTAR9_ERR_MARCH_ARRAYS);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::All,
                             [&](TCOMPort& com) { return ReadMarch(com, NumKKM, MarchNo, *March); });
}

bool LoadMarchInfo(uint8_t Port, TVemtar9MarchInfoRec* Info, uint32_t InfoCapacity, uint8_t* Count)
{
    // The count is required even when Info is null, and is zeroed before the port is opened so
    // that early failures report 0.
    if (!Count) {
        SetError(VEMTAR9_ERR_MARCH_ARRAYS);
        return false;
    }
    *Count = 0;
    return RunDeviceFunction(Port, ProgressReset::All,
                             [&](TCOMPort& com) { return ReadCatalogue(com, Info, InfoCapacity, *Count); });
}
