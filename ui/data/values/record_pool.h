// Fixed-size record buffers carved from large chunks: a storage keeps one
// pool per record list, all of whose buffers have the list's record size,
// so a million small records do not each pay the general allocator's
// overhead.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace data {

class TcxRecordPool {
public:
    explicit TcxRecordPool(std::size_t recordBytes = 1);
    TcxRecordPool(const TcxRecordPool&) = delete;
    TcxRecordPool& operator=(const TcxRecordPool&) = delete;
    TcxRecordPool(TcxRecordPool&&) noexcept = default;
    TcxRecordPool& operator=(TcxRecordPool&&) noexcept = default;

    std::size_t RecordBytes() const { return recordBytes_; }
    // RecordBytes() zero bytes.
    unsigned char* Allocate();
    // Takes back a buffer of this pool; null is ignored.
    void Free(unsigned char* buffer);

private:
    std::size_t recordBytes_;
    std::size_t slotBytes_;
    // Of the last chunk; the next one has twice as many, up to a limit.
    std::size_t slotsInLastChunk_ = 0;
    std::vector<std::unique_ptr<unsigned char[]>> chunks_;
    std::size_t usedInLastChunk_ = 0;
    unsigned char* freeList_ = nullptr;
};

}  // namespace data
