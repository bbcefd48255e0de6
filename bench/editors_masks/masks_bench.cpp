// The regular-expression engine of the masks against std::regex, RE2 and
// PCRE2 (anchored): whole-text checks of typical masks, compiling, judging
// one key at a time over a long text, and patterns on which backtracking
// explodes. The other engines run in a child process that is stopped after
// one second, so that one that overflows its stack or never ends only ends
// its own series.
#include <re2/re2.h>
// Must stand before pcre2.h: the header uses it to map plain names such as pcre2_compile to the
// 8-bit library.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <regex>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "platform/base/codepage.h"
#include "platform/rtl/formatsettings.h"
#include "platform/rtl/streams.h"
#include "ui/editors/regex_expr.h"

namespace {

using editors::TcxRegExpr;

void Compile(TcxRegExpr& engine, const std::string& pattern) {
    platform::TStringStream stream(pattern);
    engine.Compile(&stream);
}

// Feeds the text one character at a time and stops at the first one refused. Restart lets one
// compiled engine serve many texts. A text that ends too early, such as "25.12" for the date mask,
// is turned down only by the final-state test.
bool OursMatches(TcxRegExpr& engine, const std::u32string& text) {
    engine.Restart();
    for (char32_t c : text)
        if (!engine.Advance(c)) return false;
    return engine.InFinalState();
}

// Owns the compiled pattern and its match data through raw pointers freed in the destructor, so an
// object must not be copied.
struct Pcre2 {
    explicit Pcre2(const std::string& pattern) {
        int error = 0;
        PCRE2_SIZE offset = 0;
        // The two anchoring options make a match cover the whole text, as regex_match and
        // RE2::FullMatch do; PCRE2_UTF makes the classes work on characters instead of bytes.
        code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.c_str()), pattern.size(),
                             PCRE2_UTF | PCRE2_ANCHORED | PCRE2_ENDANCHORED, &error, &offset, nullptr);
        data = pcre2_match_data_create_from_pattern(code, nullptr);
    }
    ~Pcre2() {
        pcre2_match_data_free(data);
        pcre2_code_free(code);
    }
    // 1 matched, 0 not, -1 gave up (match limit or another error).
    int Match(const std::string& text) const {
        // The match data is written anew on each call although the method is const, so one object
        // cannot serve two threads at once. Success gives a count of captures, hence the test for
        // zero or more.
        const int rc = pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
        return rc >= 0 ? 1 : (rc == PCRE2_ERROR_NOMATCH ? 0 : -1);
    }
    pcre2_code* code;
    pcre2_match_data* data;
};

// One mask in the three notations: ours, ECMAScript (std::regex, RE2 and
// PCRE2 read the same here) and a text it accepts.
struct Mask {
    const char* name;
    const char* ours;
    const char* others;
    const char* text;
    bool wide;  // std::regex needs whole characters: wregex
    // For a wide mask, the same language for narrow std::regex over the
    // UTF-8 bytes (each letter a two-byte sequence).
    const char* bytes = nullptr;
};

// [А-Яа-я] in UTF-8: U+0410..U+043F are D0 90..D0 BF, U+0440..U+044F are D1 80..D1 8F.
#define CYRILLIC_LETTER "(?:\xD0[\x90-\xBF]|\xD1[\x80-\x8F])"

// Each text must be accepted by all four engines, since WholeTextChecks counts the acceptances. In
// our notation a literal space is written in quotes, which is why the Cyrillic row differs between
// its two patterns.
const Mask kMasks[] = {
    {"program \\d{1,2}", "\\d{1,2}", "\\d{1,2}", "12", false},
    {"program [1-8]{1}", "[1-8]{1}", "[1-8]{1}", "5", false},
    {"phone", "\\+7\\(\\d{3}\\)\\d{3}-\\d{2}-\\d{2}", "\\+7\\(\\d{3}\\)\\d{3}-\\d{2}-\\d{2}", "+7(912)345-67-89",
     false},
    {"date", "(0[1-9]|[12]\\d|3[01])\\.(0[1-9]|1[0-2])\\.\\d{4}", "(0[1-9]|[12]\\d|3[01])\\.(0[1-9]|1[0-2])\\.\\d{4}",
     "25.12.2026", false},
    {"e-mail-like", "[a-z0-9_]+(\\.[a-z0-9_]+)*@[a-z0-9_]+(\\.[a-z0-9_]+)+",
     "[a-z0-9_]+(\\.[a-z0-9_]+)*@[a-z0-9_]+(\\.[a-z0-9_]+)+", "ivan.petrov@mail.example.ru", false},
    {"Cyrillic name", "[А-Яа-я]+(' '[А-Яа-я]+)*", "[А-Яа-я]+( [А-Яа-я]+)*", "Иван Петрович Сидоров", true,
     CYRILLIC_LETTER "+( " CYRILLIC_LETTER "+)*"},
};

constexpr int kChecks = 20000;

