// The program's icon, a route ticket on a blue tile: the picture the main
// window's caption shows, drawn at the caption's size. The same drawing
// in larger sizes is installed for the desktop's menu.
#pragma once

#include "platform/user/types.h"

namespace app {

// The caption icon, made on first use and kept for the life of the process;
// null when the resource is missing.
platform::HICON ProgramIcon();

}  // namespace app
