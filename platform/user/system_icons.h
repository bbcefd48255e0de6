// The system's 32 by 32 icons: application, hand (stop), question,
// exclamation and asterisk (information), drawn smooth so they sit on any
// background. The message box and the shared icon handles show these.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::user_internal {

enum class SystemIcon { None, Application, Hand, Question, Exclamation, Asterisk };

inline constexpr int kSystemIconSize = 32;

// Premultiplied BGRA pixels, row by row from the top; empty for None.
std::vector<std::uint32_t> SystemIconPixels(SystemIcon icon);

}  // namespace platform::user_internal
