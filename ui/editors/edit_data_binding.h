// The editor's data binding: where the editor's value comes from and goes
// to. The plain binding of a stand-alone editor keeps the value in the
// editor itself and answers for a default-values provider that is always
// bound to data; data-aware bindings override it.
#pragma once

#include <memory>

#include "platform/rtl/persistent.h"
#include "platform/rtl/variant.h"

namespace editors {

class TcxCustomEdit;
class TcxCustomEditDefaultValuesProvider;

class TcxEditDataBinding : public platform::Derive<TcxEditDataBinding, platform::TPersistent> {
public:
    explicit TcxEditDataBinding(TcxCustomEdit* edit);
    ~TcxEditDataBinding() override;

    TcxCustomEdit* Edit() const { return edit_; }
    TcxCustomEditDefaultValuesProvider* GetProviderInterface() const { return provider_.get(); }
    platform::TPersistent* GetOwner() override;

    // The editor's display text.
    virtual platform::Variant GetDisplayValue();
    // Shows the value in the editor.
    virtual void SetDisplayValue(const platform::Variant& value);
    virtual bool IsEditStarted();
    virtual bool IsEditing();
    virtual platform::Variant GetStoredValue();
    bool IsDataUnavailable() { return !HasDataAccess(); }
    virtual bool IsPostSupported() { return false; }
    virtual void RevertEditValue();
    virtual bool BeginEditState();
    virtual void StoreValue(const platform::Variant&) {}
    virtual bool CanLeave();
    bool HasDataAccess();
    bool IsPostNeeded() { return IsEditing(); }
    virtual void MarkEdited();
    virtual void UpdateDisplayValue();

private:
    TcxCustomEdit* edit_;
    std::unique_ptr<TcxCustomEditDefaultValuesProvider> provider_;
};

}  // namespace editors
