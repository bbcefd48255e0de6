// The component-wrapped stored form of filter criteria: a transient
// component whose one property, Filter, carries the criteria's published
// properties and the binary properties their class defines, stored as
// "Filter.<name>" in the property filer's form.
#pragma once

#include "platform/rtl/component.h"

namespace data {

class TcxFilterCriteria;

class TFilterWrapper : public platform::Derive<TFilterWrapper, platform::TComponent> {
public:
    explicit TFilterWrapper(platform::TComponent* owner) : Derive(owner) {}

    TcxFilterCriteria* Filter() const { return filter_; }
    void SetFilter(TcxFilterCriteria* value) { filter_ = value; }
    void DefineProperties(platform::TFiler* filer) override;

private:
    TcxFilterCriteria* filter_ = nullptr;
};

}  // namespace data
