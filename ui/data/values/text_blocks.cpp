// The text block allocator.
#include "ui/data/values/text_blocks.h"

#include <sys/single_threaded.h>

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
// chunk's header by its address alone. A chunk stops short of the span by
// room for the heap's own header of the next chunk, so that chunks taken
// one after another lie one after another.
constexpr std::size_t BlockChunkSpan = 16 * 1024;
constexpr std::size_t BlockChunkBytes = BlockChunkSpan - 48;

// The header at the start of a chunk.
struct BlockChunk {
    // In its class's list of chunks with room.
    BlockChunk* prev;
    BlockChunk* next;
    bool listed;
    // A free block holds the address of the next free one.
    unsigned char* freeList;
    // The part never handed out yet.
    unsigned char* unused;
    unsigned char* end;
    std::size_t live;
};

constexpr std::size_t ChunkHeaderBytes = (sizeof(BlockChunk) + BlockGranule - 1) / BlockGranule * BlockGranule;

BlockChunk* ChunkOf(void* block) {
    return reinterpret_cast<BlockChunk*>(reinterpret_cast<std::uintptr_t>(block) & ~(BlockChunkSpan - 1));
}

void StartChunk(BlockChunk* chunk, std::size_t blockBytes) {
    auto* start = reinterpret_cast<unsigned char*>(chunk) + ChunkHeaderBytes;
    *chunk = {nullptr, nullptr, false, nullptr, start,
              start + (BlockChunkBytes - ChunkHeaderBytes) / blockBytes * blockBytes, 0};
}

class BlockClass {
public:
    unsigned char* Take(std::size_t blockBytes) {
        BlockChunk* chunk = room_;
        if (!chunk) {
            chunk = spare_ ? spare_ : NewChunk();
            spare_ = nullptr;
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

    void Give(unsigned char* block) {
        BlockChunk* chunk = ChunkOf(block);
        if (--chunk->live == 0) {
            // An empty chunk goes back, so that a table that shrinks or
            // goes leaves no memory behind for texts of this one size; one
            // is kept against a text taken and freed over and over.
            if (chunk->listed) Unlink(chunk);
            if (spare_)
                std::free(chunk);
            else
                spare_ = chunk;
            return;
        }
        std::memcpy(block, &chunk->freeList, sizeof chunk->freeList);
        chunk->freeList = block;
        if (!chunk->listed) Link(chunk);
    }

private:
    static BlockChunk* NewChunk() {
        void* memory = nullptr;
        if (posix_memalign(&memory, BlockChunkSpan, BlockChunkBytes) != 0) throw std::bad_alloc();
        return static_cast<BlockChunk*>(memory);
    }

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
    BlockChunk* spare_ = nullptr;
};

struct BlockClasses {
    std::mutex mutex;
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
    return GuardedBlocks(classes, [&] { return classes.bySize[index].Take((index + 1) * BlockGranule); });
}

void cxFreeTextBlock(void* block, std::size_t bytes) {
    if (!block) return;
    if (!CarvedBlock(bytes)) {
        std::free(block);
        return;
    }
    BlockClasses& classes = TheBlockClasses();
    BlockClass& sizeClass = classes.bySize[BlockClassOf(bytes)];
    GuardedBlocks(classes, [&] { sizeClass.Give(static_cast<unsigned char*>(block)); });
}

}  // namespace data
