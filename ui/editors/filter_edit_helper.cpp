// The base filter edit helper, its registry and the value editor.
#include "ui/editors/filter_edit_helper.h"

#include <map>
#include <memory>

#include "platform/base/codepage.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/inplace_edit_list.h"

namespace editors {

using namespace platform;

namespace {

// Both globals are made on first use and freed together by FreeFilterEditHelperRegistry.
TcxFilterEditsController* filterEditsRegistry = nullptr;
// The helper instance of each registered helper class.
std::map<const TClassInfo*, TcxCustomFilterEditHelperClass>* helperInstances = nullptr;

// The key used for adding, removing and searching alike, so the three agree. Classes with the same
// parent share a key; a class without a parent is filed under itself.
const TClassInfo& FiledUnder(const TClassInfo& propertiesClass) {
    return propertiesClass.parent ? *propertiesClass.parent : propertiesClass;
}

}  // namespace

// The instance's address serves as the helper value, so it must outlive the registry entries; a
// function-local static does.
TcxCustomFilterEditHelperClass TcxCustomFilterEditHelper::Class() {
    static const TcxCustomFilterEditHelper instance;
    return &instance;
}

void TcxCustomFilterEditHelper::ClearPropertiesEvents(TcxCustomEditProperties* properties) const {
    properties->OnButtonClick = nullptr;
    properties->OnChange = nullptr;
    properties->OnEditValueChanged = nullptr;
    properties->OnValidate = nullptr;
}

// HasButtons is virtual, so a derived helper keeps its buttons by overriding that alone.
void TcxCustomFilterEditHelper::InitializeEdit(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties) const {
    PrepareValueProperties(edit->ActiveProperties(), editProperties, HasButtons());
}

bool TcxCustomFilterEditHelper::KeepsDefaultValuesProvider(TcxCustomEditProperties*) const { return true; }

// The text is made from the value just read from the editor, but by the column's properties, then
// turned from UTF-16 into UTF-8.
void TcxCustomFilterEditHelper::GetFilterValue(TcxCustomEdit* edit, TcxCustomEditProperties* editProperties,
                                               std::string& displayText, Variant& value) const {
    value = edit->EditValue();
    std::u16string text;
    editProperties->GetDisplayTextOfValue(value, text, false);
    displayText = Utf16ToUtf8(text);
}

TcxFilterControlOperators TcxCustomFilterEditHelper::GetOfferedOperators(TcxCustomEditProperties*,
                                                                        const data::TcxValueType* valueType,
                                                                        bool extendedSet) const {
    // Operator n sets bit n, so bit 0 stays clear. The extended set gives bits 1 to 14, 0x7FFE;
    // without a text type bits 7 and 8 go, leaving 0x7E7E. The short set gives 0x7FE and 0x67E. A
    // null type counts as not text.
    TcxFilterControlOperators operators = 0;
    const int last = extendedSet ? fcoNotInList : fcoNonBlanks;
    for (int op = fcoEqual; op <= last; ++op) operators |= FilterOperatorBit(op);
    if (!valueType || !valueType->IsTextType())
        operators &= ~(FilterOperatorBit(fcoLike) | FilterOperatorBit(fcoNotLike));
    return operators;
}

void TcxCustomFilterEditHelper::PrepareValueProperties(TcxCustomEditProperties* properties,
                                                       TcxCustomEditProperties* editProperties,
                                                       bool hasButtons) const {
    // Assign must come first, as it would overwrite the filter's settings made below.
    properties->Assign(editProperties);
    properties->Alignment()->SetHorz(taLeftJustify);
    properties->Alignment()->SetVert(taTopJustify);
    properties->SetBeepOnError(false);
    if (!hasButtons) properties->Buttons()->Clear();
    properties->SetReadOnly(false);
    properties->SetValidateOnEnter(true);
    if (!KeepsDefaultValuesProvider(editProperties)) properties->SetDefaultValuesProvider(nullptr);
    // Last, so that no handler brought over by Assign runs for the filter's editor.
    ClearPropertiesEvents(properties);
}

// The type must not be null. The value is passed by reference and may come back converted, so a
// caller that wants to keep its own passes a copy, as ValidateFilterValue does.
bool TcxCustomFilterEditHelper::CheckValueForType(const data::TcxValueType* valueType, Variant& value) const {
    return valueType->AcceptVariant(value);
}

// The base helper has nothing to put back; this is a hook for derived kinds.
void TcxCustomFilterEditHelper::PutFilterValue(TcxCustomEdit*, TcxCustomEditProperties*, const Variant&) const {}

// --- the registry ----------------------------------------------------------------------

void TcxFilterEditsController::AddPair(const TClassInfo& propertiesClass, TcxCustomFilterEditHelperClass helper) {
    // The association list stores class infos, while this map leads from a helper's class info to
    // its instance. Adding the same helper for several properties classes rewrites one entry.
    if (!helperInstances) helperInstances = new std::map<const TClassInfo*, TcxCustomFilterEditHelperClass>();
    (*helperInstances)[&helper->ClassType()] = helper;
    Associate(FiledUnder(propertiesClass), helper->ClassType());
}

// The instance stays in the map, since another properties class may still use the helper.
void TcxFilterEditsController::RemovePair(const TClassInfo& propertiesClass, TcxCustomFilterEditHelperClass helper) {
    Dissociate(FiledUnder(propertiesClass), helper->ClassType());
}

// Two steps: the list gives the helper's class for the key, then the map gives its instance. Null
// if either step finds nothing.
TcxCustomFilterEditHelperClass TcxFilterEditsController::HelperClassFor(const TClassInfo& propertiesClass) const {
    const TClassInfo* helperClass = AssociatedClass(FiledUnder(propertiesClass));
    if (!helperClass || !helperInstances) return nullptr;
    auto at = helperInstances->find(helperClass);
    return at == helperInstances->end() ? nullptr : at->second;
}

TcxFilterEditsController* FilterEditHelperRegistry() {
    if (!filterEditsRegistry) filterEditsRegistry = new TcxFilterEditsController();
    return filterEditsRegistry;
}

void UnregisterFilterEditHelper(const TClassInfo& propertiesClass, TcxCustomFilterEditHelperClass helper) {
    // Without a registry there is nothing to remove, and none is made for it.
    if (!filterEditsRegistry) return;
    filterEditsRegistry->RemovePair(propertiesClass, helper);
    if (filterEditsRegistry->EntryCount() == 0) FreeFilterEditHelperRegistry();
}

// The map holds borrowed pointers, so the helper instances survive. Registry pointers handed out
// earlier become invalid; the nulls let the next use start afresh.
void FreeFilterEditHelperRegistry() {
    delete filterEditsRegistry;
    filterEditsRegistry = nullptr;
    delete helperInstances;
    helperInstances = nullptr;
}

// Without a list the new editor has no owner, so the caller must free it.
TcxCustomEdit* ObtainFilterValueEditor(TcxCustomFilterEditHelperClass helper, TcxCustomEditProperties* properties,
                                       TcxInplaceEditList* inplaceEditList) {
    const ClassRef<TcxCustomEditProperties> propertiesClass = helper->GetValueEditorPropertiesClass();
    if (!propertiesClass) return nullptr;
    TcxCustomEdit* editor = nullptr;
    if (inplaceEditList) {
        editor = inplaceEditList->GetEditorOfClass(propertiesClass);
    } else {
        // The temporary properties object serves just to create the matching editor and is gone
        // before InitializeEdit runs.
        std::unique_ptr<TcxCustomEditProperties> probe(propertiesClass.Create(static_cast<TPersistent*>(nullptr)));
        editor = probe->CreateContainer(nullptr, false);
    }
    helper->InitializeEdit(editor, properties);
    return editor;
}

}  // namespace editors
