// Load and Save: raw reads and writes of register memory (and of the fiscal
// memory of model 3), block by block with progress and stop.
#include "com_port.h"
#include "device_function.h"
#include "library_state.h"
#include "protocol.h"
#include "vemtar9.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace vemtar9;

namespace {

// Requires done to be below count, which both loops guarantee, so the subtraction stays positive.
// With a block limit of 64 and a count of 100, for instance, the pieces are 64 and then 36 bytes.
std::uint16_t PieceSize(std::uint16_t count, std::uint16_t done)
{
    return static_cast<std::uint16_t>(std::min<int>(BlockLimit(), count - done));
}

}  // namespace

bool Load(uint8_t Port, uint8_t Kind, uint8_t* Data, uint32_t DataSize, uint16_t Address,
          uint16_t Count)
{
    // A null Data counts as a buffer of size zero, so null passes only together with a Count of 0.
    if (Count > (Data ? DataSize : 0)) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return GuardExport([&] {
        // The requested range is zeroed before the register is contacted, so after a failure the
        // bytes that were not read are zero instead of leftovers. The test also keeps memset away
        // from a null Data.
        if (Count > 0)
            std::memset(Data, 0, Count);
        return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
            const std::uint8_t model = Identified().model;
            // This check sits inside the device function because it depends on the identified
            // model.
            if (Kind > VEMTAR9_MEMORY_FISCAL || (Kind == VEMTAR9_MEMORY_FISCAL && model != 3)) {
                SetError(VEMTAR9_ERR_NOT_SUPPORTED);
                return false;
            }
            SetProgressMax(Count);
            std::vector<std::uint8_t> piece(BlockLimit());
            for (std::uint16_t done = 0; done < Count;) {
                const std::uint16_t n = PieceSize(Count, done);
                if (AdvanceProgress(n))
                    return false;
                const auto at = static_cast<std::uint16_t>(Address + done);
                const bool read = Kind == VEMTAR9_MEMORY_FISCAL ? ReadFiscalMemory(com, piece.data(), at, n)
                                                                : ReadMemory(com, piece.data(), at, n);
                if (!read)
                    return false;
                // Copying only after a successful read keeps a partly filled block out of Data;
                // blocks copied earlier remain there when a later one fails.
                std::memcpy(Data + done, piece.data(), n);
                done = static_cast<std::uint16_t>(done + n);
            }
            return true;
        });
    });
}

bool Save(uint8_t Port, const uint8_t* Data, uint32_t DataSize, uint16_t Address, uint16_t Count)
{
    if (Count > (Data ? DataSize : 0)) {
        SetError(VEMTAR9_ERR_ARRAY_SIZE);
        return false;
    }
    return RunDeviceFunction(Port, ProgressReset::All, [&](TCOMPort& com) {
        SetProgressMax(Count);
        for (std::uint16_t done = 0; done < Count;) {
            const std::uint16_t n = PieceSize(Count, done);
            // Stopping here ends the transfer between blocks, and the blocks already sent stay
            // written.
            if (AdvanceProgress(n))
                return false;
            if (!WriteMemory(com, Data + done, static_cast<std::uint16_t>(Address + done), n))
                return false;
            done = static_cast<std::uint16_t>(done + n);
        }
        return true;
    });
}
