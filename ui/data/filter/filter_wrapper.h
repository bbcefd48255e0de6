// The component-wrapped stored form of filter criteria: a transient
// component whose one property, Filter, holds the criteria's published
// properties and the properties their class defines (such as the binary
// "Criteria") as a property list of its own.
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
