// Value: a copy of a field of a packed driver record, for the test macros.
// They take their arguments by reference, and a reference to a field the
// packing leaves misaligned is undefined behaviour.
#pragma once

namespace vemtar9::testing {

template <class T>
T Value(T field)
{
    return field;
}

}  // namespace vemtar9::testing
