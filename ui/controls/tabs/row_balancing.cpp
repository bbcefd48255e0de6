// Row balancing with exact comparison of the total deviation.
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

class Rows {
public:
    Rows(const std::vector<int>& lengths, int spacing, int strip) : lengths_(lengths), g_(spacing), L_(strip) {}
    std::int64_t Length(const TcxPCLineBounds& r) const {
        std::int64_t sum = 0;
        for (int i = r.first; i <= r.last; ++i) sum += lengths_[i];
        return sum + static_cast<std::int64_t>(g_) * (r.last - r.first);
    }
    int Exponent(const TcxPCLineBounds& r) const { return static_cast<int>(L_ - Length(r)); }
    std::vector<int> Total(const std::vector<TcxPCLineBounds>& rows) const {
        std::vector<int> e;
        e.reserve(rows.size());
        for (const auto& r : rows) e.push_back(Exponent(r));
        return e;
    }
    // Row k takes the last tab of row k-1 (direction -1) or the first of
    // row k+1 (+1) when its deviation falls, it stays within the strip and
    // the giving row keeps a tab.
    bool Move(std::vector<TcxPCLineBounds>& rows, int k, int direction) const {
        const int n = static_cast<int>(rows.size());
        TcxPCLineBounds row = rows[k];
        if (direction < 0) {
            if (k < 1 || rows[k - 1].first == rows[k - 1].last) return false;
            row.first -= 1;
        } else {
            if (k >= n - 1 || rows[k + 1].first == rows[k + 1].last) return false;
            row.last += 1;
        }
        if (Length(row) > L_ || Exponent(row) >= Exponent(rows[k])) return false;
        rows[k] = row;
        if (direction < 0)
            rows[k - 1].last -= 1;
        else
            rows[k + 1].first += 1;
        return true;
    }

private:
    const std::vector<int>& lengths_;
    int g_;
    int L_;
};

bool Step(const Rows& model, std::vector<TcxPCLineBounds>& rows) {
    const int n = static_cast<int>(rows.size());
    const std::vector<int> start = model.Total(rows);
    std::vector<TcxPCLineBounds> work = rows;
    for (int k = n - 1; k >= 1; --k) {
        std::vector<int> current = model.Total(work);
        while (model.Move(work, k, -1)) {
            std::vector<int> next = model.Total(work);
            if (ComparePowerSums(next, current) > 0) break;
            current = std::move(next);
        }
        if (ComparePowerSums(model.Total(work), start) < 0) {
            rows = work;
            return true;
        }
    }
    for (int direction : {+1, -1}) {
        for (int k = 0; k < n; ++k) {
            std::vector<TcxPCLineBounds> trial = rows;
            if (model.Move(trial, k, direction) && ComparePowerSums(model.Total(trial), start) < 0) {
                rows = trial;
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
    const Rows model(lengths, spacing, stripLength);
    while (Step(model, rows)) {
    }
}

}  // namespace controls