void WholeTextChecks() {
    std::printf("Whole-text checks, %d per run (ours: restart, feed, final; others: full match)\n", kChecks);
    for (const Mask& mask : kMasks) {
        TcxRegExpr engine;
        Compile(engine, mask.ours);
        // All conversions and compilations are done before the clocks start, so the timed loops
        // hold matching alone.
        const std::u32string text32 = platform::Utf8ToUtf32(mask.text);
        const std::wstring wide(text32.begin(), text32.end());
        const std::u32string pattern32 = platform::Utf8ToUtf32(mask.others);
        const std::wregex wideRegex(std::wstring(pattern32.begin(), pattern32.end()));
        const std::regex narrowRegex(mask.others);
        const RE2 re2(mask.others);
        const Pcre2 pcre(mask.others);
        const std::string text = mask.text;
        int sink = 0;
        const double ours = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < kChecks; ++i) sink += OursMatches(engine, text32);
        });
        const double std_ = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < kChecks; ++i)
                sink += mask.wide ? std::regex_match(wide, wideRegex) : std::regex_match(text, narrowRegex);
        });
        const double re2Time = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < kChecks; ++i) sink += RE2::FullMatch(text, re2);
        });
        const double pcreTime = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < kChecks; ++i) sink += pcre.Match(text);
        });
        // Each of the four engines adds kChecks per run, so the expected total, 4 * 6 * 20 000 =
        // 480 000, holds when BestMilliseconds calls its function six times for a count of 5. The
        // 6 has to follow the helper's run count; it is not the number of masks.
        if (sink != 4 * 6 * kChecks) std::printf("  (a check disagreed: %d)\n", sink);
        const std::string name = std::string("  ") + mask.name;
        bench::ReportRatio(name.c_str(), ours, mask.wide ? "std::wregex" : "std::regex", std_, 1.0);
        bench::ReportRatio(name.c_str(), ours, "RE2 FullMatch", re2Time, 5.0);
        bench::ReportRatio(name.c_str(), ours, "pcre2_match anchored", pcreTime, 5.0);
    }
}

void Compiling() {
    std::printf("Compiling each mask 2 000 times\n");
    for (const Mask& mask : kMasks) {
        const std::u32string pattern32 = platform::Utf8ToUtf32(mask.others);
        const std::wstring widePattern(pattern32.begin(), pattern32.end());
        const double ours = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < 2000; ++i) {
                // The engine is made and destroyed inside the loop, so each round pays for its
                // construction and release, as the regex objects below do.
                TcxRegExpr engine;
                Compile(engine, mask.ours);
            }
        });
        const double std_ = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < 2000; ++i) {
                if (mask.wide)
                    std::wregex r(widePattern);
                else
                    std::regex r(mask.others);
            }
        });
        const std::string name = std::string("  ") + mask.name;
        bench::ReportRatio(name.c_str(), ours, mask.wide ? "std::wregex" : "std::regex", std_, 1.0);
        if (mask.bytes == nullptr) continue;
        // The narrow engine on the same language over UTF-8 bytes; it must
        // accept the mask's text, or the comparison would mean nothing.
        if (!std::regex_match(std::string(mask.text), std::regex(mask.bytes)))
            std::printf("  (the byte pattern refuses \"%s\")\n", mask.text);
        const double narrow = bench::BestMilliseconds(5, [&] {
            for (int i = 0; i < 2000; ++i) std::regex r(mask.bytes);
        });
        bench::ReportRatio(name.c_str(), ours, "std::regex, UTF-8 bytes", narrow, 1.0);
    }
}

// Typing: the engine judges each key once; RE2 would have to look at the
// whole prefix again on every key.
void PerKey() {
    std::printf("Judging 200 typed characters one key at a time\n");
    const char* ours = "([a-z]+' ')*[a-z]+";
    const char* pattern = "([a-z]+ )*[a-z]+";
    std::string text;
    while (text.size() < 200) text += "word ";
    // Forty times "word " is exactly 200 characters. The last space gives way to an x, because the
    // pattern does not accept a text that ends in a space.
    text.resize(199);
    text += "x";
    TcxRegExpr engine;
    Compile(engine, ours);
    const std::u32string text32 = platform::Utf8ToUtf32(text);
    const RE2 re2(pattern);
    int sink = 0;
    const double oursTime = bench::BestMilliseconds(5, [&] {
        // One pass of 200 Advance calls already judges every key, so a replay costs 200 steps.
        for (int r = 0; r < 100; ++r) sink += OursMatches(engine, text32);
    }, false);
    const double re2Time = bench::BestMilliseconds(5, [&] {
        for (int r = 0; r < 100; ++r)
            for (std::size_t i = 1; i <= text.size(); ++i)
                sink += RE2::FullMatch(re2::StringPiece(text.data(), i), re2);
    }, false);
    // Only a zero sum is suspicious: prefixes that end in a space are rightly refused, so the RE2
    // part never reaches one match per prefix.
    if (sink == 0) std::printf("  (no text matched)\n");
    bench::ReportRatio("  200 keys x 100", oursTime, "RE2 FullMatch on every prefix", re2Time, 1.0);
}

