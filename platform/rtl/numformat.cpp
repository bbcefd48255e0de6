// Pattern and fixed-style number formatting, currency text, Format.
#include "platform/rtl/numformat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "platform/rtl/decimal.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/numtext.h"

namespace platform {

namespace {

// Turns doubles and fixed-point currency values into text and parses currency text back. Pattern
// formatting reduces the value to decimal digits and an exponent, value = 0.digits x 10^exponent,
// then picks a section of the cached pattern, rounds to its placeholders and writes it character
// by character. The fixed styles round copies of a DecimalNumber and add separators, sign and
// currency text afterwards; Format uses them for its floating-point specifiers. The only state
// kept between calls is the pattern cache of each thread.
bool IsQuote(char c) { return c == '\'' || c == '"'; }

// Splits a pattern into its sections at ";" outside quotes; returns their
// count (1 to 3, the last one taking any further ";").
int Sections(std::string_view format, std::string_view (&sections)[3]) {
    // An empty format still gives one empty section, and a quote left open hides every ";" up to
    // the end. "0.00;(0.00);-" gives three sections.
    int count = 0;
    std::size_t start = 0;
    char quote = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (IsQuote(c)) {
            quote = c;
        } else if (c == ';' && count < 2) {
            sections[count++] = format.substr(start, i - start);
            start = i + 1;
        }
    }
    sections[count++] = format.substr(start);
    return count;
}

// What a section asks for, counted once so that rounding and layout agree. The integer minimum
// runs from the first "0" to the point, the fraction minimum from the point to the last "0".
// "#,##0.00#" gives 4, 1, 3 and 2, with thousands set.
struct Pattern {
    int intPlaceholders = 0;
    int minIntDigits = 0;
    int fracPlaceholders = 0;
    int minFracDigits = 0;
    bool thousands = false;
    bool scientific = false;
};

Pattern Analyze(std::string_view section) {
    Pattern p;
    bool afterPoint = false;
    int firstZero = -1;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (IsQuote(c)) {
            // An unclosed quote runs to the end of the section. ApplySection skips quoted text in
            // the same way; the two must agree, or the counts would not fit the placeholders it
            // meets.
            const auto end = section.find(c, i + 1);
            i = end == std::string_view::npos ? section.size() : end;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                ++p.fracPlaceholders;
                if (c == '0') p.minFracDigits = p.fracPlaceholders;
            } else {
                if (c == '0' && firstZero < 0) firstZero = p.intPlaceholders;
                ++p.intPlaceholders;
            }
        } else if (c == '.') {
            afterPoint = true;
        } else if (c == ',') {
            p.thousands = true;
        } else if ((c == 'E' || c == 'e') && i + 1 < section.size() && (section[i + 1] == '+' || section[i + 1] == '-')) {
            // Scanning stops here so that the zeros of "E+00", which set the exponent's width, are
            // not counted as digit places.
            p.scientific = true;
            break;
        }
    }
    // Every place from the first "0" on is obligatory: "#0##" has it at index 1 of 4 places, so at
    // least 3 digits are written.
    p.minIntDigits = firstZero < 0 ? 0 : p.intPlaceholders - firstZero;
    return p;
}

// A pattern's sections and their analysis. A grid column formats every
// cell with one pattern, so the last few are kept for each thread.
struct ParsedFormat {
    // The key is an owned copy, since the caller's text may be gone by the next call. Sections are
    // offsets rather than views, so that they fit whichever equal text is passed later.
    std::string format;
    int count = 0;
    std::size_t start[3] = {};
    std::size_t length[3] = {};
    Pattern patterns[3];
};

// Searches four slots and on a miss overwrites them in turn. The result refers to a slot, so it
// holds only until later misses on the same thread come round to it; FormatDecimal is done with it
// before another Parse. A count of zero marks a slot not filled yet, which keeps an empty format
// from matching it.
const ParsedFormat& Parse(std::string_view format) {
    constexpr int kKept = 4;
    thread_local ParsedFormat kept[kKept];
    thread_local int next = 0;
    for (const ParsedFormat& parsed : kept)
        if (parsed.count > 0 && std::string_view(parsed.format) == format) return parsed;
    ParsedFormat& parsed = kept[next];
    next = (next + 1) % kKept;
    parsed.format.assign(format);
    std::string_view sections[3];
    parsed.count = Sections(format, sections);
    for (int i = 0; i < parsed.count; ++i) {
        parsed.start[i] = static_cast<std::size_t>(sections[i].data() - format.data());
        parsed.length[i] = sections[i].size();
        parsed.patterns[i] = Analyze(sections[i]);
    }
    return parsed;
}

