// Mapping painter styles to look-and-feel kinds and scroll-bar line buttons
// to arrows.
#include "ui/foundation/painters/painter_types.h"

namespace foundation {

TcxLookAndFeelKind PainterStyleToKind(TcxPainterStyle style) {
    switch (style) {
        case psFlat: return lfFlat;
        case psUltraFlat: return lfUltraFlat;
        case psOffice11: return lfOffice11;
        default: return lfStandard;
    }
}

TcxArrowPointing ScrollBarArrowPointing(bool horizontal, TcxScrollBarPaintPart part) {
    if (horizontal) return part == sppLineUp ? apLeft : apRight;
    return part == sppLineUp ? apUp : apDown;
}

}  // namespace foundation
