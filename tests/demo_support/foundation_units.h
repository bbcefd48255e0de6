// What the library's demos run on, started and stopped in order: the forms,
// the painters, the look-and-feel and the control units, and, when asked,
// the container utilities and the popup hooks.
#pragma once

namespace demo {

void StartFoundation(bool containers);
void StopFoundation();

}  // namespace demo
