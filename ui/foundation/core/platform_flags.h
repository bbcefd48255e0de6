// Flags telling which system the program runs on, computed once from the
// system's version before any other part of the library starts.
#pragma once

namespace foundation {

struct TPlatformFlags {
    bool Platform9x = false;
    bool Platform95 = false;
    bool Platform98 = false;
    bool PlatformMe = false;
    bool PlatformNT = false;
    bool Platform2000 = false;
    bool Platform2000Up = false;
    bool PlatformXPLine = false;
    bool PlatformXPUp = false;
    bool Platform5x = false;
    bool Platform6x = false;
    bool Platform6Up = false;
    bool Platform61 = false;
    bool PlatformWow64 = false;
};

// The flags of a platform identifier and version.
TPlatformFlags PlatformFlagsFor(unsigned platformId, unsigned major, unsigned minor, bool wow64);
// The flags computed by the last ComputePlatformFlags.
const TPlatformFlags& PlatformFlags();
// Reads the system's version (and IsWow64Process when present) again.
void ComputePlatformFlags();

}  // namespace foundation
