// The abstract binding between a data component and a visual control on
// behalf of an owner component. Every operation has a default a derived
// binding may override; the editors' binding overrides none.
#pragma once

#include "platform/rtl/event.h"
#include "platform/rtl/persistent.h"
#include "platform/rtl/variant.h"

namespace platform {
class TComponent;
}

namespace data {

using TcxDataBindingChangeEvent = platform::TEvent<void(int, int)>;

class TcxCustomDataBinding : public platform::Derive<TcxCustomDataBinding, platform::TPersistent> {
public:
    TcxCustomDataBinding(platform::TComponent* owner, platform::TComponent* dataComponent);

    // Raises OnDataChange.
    virtual void DataChanged(int a, int b);
    // Raises OnDataSetChange; called when the read-only flag changes.
    virtual void DataSetChange(int a, int b);
    // No data source by default.
    virtual platform::TObject* GetDataSource() const;
    virtual bool GetReadOnly() const;
    virtual void SetReadOnly(bool value);
    // Raises OnUpdateData.
    virtual void UpdateData();
    virtual void VisualControlChanged();
    virtual bool CanModify() const;
    virtual bool ExecuteAction(platform::TObject* action);
    virtual platform::Variant GetStoredValue() const;
    virtual bool IsReadOnly() const;
    virtual bool HasData() const;
    virtual bool UpdateAction(platform::TObject* action);
    virtual void Reset();
    virtual bool CanPostEditorValue() const;
    virtual void StoreValue(const platform::Variant& value);
    virtual bool IsRefreshDisabled() const;
    virtual void WriteData();

    platform::TPersistent* GetOwner() override;
    platform::TComponent* DataComponent() const { return dataComponent_; }
    platform::TComponent* VisualControl() const { return visualControl_; }
    // A different control calls VisualControlChanged.
    void SetVisualControl(platform::TComponent* control);

    TcxDataBindingChangeEvent OnDataChange;
    TcxDataBindingChangeEvent OnDataSetChange;
    platform::TNotifyEvent OnUpdateData;

private:
    platform::TComponent* dataComponent_;
    platform::TComponent* owner_;
    platform::TComponent* visualControl_ = nullptr;
    bool readOnly_ = false;
};

}  // namespace data
