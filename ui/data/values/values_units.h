// Start-up and shut-down of the data layer's values: its message texts and
// the registry of value types.
#pragma once

namespace data {

// Adds the units to the platform's unit registry, in their order.
void AddDataValueUnits();

}  // namespace data
