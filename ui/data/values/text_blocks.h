// Memory for the text blocks that String, WideString and kept display texts
// refer to from record buffers. A table holds one block per text, most of
// them a few dozen bytes: the general allocator would add a header and
// round each up to 16 bytes, so small blocks are carved from chunks by size
// class (multiples of 8 bytes) instead. A block carries no header: its
// owner gives its size back when freeing it, as the block's own count says.
#pragma once

#include <cstddef>

namespace data {

// `bytes` (at least 1) bytes, aligned for a 32-bit count; raises
// std::bad_alloc.
void* cxAllocateTextBlock(std::size_t bytes);
// Takes back a block that cxAllocateTextBlock gave for `bytes`; null is
// ignored. A slab of chunks whose blocks are all back is returned to the
// heap (but for a last, smallest one).
void cxFreeTextBlock(void* block, std::size_t bytes);

}  // namespace data
