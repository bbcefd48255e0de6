// The start-up of the bars: their texts, the design controller and the
// process-wide objects, added to the program's unit registry.
#pragma once

namespace bars {

void AddBarsUnits();

}  // namespace bars
