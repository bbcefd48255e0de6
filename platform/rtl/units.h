// Start-up and shut-down of the program's units: one explicit, ordered
// registry that the application runs, instead of static initialisation.
//
// Each layer adds its units in the order they depend on each other (a
// function per layer, called by the application before InitializeUnits);
// InitializeUnits starts them in that order and FinalizeUnits stops the
// started ones in reverse order.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// Adding a name twice is ignored. A unit added after InitializeUnits starts
// at once. Either callable may be empty.
void AddUnit(const std::string& name, std::function<void()> initialize, std::function<void()> finalize);
// Starts every unit not yet started, in order. When one fails, the units
// started by this call are stopped in reverse order and the error
// propagates.
void InitializeUnits();
// Stops the started units in reverse order; every unit is stopped even when
// one fails, and the first error then propagates. The registry is emptied.
void FinalizeUnits();
bool UnitsInitialized();
// Names of the started units, in start order.
std::vector<std::string> StartedUnits();

}  // namespace platform
