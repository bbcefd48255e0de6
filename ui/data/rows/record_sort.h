// Sorting a list of record indexes with a three-way comparison that may be
// inconsistent (a user's comparison handler): the sort stays within the
// list, ends, and leaves a permutation of it, in O(n log n) comparisons.
#pragma once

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

}  // namespace data
