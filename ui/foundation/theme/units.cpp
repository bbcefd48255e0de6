// The theme units.
#include "ui/foundation/theme/units.h"

#include "platform/rtl/units.h"
#include "ui/foundation/theme/composition.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/office11_paint.h"
#include "ui/foundation/theme/theme_binding.h"
#include "ui/foundation/theme/theme_manager.h"

namespace foundation {

// Registers the start and stop functions of the theme units. The manager is added after the
// binding because its start tests whether the library is bound, and its stop closes handles
// through it.
void AddThemeUnits() {
    platform::AddUnit("cxThemeBinding", &BindThemeLibrary, &UnbindThemeLibrary);
    platform::AddUnit("dxThemeManager", &InitThemeManager, &FinalizeThemeManager);
    platform::AddUnit(
        "dxOffice11",
        [] {
            RegisterOffice11Pictures();
            BindGradientFill();
        },
        [] {
            while (Office11ColorsUserCount() > 0) RemoveOffice11ColorsUser();
            // Comes after the loop, when no user of the colours is left.
            UnbindGradientFill();
        });
    platform::AddUnit("cxComposition", &BindCompositionApi, &UnbindCompositionApi);
}

}  // namespace foundation
