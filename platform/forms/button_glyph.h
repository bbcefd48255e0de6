// The face of a button drawn by the class library: a glyph bitmap holding
// one to four images side by side (up, disabled, down, held down), drawn
// with its bottom-left colour left out, and the caption beside it in the
// chosen layout.
#pragma once

#include <string>

#include "platform/gdi/gdi_types.h"

namespace platform {

class TBitmap;
class TFont;

enum TButtonLayout { blGlyphLeft, blGlyphRight, blGlyphTop, blGlyphBottom };
enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

struct TButtonFace {
    TBitmap* glyph = nullptr;  // null or empty: caption only
    int numGlyphs = 1;
    std::string caption;
    TFont* font = nullptr;
    TButtonLayout layout = blGlyphLeft;
    // Pixels from the edge to the glyph; -1 centres glyph and caption together.
    int margin = -1;
    // Pixels between the glyph and the caption.
    int spacing = 4;
};

// Draws the glyph and caption inside `client` for the state; a disabled
// state without its own image shows the glyph embossed, as disabled text is.
void DrawButtonFace(HDC dc, const TButtonFace& face, const TRect& client, TButtonState state);

}  // namespace platform
