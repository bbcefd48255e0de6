// Streams that gather many small writes, or serve many small reads, in
// large blocks of the stream below, for record streams of a few bytes per
// value. Besides the stream interface they offer inline Put and Take, which
// copy without a virtual call while the block allows.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/rtl/streams.h"

namespace data {

class TcxBufferedWriteStream : public platform::Derive<TcxBufferedWriteStream, platform::TStream> {
public:
    explicit TcxBufferedWriteStream(platform::TStream& target, std::size_t capacity = 1 << 16);
    // Gathers in the caller's `block` (of at least one byte), which must
    // outlive the stream: a single record needs no block of its own.
    TcxBufferedWriteStream(platform::TStream& target, unsigned char* block, std::size_t capacity);
    // What is still gathered is not written: call Flush at the end.
    ~TcxBufferedWriteStream() override = default;

    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Reading and moving hand the gathered bytes on first.
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, platform::TSeekOrigin origin) override;
    void Flush();

    void Put(const void* bytes, std::size_t count) {
        if (count <= capacity_ - used_) {
            std::memcpy(block_ + used_, bytes, count);
            used_ += count;
        } else {
            WriteBuffer(bytes, static_cast<std::int64_t>(count));
        }
    }
    template <class T>
    void PutValue(T value) {
        Put(&value, sizeof value);
    }

private:
    platform::TStream& target_;
    std::vector<unsigned char> buffer_;
    // buffer_'s memory, or the caller's block.
    unsigned char* block_;
    std::size_t capacity_;
    std::size_t used_ = 0;
};

// Reads ahead in blocks; the stream below is left at the position read up
// to when the reader is released or destroyed. Over a memory stream, which
// must not change while it is read, the block is the stream's own memory
// from the position to the end: nothing is copied ahead.
class TcxBufferedReadStream : public platform::Derive<TcxBufferedReadStream, platform::TStream> {
public:
    explicit TcxBufferedReadStream(platform::TStream& source, std::size_t capacity = 1 << 16);
    // Over a stream known to be in memory, without asking its class.
    explicit TcxBufferedReadStream(platform::TCustomMemoryStream& source);
    ~TcxBufferedReadStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    // Nothing is written through a reader.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, platform::TSeekOrigin origin) override;
    std::int64_t Size() override { return size_; }
    void Release();

    // Copies the next `count` bytes; raises EReadError "Stream read error"
    // when the stream ends first.
    void Take(void* out, std::size_t count) {
        if (count <= filled_ - at_) {
            std::memcpy(out, block_ + at_, count);
            at_ += count;
        } else {
            ReadBuffer(out, static_cast<std::int64_t>(count));
        }
    }
    template <class T>
    T TakeValue() {
        T value;
        Take(&value, sizeof value);
        return value;
    }
    // The bytes from the position to the end.
    std::int64_t BytesLeft() const { return size_ - base_ - static_cast<std::int64_t>(at_); }
    // Makes the next `count` bytes (at most the block size) readable at
    // Peek; false when the stream has fewer left.
    bool Ensure(std::size_t count) { return count <= filled_ - at_ || Refill(count); }
    const unsigned char* Peek() const { return block_ + at_; }
    // Passes over bytes that Ensure made readable.
    void Skip(std::size_t count) { at_ += count; }

private:
    bool Refill(std::size_t count);
    // Starts the block at base_: the memory from there on, or an empty
    // buffer.
    void StartBlock();
    platform::TStream& source_;
    // The memory of a memory stream source, or null.
    const unsigned char* memory_ = nullptr;
    // Empty over a memory stream, which needs no block of its own.
    std::vector<unsigned char> buffer_;
    // The bytes read ahead: buffer_'s, or the source's memory.
    const unsigned char* block_;
    std::int64_t size_;
    // The source position of the block's first byte.
    std::int64_t base_;
    std::size_t filled_ = 0;
    std::size_t at_ = 0;
};

}  // namespace data
