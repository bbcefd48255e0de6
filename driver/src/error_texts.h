// The texts of the error codes and of the register models, in code page 1251.
#pragma once

#include <cstdint>

namespace vemtar9 {

// Text of an error code 21..56; empty for any other code.
const char* ErrorText(std::uint8_t code);
// Description of model 1..5; "Не определен" for any other value.
const char* ModelDescription(std::uint8_t model);

}  // namespace vemtar9
