// Identification of the register at the start of every device function.
#include "identify.h"

#include "com_port.h"
#include "encodings.h"
#include "library_state.h"
#include "model_tables.h"
#include "protocol.h"
#include "vemtar9.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace vemtar9 {

namespace {

// Finds out which register is on the line and records the result in the shared Identified()
// structure. IdentifyKKM tries the trading protocol first and the transport protocol if no valid
// trading reply comes. The firmware tag then settles the model, which must be known before the
// serial number, states and bases are read, because their addresses come from that model's table.
// The block limit is set at the end, once the rest has succeeded.
constexpr int ProbeReplySize = 13;  // reply frame, one data byte, its check byte

struct FirmwareTag {
    std::uint8_t bytes[4];
    std::uint8_t model;
};

// All four bytes are compared, including the zero that ends the last tag.
constexpr FirmwareTag FirmwareTags[] = {
    {{'1', '.', '4', 'b'}, 3},
    {{'2', '.', '6', 'b'}, 4},
    {{'8', '.', '0', 0}, 5},
};

bool ReadByte(TCOMPort& port, std::uint16_t address, std::uint8_t& value)
{
    return ReadMemory(port, &value, address, 1);
}

// Model from the firmware tag, falling back to the family's first model.
bool ReadModel(TCOMPort& port, std::uint8_t familyModel)
{
    RegisterInfo& info = Identified();
    // Set before the read so that a model left from an earlier identification is not in effect
    // while the tag is fetched.
    info.model = familyModel;
    std::uint8_t tag[4] = {};
    if (!ReadMemory(port, tag, FirmwareTagAddress, 4))
        return false;
    const std::uint8_t model = MatchFirmwareTag(tag);
    info.model = model != 0 ? model : familyModel;
    return true;
}

bool ReadSerialAndStates(TCOMPort& port)
{
    RegisterInfo& info = Identified();
    const ModelTable& table = CurrentModelTable();
    std::uint8_t bytes[4] = {};
    if (!ReadMemory(port, bytes, table.serialNumber, 4))
        return false;
    // On model 5 the bytes 39 30 00 00 (hex) become 00 00 30 39, serial number 12345.
    if (info.model == 5)
        std::reverse(bytes, bytes + 4);  // least significant byte first
    // The largest 32-bit value has 10 digits, which fit the 12-character field with the
    // terminator.
    std::snprintf(info.serial, sizeof info.serial, "%u", static_cast<unsigned>(BytesBEToInt(bytes)));
    std::uint8_t state = 0;
    if (!ReadByte(port, table.tapeState, state))
        return false;
    // Zero means closed, and any other value counts as open; the shift state below follows the
    // same rule.
    info.tapeClosed = state == 0;
    if (!ReadByte(port, table.shiftState, state))
        return false;
    info.shiftClosed = state == 0;
    return true;
}

void ClearBases(RegisterInfo& info)
{
    info.tovarBaseType = 0;
    info.tovarCapacity = 0;
    info.cardBaseType = 0;
    info.cardCapacity = 0;
    info.cardBaseStart = 0;
}

bool ReadBases(TCOMPort& port)
{
    RegisterInfo& info = Identified();
    const ModelTable& table = CurrentModelTable();
    // Cleared first, so a failed read does not leave the bases of an earlier register in place.
    ClearBases(info);
    std::uint8_t type = 0;
    if (!ReadByte(port, table.tovarBaseType, type))
        return false;
    info.tovarBaseType = type;
    // These capacities are the fixed ones; the movable boundary below replaces them for type 3 on
    // model 3.
    info.tovarCapacity = type > 0 ? TovarCapacity(type, info.model) : 0;
    info.cardBaseType = info.model == 3 && type == 3 ? 1 : 0;
    info.cardCapacity = info.cardBaseType > 0 ? CardCapacity(info.cardBaseType, info.model) : 0;
    // Only model 3 has a movable boundary; a boundary outside the base area
    // leaves no room rather than a wrapped-around capacity.
    if (type == 3 && info.model == 3) {
        std::uint8_t boundary[2] = {};
        if (!ReadMemory(port, boundary, table.cardBoundary, 2))
            return false;
        const auto start = static_cast<std::uint16_t>(BytesBEToInt(boundary, 2));
        info.cardBaseStart = start;
        // Goods records fill the space from the base start up to the boundary and cards the space
        // from there to the area end. Division drops an incomplete last record, and a boundary
        // equal to the base start gives a goods capacity of 0.
        info.tovarCapacity = start > table.tovarBaseStart
                                 ? static_cast<std::uint16_t>((start - table.tovarBaseStart) / TovarRecordSize(3))
                                 : 0;
        info.cardCapacity = start < table.baseAreaEnd
                                ? static_cast<std::uint16_t>((table.baseAreaEnd - start) / CardRecordSize)
                                : 0;
    }
    return true;
}

// Returns false only when the frame cannot be sent. Silence or an invalid reply returns true with
// answered false, which lets the caller try the other protocol.
bool TradingProbe(TCOMPort& port, bool& answered)
{
    answered = false;
    std::array<std::uint8_t, FrameSize> frame{};
    BuildFrame(frame.data(), CmdTradingMemory, DirRead, 1, 0, 1);
    if (!port.WriteBlock(frame.data(), FrameSize))
        return false;
    std::array<std::uint8_t, ProbeReplySize> reply{};
    answered = port.ReadBlock(reply.data(), ProbeReplySize) && reply[0] == 0x15 &&
               reply[10] == FrameChecksum(reply.data());
    return true;
}

bool TransportProbe(TCOMPort& port)
{
    std::array<std::uint8_t, FrameSize> frame{};
    BuildFrame(frame.data(), CmdTransportMemory, DirRead, 1, 0, 2);
    std::uint8_t echo = 0;
    if (!port.WriteBlock(frame.data(), FrameSize) || !port.ReadBlock(&echo, 1))
        return false;
    // The register must send back the frame's check byte before the exchange goes on. The error is
    // set again here because the trading probe may have replaced the one set at the start.
    if (echo != frame[10]) {
        SetError(VEMTAR9_ERR_UNKNOWN_MODEL);
        return false;
    }
    const std::uint8_t dataAndCheck[2] = {0, 0};
    std::array<std::uint8_t, ProbeReplySize> reply{};
    // The reply is taken off the line for its arrival; its content is not used.
    return port.WriteBlock(dataAndCheck, 2) && port.ReadBlock(reply.data(), ProbeReplySize);
}

}  // namespace

