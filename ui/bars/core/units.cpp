// The bars' units.
#include "ui/bars/core/units.h"

#include "platform/rtl/units.h"
#include "ui/bars/core/bar_texts.h"
#include "ui/bars/core/design_controller.h"

namespace bars {

void AddBarsUnits() {
    platform::AddUnit("dxBarStrs", &AddBarsResourceStrings, &RemoveBarsResourceStrings);
    platform::AddUnit("dxBar", &AllowBarDesignController, &FreeBarDesignController);
}

}  // namespace bars
