// The compressed stored form.
#include "ui/foundation/graphics/xdbm.h"

#include <algorithm>
#include <cstring>

namespace foundation {

namespace {

// Packs a byte sequence into run records and unpacks it again. EncodeXDBM writes the header and
// the leading odd bytes, then BlockWriter turns the rest into records, a control byte followed by
// one block to repeat or by the blocks to copy. DecodeXDBM passes the records to BoundedOutput,
// which takes the length from the first four decoded bytes and stops there. The payload length is
// known only after encoding, so it is filled in last.
constexpr std::uint8_t Signature[4] = {'X', 'D', 'B', 'M'};
// Set in a control byte, it marks literal blocks; the low seven bits hold the count, which
// XDBMMaxRecordCount (125) keeps clear of this bit.
constexpr std::uint8_t LiteralBit = 0x80;

void PutUInt32(TBytes& out, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(v >> (8 * i));
}

std::uint32_t GetUInt32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

class BlockWriter {
public:
    BlockWriter(const std::uint8_t* blocks, std::size_t count, int size, TBytes& out)
        : blocks_(blocks), count_(count), size_(static_cast<std::size_t>(size)), out_(out) {}

    void Encode() {
        std::size_t i = 0;
        while (i < count_) {
            if (i + 1 == count_) {
                Literal(i, 1);
                ++i;
            } else if (Equal(i, i + 1)) {
                std::size_t n = 2;
                while (i + n < count_ && n < XDBMMaxRecordCount && Equal(i, i + n)) ++n;
                Run(i, n);
                i += n;
            } else {
                // The first two blocks are known to differ. For A B C C, n grows to 3, the test
                // below finds the two Cs equal and takes n back to 2, so A B goes out as a literal
                // and C C as a run of 2.
                std::size_t n = 2;
                while (i + n < count_ && n < XDBMMaxRecordCount && !Equal(i + n - 1, i + n)) ++n;
                // Two equal blocks start a run of their own.
                if (i + n < count_ && Equal(i + n - 1, i + n)) --n;
                Literal(i, n);
                i += n;
            }
        }
    }

private:
    const std::uint8_t* Block(std::size_t i) const { return blocks_ + i * size_; }
    bool Equal(std::size_t a, std::size_t b) const { return std::memcmp(Block(a), Block(b), size_) == 0; }
    void Literal(std::size_t i, std::size_t n) {
        out_.push_back(static_cast<std::uint8_t>(LiteralBit | n));
        out_.insert(out_.end(), Block(i), Block(i + n));
    }
    void Run(std::size_t i, std::size_t n) {
        out_.push_back(static_cast<std::uint8_t>(n));
        out_.insert(out_.end(), Block(i), Block(i + 1));
    }

    const std::uint8_t* blocks_;
    std::size_t count_;
    std::size_t size_;
    TBytes& out_;
};

// Decoded bytes up to the length the decoded form declares in its first
// four bytes.
class BoundedOutput {
public:
    explicit BoundedOutput(TBytes& out) : out_(out) {}
    bool Full() const { return out_.size() >= 4 && out_.size() >= limit_; }
    void Append(const std::uint8_t* p, std::size_t n) {
        while (n > 0 && !Full()) {
            const std::size_t take = std::min(n, Room());
            out_.insert(out_.end(), p, p + take);
            p += take;
            n -= take;
            SetLimit();
        }
    }
    void Repeat(const std::uint8_t* block, std::size_t size, std::size_t times) {
        for (std::size_t k = 0; k < times && !Full(); ++k) Append(block, size);
    }
    bool Complete() const { return out_.size() >= 4 && out_.size() == limit_; }

private:
    std::size_t Room() const { return out_.size() < 4 ? 4 - out_.size() : limit_ - out_.size(); }
    void SetLimit() {
        // Room caps the first appends at four bytes, so the size stops at exactly 4 and the limit
        // is set before anything after the length goes in. A declared length of 6 makes the limit
        // 10.
        if (out_.size() == 4) limit_ = 4 + static_cast<std::size_t>(GetUInt32(out_.data()));
    }
    TBytes& out_;
    std::size_t limit_ = 4;
};

}  // namespace

TBytes EncodeXDBM(const std::uint8_t* data, std::size_t size, int blockSize) {
    const int b = std::clamp(blockSize, 1, 4);
    // The odd bytes go first so that the rest divides into whole blocks: 10 bytes with b = 4 give
    // r = 2 and two blocks.
    const std::size_t r = size % static_cast<std::size_t>(b);
    TBytes out(XDBMHeaderSize, 0);
    std::memcpy(out.data() + 4, Signature, 4);
    out[8] = 2;
    out.push_back(static_cast<std::uint8_t>(b));
    out.push_back(static_cast<std::uint8_t>(r));
    out.insert(out.end(), data, data + r);
    BlockWriter(data + r, (size - r) / static_cast<std::size_t>(b), b, out).Encode();
    // In that example, two equal blocks make one run of 1 + 4 bytes, so the payload is 2 + 2 + 5 =
    // 9 bytes.
    PutUInt32(out, 0, static_cast<std::uint32_t>(out.size() - XDBMHeaderSize));
    return out;
}

TXDBMDecodeResult DecodeXDBM(const std::uint8_t* data, std::size_t size, TBytes& decoded) {
    decoded.clear();
    if (size < XDBMHeaderSize || std::memcmp(data + 4, Signature, 4) != 0) return TXDBMDecodeResult::NotCompressed;
    const std::uint32_t payloadLength = GetUInt32(data);
    const int version = data[8] | data[9] << 8;
    // The size was found to be at least XDBMHeaderSize above, so the subtraction cannot wrap.
    if (payloadLength > size - XDBMHeaderSize || (version != 1 && version != 2)) return TXDBMDecodeResult::Damaged;
    const std::uint8_t* p = data + XDBMHeaderSize;
    const std::uint8_t* const end = p + payloadLength;
    std::size_t block = 1;
    BoundedOutput out(decoded);
    if (version == 2) {
        if (end - p < 2 || p[0] == 0) return TXDBMDecodeResult::Damaged;
        block = p[0];
        const std::size_t raw = std::min<std::size_t>(p[1], static_cast<std::size_t>(end - p - 2));
        p += 2;
        out.Append(p, raw);
        p += raw;
    }
    while (p < end && !out.Full()) {
        const std::uint8_t control = *p++;
        const std::size_t n = control & 0x7F;
        const std::size_t left = static_cast<std::size_t>(end - p);
        if (control & LiteralBit) {
            const std::size_t take = std::min(n * block, left);
            out.Append(p, take);
            p += take;
        } else {
            // A run needs its whole block, while a literal is cut to the bytes left. Complete then
            // decides whether enough was decoded.
            if (left < block) break;
            out.Repeat(p, block, n);
            p += block;
        }
    }
    return out.Complete() ? TXDBMDecodeResult::Decoded : TXDBMDecodeResult::Damaged;
}

}  // namespace foundation
