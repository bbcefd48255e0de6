// The library demos' start and stop.
#include "tests/demo_support/foundation_units.h"

#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

namespace demo {

using namespace foundation;

// The forms come up first and InitializeUnits runs last, after the Add calls have named the units.
// A new unit group therefore belongs above that call, and `containers` has to be decided here.
void StartFoundation(bool containers) {
    platform::InitializeForms();
    ComputePlatformFlags();
    RegisterOffice11Pictures();
    AddPainterUnits();
    AddLookAndFeelUnits();
    AddControlsUnits();
    if (containers) {
        AddContainerUtilityUnits();
        AddPopupWindowUnits();
    }
    platform::InitializeUnits();
}

// Undoes StartFoundation in reverse: units first, forms last. Between the two, the loop drops
// Office 11 colour users until the count is zero, however many are left.
void StopFoundation() {
    platform::FinalizeUnits();
    while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
    platform::FinalizeForms();
}

}  // namespace demo
