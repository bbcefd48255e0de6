// Start-up and shut-down of the library's core: the platform flags first,
// then the class registrations; the resource strings repository is freed
// last.
#pragma once

namespace foundation {

// Adds the core's units to the platform's unit registry, in their order.
void AddCoreUnits();

}  // namespace foundation
