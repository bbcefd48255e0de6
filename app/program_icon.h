// The program's icon, a route ticket on a blue tile: the picture the main
// window's caption shows, drawn at the caption's size. The same drawing
// in larger sizes is installed for the desktop's menu.
#pragma once

#include "platform/user/types.h"

namespace platform {
class TCustomForm;
}

namespace app {

// The caption icon, made on first use and kept for the life of the process;
// null when the resource is missing.
platform::HICON ProgramIcon();

// Gives the form a copy of the program's icon: its window's caption shows
// it, and so does the menu bar's system-menu item while it is a maximised
// child.
void SetProgramIcon(platform::TCustomForm& form);

}  // namespace app
