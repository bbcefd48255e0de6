// Huge-page advice for large blocks.
#include "platform/rtl/huge_pages.h"

#include <cstdint>
#include <sys/mman.h>

namespace platform {

void AdviseHugePages(void* block, std::size_t bytes) {
    constexpr std::uintptr_t hugePage = std::uintptr_t{2} << 20;
    // The start rounds up and the end down to 2 MB: a block from 1 MB to 7 MB advises 2 MB to 6
    // MB, one without a whole page nothing.
    const auto start = (reinterpret_cast<std::uintptr_t>(block) + hugePage - 1) & ~(hugePage - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(block) + bytes) & ~(hugePage - 1);
    if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}

}  // namespace platform
