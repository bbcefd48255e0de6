// The plain data binding of an editor.
#include "ui/editors/edit_data_binding.h"

#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"

namespace editors {

using namespace platform;

// Keeps no value of its own: display text, stored value and revert go straight to the editor,
// whose modified flag doubles as the edit state that BeginEditState sets and CanLeave needs clear.
// Data access alone is answered by the default-values provider, which the binding owns, while the
// editor is held by plain pointer.
TcxEditDataBinding::TcxEditDataBinding(TcxCustomEdit* edit)
    : edit_(edit), provider_(std::make_unique<TcxCustomEditDefaultValuesProvider>()) {}

TcxEditDataBinding::~TcxEditDataBinding() = default;

TPersistent* TcxEditDataBinding::GetOwner() { return edit_; }

Variant TcxEditDataBinding::GetDisplayValue() { return Variant(edit_->GetCurrentDisplayText()); }

void TcxEditDataBinding::SetDisplayValue(const Variant& value) { edit_->ShowDisplayValue(value); }

bool TcxEditDataBinding::IsEditStarted() { return edit_->EditModified(); }

bool TcxEditDataBinding::IsEditing() { return edit_->EditModified(); }

Variant TcxEditDataBinding::GetStoredValue() {
    Variant value;
    edit_->ReadEditValue(value);
    return value;
}

void TcxEditDataBinding::RevertEditValue() { edit_->RevertEditValue(); }

bool TcxEditDataBinding::BeginEditState() {
    edit_->SetEditModified(true);
    return true;
}

bool TcxEditDataBinding::CanLeave() { return !edit_->EditModified(); }

bool TcxEditDataBinding::HasDataAccess() { return provider_->IsBoundToData(); }

// Changes nothing unless the editor has the focus, whereas BeginEditState sets the same flag
// unconditionally.
void TcxEditDataBinding::MarkEdited() {
    if (edit_->Focused()) edit_->SetEditModified(true);
}

void TcxEditDataBinding::UpdateDisplayValue() { edit_->UpdateDisplay(); }

}  // namespace editors
