// System sounds. The program plays none aloud: a sound request is only
// recorded (an alias, or the stop request), so that tests can see what would
// have been played.
#pragma once

#include <string>
#include <vector>

#include "platform/user/types.h"

namespace platform {

enum : DWORD {
    SND_SYNC = 0x0000,
    SND_ASYNC = 0x0001,
    SND_NODEFAULT = 0x0002,
    SND_NOSTOP = 0x0010,
    SND_NOWAIT = 0x00002000,
    SND_ALIAS = 0x00010000,
};

// Null stops the current sound (recorded as an empty name).
bool PlaySound(const char* name, void* module, DWORD flags);
// What was asked for since the last clear, in order.
const std::vector<std::string>& PlayedSounds();
void ClearPlayedSounds();

}  // namespace platform
