// Where a group box's caption goes: the side an alignment puts it on, the
// text flags it is drawn with, and its rectangle for each of the thirteen
// alignments, framed or in panel style.
#pragma once

#include "platform/base/geometry.h"

namespace controls {

enum TcxCaptionAlignment {
    alTopLeft,
    alTopCenter,
    alTopRight,
    alBottomLeft,
    alBottomCenter,
    alBottomRight,
    alLeftTop,
    alLeftCenter,
    alLeftBottom,
    alRightTop,
    alRightCenter,
    alRightBottom,
    alCenterCenter,
};

// The caption side as the painters take it: 0 top, 1 bottom, 2 left,
// 3 right, 4 none.
enum : int { cxCaptionTop = 0, cxCaptionBottom = 1, cxCaptionLeft = 2, cxCaptionRight = 3, cxCaptionNone = 4 };
int cxCaptionSideOfAlignment(TcxCaptionAlignment alignment);

// DT_ flags: single line outside panel style; in panel style by the
// alignment, word-wrapped when asked.
unsigned GroupBoxTextFlags(TcxCaptionAlignment alignment, bool panelStyle, bool wordWrap);
// A side caption of a framed box, drawn turned.
bool IsVerticalCaption(TcxCaptionAlignment alignment, bool panelStyle);

// The caption of a framed box in a box of `width` x `height` with a
// shadow of `shadow` pixels, for a caption of `extent` (cx along the text);
// an empty extent gives an empty rectangle.
platform::TRect FramedCaptionRect(TcxCaptionAlignment alignment, int width, int height, int shadow,
                                  platform::TSize extent);
// A panel's caption: `measured` (the text measured inside `bounds`) moved
// into `bounds` by the alignment and clipped to them.
platform::TRect PanelCaptionRect(TcxCaptionAlignment alignment, const platform::TRect& bounds,
                                 platform::TSize measured);
// The panel caption's indents: the sides of `bounds` that `indent` moves in.
platform::TRect IndentPanelBounds(TcxCaptionAlignment alignment, const platform::TRect& bounds, int indent);

}  // namespace controls
