// The text block allocator.
#include "ui/data/values/text_blocks.h"

#include <sys/single_threaded.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <vector>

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
// A class starts small, so that a few texts do not hold a large chunk.
constexpr std::size_t FirstBlockChunkBytes = 1024;
constexpr std::size_t BlockChunkBytes = 64 * 1024;

class BlockClass {
public:
    unsigned char* Take(std::size_t blockBytes) {
        unsigned char* block;
        if (freeList_) {
            block = freeList_;
            std::memcpy(&freeList_, block, sizeof freeList_);
        } else {
            if (static_cast<std::size_t>(unusedEnd_ - unused_) < blockBytes) Grow(blockBytes);
            block = unused_;
            unused_ += blockBytes;
        }
        ++live_;
        return block;
    }

    void Give(unsigned char* block) {
        if (--live_ == 0) {
            // Every block is back: the chunks go, rather than stay behind
            // for texts of this one size.
            std::vector<std::unique_ptr<unsigned char[]>>().swap(chunks_);
            freeList_ = unused_ = unusedEnd_ = nullptr;
            return;
        }
        std::memcpy(block, &freeList_, sizeof freeList_);
        freeList_ = block;
    }

private:
    void Grow(std::size_t blockBytes) {
        const std::size_t bytes = std::min(BlockChunkBytes, FirstBlockChunkBytes << std::min<std::size_t>(chunks_.size(), 6));
        chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(bytes));
        unused_ = chunks_.back().get();
        unusedEnd_ = unused_ + bytes / blockBytes * blockBytes;
    }

    // A free block holds the address of the next free one.
    unsigned char* freeList_ = nullptr;
    // Of the last chunk, the part not yet handed out.
    unsigned char* unused_ = nullptr;
    unsigned char* unusedEnd_ = nullptr;
    std::size_t live_ = 0;
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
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

std::size_t BlockClassOf(std::size_t bytes) { return (std::max<std::size_t>(bytes, 1) - 1) / BlockGranule; }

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
