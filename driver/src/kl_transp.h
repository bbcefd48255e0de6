// The transport control tape of model 2: the kinds of its records, and the
// export LoadKLTransp that expands each record into a full date and time.
#pragma once

#include <cstdint>

namespace vemtar9 {

// Kind 0..5 of a tape record from its bytes 4, 6 and 7.
std::uint8_t KLRecordKind(std::uint8_t byte4, std::uint8_t byte6, std::uint8_t byte7);
// Sub-kind 0..3 of a record of kind 0 or 1 from its bytes 4 and 5.
std::uint8_t KLRecordSubKind(std::uint8_t byte4, std::uint8_t byte5);

}  // namespace vemtar9
