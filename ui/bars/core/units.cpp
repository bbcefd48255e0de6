// The bars' units.
#include "ui/bars/core/units.h"

#include "platform/rtl/units.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/design/design_helpers.h"
#include "ui/bars/painters/flat_painter.h"
#include "ui/bars/painters/office11_painter.h"
#include "ui/bars/painters/standard_painter.h"
#include "ui/bars/painters/xp_painter.h"

namespace bars {

void AddBarsUnits() {
    // The screen's colour depth and the dithered brush; the first (silent)
    // sound request loads the sound library before any menu opens.
    platform::AddUnit(
        "dxBarCommon",
        [] {
            UpdateScreenColorDepth();
            RebuildDitheredBrush();
            PlayMenuSound(2);
        },
        &FreeDitheredBrush);

    platform::AddUnit("dxBarStrs", &AddBarsResourceStrings, &RemoveBarsResourceStrings);
    platform::AddUnit("dxBar", &InitBarsUnit, &DoneBarsUnit);
    // What the customizing popups of the bar windows offer.
    platform::AddUnit("dxBarDesign", &RegisterBarDesign, &UnregisterBarDesign);
    // The painters the managers make by their real style.
    platform::AddUnit("dxBarPainters", &RegisterStandardPainters, &UnregisterStandardPainters);
    platform::AddUnit("dxBarFlatPainter", &RegisterFlatPainter, &UnregisterFlatPainter);
    platform::AddUnit("dxBarXPPainter", &RegisterXPPainter, &UnregisterXPPainter);
    platform::AddUnit("dxBarOffice11Painter", &RegisterOffice11Painter, &UnregisterOffice11Painter);
}

}  // namespace bars
