// System sounds, recorded rather than played.
#include "platform/user/sound.h"

namespace platform {

namespace {

std::vector<std::string>& Played() {
    static std::vector<std::string> played;
    return played;
}

}  // namespace

bool PlaySound(const char* name, void*, DWORD) {
    Played().push_back(name ? name : "");
    return true;
}

const std::vector<std::string>& PlayedSounds() { return Played(); }

void ClearPlayedSounds() { Played().clear(); }

}  // namespace platform
