// Advice for large blocks about to be filled: the whole 2 MB pages inside
// them are asked for as huge pages. A fresh block faults once per page on
// first touch, and a huge page once where its 4 KB pages fault 512 times;
// on a machine whose kernel does not follow the advice nothing changes.
#pragma once

#include <cstddef>

namespace platform {

// Advises huge pages for the whole ones inside the block; best given before
// the block is first written.
void AdviseHugePages(void* block, std::size_t bytes);

}  // namespace platform
