// The grid's layout paths cast along the classes' own chain.
#pragma once

#include "platform/rtl/class_cast.h"

namespace grid {

using platform::ClassCast;

}  // namespace grid
