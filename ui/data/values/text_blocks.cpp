// The text block allocator.
#include "ui/data/values/text_blocks.h"

#include <sys/single_threaded.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace data {

namespace text_blocks_detail {
unsigned char** ChunkTable[ChunkPages];
unsigned char** LargeTable[LargePages];
}  // namespace text_blocks_detail

namespace {

using namespace text_blocks_detail;

constexpr std::size_t LargestCarvedBlock = 128;
// A sanitized build gives every block an allocation of its own, so that a
// block used after it was freed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool CarvingBlocks = false;
#else
constexpr bool CarvingBlocks = true;
#endif
// A place in a chunk fits the handle's place bits.
constexpr std::size_t BlockChunkBytes = Granule << PlaceBits;
constexpr std::size_t ChunkNumbers = ChunkPages << ChunkPageBits;
constexpr std::size_t LargeEntries = LargePages << LargePageBits;

// The header at the start of a chunk. Places count granules from the
// chunk's start; the header makes 0 no place.
struct BlockChunk {
    // In its class's list of chunks with room.
    BlockChunk* prev;
    BlockChunk* next;
    std::uint32_t number;
    std::uint32_t live;
    // A free block holds the place of the next free one.
    std::uint16_t freeList;
    // The part never handed out yet.
    std::uint16_t unused;
    std::uint16_t end;
    bool listed;
};

constexpr std::uint16_t FirstPlace = (sizeof(BlockChunk) + Granule - 1) / Granule;

unsigned char* PlaceIn(BlockChunk* chunk, std::uint16_t place) {
    return reinterpret_cast<unsigned char*>(chunk) + place * Granule;
}

// The chunk a carved block's handle names: its table page exists while the
// block does.
BlockChunk* ChunkOf(TcxTextHandle handle) {
    const TcxTextHandle number = handle >> PlaceBits;
    return reinterpret_cast<BlockChunk*>(ChunkTable[number >> ChunkPageBits][number & ((1u << ChunkPageBits) - 1)]);
}

// A page of a table, made on first use and never freed: handles resolve
// through it without a lock.
unsigned char*& EntryOf(unsigned char** table[], std::size_t entry, unsigned pageBits) {
    unsigned char**& page = table[entry >> pageBits];
    if (!page) {
        page = static_cast<unsigned char**>(std::calloc(std::size_t{1} << pageBits, sizeof(unsigned char*)));
        if (!page) throw std::bad_alloc();
    }
    return page[entry & ((std::size_t{1} << pageBits) - 1)];
}

// Numbers given back are given again first, so that the tables stay as
// small as the most blocks or chunks ever held at once.
class Numbers {
public:
    explicit Numbers(std::size_t limit) : limit_(limit) {}
    std::size_t Take() {
        if (!free_.empty()) {
            const std::size_t number = free_.back();
            free_.pop_back();
            return number;
        }
        if (next_ == limit_) throw std::bad_alloc();
        // Room for every number to come back, so that giving one back,
        // which freeing does, cannot fail.
        if (free_.capacity() <= next_) free_.reserve(2 * next_ + 64);
        return next_++;
    }
    void Give(std::size_t number) { free_.push_back(static_cast<std::uint32_t>(number)); }

private:
    std::size_t limit_;
    std::size_t next_ = 0;
    std::vector<std::uint32_t> free_;
};

class BlockClass {
public:
    unsigned char* Take(Numbers& chunkNumbers, std::size_t blockBytes, TcxTextHandle& handle) {
        // A chunk leaves the list once it is found full here, not when its
        // last block is taken: a text loaded over another frees a block and
        // takes one, which would otherwise put the chunk in and out of the
        // list every time.
        BlockChunk* chunk = room_;
        while (chunk && !chunk->freeList && chunk->unused == chunk->end) {
            Unlink(chunk);
            chunk = room_;
        }
        if (!chunk) chunk = NewChunk(chunkNumbers, blockBytes);
        std::uint16_t place;
        if (chunk->freeList) {
            place = chunk->freeList;
            std::memcpy(&chunk->freeList, PlaceIn(chunk, place), sizeof chunk->freeList);
        } else {
            place = chunk->unused;
            chunk->unused = static_cast<std::uint16_t>(chunk->unused + blockBytes / Granule);
        }
        ++chunk->live;
        handle = (chunk->number << PlaceBits) | place;
        return PlaceIn(chunk, place);
    }

