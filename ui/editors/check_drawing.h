// Measuring and drawing a check mark in every look: a user glyph strip,
// a look-and-feel painter, the theme's check box part, or drawn borders
// with the mark taken from the system check-box images.
#pragma once

#include "platform/base/colors.h"
#include "platform/base/geometry.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/painters/painter_types.h"

namespace foundation {
class TcxCanvas;
class TcxCustomLookAndFeelPainter;
}  // namespace foundation

namespace platform {
class TBitmap;
}

namespace editors {

// How a check box shows a value that is none of its three values.
enum TcxCheckBoxNullValueShowingStyle { nssUnchecked, nssInactive, nssGrayedChecked };

// The state of the mark as a button.
enum TcxCheckBoxButtonState { cbbsNormal = 0, cbbsHot = 1, cbbsPressed = 2, cbbsDisabled = 3 };

struct TcxCheckBoxCheckParams {
    foundation::TcxCheckBoxState State = foundation::cbsUnchecked;
    TcxCheckBoxNullValueShowingStyle NullStyle = nssGrayedChecked;
    const foundation::TcxCustomLookAndFeelPainter* Painter = nullptr;
    bool FillBackground = true;
    bool Focused = false;
    bool HotTracking = false;
    platform::TColor BackgroundColor = platform::clWindow;
    platform::TColor BorderColor = platform::clBtnShadow;
    bool Native = false;
    foundation::TcxContainerBorderStyle BorderStyle = foundation::cbs3D;
    int GlyphCount = 0;
    platform::TBitmap* Glyph = nullptr;
    TcxCheckBoxButtonState ButtonState = cbbsNormal;
};

void cxDrawCheckBoxCheck(foundation::TcxCanvas* canvas, const platform::TRect& rect, const TcxCheckBoxCheckParams& params);
// The image of a glyph strip that shows the state: groups of three
// (unchecked, checked, grayed) when the count divides by three, is odd or
// the state is grayed, else groups of two; the pressed group follows.
int cxCheckGlyphIndex(foundation::TcxCheckBoxState state, bool pressed, int glyphCount);
// The glyph's cell, else the painter's check size, else the theme's or the
// standard one.
platform::TSize cxGetCheckSize(foundation::TcxCanvas* canvas, bool native, platform::TBitmap* glyph, int glyphCount,
                               const foundation::TcxCustomLookAndFeelPainter* painter);
int cxCheckBorderOffset(foundation::TcxContainerBorderStyle borderStyle, bool native, bool hasGlyph,
                        const foundation::TcxCustomLookAndFeelPainter* painter);
int cxCheckBorderOffsetOfKind(foundation::TcxLookAndFeelKind kind, bool native, bool hasGlyph,
                              const foundation::TcxCustomLookAndFeelPainter* painter);
// The border style of a check drawn in a look.
foundation::TcxContainerBorderStyle cxCheckBorderStyleOfKind(foundation::TcxLookAndFeelKind kind);

// The mark where the system's unchecked and checked images differ
// (built at start-up, freed at shut-down).
void BuildCheckMarkMask();
void FreeCheckMarkMask();

}  // namespace editors
