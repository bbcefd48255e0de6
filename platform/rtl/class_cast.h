// A checked downcast along the classes' own chain (each class made with
// Derive knows its parent): on hot paths it answers without the run-time
// type search of a dynamic_cast, which compares type names at every step.
// Only for a T declared with its own Derive. The objects asked about on a
// hot path are nearly always of one class, so the last class found to be a
// T answers by its identity (class information never changes); ClassCast
// knows it by the object's C++ type, which needs no virtual call.
#pragma once

#include <atomic>
#include <typeinfo>

#include "platform/rtl/object.h"

namespace platform {

template <class T>
T* ClassCast(TObject* object) {
    static std::atomic<const std::type_info*> known{nullptr};
    if (!object) return nullptr;
    const std::type_info* type = &typeid(*object);
    if (type != known.load(std::memory_order_relaxed)) {
        if (!object->ClassType().InheritsFrom(T::StaticClass())) return nullptr;
        known.store(type, std::memory_order_relaxed);
    }
    return static_cast<T*>(object);
}

// Whether a class is a T, for a question asked of nearly every new object of
// one class that is not a T (a rebuilt list's entries): the last class found
// not to be a T answers by its identity.
template <class T>
bool IsClassOf(const TClassInfo& type) {
    static std::atomic<const TClassInfo*> other{nullptr};
    if (&type == other.load(std::memory_order_relaxed)) return false;
    if (type.InheritsFrom(T::StaticClass())) return true;
    other.store(&type, std::memory_order_relaxed);
    return false;
}

}  // namespace platform
