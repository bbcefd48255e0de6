// The values every painter operation takes: button and check states, painter
// styles and look-and-feel kinds, arrow directions, scroll-bar parts, side
// sets, alignments and the custom-draw callback.
#pragma once

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "platform/forms/control_types.h"
#include "platform/rtl/event.h"
#include "ui/foundation/graphics/canvas.h"

// Side sets are the canvas's (bLeft, bTop, bRight, bBottom); the neighbours
// of a header cell use the same bits for the sides on which another header
// touches it.
namespace foundation {

using platform::TColor;
using platform::TPoint;
using platform::TRect;
using platform::TSize;

enum TcxButtonState { cxbsDefault = 0, cxbsNormal = 1, cxbsHot = 2, cxbsPressed = 3, cxbsDisabled = 4 };
enum TcxCheckBoxState { cbsUnchecked = 0, cbsChecked = 1, cbsGrayed = 2 };
enum TcxPainterStyle { psFlat = 0, psStandard = 1, psUltraFlat = 2, psNative = 3, psOffice11 = 4 };
enum TcxLookAndFeelKind { lfFlat = 0, lfStandard = 1, lfUltraFlat = 2, lfOffice11 = 3 };
enum TcxArrowPointing { apUp = 0, apDown = 1, apLeft = 2, apRight = 3 };
enum TcxScrollBarPaintPart {
    sppNone = 0,
    sppLineUp = 1,
    sppLineDown = 2,
    sppThumb = 3,
    sppPageUp = 4,
    sppPageDown = 5,
};
enum TcxAlignmentVert { vaTop = 0, vaBottom = 1, vaCenter = 2 };
using TcxAlignmentHorz = platform::TAlignment;

// The two colour values with a meaning of their own.
constexpr TColor clcxNone = 0x1FFFFFFF;     // draw nothing
constexpr TColor clcxDefault = 0x20000000;  // no colour chosen: the default applies

// Called with the canvas and the bounds before a cell's background is
// filled; answering true means it painted the background itself.
using TcxDrawBackgroundEvent = platform::TEvent<bool(TcxCanvas* canvas, const TRect& bounds)>;

TcxLookAndFeelKind PainterStyleToKind(TcxPainterStyle style);
TcxArrowPointing ScrollBarArrowPointing(bool horizontal, TcxScrollBarPaintPart part);

}  // namespace foundation
