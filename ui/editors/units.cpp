// The editor units.
#include "ui/editors/units.h"

#include "platform/rtl/units.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"

namespace editors {

void AddEditorUnits() {
    platform::AddUnit(
        "cxEditConsts",
        [] {
            RegisterEditorStrings();
            data::cxSetResourceStringResolver(&foundation::ResolveResString);
        },
        [] {
            data::cxSetResourceStringResolver(nullptr);
            UnregisterEditorStrings();
        });
    platform::AddUnit("cxEditPaintUtils", &InitializeBrushCache, &FinalizeBrushCache);
    platform::AddUnit("cxEditStyles", &CreateDefaultEditStyleController, &FreeDefaultEditStyleController);
    platform::AddUnit("cxEditProperties", &CreateEditPropertiesList, [] {
        FreeEditPropertiesRegistry();
        FreeEditPropertiesList();
    });
}

}  // namespace editors
