// The text block allocator.
#include "ui/data/values/text_blocks.h"

#include <sys/single_threaded.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

namespace data {

namespace {

constexpr std::size_t BlockGranule = 8;
constexpr std::size_t LargestCarvedBlock = 128;
// A sanitized build gives every block an allocation of its own, so that a
// block used after it was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CarvingBlocks = false;
#else
constexpr bool CarvingBlocks = true;
#endif
// Chunks start at multiples of their span, so that a block finds its
// chunk's header by its address alone. They are cut from slabs of several
// chunks each, taken from the heap with room to align them: a chunk taken
// from the heap aligned on its own would leave a small free fragment
// beside it, and thousands of those slow every later large allocation.
constexpr std::size_t BlockChunkSpan = 16 * 1024;
// A slab holds two chunks at first and twice as many as the slab before
// it, up to a megabyte, so a small table keeps little and a large one
// takes few slabs.
constexpr std::size_t SmallestSlabChunks = 2;
constexpr std::size_t LargestSlabChunks = 64;

struct BlockSlab;

// The header at the start of a chunk.
struct BlockChunk {
    // In its class's list of chunks with room, or in its slab's free chunks.
    BlockChunk* prev;
    BlockChunk* next;
    bool listed;
    // A free block holds the address of the next free one.
    unsigned char* freeList;
    // The part never handed out yet.
    unsigned char* unused;
    unsigned char* end;
    std::size_t live;
    BlockSlab* slab;
};

constexpr std::size_t ChunkHeaderBytes = (sizeof(BlockChunk) + BlockGranule - 1) / BlockGranule * BlockGranule;

BlockChunk* ChunkOf(void* block) {
    return reinterpret_cast<BlockChunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(BlockChunkSpan - 1));
}

void StartChunk(BlockChunk* chunk, std::size_t blockBytes) {
    auto* start = reinterpret_cast<unsigned char*>(chunk) + ChunkHeaderBytes;
    BlockSlab* slab = chunk->slab;
    *chunk = {nullptr, nullptr, false, nullptr, start,
              start + (BlockChunkSpan - ChunkHeaderBytes) / blockBytes * blockBytes, 0, slab};
}

// Lies after its slab's last chunk, within the slab's allocation.
struct BlockSlab {
    void* memory;
    // In the list of slabs with a chunk to give.
    BlockSlab* prev;
    BlockSlab* next;
    bool listed;
    BlockChunk* freeChunks;
    // The chunks never handed out yet.
    unsigned char* unused;
    unsigned char* end;
    std::size_t chunks;
    std::size_t live;
};

// The slabs every size class takes its chunks from.
class BlockSlabs {
public:
    BlockChunk* TakeChunk() {
        BlockSlab* slab = room_ ? room_ : NewSlab();
        BlockChunk* chunk;
        if (slab->freeChunks) {
            chunk = slab->freeChunks;
            slab->freeChunks = chunk->next;
        } else {
            chunk = reinterpret_cast<BlockChunk*>(slab->unused);
            slab->unused += BlockChunkSpan;
        }
        chunk->slab = slab;
        ++slab->live;
        if (!slab->freeChunks && slab->unused == slab->end) Unlink(slab);
        return chunk;
    }

    // An empty slab goes back to the heap, so that a table that shrinks or
    // goes leaves no memory behind; the last, when it is the smallest, is
    // kept against a text taken and freed over and over.
    void GiveChunk(BlockChunk* chunk) {
        BlockSlab* slab = chunk->slab;
        chunk->next = slab->freeChunks;
        slab->freeChunks = chunk;
        if (--slab->live == 0 && !(slabs_ == 1 && slab->chunks == SmallestSlabChunks)) {
            if (slab->listed) Unlink(slab);
            --slabs_;
            std::free(slab->memory);
            return;
        }
        if (!slab->listed) Link(slab);
    }

private:
    BlockSlab* NewSlab() {
        const std::size_t chunks = std::min(LargestSlabChunks, SmallestSlabChunks << std::min<std::size_t>(slabs_, 5));
        void* memory = std::malloc(chunks * BlockChunkSpan + BlockChunkSpan + sizeof(BlockSlab));
        if (!memory) throw std::bad_alloc();
        auto* first = reinterpret_cast<unsigned char*>(
            (reinterpret_cast<std::uintptr_t>(memory) + BlockChunkSpan - 1) & ~(BlockChunkSpan - 1));
        auto* slab = reinterpret_cast<BlockSlab*>(first + chunks * BlockChunkSpan);
        *slab = {memory, nullptr, nullptr, false, nullptr, first, first + chunks * BlockChunkSpan, chunks, 0};
        ++slabs_;
        Link(slab);
        return slab;
    }

