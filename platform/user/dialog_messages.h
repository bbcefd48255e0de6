// Message numbers that only dialog-like windows use, kept apart from the
// common list so that adding one rebuilds only their few users.
#pragma once

#include "platform/user/types.h"

namespace platform {

// Moves a form's focus: with lParam 0, to the next control (wParam 0) or the
// previous one (wParam not 0); otherwise to the control whose window wParam is.
inline constexpr UINT WM_NEXTDLGCTL = 0x0028;

}  // namespace platform