// Text built on the stack while it is short, so that only the result
// allocates.
class TextBuffer {
public:
    TextBuffer() = default;
    // The pointers below start out in this object's own array, so a copied object would write into
    // the source's memory.
    TextBuffer(const TextBuffer&) = delete;
    TextBuffer& operator=(const TextBuffer&) = delete;

    void Put(char c) {
        if (end_ == limit_) Grow(1);
        *end_++ = c;
    }
    void Put(std::string_view text) {
        if (static_cast<std::size_t>(limit_ - end_) < text.size()) Grow(text.size());
        // An empty view may hold a null pointer, which memcpy must not be given even for zero
        // bytes.
        if (!text.empty()) std::memcpy(end_, text.data(), text.size());
        end_ += text.size();
    }
    void Put(std::size_t count, char c) {
        if (static_cast<std::size_t>(limit_ - end_) < count) Grow(count);
        std::memset(end_, c, count);
        end_ += count;
    }
    // Ends the buffer's use: once the heap string is moved out, the pointers no longer match it,
    // so nothing may be put or taken afterwards.
    std::string Take() {
        const std::size_t used = Used();
        if (begin_ == local_) return std::string(local_, used);
        heap_.resize(used);
        return std::move(heap_);
    }

private:
    std::size_t Used() const { return static_cast<std::size_t>(end_ - begin_); }
    // Doubles the room, or takes more when one piece needs it: a full 96-byte array asked for one
    // more character becomes 192. The used length is read before resize, which may move the
    // storage and leave the pointers stale. Only the step from the local array copies by hand;
    // later, resize carries the text over.
    void Grow(std::size_t more) {
        const std::size_t used = Used();
        const std::size_t size = std::max(2 * static_cast<std::size_t>(limit_ - begin_), used + more);
        heap_.resize(size);
        if (begin_ == local_) std::memcpy(heap_.data(), local_, used);
        begin_ = heap_.data();
        end_ = begin_ + used;
        limit_ = begin_ + size;
    }

    char local_[96];
    std::string heap_;
    char* begin_ = local_;
    char* end_ = local_;
    char* limit_ = local_ + sizeof local_;
};

// A value's digits rounded for a section, read in place: the first `count`
// digits of `source` with the last one replaced by `last`; value =
// 0.digits x 10^exponent, no digits for zero. `exponentShown` is the
// exponent a scientific section writes.
struct Shown {
    // Refers to the caller's digits, which must outlive this object, or to a literal "1" after a
    // carry through every digit.
    std::string_view source;
    int count = 0;
    // Rounding changes only the last digit kept, because the nines or zeros behind it are cut off.
    // One replaced character therefore saves copying the digits.
    char last = 0;
    int exponent = 0;
    int exponentShown = 0;

    bool IsZero() const { return count == 0; }
    char operator[](int i) const { return i == count - 1 ? last : source[static_cast<std::size_t>(i)]; }
};

// Keeps `keep` significant digits of normalised ones, half away from zero,
// as DecimalNumber rounds.
Shown Keep(std::string_view digits, int exponent, int keep) {
    // 19.96 is "1996" with exponent 2. Keeping 3 digits meets the "6", drops both nines and raises
    // the "1", leaving a single "2" with exponent 2, which reads as 20. 9.99 kept to 2 digits
    // carries through all of them and becomes "1" with exponent 2, that is 10.
    const int size = static_cast<int>(digits.size());
    if (keep >= size) return {digits, size, size > 0 ? digits.back() : '0', exponent};
    // A negative count means the value is below half a unit of the last place, so it is zero. A
    // count of 0 goes on, since it can still round up: 0.06 to one decimal looks at the "6" and
    // gives 0.1.
    if (keep < 0) return {};
    int kept = keep;
    if (digits[static_cast<std::size_t>(keep)] < '5') {
        while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '0') --kept;
        if (kept == 0) return {};
        return {digits, kept, digits[static_cast<std::size_t>(kept - 1)], exponent};
    }
    while (kept > 0 && digits[static_cast<std::size_t>(kept - 1)] == '9') --kept;
    if (kept == 0) return {"1", 1, '1', exponent + 1};
    return {digits, kept, static_cast<char>(digits[static_cast<std::size_t>(kept - 1)] + 1), exponent};
}