    void Link(BlockSlab* slab) {
        slab->prev = nullptr;
        slab->next = room_;
        if (room_) room_->prev = slab;
        room_ = slab;
        slab->listed = true;
    }

    void Unlink(BlockSlab* slab) {
        if (slab->prev)
            slab->prev->next = slab->next;
        else
            room_ = slab->next;
        if (slab->next) slab->next->prev = slab->prev;
        slab->prev = slab->next = nullptr;
        slab->listed = false;
    }

    BlockSlab* room_ = nullptr;
    std::size_t slabs_ = 0;
};

class BlockClass {
public:
    unsigned char* Take(BlockSlabs& slabs, std::size_t blockBytes) {
        BlockChunk* chunk = room_;
        if (!chunk) {
            chunk = slabs.TakeChunk();
            StartChunk(chunk, blockBytes);
            Link(chunk);
        }
        unsigned char* block;
        if (chunk->freeList) {
            block = chunk->freeList;
            std::memcpy(&chunk->freeList, block, sizeof chunk->freeList);
        } else {
            block = chunk->unused;
            chunk->unused += blockBytes;
        }
        ++chunk->live;
        if (!chunk->freeList && static_cast<std::size_t>(chunk->end - chunk->unused) < blockBytes) Unlink(chunk);
        return block;
    }

    void Give(BlockSlabs& slabs, unsigned char* block) {
        BlockChunk* chunk = ChunkOf(block);
        if (--chunk->live == 0) {
            if (chunk->listed) Unlink(chunk);
            slabs.GiveChunk(chunk);
            return;
        }
        std::memcpy(block, &chunk->freeList, sizeof chunk->freeList);
        chunk->freeList = block;
        if (!chunk->listed) Link(chunk);
    }

private:
    void Link(BlockChunk* chunk) {
        chunk->prev = nullptr;
        chunk->next = room_;
        if (room_) room_->prev = chunk;
        room_ = chunk;
        chunk->listed = true;
    }

    void Unlink(BlockChunk* chunk) {
        if (chunk->prev)
            chunk->prev->next = chunk->next;
        else
            room_ = chunk->next;
        if (chunk->next) chunk->next->prev = chunk->prev;
        chunk->prev = chunk->next = nullptr;
        chunk->listed = false;
    }

    // The chunks a block can be taken from; the first is used until full.
    BlockChunk* room_ = nullptr;
};

struct BlockClasses {
    std::mutex mutex;
    BlockSlabs slabs;
    BlockClass bySize[LargestCarvedBlock / BlockGranule];
};

// Never destroyed: a static object may free its texts after this file's
// statics are gone.
BlockClasses& TheBlockClasses() {
    static BlockClasses* classes = new BlockClasses;
    return *classes;
}

bool CarvedBlock(std::size_t bytes) { return CarvingBlocks && bytes <= LargestCarvedBlock; }

std::size_t BlockClassOf(std::size_t bytes) { return (bytes > 0 ? bytes - 1 : 0) / BlockGranule; }

// A single thread, the common case, takes no lock.
template <class Work>
auto GuardedBlocks(BlockClasses& classes, Work work) {
    if (__libc_single_threaded) return work();
    const std::lock_guard lock(classes.mutex);
    return work();
}

}  // namespace

void* cxAllocateTextBlock(std::size_t bytes) {
    if (!CarvedBlock(bytes)) {
        void* block = std::malloc(bytes);
        if (!block) throw std::bad_alloc();
        return block;
    }
    const std::size_t index = BlockClassOf(bytes);
    BlockClasses& classes = TheBlockClasses();
    return GuardedBlocks(classes, [&] { return classes.bySize[index].Take(classes.slabs, (index + 1) * BlockGranule); });
}

void cxFreeTextBlock(void* block, std::size_t bytes) {
    if (!block) return;
    if (!CarvedBlock(bytes)) {
        std::free(block);
        return;
    }
    BlockClasses& classes = TheBlockClasses();
    BlockClass& sizeClass = classes.bySize[BlockClassOf(bytes)];
    GuardedBlocks(classes, [&] { sizeClass.Give(classes.slabs, static_cast<unsigned char*>(block)); });
}

}  // namespace data
