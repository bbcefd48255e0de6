// Checks of what the identified register can do.
#include "register_checks.h"

#include "library_state.h"
#include "vemtar9.h"

#include <algorithm>

namespace vemtar9 {

namespace {

// Sets the error code only on failure, so a passed check leaves an earlier code as it was.
bool Require(bool condition, std::uint8_t error)
{
    if (!condition)
        SetError(error);
    return condition;
}

}  // namespace

// Compares with the model from the last identification and does not talk to the register.
bool RequireModel(std::initializer_list<std::uint8_t> models)
{
    return Require(std::find(models.begin(), models.end(), Identified().model) != models.end(),
                   VEMTAR9_ERR_NOT_SUPPORTED);
}

// Uses the shift state stored at identification.
bool RequireShiftClosed() { return Require(Identified().shiftClosed, VEMTAR9_ERR_SHIFT_OPEN); }

bool RequireTapeClosed() { return Require(Identified().tapeClosed, VEMTAR9_ERR_TAPE_OPEN); }

}  // namespace vemtar9
