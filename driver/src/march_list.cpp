// Walking and changing the route list in a transport register's memory.
#include "march_list.h"

#include "library_state.h"
#include "march_encoding.h"
#include "model_tables.h"
#include "protocol.h"
#include "vemtar9.h"

#include <algorithm>

namespace vemtar9 {

namespace {

// Reaches stored routes by following links through register memory and moves bytes in pieces no
// longer than BlockLimit. Each piece advances the progress first, and that is the point where a
// stop request can end the transfer. A changed list is finished by an end marker and a commit,
// tried again after a failure with the line resynchronised. Addresses come from the table of the
// identified model, so identification has to come first.
std::uint16_t PieceSize(std::uint32_t n, std::uint32_t done)
{
    return static_cast<std::uint16_t>(std::min<std::uint32_t>(BlockLimit(), n - done));
}

// False when the transfer must stop before its next piece.
bool Advance(std::uint16_t n, StopRule rule)
{
    if (rule == StopRule::Ignore) {
        AdvanceProgressUnstoppable(n);
        return true;
    }
    return !AdvanceProgress(n);
}

}  // namespace

bool GetMarchAddress(TCOMPort& port, std::uint8_t index, std::uint16_t& address)
{
    std::uint8_t count = 0;
    if (!GetMarchCount(port, count))
        return false;
    if (count == 0 || index >= count) {
        SetError(VEMTAR9_ERR_WRONG_MARCH_INDEX);
        return false;
    }
    address = CurrentModelTable().marchAreaStart;
    for (std::uint8_t i = 0; i < index; ++i) {
        // The address is passed by value and as the result, so each step replaces it with the next
        // route's; a failed read leaves it at the last route reached.
        if (!ReadMarchLink(port, address, address))
            return false;
    }
    return true;
}

bool ReadMarchLink(TCOMPort& port, std::uint16_t address, std::uint16_t& link)
{
    std::uint8_t bytes[2] = {};
    if (!ReadMemory(port, bytes, static_cast<std::uint16_t>(address + CurrentModelTable().marchLinkOffset), 2))
        return false;
    link = static_cast<std::uint16_t>(bytes[0] << 8 | bytes[1]);
    return true;
}

bool ReadPieces(TCOMPort& port, std::uint16_t address, std::uint8_t* out, std::uint32_t n, StopRule rule)
{
    for (std::uint32_t done = 0; done < n;) {
        const std::uint16_t piece = PieceSize(n, done);
        if (!Advance(piece, rule) || !ReadMemory(port, out + done, static_cast<std::uint16_t>(address + done), piece))
            return false;
        done += piece;
    }
    return true;
}

// Pieces sent before a stop or an error stay in register memory; nothing here takes them back.
bool WritePieces(TCOMPort& port, std::uint16_t address, const std::uint8_t* data, std::uint32_t n,
                 StopRule rule)
{
    for (std::uint32_t done = 0; done < n;) {
        const std::uint16_t piece = PieceSize(n, done);
        if (!Advance(piece, rule) || !WriteMemory(port, data + done, static_cast<std::uint16_t>(address + done), piece))
            return false;
        done += piece;
    }
    return true;
}

bool EndMarchList(TCOMPort& port, std::uint16_t address)
{
    const std::uint8_t end = MarchListEnd;
    return WriteMemory(port, &end, address, 1) && CommitMarchs(port);
}

bool CloseMarchList(TCOMPort& port, std::uint16_t address)
{
    for (int attempt = 0; attempt < MaxCloseAttempts; ++attempt) {
        // A failed resynchronisation ends the tries at once; only a failed marker or commit leads
        // to another.
        if (!ResynchroniseLine(port))
            return false;
        if (EndMarchList(port, address))
            return true;
    }
    return false;
}

void CloseMarchListAfterFailure(TCOMPort& port, std::uint16_t address)
{
    // Taken first, since the closing attempts may set an error of their own.
    const std::uint8_t error = LastError();
    CloseMarchList(port, address);
    SetError(error);
}

}  // namespace vemtar9
