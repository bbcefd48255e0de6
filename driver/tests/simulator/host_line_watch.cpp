// The line watch a test program exports to the built libvemtar9.so it loads:
// the library looks these functions up in its host, and they follow the
// register attached last, as a fixture's own watch follows its register for
// the library's objects linked in.
#include "register_simulator.h"

#include <cstdint>

extern "C" {

__attribute__((visibility("default"))) void vemtar9_line_purged()
{
    vemtar9::sim::RegisterSimulator::AttachedLinePurged();
}

__attribute__((visibility("default"))) bool vemtar9_line_may_still_answer(std::uint64_t written,
                                                                          std::uint64_t received)
{
    return vemtar9::sim::RegisterSimulator::AttachedMayStillAnswer(written, received);
}
}
