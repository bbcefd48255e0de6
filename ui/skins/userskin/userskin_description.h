// Reading the built-in skin's description (userskin.txt) into a skin.
#pragma once

#include <istream>

#include "ui/skins/skin_objects.h"

namespace userskin {

// Fills the empty skin from the description; every list is sorted by name.
// Throws std::runtime_error naming the line of a fault.
void BuildSkin(skins::TdxSkin& skin, std::istream& input);

}  // namespace userskin
