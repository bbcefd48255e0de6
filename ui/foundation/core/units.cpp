// The core's units.
#include "ui/foundation/core/units.h"

#include "platform/rtl/units.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/core/rect_property.h"
#include "ui/foundation/core/resource_strings.h"

namespace foundation {

// Registers two units as pairs of start-up and shut-down calls, with the core's pair ahead of the
// one that registers and unregisters the class of TcxRect.
void AddCoreUnits() {
    platform::AddUnit("dxCore", &ComputePlatformFlags, &FreeResourceStringsRepository);
    platform::AddUnit(
        "cxGeometry", [] { platform::RegisterClass(TcxRect::StaticClass()); },
        [] { platform::UnRegisterClass(TcxRect::StaticClass()); });
}

}  // namespace foundation
