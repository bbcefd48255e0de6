// The record buffer pool.
#include "ui/data/values/record_pool.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {

// The first chunk is small, for the many small tables. Each next one is
// twice the last, up to a megabyte: a large table's records lie in long
// runs of memory rather than between the text blocks allocated as they
// are filled, and a pass over them streams through memory (over a million
// records a third faster than over runs of 64 KB).
constexpr std::size_t FirstChunkBytes = 64 * 1024;
constexpr std::size_t LargestChunkBytes = 1024 * 1024;

}  // namespace

TcxRecordPool::TcxRecordPool(std::size_t recordBytes)
    : recordBytes_(recordBytes),
      // A free slot holds the address of the next free one.
      slotBytes_(std::max(recordBytes, sizeof(unsigned char*))) {}

unsigned char* TcxRecordPool::Allocate() {
    unsigned char* buffer;
    if (freeList_) {
        buffer = freeList_;
        std::memcpy(&freeList_, buffer, sizeof freeList_);
    } else {
        if (chunks_.empty() || usedInLastChunk_ == slotsInLastChunk_) {
            const std::size_t bytes = chunks_.empty() ? FirstChunkBytes
                                                      : std::min(2 * slotsInLastChunk_ * slotBytes_, LargestChunkBytes);
            const std::size_t slots = std::max(slotsInLastChunk_, std::max<std::size_t>(16, bytes / slotBytes_));
            chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(slots * slotBytes_));
            slotsInLastChunk_ = slots;
            usedInLastChunk_ = 0;
        }
        buffer = chunks_.back().get() + usedInLastChunk_++ * slotBytes_;
    }
    std::memset(buffer, 0, recordBytes_);
    return buffer;
}

void TcxRecordPool::Free(unsigned char* buffer) {
    if (!buffer) return;
    std::memcpy(buffer, &freeList_, sizeof freeList_);
    freeList_ = buffer;
}

}  // namespace data