// Rounded to the section's decimals, or to its significant digits with the
// exponent taken out.
Shown ForPattern(const Pattern& p, std::string_view digits, int exponent) {
    // The exponent turns decimals into a digit count: 1234.567 has exponent 4, so two fraction
    // places keep 6 digits.
    if (!p.scientific) return Keep(digits, exponent, exponent + p.fracPlaceholders);
    const int intCount = std::max(1, p.intPlaceholders);
    Shown shown = Keep(digits, exponent, intCount + p.fracPlaceholders);
    if (!shown.IsZero()) {
        // Taken after rounding, so that a carry counts. By "0.00E+00", 1234.5 keeps "123" with
        // exponent 4 and shows 1.23E+03, while 9.999 becomes "1" with exponent 2 and shows
        // 1.00E+01. Zero leaves the shown exponent at 0.
        shown.exponentShown = shown.exponent - intCount;
        shown.exponent = intCount;
    }
    return shown;
}

std::string ApplySection(std::string_view section, const Pattern& p, const Shown& d, bool minus,
                         const TFormatSettings& settings) {
    // The integer digits (at least the pattern's minimum, zeros in front)
    // and the fraction digits (cut to the placeholders, zeros up to the
    // minimum).
    const int intLength = std::max(0, d.exponent);
    // By "000", 7 has one integer digit, so len is 3 and pad 2, giving 007. By "#.##", 0.5 has len
    // 0 and no integer digit is written, giving .5.
    const int len = std::max(intLength, p.minIntDigits);
    const int pad = len - intLength;
    auto intDigit = [&](int index) -> char {
        if (index < pad) return '0';
        const int k = index - pad;
        return k < d.count ? d[k] : '0';
    };
    // 0.05 is "5" with exponent -1, so it has two fraction digits: index 0 falls before the stored
    // digits and reads as "0", index 1 finds the "5".
    const int fracLength = d.count <= d.exponent ? 0 : d.count - d.exponent;
    const int fracShown = std::max(std::min(fracLength, p.fracPlaceholders), p.minFracDigits);
    auto fracDigit = [&](int index) -> char {
        if (index >= fracLength) return '0';
        const int k = index + d.exponent;
        return k < 0 ? '0' : d[k];
    };

    const std::string& separator = settings.ThousandSeparator;
    TextBuffer out;
    if (minus) out.Put('-');
    const int n = p.intPlaceholders;
    // A placeholder after the exponent with no integer placeholder before
    // it reaches one past the last digit: there is none to show.
    auto putIntDigit = [&](int index) {
        if (index >= len) return;
        out.Put(intDigit(index));
        const int remaining = len - 1 - index;
        // Counted from the right over padding zeros as well, so 5 by "0,000" gives 0,005.
        if (p.thousands && remaining > 0 && remaining % 3 == 0) out.Put(separator);
    };
    int intSeen = 0, fracSeen = 0;
    bool afterPoint = false;
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (IsQuote(c)) {
            const auto end = section.find(c, i + 1);
            const std::size_t stop = end == std::string_view::npos ? section.size() : end;
            out.Put(section.substr(i + 1, stop - i - 1));
            i = stop;
        } else if (c == '0' || c == '#') {
            if (afterPoint) {
                if (fracSeen < fracShown) out.Put(fracDigit(fracSeen));
                ++fracSeen;
            } else {
                // For 1234567 by "#,##0", n is 4 and len 7: the first place writes indexes 0 to 3
                // and the other three one digit each, giving 1,234,567. When len is below n, the
                // leading places write nothing until the index reaches 0.
                if (intSeen == 0) {
                    // The first placeholder takes every digit the others cannot hold.
                    for (int k = 0; k <= len - n; ++k) putIntDigit(k);
                } else {
                    // Placeholders past the counted ones (after an
                    // exponent) have no digit left to show.
                    const int index = len - (n - intSeen);
                    if (index >= 0 && index < len) putIntDigit(index);
                }
                ++intSeen;
            }
        } else if (c == '.') {
            if (!afterPoint) {
                // With no integer place in the section, the whole integer part is written at the
                // point: 12.5 by ".00" gives 12.50.
                if (n == 0)
                    for (int k = 0; k < len; ++k) putIntDigit(k);
                // The separator needs a digit behind it: 5 by "0.##" gives a bare 5.
                if (fracShown > 0) out.Put(settings.DecimalSeparator);
                afterPoint = true;
            }
        } else if (c == ',') {
            // a flag, not a character
        } else if (p.scientific && (c == 'E' || c == 'e') && i + 1 < section.size() &&
                   (section[i + 1] == '+' || section[i + 1] == '-')) {
            out.Put(c);
            const bool plus = section[i + 1] == '+';
            if (d.exponentShown < 0)
                out.Put('-');
            else if (plus)
                out.Put('+');
            // Steps over the letter and sign; the zeros that follow are the least width. An
            // exponent of 5 gives E+05 by "E+00" and E5 by "E-0". The decrement after the count
            // makes up for the loop's own increment.
            i += 2;
            int width = 0;
            while (i < section.size() && section[i] == '0') {
                ++width;
                ++i;
            }
            --i;
            char digits[16];
            const char* end = std::to_chars(digits, digits + sizeof digits, std::abs(d.exponentShown)).ptr;
            const int length = static_cast<int>(end - digits);
            if (length < width) out.Put(static_cast<std::size_t>(width - length), '0');
            out.Put(std::string_view(digits, static_cast<std::size_t>(length)));
        } else {
            out.Put(c);
        }
    }
    return out.Take();
}

