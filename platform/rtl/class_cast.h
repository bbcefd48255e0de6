// A checked downcast along the classes' own chain (each class made with
// Derive knows its parent): on hot paths it answers without the run-time
// type search of a dynamic_cast, which compares type names at every step.
// Only for a T declared with its own Derive.
#pragma once

#include "platform/rtl/object.h"

namespace platform {

template <class T>
T* ClassCast(TObject* object) {
    return object && object->InheritsFrom(T::StaticClass()) ? static_cast<T*>(object) : nullptr;
}

}  // namespace platform