    // An empty chunk goes back to the heap, so that a table that shrinks or
    // goes leaves no memory behind; the class's only chunk with room is
    // kept against a text taken and freed over and over.
    void Give(Numbers& chunkNumbers, TcxTextHandle handle) {
        const TcxTextHandle number = handle >> PlaceBits;
        BlockChunk* chunk = ChunkOf(handle);
        const auto place = static_cast<std::uint16_t>(handle & ((1u << PlaceBits) - 1));
        if (--chunk->live == 0 && !(room_ == chunk && !chunk->next) && !(!chunk->listed && !room_)) {
            if (chunk->listed) Unlink(chunk);
            EntryOf(ChunkTable, number, ChunkPageBits) = nullptr;
            chunkNumbers.Give(number);
            std::free(chunk);
            return;
        }
        std::memcpy(PlaceIn(chunk, place), &chunk->freeList, sizeof chunk->freeList);
        chunk->freeList = place;
        if (!chunk->listed) Link(chunk);
    }

private:
    [[gnu::noinline]] BlockChunk* NewChunk(Numbers& chunkNumbers, std::size_t blockBytes) {
        const std::size_t number = chunkNumbers.Take();
        unsigned char*& entry = EntryOf(ChunkTable, number, ChunkPageBits);
        auto* chunk = static_cast<BlockChunk*>(std::malloc(BlockChunkBytes));
        if (!chunk) {
            chunkNumbers.Give(number);
            throw std::bad_alloc();
        }
        const std::size_t blocks = (BlockChunkBytes - FirstPlace * Granule) / blockBytes;
        *chunk = {nullptr,
                  nullptr,
                  static_cast<std::uint32_t>(number),
                  0,
                  0,
                  FirstPlace,
                  static_cast<std::uint16_t>(FirstPlace + blocks * blockBytes / Granule),
                  false};
        entry = reinterpret_cast<unsigned char*>(chunk);
        Link(chunk);
        return chunk;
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

    // The chunks a block can be taken from, but for full ones not yet
    // passed over; the first is used until full.
    BlockChunk* room_ = nullptr;
};

struct BlockClasses {
    std::mutex mutex;
    Numbers chunkNumbers{ChunkNumbers};
    Numbers largeEntries{LargeEntries};
    BlockClass bySize[LargestCarvedBlock / Granule];
};

// Never destroyed: a static object may free its texts after this file's
// statics are gone.
BlockClasses& TheBlockClasses() {
    static BlockClasses* classes = new BlockClasses;
    return *classes;
}

bool CarvedBlock(std::size_t bytes) { return CarvingBlocks && bytes <= LargestCarvedBlock; }

std::size_t BlockClassOf(std::size_t bytes) { return (bytes > 0 ? bytes - 1 : 0) / Granule; }

// A single thread, the common case, takes no lock.
template <class Work>
auto GuardedBlocks(BlockClasses& classes, Work work) {
    if (__libc_single_threaded) return work();
    const std::lock_guard lock(classes.mutex);
    return work();
}

}  // namespace

TcxTextHandle cxAllocateTextBlock(std::size_t bytes, unsigned char*& block) {
    BlockClasses& classes = TheBlockClasses();
    if (!CarvedBlock(bytes)) {
        auto* memory = static_cast<unsigned char*>(std::malloc(bytes > 0 ? bytes : 1));
        if (!memory) throw std::bad_alloc();
        try {
            return GuardedBlocks(classes, [&] {
                const std::size_t entry = classes.largeEntries.Take();
                EntryOf(LargeTable, entry, LargePageBits) = memory;
                block = memory;
                return LargeFlag | static_cast<TcxTextHandle>(entry);
            });
        } catch (...) {
            std::free(memory);
            throw;
        }
    }
    const std::size_t index = BlockClassOf(bytes);
    return GuardedBlocks(classes, [&] {
        TcxTextHandle handle;
        block = classes.bySize[index].Take(classes.chunkNumbers, (index + 1) * Granule, handle);
        return handle;
    });
}

void cxFreeTextBlock(TcxTextHandle handle, std::size_t bytes) {
    if (handle == 0) return;
    BlockClasses& classes = TheBlockClasses();
    if (handle & LargeFlag) {
        unsigned char* memory = GuardedBlocks(classes, [&] {
            const TcxTextHandle entry = handle & ~LargeFlag;
            unsigned char*& slot = EntryOf(LargeTable, entry, LargePageBits);
            unsigned char* held = slot;
            slot = nullptr;
            classes.largeEntries.Give(entry);
            return held;
        });
        std::free(memory);
        return;
    }
    BlockClass& sizeClass = classes.bySize[BlockClassOf(bytes)];
    GuardedBlocks(classes, [&] { sizeClass.Give(classes.chunkNumbers, handle); });
}

}  // namespace data
