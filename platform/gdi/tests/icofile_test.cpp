// Icon files: paletted, 24-bit and 32-bit entries with their masks, the
// largest entry chosen, and directories and entries that lie refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"

using namespace platform;

namespace {

using Bytes = std::vector<std::uint8_t>;

// Icon files are little-endian: the low byte goes first, and bits above the sixteenth are dropped.
void Put16(Bytes& out, unsigned v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}
// Low half first, so 0x80102030 is stored as 30 20 10 80.
void Put32(Bytes& out, std::uint32_t v) {
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// The sizes here go into the directory, the picture carries its own header. A test can therefore
// damage one and leave the other as it was.
struct Entry {
    int w, h, bits;
    Bytes picture;  // header, palette, colour rows, mask rows
};

// A bitmap entry whose pixel (x, y) gets colour index / colour `color(x, y)`
// and is masked where `masked(x, y)`.
template <class Color, class Masked>
Entry MakeEntry(int w, int h, int bits, const std::vector<std::uint32_t>& palette, Color color, Masked masked,
                bool withMask = true) {
    Entry e{w, h, bits, {}};
    Bytes& b = e.picture;
    // The order of these fields matters to the test of lying entries, which patches them by
    // offset: width at 4, height at 8, planes and bits at 12, compression at 16.
    Put32(b, 40);
    Put32(b, static_cast<std::uint32_t>(w));
    // The height is doubled because the colour rows and the mask rows count as one picture.
    Put32(b, static_cast<std::uint32_t>(h * 2));
    Put16(b, 1);
    Put16(b, static_cast<unsigned>(bits));
    for (int i = 0; i < 4; ++i) Put32(b, 0);
    Put32(b, static_cast<std::uint32_t>(palette.size()));
    Put32(b, 0);
    for (std::uint32_t c : palette) Put32(b, c);
    // Rows are padded to whole 32-bit units: 9 pixels of 1 bit take 4 bytes, 33 pixels of 8 bits
    // take 36.
    const std::size_t stride = ((static_cast<std::size_t>(w) * bits + 31) / 32) * 4;
    // Rows are stored bottom-up, so the last one is written first.
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t v = color(x, y);
            if (bits == 32) {
                for (int k = 0; k < 4; ++k) row[x * 4 + k] = static_cast<std::uint8_t>(v >> (8 * k));
            } else if (bits == 24) {
                for (int k = 0; k < 3; ++k) row[x * 3 + k] = static_cast<std::uint8_t>(v >> (8 * k));
            } else {
                const int perByte = 8 / bits;
                // The leftmost pixel sits in the highest bits: at 4 bits, x = 0 is shifted by 4
                // and x = 1 by 0. The index must fit in the depth, or it would spill into its
                // neighbour.
                row[x / perByte] |= static_cast<std::uint8_t>(v << (8 - bits * (1 + x % perByte)));
            }
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    if (withMask) {
        // The mask has 1 bit a pixel whatever the colour depth, so it needs its own stride: 8
        // bytes for a width of 33.
        const std::size_t maskStride = ((static_cast<std::size_t>(w) + 31) / 32) * 4;
        for (int y = h - 1; y >= 0; --y) {
            Bytes row(maskStride, 0);
            for (int x = 0; x < w; ++x)
                if (masked(x, y)) row[x / 8] |= static_cast<std::uint8_t>(0x80 >> (x % 8));
            b.insert(b.end(), row.begin(), row.end());
        }
    }
    return e;
}

// Writes a 6-byte header, 16 bytes for each entry, then the pictures end to end in the same order.
// The running offset relies on that order; with one entry its picture starts at 22.
Bytes IconFile(const std::vector<Entry>& entries) {
    Bytes out;
    Put16(out, 0);
    Put16(out, 1);
    Put16(out, static_cast<unsigned>(entries.size()));
    std::uint32_t offset = static_cast<std::uint32_t>(6 + 16 * entries.size());
    for (const Entry& e : entries) {
        // The size field is one byte, in which 0 stands for 256.
        out.push_back(static_cast<std::uint8_t>(e.w >= 256 ? 0 : e.w));
        out.push_back(static_cast<std::uint8_t>(e.h >= 256 ? 0 : e.h));
        out.push_back(0);
        out.push_back(0);
        Put16(out, 1);
        Put16(out, static_cast<unsigned>(e.bits));
        Put32(out, static_cast<std::uint32_t>(e.picture.size()));
        Put32(out, offset);
        offset += static_cast<std::uint32_t>(e.picture.size());
    }
    for (const Entry& e : entries) out.insert(out.end(), e.picture.begin(), e.picture.end());
    return out;
}

// Top-down 0xAARRGGBB pixels of a decoded icon.
std::vector<std::uint32_t> Pixels(HBITMAP bmp, int* w, int* h) {
    BITMAP info{};
    GetObject(bmp, sizeof info, &info);
    *w = info.bmWidth;
    *h = info.bmHeight;
    const auto* bits = static_cast<const std::uint32_t*>(info.bmBits);
    // Copied out, so the pixels remain usable after the caller deletes the bitmap. This reads w x
    // h 32-bit pixels without gaps between rows.
    return std::vector<std::uint32_t>(bits, bits + static_cast<std::size_t>(*w) * *h);
}

TEST(IconFileTest, EntriesOfEveryDepthKeepTheirColoursAndMasks) {
    const std::vector<std::uint32_t> palette = {0x000000, 0xFF0000, 0x00FF00, 0x0000FF};
    // At (3, 3) this gives 6 % 4 = 2, the palette's green, hence 0xFF00FF00 in the paletted cases
    // below.
    auto index = [](int x, int y) { return static_cast<std::uint32_t>((x + y) % 4); };
    // Masks (0, 0) but not (3, 3), so the two checked pixels show both sides of the mask. A masked
    // pixel is expected as 0, colour included.
    auto corner = [](int x, int y) { return x < 2 && y < 2; };
    struct Case {
        const char* name;
        Entry entry;
        std::uint32_t at33;  // pixel (3, 3)
        std::uint32_t at00;  // pixel (0, 0)
    } cases[] = {
        {"1 bit", MakeEntry(9, 5, 1, {0x000000, 0xFFFFFF}, [](int x, int) { return static_cast<std::uint32_t>(x % 2); },
                            corner),
         0xFFFFFFFF, 0},
        {"4 bits", MakeEntry(16, 16, 4, palette, index, corner), 0xFF00FF00, 0},
        {"8 bits", MakeEntry(33, 7, 8, palette, index, corner), 0xFF00FF00, 0},
        {"24 bits", MakeEntry(6, 6, 24, {}, [](int, int) { return 0x123456u; }, corner), 0xFF123456, 0},
        {"32 bits with alpha, mask ignored", MakeEntry(4, 4, 32, {}, [](int, int) { return 0x80102030u; }, corner),
         0x80102030, 0x80102030},
        {"32 bits without alpha takes the mask", MakeEntry(4, 4, 32, {}, [](int, int) { return 0x00102030u; }, corner),
         0xFF102030, 0},
    };
    for (const Case& c : cases) {
        const Bytes file = IconFile({c.entry});
        std::string error;
        HBITMAP bmp = DecodeICO(file.data(), file.size(), &error);
        ASSERT_NE(bmp, nullptr) << c.name << ": " << error;
        int w = 0, h = 0;
        const std::vector<std::uint32_t> px = Pixels(bmp, &w, &h);
        EXPECT_EQ(w, c.entry.w) << c.name;
        EXPECT_EQ(h, c.entry.h) << c.name;
        // Needs an icon of at least 4 x 4, the smallest size in the table.
        EXPECT_EQ(px[static_cast<std::size_t>(3 * w + 3)], c.at33) << c.name;
        EXPECT_EQ(px[0], c.at00) << c.name;
        DeleteObject(bmp);
    }
}

TEST(IconFileTest, TheLargestEntryIsTakenAndTiesGoToTheDeeper) {
    auto red = [](int, int) { return 1u; };
    auto none = [](int, int) { return false; };
    // Each entry has its own colour, so one pixel tells which was chosen. The 24-bit entry comes
    // after the 4-bit one of equal size, so taking the first of the largest would give green.
    const Bytes file = IconFile({MakeEntry(16, 16, 4, {0, 0xFF0000}, red, none),
                                 MakeEntry(32, 32, 4, {0, 0x00FF00}, red, none),
                                 MakeEntry(32, 32, 24, {}, [](int, int) { return 0x0000FFu; }, none)});
    std::string error;
    HBITMAP bmp = DecodeICO(file.data(), file.size(), &error);
    ASSERT_NE(bmp, nullptr) << error;
    int w = 0, h = 0;
    const auto px = Pixels(bmp, &w, &h);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(px[0], 0xFF0000FFu);
    DeleteObject(bmp);
}

TEST(IconFileTest, LyingDirectoriesAndEntriesAreRefused) {
    auto zero = [](int, int) { return 0u; };
    auto none = [](int, int) { return false; };
    const Entry good = MakeEntry(8, 8, 8, {0, 0xFFFFFF}, zero, none);
    // Overwrites four bytes of a good entry's header, low byte first. The directory still
    // describes the undamaged 8 x 8 picture.
    auto withHeader = [&](int offset, std::uint32_t value) {
        Entry e = good;
        for (int k = 0; k < 4; ++k) e.picture[static_cast<std::size_t>(offset + k)] = static_cast<std::uint8_t>(value >> (8 * k));
        return IconFile({e});
    };
    Bytes claims = IconFile({good});
    claims[4] = 0xFF;
    claims[5] = 0xFF;  // 65,535 images in a file of one
    Bytes outside = IconFile({good});
    // Changes the low byte of the offset from 22 to 240, while the file has 166 bytes: 22 before
    // the picture, 40 of header, 8 of palette, 64 of colours and 32 of mask.
    outside[6 + 12] = 0xF0;  // the entry's offset beyond the file
    Bytes cut = IconFile({good});
    cut.resize(cut.size() - 10);
    // The directory's size is lowered to match, from 144 to 134, so the entry lies within the file
    // and only the mask, with 22 of its 32 bytes, is short.
    cut[6 + 8] = static_cast<std::uint8_t>(cut.size() - 22);  // the entry ends inside the mask
    cut[6 + 9] = 0;
    // The patched values each break one rule: 15 cannot be halved into colour and mask rows,
    // 0x00100001 sets planes to 1 and bits to 16, and 1 at offset 16 names a compression.
    struct Case {
        const char* name;
        Bytes file;
    } cases[] = {
        {"empty", {}},
        {"not an icon", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0}},
        {"65,535 images claimed", claims},
        {"entry outside the file", outside},
        {"wider than 256", withHeader(4, 100000)},
        {"height of 0x80000000", withHeader(8, 0x80000000u)},
        {"odd doubled height", withHeader(8, 15)},
        {"16 bits", withHeader(12, 0x00100001u)},
        {"compressed", withHeader(16, 1)},
        {"mask cut short", cut},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_EQ(DecodeICO(c.file.data(), c.file.size(), &error), nullptr) << c.name;
        // Any text will do; the test demands a reason without fixing its wording.
        EXPECT_FALSE(error.empty()) << c.name;
    }
}

}  // namespace