// Runs `f` in a child process; its milliseconds, or a negative number when
// it took longer than one second (-1) or crashed (-2).
double TimedInChild(const std::function<int()>& f) {
    int fds[2];
    if (pipe(fds) != 0) return -2;
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        // The clock runs inside the child, so the cost of fork and of the parent's polling stays
        // out of the result.
        const auto t0 = std::chrono::steady_clock::now();
        const int result = f();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        // A third code, -3, reports that the function itself returned a negative number, as
        // Pcre2::Match does when it gives up.
        const double answer = result < 0 ? -3 : ms;
        (void)!write(fds[1], &answer, sizeof answer);
        // _exit skips the exit handlers and stdio flushing; a normal exit would print the parent's
        // buffered output a second time.
        _exit(0);
    }
    // The parent has to drop its own write end, or the read below would wait forever when a child
    // exits without writing.
    close(fds[1]);
    const auto start = std::chrono::steady_clock::now();
    double answer = -1;
    for (;;) {
        int status = 0;
        // Polling without blocking leaves room for the time limit. The answer is a single double,
        // which fits in the pipe, so the child can write it and exit before anyone reads.
        if (waitpid(child, &status, WNOHANG) == child) {
            if (WIFEXITED(status) && read(fds[0], &answer, sizeof answer) == sizeof answer) break;
            answer = -2;
            break;
        }
        if (std::chrono::steady_clock::now() - start > std::chrono::milliseconds(1000)) {
            // After the kill a blocking wait collects the child, so that no zombie remains.
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            answer = -1;
            break;
        }
        usleep(1000);
    }
    close(fds[0]);
    return answer;
}

void Explosive() {
    std::printf("Patterns that explode backtracking (text of n 'a', no match)\n");
    // The texts hold neither b nor c, so a plain backtracker tries every split before failing. For
    // (a|a)*b that is 2 to the power n ways, about a million for 20 letters.
    const char* patterns[] = {"(a|a)*b", "a*a*a*a*a*a*a*b", "(a|aa)*c"};
    for (const char* pattern : patterns) {
        TcxRegExpr engine;
        Compile(engine, pattern);
        double times[2] = {};
        const int sizes[2] = {1000, 10000};
        for (int k = 0; k < 2; ++k) {
            // Repeated so that both sizes run long enough to time steadily.
            const std::u32string text(sizes[k], U'a');
            // 100 repeats of 1 000 letters or 10 of 10 000: each run feeds 100 000 characters, and
            // the division below brings the time back to one text.
            const int repeats = 100000 / sizes[k];
            times[k] = bench::BestMilliseconds(7, [&] {
                           for (int r = 0; r < repeats; ++r) OursMatches(engine, text);
                       }) /
                       repeats;
        }
        const std::string name = std::string("  ") + pattern + " 10 000 vs 1 000";
        // Ten times the text should cost about ten times as much; 12 leaves some slack, while
        // quadratic growth would show as about 100.
        bench::ReportRatio(name.c_str(), times[1], "ours on 1 000", times[0], 12.0);
        const std::string budget = std::string("  ") + pattern + " 10 000";
        // The reference here is a fixed 20 ms instead of a measured time, which makes this an
        // absolute limit.
        bench::ReportRatio(budget.c_str(), times[1], "budget", 20.0, 1.0);

        // Compiled once in the parent; each forked child inherits the ready objects, so only
        // matching is timed.
        const std::regex stdRegex(pattern);
        const RE2 re2(pattern);
        const Pcre2 pcre(pattern);
        struct Other {
            const char* name;
            std::function<int(const std::string&)> match;
        } others[] = {
            {"std::regex", [&](const std::string& t) { return int(std::regex_match(t, stdRegex)); }},
            {"RE2", [&](const std::string& t) { return int(RE2::FullMatch(t, re2)); }},
            {"PCRE2", [&](const std::string& t) { return pcre.Match(t); }},
        };
        for (const Other& other : others) {
            int reached = 0;
            double reachedMs = 0;
            const char* stop = "finished 10 000";
            // Grows by one up to 64, where exponential engines fail, then by a quarter: 64, 80,
            // 100, 125 and so on, capped at 10 000.
            for (int n = 8; n <= 10000; n = n < 64 ? n + 1 : std::min(10000, n * 5 / 4)) {
                const std::string text(n, 'a');
                const double ms = TimedInChild([&] { return other.match(text); });
                if (ms < 0) {
                    stop = ms == -1 ? "over 1 s" : (ms == -2 ? "crashed" : "gave up (limit)");
                    break;
                }
                reached = n;
                reachedMs = ms;
                // Needed to end the loop: at 10 000 the capped step yields 10 000 again.
                if (n == 10000) break;
            }
            std::printf("    %-12s longest text within 1 s: %6d 'a' (%.3f ms), then %s\n", other.name, reached,
                        reachedMs, stop);
        }
    }
}

}  // namespace

int main() {
    platform::TFormatSettingsGuard settings(platform::DefaultFormatSettings());
    WholeTextChecks();
    Compiling();
    PerKey();
    Explosive();
    return 0;
}
