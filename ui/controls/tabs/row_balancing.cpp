// Row balancing with exact comparison of the total deviation: the total is
// kept as a multi-word integer updated per move; a single move changes two
// rows, so it is judged by comparing those two rows' terms alone.
#include "ui/controls/tabs/row_balancing.h"

#include <algorithm>
#include <cstdint>
#include <map>

namespace controls {

namespace {

// The set bits of a sum of powers of two, highest first.
std::vector<int> Normalize(const std::vector<int>& exponents) {
    std::map<int, std::int64_t> counts;
    for (int e : exponents) ++counts[e];
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it->second >= 2) counts[it->first + 1] += it->second / 2;
        it->second %= 2;
    }
    std::vector<int> bits;
    for (auto it = counts.rbegin(); it != counts.rend(); ++it)
        if (it->second != 0) bits.push_back(it->first);
    return bits;
}

// A non-negative integer of any size, changed by adding and subtracting
// powers of two.
class BigSum {
public:
    void Add(int e) {
        std::size_t i = static_cast<std::size_t>(e) / 64;
        std::uint64_t carry = std::uint64_t{1} << (e % 64);
        for (; carry != 0; ++i) {
            if (i >= words_.size()) words_.resize(i + 1, 0);
            words_[i] += carry;
            carry = words_[i] < carry ? 1 : 0;
        }
    }
    // The sum holds at least 2^e.
    void Subtract(int e) {
        std::size_t i = static_cast<std::size_t>(e) / 64;
        std::uint64_t borrow = std::uint64_t{1} << (e % 64);
        for (; borrow != 0 && i < words_.size(); ++i) {
            const std::uint64_t before = words_[i];
            words_[i] -= borrow;
            borrow = before < borrow ? 1 : 0;
        }
    }
    friend int Compare(const BigSum& a, const BigSum& b) {
        for (std::size_t i = std::max(a.words_.size(), b.words_.size()); i-- > 0;) {
            const std::uint64_t x = i < a.words_.size() ? a.words_[i] : 0;
            const std::uint64_t y = i < b.words_.size() ? b.words_[i] : 0;
            if (x != y) return x < y ? -1 : 1;
        }
        return 0;
    }

private:
    std::vector<std::uint64_t> words_;
};

// Compares 2^a + 2^b with 2^c + 2^d.
int ComparePairs(int a, int b, int c, int d) {
    auto bits = [](int x, int y) {
        if (x == y) return std::pair<int, int>{x + 1, INT32_MIN};
        return std::pair<int, int>{std::max(x, y), std::min(x, y)};
    };
    const auto p = bits(a, b), q = bits(c, d);
    if (p.first != q.first) return p.first < q.first ? -1 : 1;
    if (p.second != q.second) return p.second < q.second ? -1 : 1;
    return 0;
}

class Balancer {
public:
    Balancer(const std::vector<int>& lengths, int spacing, int strip) : g_(spacing), L_(strip) {
        prefix_.assign(lengths.size() + 1, 0);
        for (std::size_t i = 0; i < lengths.size(); ++i) prefix_[i + 1] = prefix_[i] + lengths[i];
    }
    std::int64_t Length(const TcxPCLineBounds& r) const {
        return prefix_[r.last + 1] - prefix_[r.first] + static_cast<std::int64_t>(g_) * (r.last - r.first);
    }
    int Exponent(const TcxPCLineBounds& r) const { return static_cast<int>(L_ - Length(r)); }
    BigSum Total(const std::vector<TcxPCLineBounds>& rows) const {
        BigSum s;
        for (const auto& r : rows) s.Add(Exponent(r));
        return s;
    }
    // The rows that a move of row k in a direction would give, when row
    // k's deviation falls, it stays within the strip and the giving row
    // keeps a tab.
    bool Propose(const std::vector<TcxPCLineBounds>& rows, int k, int direction, TcxPCLineBounds& row,
                 TcxPCLineBounds& donor) const {
        const int n = static_cast<int>(rows.size());
        const int d = k + direction;
        if (d < 0 || d >= n || rows[d].first == rows[d].last) return false;
        row = rows[k];
        donor = rows[d];
        if (direction < 0) {
            row.first -= 1;
            donor.last -= 1;
        } else {
            row.last += 1;
            donor.first += 1;
        }
        return Length(row) <= L_ && Exponent(row) < Exponent(rows[k]);
    }
    // Applies a proposed move to the rows and their total; returns how the
    // total compares after against before.
    int Apply(std::vector<TcxPCLineBounds>& rows, BigSum& total, int k, int direction, const TcxPCLineBounds& row,
              const TcxPCLineBounds& donor) const {
        const int d = k + direction;
        const int oldK = Exponent(rows[k]), oldD = Exponent(rows[d]);
        const int newK = Exponent(row), newD = Exponent(donor);
        total.Add(newK);
        total.Add(newD);
        total.Subtract(oldK);
        total.Subtract(oldD);
        rows[k] = row;
        rows[d] = donor;
        return ComparePairs(newK, newD, oldK, oldD);
    }
    int Gain(const std::vector<TcxPCLineBounds>& rows, int k, int direction, const TcxPCLineBounds& row,
             const TcxPCLineBounds& donor) const {
        return ComparePairs(Exponent(row), Exponent(donor), Exponent(rows[k]), Exponent(rows[k + direction]));
    }

private:
    std::vector<std::int64_t> prefix_;
    int g_;
    int L_;
};

bool Step(const Balancer& b, std::vector<TcxPCLineBounds>& rows, BigSum& total) {
    const int n = static_cast<int>(rows.size());
    TcxPCLineBounds row{}, donor{};
    std::vector<TcxPCLineBounds> work = rows;
    BigSum workTotal = total;
    for (int k = n - 1; k >= 1; --k) {
        while (b.Propose(work, k, -1, row, donor))
            if (b.Apply(work, workTotal, k, -1, row, donor) > 0) break;
        if (Compare(workTotal, total) < 0) {
            rows = std::move(work);
            total = workTotal;
            return true;
        }
    }
    for (int direction : {+1, -1}) {
        for (int k = 0; k < n; ++k) {
            if (b.Propose(rows, k, direction, row, donor) && b.Gain(rows, k, direction, row, donor) < 0) {
                b.Apply(rows, total, k, direction, row, donor);
                return true;
            }
        }
    }
    return false;
}

}  // namespace

int ComparePowerSums(std::vector<int> a, std::vector<int> b) {
    const std::vector<int> x = Normalize(a), y = Normalize(b);
    for (std::size_t i = 0; i < x.size() && i < y.size(); ++i)
        if (x[i] != y[i]) return x[i] > y[i] ? 1 : -1;
    if (x.size() == y.size()) return 0;
    return x.size() > y.size() ? 1 : -1;
}

void BalanceRows(const std::vector<int>& lengths, int spacing, int stripLength, std::vector<TcxPCLineBounds>& rows) {
    if (rows.size() < 2) return;
    const Balancer balancer(lengths, spacing, stripLength);
    BigSum total = balancer.Total(rows);
    while (Step(balancer, rows, total)) {
    }
}

}  // namespace controls
