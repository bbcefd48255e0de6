// A checked downcast along the classes' own chain (each class made with
// platform::Derive knows its parent): on the grid's layout paths it answers
// without the run-time type search of a dynamic_cast, which compares type
// names at every step. Only for a T declared with its own Derive.
#pragma once

#include "platform/rtl/object.h"

namespace grid {

template <class T>
T* ClassCast(platform::TObject* object) {
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}

}  // namespace grid
