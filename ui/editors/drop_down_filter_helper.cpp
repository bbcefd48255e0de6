// The drop-down and combo box filter helpers and the kinds' registration.
#include "ui/editors/drop_down_filter_helper.h"

#include "ui/editors/combo_box.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/popup_edit.h"

namespace editors {

using namespace platform;

// Supplies the filter helpers for drop-down and combo box values and registers the editor kinds.
// Each Class() hands out one shared instance, created on first use, and its address stands for the
// helper in the registry. Registering and unregistering therefore pass the same pointer.
TcxCustomFilterEditHelperClass TcxFilterDropDownEditHelper::Class() {
    static const TcxFilterDropDownEditHelper instance;
    return &instance;
}

TcxCustomFilterEditHelperClass TcxFilterComboBoxHelper::Class() {
    static const TcxFilterComboBoxHelper instance;
    return &instance;
}

ClassRef<TcxCustomEditProperties> TcxFilterComboBoxHelper::GetValueEditorPropertiesClass() const {
    return ClassOf<TcxComboBoxProperties>();
}

void TcxFilterComboBoxHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                     TcxCustomEditProperties* editProperties,
                                                     bool hasButtons) const {
    // Runs first so that the fixed choices below win over whatever the inherited step puts into
    // the properties.
    Derive::PrepareValueProperties(properties, editProperties, hasButtons);
    auto* combo = dynamic_cast<TcxCustomComboBoxProperties*>(properties);
    // Properties of another kind keep just the inherited preparation.
    if (!combo) return;
    // Removing the glyph also turns a glyph button back into a drop-down button.
    combo->SetButtonGlyph(nullptr);
    combo->SetDropDownRows(8);
    combo->SetDropDownListStyle(lsEditList);
    // Immediate drop-down is on by default in drop-down properties, so it has to be switched off
    // here.
    combo->SetImmediateDropDown(false);
    combo->SetPopupAlignment(taLeftJustify);
    combo->SetRevertable(false);
}

void RegisterDropDownEditorKinds() {
    EditPropertiesRegistry()->RegisterItem(TcxComboBoxProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryComboBoxItem));
    EditPropertiesRegistry()->RegisterItem(TcxPopupEditProperties::StaticClass(),
                                           foundation::ResolveResString(scxSEditRepositoryPopupItem));
    // Only the combo box is paired with a helper here; the popup editor is registered as a kind
    // alone.
    FilterEditHelperRegistry()->AddPair(TcxComboBoxProperties::StaticClass(), TcxFilterComboBoxHelper::Class());
}

void UnregisterDropDownEditorKinds() {
    // Undoes the registration in reverse order, so the helper's pairing goes before the kind it
    // refers to.
    UnregisterFilterEditHelper(TcxComboBoxProperties::StaticClass(), TcxFilterComboBoxHelper::Class());
    EditPropertiesRegistry()->UnregisterItem(TcxPopupEditProperties::StaticClass());
    EditPropertiesRegistry()->UnregisterItem(TcxComboBoxProperties::StaticClass());
}

}  // namespace editors