std::string FormatDecimal(std::string_view format, std::string_view digits, int exponent, bool negative,
                          const TFormatSettings& settings) {
    const ParsedFormat& parsed = Parse(format);
    auto section = [&](int i) { return format.substr(parsed.start[i], parsed.length[i]); };
    const int count = parsed.count;
    // A second section supplies its own sign, so "-" is added only when a negative value has to
    // use the first one, because the second is absent or empty.
    int index = negative && count > 1 && parsed.length[1] > 0 ? 1 : 0;
    Shown shown = ForPattern(parsed.patterns[index], digits, exponent);
    bool minus = negative && index == 0;
    if (shown.IsZero()) {
        // Zero, also after rounding, takes the zero section, else the
        // positive one, never a sign.
        minus = false;
        const int zeroIndex = count > 2 && parsed.length[2] > 0 ? 2 : 0;
        // Another section has its own placeholder counts, so the digits are rounded again for it.
        // By "0.00;(0.00)", -0.001 is zero in the second section and is written by the first as
        // 0.00.
        if (zeroIndex != index) {
            index = zeroIndex;
            shown = ForPattern(parsed.patterns[index], digits, exponent);
        }
    }
    return ApplySection(section(index), parsed.patterns[index], shown, minus, settings);
}

std::string Grouped(const std::string& digits, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        out += digits[i];
        // A separator follows wherever a multiple of three digits remains: in 1234567 after the
        // "1" (6 remain) and the "4" (3 remain), but not at the end.
        const std::size_t remaining = digits.size() - 1 - i;
        if (remaining > 0 && remaining % 3 == 0) out += separator;
    }
    return out;
}

// The number is taken by value because rounding changes it, and its sign is left to StyledText.
// Missing decimals are filled with zeros, so 2.5 with two decimals gives 2.50; with none, the
// separator goes too.
std::string FixedText(DecimalNumber d, int decimals, bool thousands, const TFormatSettings& s) {
    d.RoundToDecimals(decimals);
    std::string intDigits = d.IntegerDigits();
    if (intDigits.empty()) intDigits = "0";
    std::string frac = d.FractionDigits();
    frac.append(static_cast<std::size_t>(std::max(0, decimals - static_cast<int>(frac.size()))), '0');
    std::string out = thousands ? Grouped(intDigits, s.ThousandSeparator) : intDigits;
    if (decimals > 0) {
        out += s.DecimalSeparator;
        out += frac;
    }
    return out;
}

// 1234.5 with precision 7 and three exponent digits is padded to "1234500" and gives
// 1.234500E+003. The stored exponent, 4, puts the point before the first digit and the text puts
// it after, hence one less.
std::string ExponentText(DecimalNumber d, int precision, int expDigits, const TFormatSettings& s) {
    d.RoundToSignificant(precision);
    std::string digits = d.digits.empty() ? "0" : d.digits;
    digits.append(static_cast<std::size_t>(std::max(0, precision - static_cast<int>(digits.size()))), '0');
    const int exponent = d.IsZero() ? 0 : d.exponent - 1;
    std::string out(1, digits[0]);
    out += s.DecimalSeparator;
    out += digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string e = std::to_string(std::abs(exponent));
    if (static_cast<int>(e.size()) < expDigits) e.insert(0, static_cast<std::size_t>(expDigits) - e.size(), '0');
    return out + e;
}

