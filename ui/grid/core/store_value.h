// Stores a new value in an option's field, telling whether it differed, so
// that a setter reports a change only when there was one.
#pragma once

namespace grid {

template <class T>
bool Store(T& field, T value) {
    if (field == value) return false;
    field = value;
    return true;
}

}  // namespace grid
