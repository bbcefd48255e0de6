// The texts of the list controls: the navigator's default hints by button
// index (the texts themselves are the editors') and the check list box's
// item limit.
#pragma once

#include "ui/foundation/core/resource_strings.h"

namespace controls {

extern const foundation::TResString cxSCheckListBoxItemLimit;

// The navigator's default hints by button index.
extern const foundation::TResString* const NavigatorHints[16];

}  // namespace controls
