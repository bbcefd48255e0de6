// Start-up and shut-down of the locale part of the data layer: the
// library's string table, the format controller and the calendar tables.
#pragma once

namespace data {

// Adds the units to the platform's unit registry.
void AddLocaleUnits();

}  // namespace data
