// Times the LIKE matcher against a plain two-pointer wildcard matcher on the
// same texts and patterns, and its growth on a pattern with several
// percents, and prints the ratios.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "ui/data/filter/like_match.h"

namespace {

// The best of several runs, in milliseconds.
double Time(int reps, const std::function<void()>& f) {
    f();
    double best = 1e30;
    for (int i = 0; i < reps; ++i) {
        const auto t0 = std::chrono::steady_clock::now();
        f();
        const auto t1 = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::milli>(t1 - t0).count());
    }
    return best;
}

void Report(const char* name, double ours, const char* refName, double ref, const char* bound) {
    std::printf("%-40s %9.3f ms   %-28s %9.3f ms   ratio %5.2f (%s)\n", name, ours, refName, ref,
                ref > 0 ? ours / ref : 0.0, bound);
}

// '%' and '_' only, bytes, no escape: the textbook matcher that goes back
// to the last star.
bool TwoPointer(const char* t, int tn, const char* p, int pn) {
    int ti = 0, pi = 0, star = -1, mark = 0;
    while (ti < tn) {
        if (pi < pn && (p[pi] == '_' || p[pi] == t[ti])) {
            ++ti;
            ++pi;
        } else if (pi < pn && p[pi] == '%') {
            star = ++pi;
            mark = ti;
        } else if (star >= 0) {
            pi = star;
            ti = ++mark;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == '%') ++pi;
    return pi == pn;
}

volatile long sink;

void LikeAgainstTwoPointer() {
    std::mt19937 random(7);
    std::vector<std::string> texts(200000);
    for (auto& text : texts) {
        const int length = 4 + static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 4);
    }
    for (const char* pattern : {"ab%", "%ab%", "%a%a%b", "a_c%d", "%bcd"}) {
        const std::string p = pattern;
        const int pn = static_cast<int>(p.size());
        const double ours = Time(7, [&] {
            long n = 0;
            for (const auto& t : texts) n += data::cxMatchLikePattern(t, p, '%', '_');
            sink = n;
        });
        const double ref = Time(7, [&] {
            long n = 0;
            for (const auto& t : texts) n += TwoPointer(t.data(), static_cast<int>(t.size()), p.data(), pn);
            sink = n;
        });
        const std::string name = std::string("LIKE '") + pattern + "', 200k texts";
        Report(name.c_str(), ours, "two-pointer", ref, "at most 1.5");
    }
}

void Growth() {
    const std::string p = "%a%a%b";
    for (int n : {10000, 100000, 250000}) {
        const std::string small(n, 'a'), large(2 * n, 'a');
        const int rounds = 4000000 / n;  // a few milliseconds per timing
        const auto run = [&](const std::string& text) {
            long m = 0;
            for (int i = 0; i < rounds; ++i) m += data::cxMatchLikePattern(text, p, '%', '_');
            sink = m;
        };
        const double tn = Time(9, [&] { run(small); });
        const double t2n = Time(9, [&] { run(large); });
        std::printf("LIKE '%%a%%a%%b' on n = %7d 'a's: t(n) %8.4f ms, t(2n) %8.4f ms   ratio %5.2f (at most 2.2)\n",
                    n, tn / rounds, t2n / rounds, tn > 0 ? t2n / tn : 0.0);
    }
}

}  // namespace

int main() {
    LikeAgainstTwoPointer();
    Growth();
    return 0;
}
