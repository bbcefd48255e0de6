// Times a data controller's filter evaluation (values read in place, in a
// pass and record by record) against a hand-written loop over the same
// values in plain columns, and the LIKE matcher against a plain two-pointer
// wildcard matcher on the same texts and patterns and its growth on a
// pattern with several percents, and prints the ratios.
#include "bench/common/bench_timing.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "ui/data/controller/data_controller.h"
#include "ui/data/filter/filter_criteria.h"
#include "ui/data/filter/like_match.h"
#include "ui/data/values/value_types.h"
#include "ui/data/values/variants.h"

namespace {

volatile long sink;

// Columns of a million records.
struct Columns {
    std::vector<int> ints, codes;
    std::vector<std::string> names;
};

struct FilterBenchItem : platform::Derive<FilterBenchItem, platform::TObject> {};

// The same records in a data controller, whose criteria filter them as the
// program's do: an integer, a text and another integer field.
class FilterBenchController : public data::TcxDataController {
public:
    explicit FilterBenchController(const Columns& c) {
        for (auto type : {data::TcxIntegerValueType::Class(), data::TcxStringValueType::Class(),
                          data::TcxIntegerValueType::Class()}) {
            items_.push_back(std::make_unique<FilterBenchItem>());
            AddItem(items_.back().get());
            SetItemValueTypeClass(ItemCount() - 1, type);
        }
        const int records = static_cast<int>(c.ints.size());
        BeginUpdate();
        SetRecordCount(records);
        for (int r = 0; r < records; ++r) {
            const auto index = static_cast<std::size_t>(r);
            SetValue(r, 0, c.ints[index]);
            SetValue(r, 1, c.names[index]);
            SetValue(r, 2, c.codes[index]);
        }
        EndUpdate();
    }
    ~FilterBenchController() override { ClearFields(); }

private:
    std::vector<std::unique_ptr<FilterBenchItem>> items_;
};

void EvaluateAgainstLoop() {
    constexpr int Records = 1000000;
    Columns c;
    std::mt19937 random(11);
    // Stop names of 12 to 16 characters; a quarter begin with "Ново".
    const char* starts[] = {"Ново", "Старо", "Верхне", "Нижне"};
    for (int r = 0; r < Records; ++r) {
        c.ints.push_back(static_cast<int>(random() % 200));
        c.codes.push_back(static_cast<int>(random() % 10));
        c.names.push_back(std::string(starts[random() % 4]) + "селье " + std::to_string(r % 1000));
    }
    FilterBenchController controller(c);
    data::TcxFilterCriteria& criteria = controller.Filter();
    criteria.LockChanges();
    criteria.TopGroup()->SetGroupOperator(data::TcxFilterGroupOperator::Or);
    data::TcxFilterCriteriaItemList* both = criteria.TopGroup()->AddGroup(data::TcxFilterGroupOperator::And);
    criteria.AddCondition(both, controller.GetItem(0), "100", platform::Variant(100), data::foGreater);
    criteria.AddCondition(both, controller.GetItem(1), "Ново%", platform::Variant("Ново%"), data::foLike);
    criteria.AddCondition(nullptr, controller.GetItem(2), "1;2;3",
                          platform::Variant::ArrayOf({platform::Variant(1), platform::Variant(2), platform::Variant(3)}),
                          data::foInList);
    criteria.UnlockChanges();

    // Records are evaluated inside a pass, as the data controller filters
    // them; a record evaluated alone walks the condition tree and finds
    // each condition's column again.
    long ours = 0, loop = 0, alone = 0;
    const double tOurs = bench::BestMilliseconds(3, [&] {
        long n = 0;
        criteria.BeginEvaluationPass();
        for (int r = 0; r < Records; ++r) n += criteria.EvaluateRecord(r);
        criteria.EndEvaluationPass();
        ours = n;
        sink = n;
    });
    const double tAlone = bench::BestMilliseconds(3, [&] {
        long n = 0;
        for (int r = 0; r < Records; ++r) n += criteria.EvaluateRecord(r);
        alone = n;
        sink = n;
    });
    const double tLoop = bench::BestMilliseconds(3, [&] {
        long n = 0;
        for (std::size_t r = 0; r < Records; ++r) {
            const std::string& name = c.names[r];
            const bool first = c.ints[r] > 100 && name.starts_with("Ново");
            const int code = c.codes[r];
            n += first || code == 1 || code == 2 || code == 3;
        }
        loop = n;
        sink = n;
    });
    // The same expression written by hand over columns of variants with the
    // comparisons the operators use: what the tree itself costs.
    std::vector<platform::Variant> vInts(c.ints.begin(), c.ints.end()), vCodes(c.codes.begin(), c.codes.end()),
        vNames(c.names.begin(), c.names.end());
    const platform::Variant hundred(100), list = platform::Variant::ArrayOf(
                                                    {platform::Variant(1), platform::Variant(2), platform::Variant(3)});
    long variantLoop = 0;
    const double tVariants = bench::BestMilliseconds(3, [&] {
        long n = 0;
        for (std::size_t r = 0; r < Records; ++r) {
            const bool greater = data::cxVarCompare(vInts[r], hundred) > 0;
            const bool like = data::cxMatchLikePattern(platform::VarToStr(vNames[r]), "Ново%", '%', '_');
            bool in = false;
            for (int i = 0; i <= 2 && !in; ++i) in = list.Element(i) == vCodes[r];
            n += (greater && like) || in;
        }
        variantLoop = n;
        sink = n;
    });
    std::printf("EvaluateRecord: %ld of %d records pass (alone: %ld; the loops: %ld, %ld)\n", ours, Records, alone,
                loop, variantLoop);
    bench::ReportRatio("EvaluateRecord, 1M records", tOurs, "hand-written loop", tLoop, 4);
    bench::ReportRatio("EvaluateRecord, 1M records alone", tAlone, "hand-written loop", tLoop);
    bench::ReportRatio("EvaluateRecord, 1M records", tOurs, "loop over variant columns", tVariants);
}

// Bytes of the UTF-8 character starting at t[i].
int Step(const char* t, int tn, int i) {
    int n = 1;
    while (i + n < tn && (static_cast<unsigned char>(t[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

// '%' and '_' only, no escape: the textbook matcher that goes back to the
// last star, over UTF-8 characters.
bool TwoPointer(const char* t, int tn, const char* p, int pn) {
    int ti = 0, pi = 0, star = -1, mark = 0;
    while (ti < tn) {
        if (pi < pn && p[pi] == '_') {
            ti += Step(t, tn, ti);
            ++pi;
        } else if (pi < pn && p[pi] == t[ti]) {
            ++ti;
            ++pi;
        } else if (pi < pn && p[pi] == '%') {
            star = ++pi;
            mark = ti;
        } else if (star >= 0) {
            pi = star;
            mark += Step(t, tn, mark);
            ti = mark;
        } else {
            return false;
        }
    }
    while (pi < pn && p[pi] == '%') ++pi;
    return pi == pn;
}

// Four Russian letters make the texts.
const char* const Letters[] = {"а", "б", "в", "г"};

void LikeAgainstTwoPointer() {
    std::mt19937 random(7);
    std::vector<std::string> texts(200000);
    for (auto& text : texts) {
        const int length = 4 + static_cast<int>(random() % 24);
        for (int i = 0; i < length; ++i) text += Letters[random() % 4];
    }
    for (const char* pattern : {"аб%", "%аб%", "%а%а%б", "а_в%г", "%бвг"}) {
        const std::string p = pattern;
        const int pn = static_cast<int>(p.size());
        const double ours = bench::BestMilliseconds(7, [&] {
            long n = 0;
            for (const auto& t : texts) n += data::cxMatchLikePattern(t, p, '%', '_');
            sink = n;
        });
        const double ref = bench::BestMilliseconds(7, [&] {
            long n = 0;
            for (const auto& t : texts) n += TwoPointer(t.data(), static_cast<int>(t.size()), p.data(), pn);
            sink = n;
        });
        const std::string name = std::string("LIKE '") + pattern + "', 200k texts";
        bench::ReportRatio(name.c_str(), ours, "two-pointer", ref, 1.5);
    }
}

// n copies of one Russian letter.
std::string Repeated(const char* letter, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += letter;
    return text;
}

// Milliseconds of this thread's processor time that one run of `f` takes:
// a loaded machine lengthens the wall-clock time of one size and not the
// other's.
double GrowthThreadMilliseconds(const std::function<void()>& f) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    f();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return (static_cast<double>(end.tv_sec - start.tv_sec) * 1e9 + static_cast<double>(end.tv_nsec - start.tv_nsec)) /
           1e6;
}

// Each size is matched often enough that one timing takes at least 20 ms,
// and the two sizes are timed in turns, the best of each kept.
void Growth() {
    const std::string p = "%а%а%б";
    for (int n : {10000, 50000, 100000}) {
        const std::string small = Repeated("а", n), large = Repeated("а", 2 * n);
        int rounds = 1;
        const auto run = [&](const std::string& text) {
            long m = 0;
            for (int i = 0; i < rounds; ++i) m += data::cxMatchLikePattern(text, p, '%', '_');
            sink = m;
        };
        while (GrowthThreadMilliseconds([&] { run(small); }) < 20) rounds *= 2;
        double tn = 1e30, t2n = 1e30;
        for (int turn = 0; turn < 9; ++turn) {
            tn = std::min(tn, GrowthThreadMilliseconds([&] { run(small); }));
            t2n = std::min(t2n, GrowthThreadMilliseconds([&] { run(large); }));
        }
        std::printf("LIKE '%%а%%а%%б' on n = %7d 'а's: t(n) %8.4f ms, t(2n) %8.4f ms   ratio %5.2f (at most 2.2)\n",
                    n, tn / rounds, t2n / rounds, tn > 0 ? t2n / tn : 0.0);
    }
}

}  // namespace

// "evaluate" or "like" runs only that part.
int main(int argc, char** argv) {
    const std::string only = argc > 1 ? argv[1] : "";
    if (only.empty() || only == "evaluate") EvaluateAgainstLoop();
    if (only.empty() || only == "like") {
        LikeAgainstTwoPointer();
        Growth();
    }
    return 0;
}
