// Runs a change inside an object's BeginUpdate/EndUpdate, ending the update
// also when the change fails (internal to the list and collection classes).
#pragma once

namespace platform {

template <class Target, class Body>
void WithinUpdate(Target& target, Body body) {
    target.BeginUpdate();
    try {
        body();
    } catch (...) {
        target.EndUpdate();
        throw;
    }
    target.EndUpdate();
}

}  // namespace platform