// The tag must point to at least 4 readable bytes.
std::uint8_t MatchFirmwareTag(const std::uint8_t* tag)
{
    for (const FirmwareTag& entry : FirmwareTags) {
        if (std::equal(entry.bytes, entry.bytes + 4, tag))
            return entry.model;
    }
    return 0;
}

bool IdentifyKKM(TCOMPort& port)
{
    // Set in advance for failures that bring no code of their own. Success does not clear it here.
    SetError(VEMTAR9_ERR_UNKNOWN_MODEL);
    RegisterInfo& info = Identified();
    bool trading = false;
    if (!TradingProbe(port, trading))
        return false;
    if (trading) {
        // The order matters: ReadModel selects the table that the other two use. Model 1 stands if
        // the tag is unknown.
        if (!ReadModel(port, 1) || !ReadSerialAndStates(port) || !ReadBases(port))
            return false;
        SetBlockLimit(32);
        return true;
    }
    if (!TransportProbe(port) || !ReadModel(port, 2))
        return false;
    // A transport register has no bases: forget those of an earlier trading one.
    ClearBases(info);
    if (!ReadSerialAndStates(port))
        return false;
    // The reads above take at most 4 bytes, so they fit under either limit.
    SetBlockLimit(64);
    return true;
}

}  // namespace vemtar9
