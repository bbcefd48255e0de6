// The library's own text flags (a 16-bit word) and their DrawText formats.
#pragma once

#include "platform/gdi/gdi_types.h"

namespace foundation {

enum : unsigned {
    cxAlignLeft = 0x0001,
    cxAlignRight = 0x0002,
    cxAlignHCenter = 0x0004,
    cxAlignTop = 0x0008,
    cxAlignBottom = 0x0010,
    cxAlignVCenter = 0x0020,
    cxSingleLine = 0x0040,
    cxDontClip = 0x0080,
    cxExpandTabs = 0x0100,
    cxShowPrefix = 0x0200,
    cxWordBreak = 0x0400,
    cxShowEndEllipsis = 0x0800,
    cxDontPrint = 0x1000,  // calculate the rectangle only
    cxShowPathEllipsis = 0x2000,
    cxDontBreakChars = 0x4000,  // with word break: no edit-control rules
    cxNoFullWidthCharBreak = 0x8000,
};

// DT_NOPREFIX unless cxShowPrefix; word break adds DT_EDITCONTROL unless
// cxDontBreakChars, and with it cxNoFullWidthCharBreak adds
// DT_NOFULLWIDTHCHARBREAK.
platform::UINT CanvasTextFlagsToPlatform(unsigned flags);

}  // namespace foundation
