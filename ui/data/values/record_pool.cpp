// The record buffer pool.
#include "ui/data/values/record_pool.h"

#include <algorithm>
#include <cstring>

namespace data {

namespace {
constexpr std::size_t ChunkBytes = 64 * 1024;
}

TcxRecordPool::TcxRecordPool(std::size_t recordBytes)
    : recordBytes_(recordBytes),
      // A free slot holds the address of the next free one.
      slotBytes_(std::max(recordBytes, sizeof(unsigned char*))),
      slotsPerChunk_(std::max<std::size_t>(16, ChunkBytes / slotBytes_)) {}

unsigned char* TcxRecordPool::Allocate() {
    unsigned char* buffer;
    if (freeList_) {
        buffer = freeList_;
        std::memcpy(&freeList_, buffer, sizeof freeList_);
    } else {
        if (chunks_.empty() || usedInLastChunk_ == slotsPerChunk_) {
            chunks_.push_back(std::make_unique_for_overwrite<unsigned char[]>(slotsPerChunk_ * slotBytes_));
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
