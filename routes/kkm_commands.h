// The register commands: each runs one exchange job under a progress window,
// waits for it and reports the outcome in the information or error box.
// One exchange runs at a time: a command started while another runs is
// refused with a message.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "routes/exchange_jobs.h"

namespace routes {

// Why a register command is refused while another runs, and why it fails
// without the driver library.
extern const char* const MsgKKMBusy;
extern const char* const MsgNoDriver;
// MsgNoDriver with why the library did not load: the file and where it was
// looked for.
std::string NoDriverMessage();

// Whether a register command is running now.
bool KKMBusy();
// Asks the exchange running now to stop, as its progress window's "Прервать"
// does; nothing when none runs. The command still ends in its own time and
// shows its own result.
void StopKKMJob();

// Replaces the register's routes by the first `count` routes of the list.
// Like writing one route, first offers to bring the register's rounding and
// tariffs into line with the defaults; a register that cannot take the list
// (its model, the routes' kinds or their number) is refused before that, and
// nothing in it changes.
void WriteMarchsToKKM(std::uint8_t port, const TVemtar9Marchs& marchs, std::uint8_t count);
bool ReadTarifsFromKKM(std::uint8_t port, TVemtar9TarifTable& tarifs, TVemtar9BagagTable& bagag);
// Refuses, starting no exchange, tables with a value out of range.
void WriteTarifsToKKM(std::uint8_t port, const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag);
void DeleteMarchFromKKM(std::uint8_t port, const std::string& numKKM, std::uint8_t index);
bool ReadMarchInfoFromKKM(std::uint8_t port, std::vector<TVemtar9MarchInfoRec>& info, std::uint8_t& count);
bool ReadPropFromKKM(std::uint8_t port, TVemtar9Properties& props);
void WritePropToKKM(std::uint8_t port, const TVemtar9Properties& props);

} // namespace routes
