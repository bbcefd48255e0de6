// The buffered write and read streams.
#include "ui/data/values/buffered_stream.h"

#include <algorithm>
#include <cstring>

namespace data {

// Puts a memory block between callers and a slower stream, once for writing and once for reading.
// The writer collects bytes until the block is full and then passes them on in one call, so its
// owner must flush at the end. The reader tracks the source position of its block and an offset
// within it; reads and seeks inside the block only move the offset. Over a memory stream the
// reader points straight into the source's memory and leaves its own buffer empty. The source's
// position therefore differs from the reader's until the reader is released or destroyed.
TcxBufferedWriteStream::TcxBufferedWriteStream(platform::TStream& target, std::size_t capacity)
    : target_(target), buffer_(capacity), block_(buffer_.data()), capacity_(capacity) {}

// buffer_ stays empty here; all gathering happens in the caller's block.
TcxBufferedWriteStream::TcxBufferedWriteStream(platform::TStream& target, unsigned char* block, std::size_t capacity)
    : target_(target), block_(block), capacity_(capacity) {}

std::int64_t TcxBufferedWriteStream::Write(const void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    const auto size = static_cast<std::size_t>(count);
    // Most writes are a byte or a value of a few bytes.
    if (used_ + size <= capacity_) {
        unsigned char* to = block_ + used_;
        used_ += size;
        const auto* from = static_cast<const unsigned char*>(buffer);
        if (size <= 8)
            for (std::size_t i = 0; i < size; ++i) to[i] = from[i];
        else
            std::memcpy(to, from, size);
        return count;
    }
    // The gathered bytes precede the new ones in the stream, so they must go out first. With a
    // capacity of 65536 and 65530 bytes gathered, a write of 10 flushes and then starts the block
    // with those 10.
    Flush();
    // Data that would fill the whole block gains nothing from a copy and goes straight to the
    // target.
    if (size >= capacity_) {
        target_.WriteBuffer(buffer, count);
        return count;
    }
    std::memcpy(block_ + used_, buffer, size);
    used_ += size;
    return count;
}

std::int64_t TcxBufferedWriteStream::Read(void* buffer, std::int64_t count) {
    Flush();
    return target_.Read(buffer, count);
}

std::int64_t TcxBufferedWriteStream::Seek(std::int64_t offset, platform::TSeekOrigin origin) {
    // This is how a position is asked for. The answer counts the gathered bytes as written, so
    // asking does not force a small write.
    if (offset == 0 && origin == platform::TSeekOrigin::soCurrent)
        return target_.Seek(0, origin) + static_cast<std::int64_t>(used_);
    Flush();
    return target_.Seek(offset, origin);
}

void TcxBufferedWriteStream::Flush() {
    if (used_ == 0) return;
    const auto count = static_cast<std::int64_t>(used_);
    // Reset before the write, so if the write raises, a later Flush does not send the same bytes
    // again.
    used_ = 0;
    target_.WriteBuffer(block_, count);
}

TcxBufferedReadStream::TcxBufferedReadStream(platform::TStream& source, std::size_t capacity)
    : source_(source), block_(nullptr), size_(source.Size()), base_(source.Position()) {
    // Only a source that is not in memory gets a buffer; an empty buffer_ is what later makes Read
    // and Refill treat memory sources differently.
    if (source.InheritsFrom(platform::TCustomMemoryStream::StaticClass()))
        memory_ = static_cast<const unsigned char*>(static_cast<platform::TCustomMemoryStream&>(source).Memory());
    else
        buffer_.resize(capacity);
    StartBlock();
}

TcxBufferedReadStream::TcxBufferedReadStream(platform::TCustomMemoryStream& source)
    : source_(source),
      memory_(static_cast<const unsigned char*>(source.Memory())),
      block_(nullptr),
      size_(source.Size()),
      base_(source.Position()) {
    StartBlock();
}

void TcxBufferedReadStream::StartBlock() {
    at_ = 0;
    // With size 100 and position 40 the block is the last 60 bytes. A position past the end gets
    // an empty block instead, which keeps the pointer inside the memory.
    if (memory_ && base_ >= 0 && base_ <= size_) {
        block_ = memory_ + base_;
        filled_ = static_cast<std::size_t>(size_ - base_);
    } else {
        block_ = buffer_.data();
        filled_ = 0;
    }
}

TcxBufferedReadStream::~TcxBufferedReadStream() {
    // Over memory a block just started (by Release, say) has the source at
    // its start already: a record read and released is not sought twice.
    if (memory_ && at_ == 0 && block_ == memory_ + base_) return;
    // An exception leaving a destructor would end the program, so a failed reposition is
    // swallowed.
    try {
        Release();
    } catch (...) {
        // The reader goes while a failure is already on its way out.
    }
}

void TcxBufferedReadStream::Release() {
    // The offset must be added before StartBlock sets it to zero: base 1000 with 24 bytes read
    // gives 1024. Bytes read ahead beyond that are dropped and would be read again.
    base_ += static_cast<std::int64_t>(at_);
    StartBlock();
    source_.SetPosition(base_);
}

std::int64_t TcxBufferedReadStream::Read(void* buffer, std::int64_t count) {
    if (count <= 0) return 0;
    auto* out = static_cast<unsigned char*>(buffer);
    auto wanted = static_cast<std::size_t>(count);
    // Most reads are a byte or a value of a few bytes within the block.
    if (wanted <= filled_ - at_) {
        const unsigned char* from = block_ + at_;
        at_ += wanted;
        if (wanted <= 8)
            for (std::size_t i = 0; i < wanted; ++i) out[i] = from[i];
        else
            std::memcpy(out, from, wanted);
        return count;
    }
    std::size_t done = 0;
    while (done < wanted) {
        // The block is used up, so base_ moves past it and the source is set there explicitly,
        // since its own position can lag behind, as it does over memory.
        if (at_ == filled_) {
            base_ += static_cast<std::int64_t>(filled_);
            filled_ = at_ = 0;
            block_ = buffer_.data();
            source_.SetPosition(base_);
            // A large read goes straight to the caller.
            if (wanted - done >= buffer_.size()) {
                const std::int64_t read = source_.Read(out + done, static_cast<std::int64_t>(wanted - done));
                if (read > 0) {
                    done += static_cast<std::size_t>(read);
                    base_ += read;
                }
                break;
            }
            const std::int64_t read = source_.Read(buffer_.data(), static_cast<std::int64_t>(buffer_.size()));
            if (read <= 0) break;
            filled_ = static_cast<std::size_t>(read);
        }
        // A request can span blocks: with 10 bytes left and 30 wanted, this takes 10, refills, and
        // then takes 20.
        const std::size_t take = std::min(wanted - done, filled_ - at_);
        std::memcpy(out + done, block_ + at_, take);
        at_ += take;
        done += take;
    }
    // Less than the requested count means the source ended or gave a short direct read.
    return static_cast<std::int64_t>(done);
}

bool TcxBufferedReadStream::Refill(std::size_t count) {
    // Over memory this refuses any count above zero, as the block already reaches the end of the
    // stream.
    if (count > buffer_.size()) return false;
    // What is left of the block moves to its front and the rest follows.
    const std::size_t kept = filled_ - at_;
    // The old and new places may overlap, which memmove allows and memcpy does not.
    std::memmove(buffer_.data(), block_ + at_, kept);
    block_ = buffer_.data();
    base_ += static_cast<std::int64_t>(at_);
    filled_ = kept;
    at_ = 0;
    // The kept bytes were already read, so reading resumes behind them. With base 0, 100 bytes
    // filled and 90 consumed, 10 are kept, base_ becomes 90 and the source goes to 100.
    source_.SetPosition(base_ + static_cast<std::int64_t>(filled_));
    // A source may return fewer bytes than asked, so reading repeats until the buffer is full or
    // nothing more comes.
    while (filled_ < buffer_.size()) {
        const std::int64_t read =
            source_.Read(buffer_.data() + filled_, static_cast<std::int64_t>(buffer_.size() - filled_));
        if (read <= 0) break;
        filled_ += static_cast<std::size_t>(read);
    }
    // On false the bytes that did arrive stay in the block and can still be read.
    return count <= filled_;
}

std::int64_t TcxBufferedReadStream::Write(const void*, std::int64_t) { return 0; }

std::int64_t TcxBufferedReadStream::Seek(std::int64_t offset, platform::TSeekOrigin origin) {
    const std::int64_t position = base_ + static_cast<std::int64_t>(at_);
    std::int64_t target = offset;
    if (origin == platform::TSeekOrigin::soCurrent) target = position + offset;
    // Uses the size taken at construction, so growth of the source since then is not seen.
    if (origin == platform::TSeekOrigin::soEnd) target = size_ + offset;
    // The end of the block counts as inside: at_ then equals filled_ and the next read fetches
    // more. The source is not touched.
    if (target >= base_ && target <= base_ + static_cast<std::int64_t>(filled_)) {
        at_ = static_cast<std::size_t>(target - base_);
        return target;
    }
    // The position the source reports is kept rather than the one requested, in case the two
    // differ, and the block restarts from there.
    base_ = source_.Seek(target, platform::TSeekOrigin::soBeginning);
    StartBlock();
    return base_;
}

}  // namespace data
