// The message box's 32 by 32 icons: hand (stop), question, exclamation and
// asterisk (information), drawn smooth over whatever lies beneath.
#pragma once

#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"

namespace platform::user_internal {

enum class SystemIcon { None, Hand, Question, Exclamation, Asterisk };

inline constexpr int kSystemIconSize = 32;

void DrawSystemIcon(HDC dc, int x, int y, SystemIcon icon);

}  // namespace platform::user_internal
