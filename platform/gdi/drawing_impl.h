// Helpers shared by the classic drawing routines. Internal.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace platform::gdi {

// Fills (l, t, r, b) with a colour; nothing for an empty rectangle.
void FillSolid(HDC dc, int l, int t, int r, int b, COLORREF c);

}  // namespace platform::gdi
