// The built-in EDIT window class, single- and multi-line.
//
// Character positions, selections, counts and the text limit are in UTF-16
// units, as the platform's wide edit windows count them; the text that goes
// in and out (WM_SETTEXT, WM_GETTEXT, EM_REPLACESEL, EM_GETLINE, the
// clipboard) is UTF-8, and WM_GETTEXTLENGTH and EM_GETLINE count its bytes.
#pragma once

#include "platform/user/window.h"

namespace platform {

// The class record of "EDIT", for the table of built-in classes.
WNDCLASS DescribeEditClass();

}  // namespace platform
