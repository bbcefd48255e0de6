// The abstract data binding.
#include "ui/data/values/data_binding.h"

#include "platform/rtl/component.h"

namespace data {

// Holds the owner, the data component and the visual control of a binding, and passes data
// notifications on to whichever handlers are assigned. Read-only state sits in one flag, and the
// permission queries reach it through GetReadOnly, so one override of that method changes them
// together. The value, storage and action operations do nothing or answer with a fixed result.
TcxCustomDataBinding::TcxCustomDataBinding(platform::TComponent* owner, platform::TComponent* dataComponent)
    : dataComponent_(dataComponent), owner_(owner) {}

void TcxCustomDataBinding::DataChanged(int a, int b) {
    if (OnDataChange) OnDataChange(a, b);
}

void TcxCustomDataBinding::DataSetChange(int a, int b) {
    if (OnDataSetChange) OnDataSetChange(a, b);
}

platform::TObject* TcxCustomDataBinding::GetDataSource() const { return nullptr; }
bool TcxCustomDataBinding::GetReadOnly() const { return readOnly_; }

void TcxCustomDataBinding::SetReadOnly(bool value) {
    // Setting the current value again stops here, so this method raises OnDataSetChange only for a
    // real change of the flag.
    if (readOnly_ == value) return;
    readOnly_ = value;
    DataSetChange(0, 0);
}

void TcxCustomDataBinding::UpdateData() {
    if (OnUpdateData) OnUpdateData(this);
}

void TcxCustomDataBinding::VisualControlChanged() {}
bool TcxCustomDataBinding::CanModify() const { return !GetReadOnly(); }
bool TcxCustomDataBinding::ExecuteAction(platform::TObject*) { return false; }
platform::Variant TcxCustomDataBinding::GetStoredValue() const { return platform::Variant::Null(); }
bool TcxCustomDataBinding::IsReadOnly() const { return GetReadOnly(); }
bool TcxCustomDataBinding::HasData() const { return true; }
bool TcxCustomDataBinding::UpdateAction(platform::TObject*) { return false; }
void TcxCustomDataBinding::Reset() {}
bool TcxCustomDataBinding::CanPostEditorValue() const { return CanModify(); }
void TcxCustomDataBinding::StoreValue(const platform::Variant&) {}
bool TcxCustomDataBinding::IsRefreshDisabled() const { return false; }
void TcxCustomDataBinding::WriteData() {}

platform::TPersistent* TcxCustomDataBinding::GetOwner() { return owner_; }

void TcxCustomDataBinding::SetVisualControl(platform::TComponent* control) {
    if (visualControl_ == control) return;
    // The field is set first, so an override of VisualControlChanged already finds the new
    // control.
    visualControl_ = control;
    VisualControlChanged();
}

}  // namespace data
