// The list of control classes the tab control's unit keeps for the classes
// that register with it (the grid adds itself); nothing reads it.
#pragma once

#include <vector>

#include "platform/rtl/object.h"

namespace controls {

class TcxControlClassList {
public:
    // A class already present is not added again.
    void Add(const platform::TClassInfo& controlClass);
    void Remove(const platform::TClassInfo& controlClass);
    int IndexOf(const platform::TClassInfo& controlClass) const;
    int Count() const { return static_cast<int>(classes_.size()); }

private:
    std::vector<const platform::TClassInfo*> classes_;
};

TcxControlClassList& PCControlClassList();

}  // namespace controls
