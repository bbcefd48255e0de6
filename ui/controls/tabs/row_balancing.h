// Balancing of the rows of a multi-line tab strip. A row of length len on a
// strip of length L deviates by 2^(L - len); the rows' total deviation is
// lowered by moving tabs between neighbouring rows. Totals are compared
// exactly as sums of powers of two, whatever the strip length.
#pragma once

#include <vector>

namespace controls {

struct TcxPCLineBounds {
    int first;
    int last;
};

// Improves `rows` (consecutive, each non-empty, over `lengths`) in place.
void BalanceRows(const std::vector<int>& lengths, int spacing, int stripLength, std::vector<TcxPCLineBounds>& rows);

// -1, 0 or 1 as the sum of 2^e over `a` is below, equal to or above that over `b`.
int ComparePowerSums(std::vector<int> a, std::vector<int> b);

}  // namespace controls
