// Sorting a list of record indexes with a three-way comparison that may be
// inconsistent (a user's comparison handler): the sort stays within the
// list, ends, and leaves a permutation of it, in O(n log n) comparisons;
// a comparison that raises leaves a permutation too.
#pragma once

#include <cstdint>
#include <vector>

namespace data {

// Implemented by the callers; `Compare` answers negative, 0 or positive.
class TcxRecordComparer {
public:
    virtual int Compare(int a, int b) = 0;

protected:
    ~TcxRecordComparer() = default;
};

void SortRecordIndexes(std::vector<int>& records, TcxRecordComparer& comparer);
void SortRecordIndexes(int* first, int* last, TcxRecordComparer& comparer);
// Sorts unsigned 64-bit keys ascending by their bits from `firstBit` up (a
// stable radix sort; digits every key shares are skipped).
void SortPackedKeys(std::vector<std::uint64_t>& keys, int firstBit = 0);

}  // namespace data
