// The tab control unit's list of registered control classes.
#include "ui/controls/tabs/control_class_list.h"

#include <algorithm>

namespace controls {

// Keeps registered class records in order of registration and compares them by address, so a
// record must outlive its entry in the list shared through PCControlClassList.
void TcxControlClassList::Add(const platform::TClassInfo& controlClass) {
    if (IndexOf(controlClass) < 0) classes_.push_back(&controlClass);
}

void TcxControlClassList::Remove(const platform::TClassInfo& controlClass) { std::erase(classes_, &controlClass); }

int TcxControlClassList::IndexOf(const platform::TClassInfo& controlClass) const {
    auto it = std::find(classes_.begin(), classes_.end(), &controlClass);
    return it == classes_.end() ? -1 : static_cast<int>(it - classes_.begin());
}

// Built on the first call, so registration during static initialisation finds it ready.
TcxControlClassList& PCControlClassList() {
    static TcxControlClassList list;
    return list;
}

}  // namespace controls
