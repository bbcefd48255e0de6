// The record pool: buffers of every size come zeroed and apart from each
// other across chunks of growing size, and freed ones are given again.
#include "ui/data/values/record_pool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace data {
namespace {

// Every buffer filled with a byte of its own, then each checked: a buffer
// overlapping another, or left out of its chunk, shows another's byte.
TEST(RecordPool, BuffersComeZeroedAndApartAcrossGrowingChunks) {
    for (const std::size_t bytes : {std::size_t{8}, std::size_t{29}, std::size_t{4000}, std::size_t{300000}}) {
        TcxRecordPool pool(bytes);
        // Past the largest chunk, several times over.
        const std::size_t count = std::max<std::size_t>(40, (std::size_t{3} << 20) / bytes);
        std::vector<unsigned char*> buffers;
        std::size_t dirty = 0;
        for (std::size_t i = 0; i < count; ++i) {
            unsigned char* buffer = pool.Allocate();
            dirty += std::count(buffer, buffer + bytes, 0) != static_cast<std::ptrdiff_t>(bytes);
            std::memset(buffer, static_cast<int>(i % 251 + 1), bytes);
            buffers.push_back(buffer);
        }
        EXPECT_EQ(dirty, 0u) << bytes;
        std::size_t wrong = 0;
        for (std::size_t i = 0; i < count; ++i)
            wrong += std::count(buffers[i], buffers[i] + bytes, static_cast<unsigned char>(i % 251 + 1)) !=
                     static_cast<std::ptrdiff_t>(bytes);
        EXPECT_EQ(wrong, 0u) << bytes;

        // Freed buffers are given again, zeroed, before any new memory.
        std::vector<unsigned char*> freed;
        for (std::size_t i = 0; i < count; i += 3) {
            pool.Free(buffers[i]);
            freed.push_back(buffers[i]);
        }
        std::vector<unsigned char*> again;
        for (std::size_t i = 0; i < freed.size(); ++i) {
            again.push_back(pool.Allocate());
            dirty += std::count(again.back(), again.back() + bytes, 0) != static_cast<std::ptrdiff_t>(bytes);
        }
        EXPECT_EQ(dirty, 0u) << bytes;
        std::sort(freed.begin(), freed.end());
        std::sort(again.begin(), again.end());
        EXPECT_EQ(again, freed) << bytes;
    }
}

}  // namespace
}  // namespace data
