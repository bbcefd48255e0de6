// The editor units.
#include "ui/editors/units.h"

#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "platform/user/cursor.h"
#include "ui/data/filter/filter_texts.h"
#include "ui/editors/brush_cache.h"
#include "ui/editors/check_box.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/drop_down_filter_helper.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/filter_edit_helper.h"
#include "ui/editors/label_properties.h"
#include "ui/editors/mask_edit_filter_helper.h"
#include "ui/editors/repository.h"
#include "ui/editors/text_edit_filter_helper.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/custom_popup_window.h"

namespace editors {

// Registers the editors' parts by handing platform::AddUnit a name with a start-up and a shut-down
// callback for each. Texts come first, then the shared paint, style and property stores, then the
// single editor kinds. The container and popup-hook utilities are added at the end.
void AddEditorUnits() {
    platform::AddUnit(
        "cxEditConsts",
        [] {
            RegisterEditorStrings();
            // The resolver goes in once the strings are registered, so a lookup through it can
            // find them.
            data::cxSetResourceStringResolver(&foundation::ResolveResString);
        },
        [] {
            // Undone in reverse: the data layer loses its resolver before the strings behind it
            // are unregistered.
            data::cxSetResourceStringResolver(nullptr);
            UnregisterEditorStrings();
        });
    // There is nothing to start here, only a registry to free at shut-down.
    platform::AddUnit("cxFilterEditHelpers", nullptr, &FreeFilterEditHelperRegistry);
    platform::AddUnit("cxEditPaintUtils", &InitializeBrushCache, &FinalizeBrushCache);
    platform::AddUnit("cxEditStyles", &CreateDefaultEditStyleController, &FreeDefaultEditStyleController);
    platform::AddUnit("cxEditProperties", [] {
        CreateEditPropertiesList();
        // Without a Screen object the mouse-wheel cursor is skipped, while the properties list is
        // still created.
        if (platform::Screen)
            platform::Screen->SetCursors(crcxEditMouseWheel, platform::LoadCursor(nullptr, "CXEDIT_MOUSEWHEEL"));
    }, [] {
        FreeEditPropertiesRegistry();
        FreeSharedEditRepository();
        // The list is freed last, after the registry and the shared repository.
        FreeEditPropertiesList();
    });
    platform::AddUnit("cxTextEdit", &RegisterTextEditProperties, &UnregisterTextEditProperties);
    platform::AddUnit("cxLabel", &RegisterLabelProperties, &UnregisterLabelProperties);
    platform::AddUnit("cxMaskEdit", &RegisterMaskEditProperties, &UnregisterMaskEditProperties);
    platform::AddUnit("cxDropDownEdit", &RegisterDropDownEditorKinds, &UnregisterDropDownEditorKinds);
    AddCheckBoxUnits();
    // The editors' lists lay their own bars by the scroll-bar information
    // the container utilities find; the drop-down editors close their
    // popups through the popup hooks.
    foundation::AddContainerUtilityUnits();
    foundation::AddPopupWindowUnits();
}

}  // namespace editors
