// The metafile graphic: header checks and the declared size.
#include "ui/editors_ext/metafile.h"

#include <cstdint>
#include <algorithm>
#include <cstdlib>

#include "platform/rtl/streams.h"

namespace editors {

using namespace platform;

namespace {

std::uint32_t Read32(const std::string& b, std::size_t at) {
    return static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8 |
           static_cast<std::uint8_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(static_cast<std::uint8_t>(b[at + 3])) << 24;
}
std::int16_t Read16(const std::string& b, std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(b[at]) | static_cast<std::uint8_t>(b[at + 1]) << 8);
}

// The size in pixels at 96 per inch, or false when the bytes are no
// metafile. Sizes beyond a screen's worth are clipped to keep layouts sane.
bool MetafileSize(const std::string& b, int& width, int& height) {
    constexpr int kLimit = 32767;
    auto clip = [](long long v) { return static_cast<int>(std::min<long long>(std::llabs(v), kLimit)); };
    if (b.size() >= 22 && Read32(b, 0) == 0x9AC6CDD7u) {
        // Placeable: a bounding box in units of `inch` per inch.
        const long long inch = static_cast<std::uint16_t>(Read16(b, 14));
        if (inch == 0) return false;
        width = clip((static_cast<long long>(Read16(b, 10)) - Read16(b, 6)) * 96 / inch);
        height = clip((static_cast<long long>(Read16(b, 12)) - Read16(b, 8)) * 96 / inch);
        return true;
    }
    if (b.size() >= 88 && Read32(b, 0) == 1 && Read32(b, 40) == 0x464D4520u) {
        // Enhanced: the frame in hundredths of a millimetre.
        const auto frame = [&](std::size_t at) { return static_cast<std::int32_t>(Read32(b, at)); };
        width = clip((static_cast<long long>(frame(32)) - frame(24)) * 96 / 2540);
        height = clip((static_cast<long long>(frame(36)) - frame(28)) * 96 / 2540);
        return true;
    }
    if (b.size() >= 18 && (Read16(b, 0) == 1 || Read16(b, 0) == 2) && Read16(b, 2) == 9) {
        // A plain metafile declares no size.
        width = height = 0;
        return true;
    }
    return false;
}

}  // namespace

void TMetafile::SetWidth(int) { throw EInvalidGraphicOperation("Cannot change the size of a metafile"); }
void TMetafile::SetHeight(int) { SetWidth(0); }

void TMetafile::LoadFromStream(TStream& stream) {
    const std::int64_t size = stream.Size() - stream.Position();
    std::string bytes(static_cast<std::size_t>(std::max<std::int64_t>(size, 0)), '\0');
    if (!bytes.empty()) stream.ReadBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
    int w = 0, h = 0;
    if (!bytes.empty() && !MetafileSize(bytes, w, h)) throw EInvalidGraphic("Metafile is not valid");
    bytes_ = std::move(bytes);
    width_ = w;
    height_ = h;
    Changed(this);
}

void TMetafile::SaveToStream(TStream& stream) {
    if (!bytes_.empty()) stream.WriteBuffer(bytes_.data(), static_cast<std::int64_t>(bytes_.size()));
}

void TMetafile::Assign(TPersistent* source) {
    if (!source) {
        bytes_.clear();
        width_ = height_ = 0;
        Changed(this);
        return;
    }
    if (auto* other = dynamic_cast<TMetafile*>(source)) {
        if (other == this) return;
        bytes_ = other->bytes_;
        width_ = other->width_;
        height_ = other->height_;
        Changed(this);
        return;
    }
    TGraphic::Assign(source);
}

}  // namespace editors
