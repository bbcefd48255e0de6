// The library's text flags.
#include "ui/foundation/graphics/text_flags.h"

#include "platform/gdi/text.h"

namespace foundation {

using namespace platform;

// Translates the library's flag word into a DrawText format, one bit at a time. Left and top
// alignment need no test, because DT_LEFT and DT_TOP are zero.
UINT CanvasTextFlagsToPlatform(unsigned flags) {
    // The sense is inverted: without cxShowPrefix an ampersand is drawn as it stands.
    UINT result = (flags & cxShowPrefix) ? 0u : UINT{DT_NOPREFIX};
    if (flags & cxAlignRight) result |= DT_RIGHT;
    if (flags & cxAlignHCenter) result |= DT_CENTER;
    if (flags & cxAlignBottom) result |= DT_BOTTOM;
    if (flags & cxAlignVCenter) result |= DT_VCENTER;
    if (flags & cxSingleLine) result |= DT_SINGLELINE;
    if (flags & cxDontClip) result |= DT_NOCLIP;
    if (flags & cxExpandTabs) result |= DT_EXPANDTABS;
    // Without cxWordBreak the two character-breaking flags have no effect.
    if (flags & cxWordBreak) {
        result |= DT_WORDBREAK;
        if (!(flags & cxDontBreakChars))
            result |= DT_EDITCONTROL;
        else if (flags & cxNoFullWidthCharBreak)
            result |= DT_NOFULLWIDTHCHARBREAK;
    }
    if (flags & cxShowEndEllipsis) result |= DT_END_ELLIPSIS;
    if (flags & cxDontPrint) result |= DT_CALCRECT;
    if (flags & cxShowPathEllipsis) result |= DT_PATH_ELLIPSIS;
    return result;
}

}  // namespace foundation
