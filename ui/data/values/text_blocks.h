// Memory for the text blocks that String, WideString and kept display texts
// refer to from record buffers. A table holds one block per text, most of
// them a few dozen bytes: the general allocator would add a header and
// round each up to 16 bytes, so small blocks are carved from chunks by size
// class (multiples of 2 bytes) instead. A record refers to a block by a
// 32-bit handle, not by its address, so that the reference takes 4 bytes
// of the record: a carved block's handle names its chunk and its place in
// the chunk, a larger block's an entry of a table of addresses. A block
// carries no header and has no alignment: its owner copies what it reads,
// and gives the block's size back when freeing it, as the block's own count
// says.
#pragma once

#include <cstddef>
#include <cstdint>

namespace data {

// 0 refers to no block.
using TcxTextHandle = std::uint32_t;

namespace text_blocks_detail {

// A carved block's handle: the chunk's number, then the block's offset in
// its chunk in granules. A larger block's: the flag, then its entry.
inline constexpr std::size_t Granule = 2;
inline constexpr unsigned PlaceBits = 13;
inline constexpr TcxTextHandle LargeFlag = 0x80000000u;
// Both tables of addresses are kept in pages, which never move once made,
// so that a handle is resolved without a lock.
inline constexpr unsigned ChunkPageBits = 10;
inline constexpr std::size_t ChunkPages = (std::size_t{1} << (31 - PlaceBits)) >> ChunkPageBits;
inline constexpr unsigned LargePageBits = 12;
inline constexpr std::size_t LargePages = 4096;

extern unsigned char** ChunkTable[ChunkPages];
extern unsigned char** LargeTable[LargePages];

}  // namespace text_blocks_detail

// `bytes` (at least 1) bytes, into `block`; the handle that refers to them.
// Raises std::bad_alloc.
TcxTextHandle cxAllocateTextBlock(std::size_t bytes, unsigned char*& block);
// Takes back a block that cxAllocateTextBlock gave for `bytes`; 0 is
// ignored. A chunk whose blocks are all back is returned to the heap (but
// for one kept by each size class).
void cxFreeTextBlock(TcxTextHandle handle, std::size_t bytes);

// The bytes a handle refers to; null for 0. Inline: filtering and sorting
// read every record's text through it.
inline unsigned char* cxTextBlockAt(TcxTextHandle handle) {
    using namespace text_blocks_detail;
    if (handle == 0) return nullptr;
    if (handle & LargeFlag) {
        const TcxTextHandle entry = handle & ~LargeFlag;
        return LargeTable[entry >> LargePageBits][entry & ((1u << LargePageBits) - 1)];
    }
    const TcxTextHandle chunk = handle >> PlaceBits;
    return ChunkTable[chunk >> ChunkPageBits][chunk & ((1u << ChunkPageBits) - 1)] +
           (handle & ((1u << PlaceBits) - 1)) * Granule;
}

}  // namespace data
