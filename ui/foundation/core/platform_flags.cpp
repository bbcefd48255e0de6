// The platform flags.
#include "ui/foundation/core/platform_flags.h"

#include "platform/user/system.h"

namespace foundation {

namespace {
// Turns a platform identifier and version numbers into flags held in one shared record.
// ComputePlatformFlags fills the record and PlatformFlags hands it out by reference, so until the
// first computation every flag reads false.
TPlatformFlags& Flags() {
    static TPlatformFlags flags;
    return flags;
}
}  // namespace

TPlatformFlags PlatformFlagsFor(unsigned platformId, unsigned major, unsigned minor, bool wow64) {
    TPlatformFlags f;
    f.Platform9x = platformId == platform::VER_PLATFORM_WIN32_WINDOWS;
    // Within the 9x family only the minor number tells the systems apart; the major number is not
    // consulted.
    f.Platform95 = f.Platform9x && minor == 0;
    f.Platform98 = f.Platform9x && minor == 10;
    f.PlatformMe = f.Platform9x && minor == 90;
    f.PlatformNT = platformId == platform::VER_PLATFORM_WIN32_NT;
    f.Platform2000 = f.PlatformNT && major == 5 && minor == 0;
    f.Platform2000Up = f.PlatformNT && major >= 5;
    f.PlatformXPLine = f.PlatformNT && major == 5 && minor > 0;
    // Version 5.0 gives false here, while 5.1 and 6.1 both give true.
    f.PlatformXPUp = f.Platform2000Up && !f.Platform2000;
    f.Platform5x = f.Platform2000 || f.PlatformXPLine;
    f.Platform6x = f.PlatformNT && major == 6;
    f.Platform6Up = f.PlatformNT && major >= 6;
    f.Platform61 = f.PlatformNT && major == 6 && minor == 1;
    f.PlatformWow64 = wow64;
    return f;
}

const TPlatformFlags& PlatformFlags() { return Flags(); }

void ComputePlatformFlags() {
    platform::OSVERSIONINFO version;
    platform::GetVersionEx(&version);
    // The program runs natively, never under a 32-bit emulation layer, so
    // IsWow64Process, where present, reports false.
    const bool wow64 = false;
    // Assigns into the same record, so references obtained earlier from PlatformFlags see the new
    // values.
    Flags() = PlatformFlagsFor(version.dwPlatformId, version.dwMajorVersion, version.dwMinorVersion, wow64);
}

}  // namespace foundation
