// The data layer's value units.
#include "ui/data/values/values_units.h"

#include "platform/rtl/units.h"
#include "ui/data/values/data_strings.h"

namespace data {

void AddDataValueUnits() { platform::AddUnit("cxDataStrings", &RegisterDataStrings, &UnregisterDataStrings); }

}  // namespace data