std::string GeneralText(DecimalNumber d, int precision, int expDigits, const TFormatSettings& s) {
    d.RoundToSignificant(precision);
    if (d.IsZero()) return "0";
    // Tested after rounding, which can raise the exponent. The plain form reaches down to 0.0001,
    // whose exponent is -3, and up to `precision` integer digits; 0.00001234 has exponent -4 and
    // becomes 1.234E-5.
    if (d.exponent > precision || d.exponent < -3) {
        std::string out(1, d.digits[0]);
        if (d.digits.size() > 1) {
            out += s.DecimalSeparator;
            out += d.digits.substr(1);
        }
        out += 'E';
        const int exponent = d.exponent - 1;
        // Unlike the exponent style, the general one writes no "+".
        if (exponent < 0) out += '-';
        std::string e = std::to_string(std::abs(exponent));
        if (static_cast<int>(e.size()) < expDigits) e.insert(0, static_cast<std::size_t>(expDigits) - e.size(), '0');
        return out + e;
    }
    // Written in one string: a calc cell's text comes this way.
    const int count = static_cast<int>(d.digits.size()), e = d.exponent;
    std::string out;
    // The three cases are a point before all digits ("5" with exponent -1 is 0.05), a point after
    // them ("12" with 4 is 1200) and a point among them ("125" with 2 is 12.5).
    if (e <= 0) {
        out.reserve(static_cast<std::size_t>(2 - e + count));
        out += '0';
        out += s.DecimalSeparator;
        out.append(static_cast<std::size_t>(-e), '0');
        out += d.digits;
    } else if (count <= e) {
        out = d.digits;
        out.append(static_cast<std::size_t>(e - count), '0');
    } else {
        out.reserve(static_cast<std::size_t>(count + 1));
        out.append(d.digits, 0, static_cast<std::size_t>(e));
        out += s.DecimalSeparator;
        out.append(d.digits, static_cast<std::size_t>(e));
    }
    return out;
}

// `number` must come without a sign, since the format code places the minus or the brackets. With
// "$" as the currency string, a negative 5.00 is ($5.00) under code 0 and 5.00- $ under code 13.
std::string CurrencyText(const std::string& number, bool negative, const TFormatSettings& s) {
    const std::string& c = s.CurrencyString;
    if (!negative) {
        switch (s.CurrencyFormat) {
        case 0: return c + number;
        case 2: return c + " " + number;
        case 3: return number + " " + c;
        default: return number + c;
        }
    }
    switch (s.NegCurrFormat) {
    case 0: return "(" + c + number + ")";
    case 1: return "-" + c + number;
    case 2: return c + "-" + number;
    case 3: return c + number + "-";
    case 4: return "(" + number + c + ")";
    case 6: return number + "-" + c;
    case 7: return number + c + "-";
    case 8: return "-" + number + " " + c;
    case 9: return "-" + c + " " + number;
    case 10: return number + " " + c + "-";
    case 11: return c + " " + number + "-";
    case 12: return c + " -" + number;
    case 13: return number + "- " + c;
    case 14: return "(" + c + " " + number + ")";
    case 15: return "(" + number + " " + c + ")";
    default: return "-" + number + c;
    }
}

std::string StyledText(DecimalNumber d, bool special, double raw, TFloatFormat format, int precision, int digits,
                       const TFormatSettings& s) {
    if (special) {
        if (std::isnan(raw)) return "NAN";
        return raw < 0 ? "-INF" : "INF";
    }
    const bool negative = d.negative;
    // `digits` has two meanings below: the least number of exponent digits, at most 4, for the
    // general and exponent styles, and the number of decimals, at most 18, for the others.
    precision = std::clamp(precision, 1, 18);
    digits = std::max(digits, 0);
    std::string body;
    switch (format) {
    case TFloatFormat::ffGeneral: body = GeneralText(d, precision, std::min(digits, 4), s); break;
    case TFloatFormat::ffExponent: body = ExponentText(d, precision, std::min(digits, 4), s); break;
    case TFloatFormat::ffFixed:
    case TFloatFormat::ffNumber:
    case TFloatFormat::ffCurrency: {
        // Too many integer digits for the precision switch to the exponent form, without currency
        // text: 123456 with precision 5 gives 1.2346E+5. The test rounds a copy, so that FixedText
        // still starts from the unrounded digits.
        DecimalNumber check = d;
        check.RoundToSignificant(precision);
        if (check.exponent > precision) {
            body = ExponentText(d, precision, 0, s);
            break;
        }
        const int decimals = std::min(digits, 18);
        body = FixedText(d, decimals, format != TFloatFormat::ffFixed, s);
        if (format == TFloatFormat::ffCurrency) {
            // The sign follows the rounded value, so -0.001 with two decimals counts as zero and
            // not as negative. CurrencyText has then placed the sign, so the code below must not
            // add another.
            DecimalNumber rounded = d;
            rounded.RoundToDecimals(decimals);
            return CurrencyText(body, negative && !rounded.IsZero(), s);
        }
        break;
    }
    }
    // Rounding to at least one significant digit leaves a number nonzero.
    bool zero = d.IsZero();
    // These styles can round a small number to zero, and 0.00 must carry no "-". The cap of 18
    // matches the one used for the text, so both round alike.
    if (!zero && (format == TFloatFormat::ffFixed || format == TFloatFormat::ffNumber)) {
        DecimalNumber rounded = d;
        rounded.RoundToDecimals(std::min(digits, 18));
        zero = rounded.IsZero();
    }
    if (negative && !zero) body.insert(body.begin(), '-');
    return body;
}

