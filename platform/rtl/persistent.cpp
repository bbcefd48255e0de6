// Assignment between persistent objects.
#include "platform/rtl/persistent.h"

#include "platform/rtl/exceptions.h"

namespace platform {

// Assignment is a double dispatch. Assign passes the copy to the source's AssignTo, and the base
// AssignTo raises through the destination, so a pair without any override ends in EConvertError.
void TPersistent::Assign(TPersistent* source) {
    if (source) {
        source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) { dest->AssignError(this); }

void TPersistent::AssignError(TPersistent* source) {
    const std::string sourceName = source ? source->ClassName() : "nil";
    throw EConvertError("Cannot assign a " + sourceName + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() {
    std::string path = ClassName();
    if (TPersistent* owner = GetOwner()) {
        const std::string ownerPath = owner->GetNamePath();
        // An owner with an empty path adds nothing, not even a dot.
        if (!ownerPath.empty()) path = ownerPath + "." + path;
    }
    return path;
}

}  // namespace platform
