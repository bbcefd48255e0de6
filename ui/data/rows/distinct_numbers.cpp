// The distinct numbers of a value list with their first positions.
#include "ui/data/rows/distinct_numbers.h"

#include <cstring>
#include <utility>

namespace data {

namespace {

// The table starts with 1024 slots: the mask is 1023 and the shift 54, so a slot is the top ten
// bits of the multiplied key.
constexpr int kInitialBits = 10;

}  // namespace

TcxDistinctNumbers::TcxDistinctNumbers()
    : slots_(std::size_t{1} << kInitialBits, TcxKeyPair{kEmpty, 0}),
      mask_((std::size_t{1} << kInitialBits) - 1),
      shift_(64 - kInitialBits) {}

std::uint64_t TcxDistinctNumbers::OrderedBitsOf(double number) {
    // Minus zero compares equal to 0, so it becomes plus zero here and both get one key.
    if (number == 0) number = 0.0;
    std::uint64_t bits;
    std::memcpy(&bits, &number, sizeof bits);
    constexpr std::uint64_t kSign = std::uint64_t{1} << 63;
    // Setting the sign bit lifts positives above all negatives, and inverting a negative reverses
    // its magnitude order: -2 gives 0x3FFF..., -1 gives 0x400F... and 1 gives 0xBFF0....
    return bits & kSign ? ~bits : bits | kSign;
}

void TcxDistinctNumbers::Grow() {
    std::vector<TcxKeyPair> old(slots_.size() * 2, TcxKeyPair{kEmpty, 0});
    std::swap(old, slots_);
    // Mask and shift must fit the doubled table before SlotOf is called below, or entries land
    // where Add would not look.
    mask_ = slots_.size() - 1;
    --shift_;
    for (const TcxKeyPair& entry : old) {
        if (entry.packed == kEmpty) continue;
        std::size_t slot = SlotOf(entry.packed);
        while (slots_[slot].packed != kEmpty) slot = (slot + 1) & mask_;
        slots_[slot] = entry;
    }
}

std::vector<std::uint64_t> TcxDistinctNumbers::TakeFirstPositionsInOrder() {
    std::vector<TcxKeyPair> distinct;
    distinct.reserve(count_);
    TcxPackedKeyCounts counts(0);
    for (const TcxKeyPair& entry : slots_)
        if (entry.packed != kEmpty) {
            distinct.push_back(entry);
            counts.Add(entry.packed);
        }
    // The keys are distinct: the order is the keys' alone.
    SortPackedKeys(distinct, counts);
    std::vector<std::uint64_t> positions;
    positions.reserve(distinct.size());
    for (const TcxKeyPair& entry : distinct) positions.push_back(entry.second);
    *this = TcxDistinctNumbers();
    return positions;
}

}  // namespace data