// Parses the StrToFloat grammar into exact decimal digits.
bool ParseDecimal(std::string_view text, char decimalSeparator, DecimalNumber& out) {
    std::size_t i = 0, end = text.size();
    while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
    DecimalNumber d;
    if (i < end && (text[i] == '+' || text[i] == '-')) d.negative = text[i++] == '-';
    int intCount = 0, count = 0;
    while (i < end && text[i] >= '0' && text[i] <= '9') {
        d.digits += text[i++];
        ++intCount;
        ++count;
    }
    if (i < end && text[i] == decimalSeparator) {
        ++i;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            d.digits += text[i++];
            ++count;
        }
    }
    // One digit on either side of the separator is enough: "5." and ".5" pass, while "." and "-"
    // fail.
    if (count == 0) return false;
    long exponent = 0;
    if (i < end && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        int expDigits = 0;
        while (i < end && text[i] >= '0' && text[i] <= '9') {
            // The cap keeps a long exponent from overflowing, while its remaining digits are still
            // consumed.
            exponent = std::min(exponent * 10 + (text[i++] - '0'), 100000L);
            ++expDigits;
        }
        if (expDigits == 0) return false;
        if (negativeExponent) exponent = -exponent;
    }
    if (i != end) return false;
    // "1.5e3" has one integer digit, so the exponent is 1 + 3 = 4 and the value 0.15 x 10^4.
    // Normalize has to follow, because "0.5" has gathered "05" with exponent 1.
    d.exponent = intCount + static_cast<int>(exponent);
    d.Normalize();
    // Assigned only here, so a failed parse leaves the caller's number as it was.
    out = d;
    return true;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value) { return FormatFloat(format, value, FormatSettings()); }

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings) {
    if (format.empty() || !std::isfinite(value)) return FloatToStr(value, settings);
    // A double can carry any decimal of 15 significant digits, so asking for no more keeps binary
    // noise out of the text.
    const DoubleDigits d = DigitsOfDouble(value, 15);
    // signbit is also set for negative zero, which must not count as a negative value.
    return FormatDecimal(format, d.View(), d.exponent, std::signbit(value) && value != 0, settings);
}

std::string FormatCurr(std::string_view format, Currency value) { return FormatCurr(format, value, FormatSettings()); }

std::string FormatCurr(std::string_view format, Currency value, const TFormatSettings& settings) {
    if (format.empty()) return CurrToStr(value, settings);
    const DecimalNumber d = DecimalFromCurrency(value);
    return FormatDecimal(format, d.digits, d.exponent, d.negative, settings);
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits) {
    return FloatToStrF(value, format, precision, digits, FormatSettings());
}

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits, const TFormatSettings& s) {
    // Seventeen digits are enough to tell any two doubles apart, so no more are requested, though
    // StyledText accepts a precision of 18 as its limit on integer digits.
    return StyledText(DecimalFromDouble(value, std::clamp(precision, 1, 17)), !std::isfinite(value), value, format,
                      precision, digits, s);
}

std::string CurrToStr(Currency value) { return CurrToStr(value, FormatSettings()); }

std::string CurrToStr(Currency value, const TFormatSettings& settings) {
    // All nineteen digits a currency value can have are kept.
    const DecimalNumber d = DecimalFromCurrency(value);
    // The exponent form cannot occur here: the smallest step, 0.0001, has exponent -3, and the
    // largest value has 15 integer digits, fewer than 19.
    const std::string body = GeneralText(d, 19, 0, settings);
    return d.negative && !d.IsZero() ? "-" + body : body;
}

bool TryStrToCurr(std::string_view text, Currency& value) { return TryStrToCurr(text, value, FormatSettings()); }

