// Checks of what the identified register can do, shared by the device
// functions: the model, the shift and control-tape states.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace vemtar9 {

// The identified model is one of `models`, else error 30.
bool RequireModel(std::initializer_list<std::uint8_t> models);
// The shift is closed, else error 27.
bool RequireShiftClosed();
// The control tape is closed, else error 35.
bool RequireTapeClosed();

}  // namespace vemtar9
