// What a component offers the filter control: its filterable items (by
// number, 0 to count - 1) with their captions, links, editor properties and
// value types, and its criteria; and how a filter control of any class is
// linked to such a component.
#pragma once

#include <string>

#include "ui/data/values/value_types.h"

namespace platform {
class TComponent;
class TObject;
}  // namespace platform

namespace data {
class TcxFilterCriteria;
}

namespace editors {
class TcxCustomEditProperties;
}

namespace controls {

class IcxFilterControl {
public:
    virtual std::string GetCaption(int index) = 0;
    virtual int GetCount() = 0;
    // Null allowed.
    virtual data::TcxFilterCriteria* GetCriteria() = 0;
    // The object the criteria's conditions use as their link.
    virtual platform::TObject* GetItemLink(int index) = 0;
    virtual int GetItemLinkID(int index) = 0;
    virtual std::string GetItemLinkName(int index) = 0;
    virtual std::string GetFieldName(int index) = 0;
    // Null allowed.
    virtual editors::TcxCustomEditProperties* GetProperties(int index) = 0;
    // Null allowed.
    virtual data::TcxValueTypeClass GetValueType(int index) = 0;

protected:
    ~IcxFilterControl() = default;
};

class IcxFilterControlLink {
public:
    virtual void SetLinkComponent(platform::TComponent* component) = 0;

protected:
    ~IcxFilterControlLink() = default;
};

// The first index whose link is `link`; -1 when none or without an interface.
int FilterLinkIndex(IcxFilterControl* filter, platform::TObject* link);

}  // namespace controls