bool TryStrToCurr(std::string_view text, Currency& value, const TFormatSettings& settings) {
    DecimalNumber d;
    if (!ParseDecimal(text, settings.DecimalSeparator, d)) return false;
    d.RoundToDecimals(4);
    // Handled apart because zero has no digits to scale; "-0.00001" also ends here.
    if (d.IsZero()) {
        value = 0;
        return true;
    }
    // Counts the digits of the value in ten-thousandths. Refusing more than 19 also keeps
    // "1e100000" from appending a huge run of zeros below.
    if (d.exponent + 4 > 19) return false;
    std::string digits = d.digits;
    // Scales by 10000 in text, free of floating-point error: "12.5" is "125" with exponent 2, is
    // filled up to 6 digits and reads as 125000. After the rounding above there are never more
    // digits than that.
    digits.append(static_cast<std::size_t>(d.exponent + 4 - static_cast<int>(digits.size())), '0');
    unsigned long long magnitude = 0;
    for (char c : digits) {
        if (magnitude > (std::numeric_limits<unsigned long long>::max() - 9) / 10) return false;
        magnitude = magnitude * 10 + static_cast<unsigned>(c - '0');
    }
    // The negative range reaches one further than the positive one, so the lowest currency value
    // can be read back.
    const unsigned long long limit = static_cast<unsigned long long>(std::numeric_limits<std::int64_t>::max()) + (d.negative ? 1 : 0);
    if (magnitude > limit) return false;
    // Negating while still unsigned avoids the overflow that the lowest value would cause in a
    // signed type.
    value = d.negative ? static_cast<Currency>(0 - magnitude) : static_cast<Currency>(magnitude);
    return true;
}

Currency StrToCurr(std::string_view text) {
    Currency value;
    if (!TryStrToCurr(text, value))
        throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
    return value;
}

bool TryFloatToCurr(double value, Currency& out) {
    const double scaled = std::round(value * static_cast<double>(CurrencyScale));
    // Written as a negated range test so that NaN, which fails every comparison, is refused as
    // well. The upper bound is 2^63 itself, already one too large for the integer, hence the
    // strict "<".
    if (!(scaled >= -9223372036854775808.0 && scaled < 9223372036854775808.0)) return false;
    out = static_cast<Currency>(scaled);
    return true;
}

// A double holds 53 bits, so very large currency values lose their last digits here.
double CurrToFloat(Currency value) { return static_cast<double>(value) / static_cast<double>(CurrencyScale); }

// ---------------------------------------------------------------------------

std::string Format(std::string_view format, std::initializer_list<FormatArg> args) {
    return Format(format, args, FormatSettings());
}

