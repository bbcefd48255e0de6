// The route list a simulated transport register keeps in its memory, handled
// as the register's own route-list commands do: appending a route at the end
// of the list (refusing a duplicate number), and the commit that recounts the
// list. Tests walk the same list to see that it is intact.
#pragma once

#include <cstdint>
#include <vector>

namespace vemtar9::sim {

class RegisterSimulator;

// Header bytes the append command carries before its check byte: 10 on
// model 2, 45 on models 4 and 5.
std::uint8_t MarchHeaderBytes(int model);
// Header, 2-byte link and check byte: 13 or 48.
std::uint8_t MarchHeaderBlock(int model);

// Places a route with `header` (MarchHeaderBytes long) after the last stored
// route: writes its header block with link and check byte and an end marker
// at the link, reserves the body between them, and counts it. Answers the address of its body, or 0xFFFF when
// a route with the same number is stored (nothing is written then).
std::uint16_t PlaceMarch(RegisterSimulator& sim, const std::uint8_t* header);

// Walks the list from the route area start. True when it is intact: every
// header block's check byte right, every route inside the route area, and the
// list ended by 0xFF; `headers` receives the address of each route.
bool WalkMarchList(const RegisterSimulator& sim, std::vector<std::uint16_t>& headers);

// Whether the body of every route at `headers` has been written since the
// register placed the route; routes without body always pass.
bool MarchBodiesWritten(const RegisterSimulator& sim, const std::vector<std::uint16_t>& headers);

// The commit: recounts an intact list; false (and nothing changed) otherwise.
bool CommitMarchList(RegisterSimulator& sim);

}  // namespace vemtar9::sim
