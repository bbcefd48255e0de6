// The hint of a manager once its delay is over: the fixed text, else the
// hint and shortcut its hint object gives.
#pragma once

#include "ui/bars/core/bar_types.h"

namespace bars {

// Shows the manager's requested hint now; hides the hint window when there
// is nothing to show.
void ShowRequestedHint(TdxBarManager* manager);

}  // namespace bars
