// The distinct numbers of a value list, each with the position it was
// first seen at: a hash set keyed by the numbers' ordered bits, so that
// only the distinct numbers are sorted, not every record's.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/data/rows/record_sort.h"

namespace data {

class TcxDistinctNumbers {
public:
    TcxDistinctNumbers();

    // Adds `number` (not NaN) seen at `position`; a number already added
    // keeps its first position. Both zeros are one number.
    void Add(double number, std::uint64_t position) {
        const std::uint64_t key = OrderedBitsOf(number);
        for (std::size_t slot = SlotOf(key);; slot = (slot + 1) & mask_) {
            TcxKeyPair& entry = slots_[slot];
            if (entry.packed == key) return;
            if (entry.packed == kEmpty) {
                entry = {key, position};
                if (++count_ * 2 > slots_.size()) Grow();
                return;
            }
        }
    }
    bool Empty() const { return count_ == 0; }
    // The first positions of the distinct numbers in ascending order of
    // the numbers; the set is empty afterwards.
    std::vector<std::uint64_t> TakeFirstPositionsInOrder();

private:
    // No number that is not NaN has these ordered bits.
    static constexpr std::uint64_t kEmpty = 0;

    // The bits of `number` as an unsigned key in the number's order.
    static std::uint64_t OrderedBitsOf(double number);
    std::size_t SlotOf(std::uint64_t key) const {
        return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift_);
    }
    void Grow();

    std::vector<TcxKeyPair> slots_;
    std::size_t mask_ = 0;
    int shift_ = 64;
    std::size_t count_ = 0;
};

}  // namespace data
