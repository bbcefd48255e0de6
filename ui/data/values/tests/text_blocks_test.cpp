// Text block memory: blocks of every size keep their bytes while others come
// and go, from one thread or several, and while a table's blocks are taken
// and freed by turns; their handles lead to them, and memory goes back once
// every block of a size is freed.
#include <gtest/gtest.h>

#include <malloc.h>

#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#include "ui/data/values/text_blocks.h"

namespace data {
namespace {

struct Block {
    TcxTextHandle handle;
    unsigned char* bytes;
    std::size_t size;
    unsigned char fill;
};

Block Take(std::size_t size, unsigned char fill) {
    unsigned char* bytes = nullptr;
    const TcxTextHandle handle = cxAllocateTextBlock(size, bytes);
    std::memset(bytes, fill, size);
    return {handle, bytes, size, fill};
}

void Give(const Block& block) { cxFreeTextBlock(block.handle, block.size); }

// Whether the handle still leads to the block and every byte of the block
// is still its own.
bool Intact(const Block& block) {
    if (block.handle == 0 || cxTextBlockAt(block.handle) != block.bytes) return false;
    for (std::size_t i = 0; i < block.size; ++i)
        if (block.bytes[i] != block.fill) return false;
    return true;
}

// Sizes around every class boundary and past the largest class; blocks
// freed in between are taken again, by the same size and by others.
void Churn(int seed, int rounds, std::vector<Block>& live) {
    std::uint32_t state = static_cast<std::uint32_t>(seed) * 2654435761u + 1;
    const auto next = [&] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < rounds; ++i) {
        const std::size_t size = 1 + next() % 200;
        live.push_back(Take(size, static_cast<unsigned char>(next() >> 24)));
        if (next() % 3 == 0) {
            const std::size_t at = next() % live.size();
            ASSERT_TRUE(Intact(live[at])) << live[at].size;
            Give(live[at]);
            live[at] = live.back();
            live.pop_back();
        }
    }
}

TEST(TextBlocks, EveryBlockKeepsItsBytesWhileOthersComeAndGo) {
    std::vector<Block> live;
    Churn(1, 40000, live);
    for (const Block& block : live) {
        EXPECT_TRUE(Intact(block)) << block.size;
        Give(block);
    }
    cxFreeTextBlock(0, 12);
    EXPECT_EQ(cxTextBlockAt(0), nullptr);
}

TEST(TextBlocks, ThreadsTakeAndFreeBlocksAtOnce) {
    std::vector<std::vector<Block>> lives(4);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < lives.size(); ++t)
        threads.emplace_back([&, t] { Churn(static_cast<int>(t) + 2, 30000, lives[t]); });
    for (std::thread& thread : threads) thread.join();
    // Blocks taken on one thread may be freed on another.
    for (std::size_t t = 0; t < lives.size(); ++t)
        for (const Block& block : lives[(t + 1) % lives.size()]) {
            EXPECT_TRUE(Intact(block)) << block.size;
            Give(block);
        }
}

// A table loaded over itself takes a block for each new text and frees the
// old one, record by record: chunks fill and gain room by turns. Every
// block keeps its bytes, the memory stays what the first table took, and
// it all goes back at the end.
TEST(TextBlocks, BlocksTakenAndFreedInTurnKeepTheirBytesAndTheirMemory) {
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    // Several chunks of each size; sizes of one class and of several.
    const std::size_t sizes[] = {1, 20, 21, 128, 129, 70000};
    constexpr std::size_t Texts = 3000;
    const std::size_t before = heap();
    std::vector<Block> live;
    for (std::size_t i = 0; i < Texts; ++i) live.push_back(Take(sizes[i % std::size(sizes)], 1));
    const std::size_t loaded = heap();
    for (unsigned char round = 2; round < 6; ++round) {
        for (std::size_t i = 0; i < Texts; ++i) {
            const Block fresh = Take(live[i].size, round);
            ASSERT_TRUE(Intact(live[i])) << round << " " << i;
            Give(live[i]);
            live[i] = fresh;
        }
        for (const Block& block : live) ASSERT_TRUE(Intact(block)) << int(round);
#if !defined(__SANITIZE_ADDRESS__)
        EXPECT_LT(heap(), loaded + (64u << 10)) << int(round);
#endif
    }
    for (const Block& block : live) Give(block);
#if !defined(__SANITIZE_ADDRESS__)
    // Each size class keeps a chunk, and the tables their pages.
    EXPECT_LT(heap(), before + (256u << 10));
#endif
}

TEST(TextBlocks, MemoryGoesBackWhenEveryBlockOfASizeIsFreed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "blocks are plain allocations here";
#endif
    // Large tables may be mapped apart from the heap's arena.
    const auto heap = [] {
        const struct mallinfo2 info = mallinfo2();
        return info.uordblks + info.hblkhd;
    };
    constexpr int Blocks = 400000;
    std::vector<Block> live;
    live.reserve(Blocks);
    const std::size_t before = heap();
    for (int i = 0; i < Blocks; ++i) live.push_back(Take(31, 7));
    // 32 bytes a block, with no header of its own, and the chunks' tables.
    EXPECT_LT(heap() - before, Blocks * 33 + (64u << 10));
    // Freed out of order, every chunk still goes back: of the 12.8 MB, at
    // most one chunk of the size is kept.
    for (std::size_t i = 0; i < live.size(); i += 2) Give(live[i]);
    for (std::size_t i = 1; i < live.size(); i += 2) Give(live[i]);
    EXPECT_LT(heap(), before + 64 * 1024);
}

}  // namespace
}  // namespace data