std::string Format(std::string_view format, std::initializer_list<FormatArg> args, const TFormatSettings& s) {
    const std::vector<FormatArg> list(args);
    auto invalid = [&]() -> EConvertError {
        return EConvertError("Format '" + std::string(format) + "' invalid or incompatible with argument");
    };
    std::string out;
    // The argument the next specifier takes; a "*" uses one up too. Specifiers read as
    // %[index:][-][width][.precision]type, and a mismatch throws, so no partial text is returned.
    std::size_t next = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            out += format[i];
            continue;
        }
        if (++i >= format.size()) throw invalid();
        if (format[i] == '%') {
            out += '%';
            continue;
        }
        // Widths and precisions are bounded: a damaged or hostile format
        // must not overflow the count or ask for gigabytes of padding.
        constexpr long long maxField = 4096;
        // Reads a width or precision at `i`, either as digits or, for "*", from an integer
        // argument. Without either, the target becomes 0, so "%.f" means no decimals.
        auto number = [&](int& target) -> bool {
            if (i < format.size() && format[i] == '*') {
                if (next >= list.size() || list[next].kind() != FormatArg::Kind::Integer) throw invalid();
                const long long value = list[next++].AsInteger();
                if (value < -maxField || value > maxField) throw invalid();
                target = static_cast<int>(value);
                ++i;
                return true;
            }
            bool any = false;
            long long value = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
                value = value * 10 + (format[i++] - '0');
                if (value > maxField) throw invalid();
                any = true;
            }
            target = static_cast<int>(value);
            return any;
        };
        {
            // Looks ahead because digits may be an index or a width; only a ":" after them
            // decides, and otherwise they are read again as the width. "%1:s %0:s" swaps two
            // arguments, and a plain specifier continues after the last index used.
            std::size_t j = i;
            std::size_t index = 0;
            // Capped at the argument count, so a long number cannot overflow and an index out of
            // range is still caught by the check before the argument is read.
            while (j < format.size() && format[j] >= '0' && format[j] <= '9')
                index = std::min<std::size_t>(index * 10 + static_cast<std::size_t>(format[j++] - '0'), list.size());
            if (j > i && j < format.size() && format[j] == ':') {
                next = index;
                i = j + 1;
            }
        }
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        // -1 stands for no precision, which lets each type below choose its own default.
        int width = 0, precision = -1;
        if (i < format.size()) number(width);
        if (i < format.size() && format[i] == '.') {
            ++i;
            int p = 0;
            number(p);
            precision = p;
        }
        if (i >= format.size() || next >= list.size()) throw invalid();
        const char type = static_cast<char>(format[i] >= 'A' && format[i] <= 'Z' ? format[i] + 32 : format[i]);
        const FormatArg& arg = list[next++];
        const bool isInteger = arg.kind() == FormatArg::Kind::Integer || arg.kind() == FormatArg::Kind::Unsigned;
        std::string text;
        switch (type) {
        case 'd':
        case 'u': {
            if (!isInteger) throw invalid();
            bool negative = false;
            unsigned long long magnitude;
            if (arg.kind() == FormatArg::Kind::Unsigned) {
                magnitude = arg.AsUnsigned();
            } else if (type == 'd') {
                const long long v = arg.AsInteger();
                negative = v < 0;
                // Negated as unsigned, because the lowest value has no positive counterpart in the
                // signed type.
                magnitude = negative ? 0 - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
            } else {
                // %u of a negative 32-bit value shows its bit pattern.
                const long long v = arg.AsInteger();
                magnitude = v >= std::numeric_limits<int>::min() && v < 0 ? static_cast<unsigned int>(v)
                                                                           : static_cast<unsigned long long>(v);
            }
            text = std::to_string(magnitude);
            // Here precision is the least number of digits. The sign goes in after the zeros, so
            // "%.3d" of -5 gives -005.
            if (precision > static_cast<int>(text.size())) text.insert(0, static_cast<std::size_t>(precision) - text.size(), '0');
            if (negative) text.insert(0, "-");
            break;
        }
        case 'x': {
            if (!isInteger) throw invalid();
            // Values in the 32-bit range are narrowed first, so that -1 shows eight hex digits
            // instead of sixteen.
            const unsigned long long bits = arg.kind() == FormatArg::Kind::Integer && arg.AsInteger() >= std::numeric_limits<int>::min() && arg.AsInteger() <= std::numeric_limits<int>::max()
                                                ? static_cast<unsigned int>(arg.AsInteger())
                                                : arg.AsUnsigned();
            text = IntToHex(bits, std::max(precision, 0));
            break;
        }
        case 'e':
        case 'f':
        case 'g':
        case 'n':
        case 'm': {
            if (arg.kind() != FormatArg::Kind::Float && !isInteger) throw invalid();
            const double v = arg.kind() == FormatArg::Kind::Float ? arg.AsFloat() : static_cast<double>(arg.AsInteger());
            switch (type) {
            // For "e" and "g" precision counts significant digits, 15 by default; for "f", "n" and
            // "m" it counts decimals, and 18 is passed to put off the exponent form as long as
            // possible.
            case 'e': text = FloatToStrF(v, TFloatFormat::ffExponent, precision < 0 ? 15 : precision, 3, s); break;
            case 'f': text = FloatToStrF(v, TFloatFormat::ffFixed, 18, precision < 0 ? 2 : precision, s); break;
            case 'g': text = FloatToStrF(v, TFloatFormat::ffGeneral, precision < 0 ? 15 : precision, 3, s); break;
            case 'n': text = FloatToStrF(v, TFloatFormat::ffNumber, 18, precision < 0 ? 2 : precision, s); break;
            default: text = FloatToStrF(v, TFloatFormat::ffCurrency, 18, precision < 0 ? s.CurrencyDecimals : precision, s); break;
            }
            break;
        }
        case 's': {
            if (arg.kind() != FormatArg::Kind::Text) throw invalid();
            text = std::string(arg.AsText());
            // Precision counts characters, never cutting one in two.
            if (precision >= 0) {
                // Each step takes one lead byte and the UTF-8 continuation bytes (10xxxxxx) after
                // it, so `cut` stops on a character boundary.
                std::size_t cut = 0;
                for (int chars = 0; cut < text.size() && chars < precision; ++chars) {
                    ++cut;
                    while (cut < text.size() && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) ++cut;
                }
                text.resize(cut);
            }
            break;
        }
        case 'p': {
            if (arg.kind() != FormatArg::Kind::Pointer) throw invalid();
            text = IntToHex(reinterpret_cast<std::uintptr_t>(arg.AsPointer()), 8);
            break;
        }
        default: throw invalid();
        }
        int length = 0;
        // Width also counts characters, by skipping UTF-8 continuation bytes: a two-byte letter in
        // width 5 gets 4 spaces. Longer text is never cut.
        for (unsigned char c : text) length += (c & 0xC0) != 0x80 ? 1 : 0;
        if (length < width) {
            const std::string pad(static_cast<std::size_t>(width - length), ' ');
            text = left ? text + pad : pad + text;
        }
        out += text;
    }
    return out;
}

}  // namespace platform
