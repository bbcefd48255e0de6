// The data layer's value units.
#include "ui/data/values/values_units.h"

#include "platform/rtl/units.h"
#include "ui/data/values/data_strings.h"
#include "ui/data/values/value_types.h"

namespace data {

// Registers two units with the platform, message strings before value types, each with its own
// start-up and shut-down routine.
void AddDataValueUnits() {
    platform::AddUnit("cxDataStrings", &RegisterDataStrings, &UnregisterDataStrings);
    platform::AddUnit("cxDataValueTypes", &RegisterValueTypes, &UnregisterValueTypes);
}

}  // namespace data
