// The small list against a plain vector: the same entries in the same order
// through any mix of appends, erasures and copies, inline and on the heap.
#include "platform/rtl/small_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {
namespace {

template <std::size_t N>
void RunAgainstVector(unsigned seed) {
    const auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<std::size_t>((seed >> 16) % bound);
    };
    // Values from a small range, so that erasing by value meets repeats.
    int values[6] = {};
    TSmallList<int*, N> list;
    std::vector<int*> model;
    for (int step = 0; step < 4000; ++step) {
        // Longer runs of appends now and then take the list well past N.
        const std::size_t op = next(model.size() > 3 * N + 4 ? 6 : 9);
        switch (op) {
            case 0: {
                if (model.empty()) break;
                const std::size_t at = next(model.size());
                int* const* following = list.erase(list.begin() + at);
                model.erase(model.begin() + static_cast<std::ptrdiff_t>(at));
                ASSERT_EQ(static_cast<std::size_t>(following - list.begin()), at) << "step " << step;
                break;
            }
            case 1: {
                int* value = &values[next(6)];
                list.erase_all(value);
                std::erase(model, value);
                break;
            }
            case 2:
                if (!model.empty()) {
                    list.pop_back();
                    model.pop_back();
                }
                break;
            case 3: {
                // A copy is independent of its source.
                TSmallList<int*, N> copy(list);
                copy.push_back(&values[0]);
                list = copy;
                list.pop_back();
                break;
            }
            case 4: {
                TSmallList<int*, N> other;
                for (std::size_t i = next(3 * N + 2); i > 0; --i) other.push_back(&values[next(6)]);
                other = list;
                list = other;
                break;
            }
            case 5:
                if (next(40) == 0) {
                    list.clear();
                    model.clear();
                }
                break;
            default: {
                int* value = &values[next(6)];
                list.push_back(value);
                model.push_back(value);
            }
        }
        ASSERT_EQ(model.size(), list.size()) << "step " << step;
        ASSERT_EQ(model.empty(), list.empty()) << "step " << step;
        ASSERT_TRUE(std::equal(model.begin(), model.end(), list.begin(), list.end())) << "step " << step;
        for (std::size_t i = 0; i < model.size(); ++i) ASSERT_EQ(model[i], list[i]) << "step " << step;
        if (!model.empty()) { ASSERT_EQ(model.back(), list.back()) << "step " << step; }
    }
}

TEST(SmallList, KeepsTheEntriesOfAVectorThroughRandomChanges) {
    RunAgainstVector<1>(7);
    RunAgainstVector<2>(99);
    RunAgainstVector<3>(2026);
}

}  // namespace
}  // namespace platform
