// Streams that gather many small writes, or serve many small reads, in
// large blocks of the stream below, for record streams of a few bytes per
// value.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/rtl/streams.h"

namespace data {

class TcxBufferedWriteStream : public platform::Derive<TcxBufferedWriteStream, platform::TStream> {
public:
    explicit TcxBufferedWriteStream(platform::TStream& target, std::size_t capacity = 1 << 16);
    // What is still gathered is not written: call Flush at the end.
    ~TcxBufferedWriteStream() override = default;

    std::int64_t Write(const void* buffer, std::int64_t count) override;
    // Reading and moving hand the gathered bytes on first.
    std::int64_t Read(void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, platform::TSeekOrigin origin) override;
    void Flush();

private:
    platform::TStream& target_;
    std::vector<unsigned char> buffer_;
    std::size_t used_ = 0;
};

// Reads ahead in blocks; the stream below is left at the position read up
// to when the reader is released or destroyed.
class TcxBufferedReadStream : public platform::Derive<TcxBufferedReadStream, platform::TStream> {
public:
    explicit TcxBufferedReadStream(platform::TStream& source, std::size_t capacity = 1 << 16);
    ~TcxBufferedReadStream() override;

    std::int64_t Read(void* buffer, std::int64_t count) override;
    // Nothing is written through a reader.
    std::int64_t Write(const void* buffer, std::int64_t count) override;
    std::int64_t Seek(std::int64_t offset, platform::TSeekOrigin origin) override;
    std::int64_t Size() override { return size_; }
    void Release();

private:
    platform::TStream& source_;
    std::vector<unsigned char> buffer_;
    std::int64_t size_;
    // The source position of the buffer's first byte.
    std::int64_t base_;
    std::size_t filled_ = 0;
    std::size_t at_ = 0;
};

}  // namespace data
