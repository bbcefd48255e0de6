// The text editor kind's filter edit helper and registration.
#include "ui/editors/text_edit_filter_helper.h"

#include "ui/editors/edit_properties.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/text_edit_properties.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors {

using namespace platform;

// The instance is built on the first call and lives until the program ends, so registering and
// unregistering hand over the same pointer.
TcxCustomFilterEditHelperClass TcxFilterTextEditHelper::Class() {
    static const TcxFilterTextEditHelper instance;
    return &instance;
}

ClassRef<TcxCustomEditProperties> TcxFilterTextEditHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxTextEditProperties>();
}

void TcxFilterTextEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    // The base runs first, so the settings below win over whatever it put into the same
    // properties.
    TcxCustomFilterEditHelper::PrepareValueProperties(properties, editProperties, hasButtons);
    properties->SetAutoSelect(true);
    auto* text = dynamic_cast<TcxCustomTextEditProperties*>(properties);
    // Properties of a kind not derived from the text editor's keep the auto-select set above and
    // skip the text-only settings.
    if (!text) return;
    text->SetHideSelection(true);
    text->SetViewStyle(vsNormal);
}

void RegisterTextEditProperties() {
    EditPropertiesRegistry()->RegisterItem(TcxTextEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryTextItem));
    FilterEditHelperRegistry()->AddPair(TcxTextEditProperties::StaticClass(), TcxFilterTextEditHelper::Class());
}

// Takes the two registrations back in the reverse order of RegisterTextEditProperties: the helper
// pair goes first, then the kind itself. Both calls must name the same class and helper as the
// registration did.
void UnregisterTextEditProperties() {
    UnregisterFilterEditHelper(TcxTextEditProperties::StaticClass(), TcxFilterTextEditHelper::Class());
    EditPropertiesRegistry()->UnregisterItem(TcxTextEditProperties::StaticClass());
}

}  // namespace editors
