// Identification of the register at the start of every device function: the
// protocol family, the model by its firmware tag, the serial number, the shift
// and control-tape states and, on trading models, the goods and card bases.
#pragma once

#include <cstdint>

namespace vemtar9 {

class TCOMPort;

// Fills Identified(); false with error 25 or the error of the failing step.
bool IdentifyKKM(TCOMPort& port);

// Model 3, 4 or 5 for a known 4-byte firmware tag, else 0.
std::uint8_t MatchFirmwareTag(const std::uint8_t* tag);

}  // namespace vemtar9
