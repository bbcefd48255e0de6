// The mark that shows where a dragged link would land while customizing:
// an I shape six pixels wide at the start or end of a link, drawn by
// inverting the pixels so that drawing it again erases it.
#pragma once

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"

namespace bars {

class TCustomdxBarControl;
class TdxBarItemLink;

struct TdxBarDropMark {
    // The link's rectangle (the window's client rectangle without a link);
    // the mark stands at its start, or at its end.
    platform::TRect Rect;
    bool AtEnd = false;
    // The links run downwards: the shape is turned.
    bool Vertical = false;
};

// Where the mark goes for a drop on `link` (none: the window's start), on
// its first or second half, with or without starting a group: a drop that
// starts a group on the first half marks the end of the previous link; a
// drop after a link that the next one follows in the row, without a group
// between them, marks the start of the next link.
TdxBarDropMark DropMarkFor(TCustomdxBarControl* window, TdxBarItemLink* link, bool firstPart, bool beforeGroup,
                           bool vertical);
void DrawDropMark(platform::HDC dc, const TdxBarDropMark& mark);

}  // namespace bars
