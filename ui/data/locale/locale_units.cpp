// The locale part's units.
#include "ui/data/locale/locale_units.h"

#include "platform/rtl/units.h"
#include "ui/data/locale/calendar_table.h"
#include "ui/data/locale/format_controller.h"
#include "ui/data/locale/library_strings.h"

namespace data {

// Enters three units in the platform's registry: the string table is registered and later
// unregistered, while the format controller and calendar tables have no start-up step and are only
// freed.
void AddLocaleUnits() {
    platform::AddUnit("cxLibraryStrings", &RegisterLibraryStrings, &UnregisterLibraryStrings);
    platform::AddUnit("cxFormatController", nullptr, &FreeGlobalFormatController);
    platform::AddUnit("cxCalendarTables", nullptr, &FreeCalendarTables);
}

}  // namespace data
