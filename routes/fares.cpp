// Fare computation and rounding.
#include "routes/fares.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "platform/rtl/formatsettings.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"

namespace routes {

// Computes a route's fares for each pair of stops and rounds money kept as integers of 1/10000
// rouble. CalcTarifs sums the distances; for the newer kinds ComputedFare multiplies by a default
// tariff and passes the amount to RoundTarif with the global rounding settings. CellToCurrency
// turns typed text into the same scaled integers. Bad codes and unreadable text give 0, and
// amounts too large are held at a limit, so callers get no separate error signal.
const char* const OkrugStepNames[3] = {"До 1коп.", "До 10коп.", "До 1р."};
const char* const OkrugVecNames[2] = {"Меньшую", "Большую"};

namespace {

constexpr std::uint16_t Steps[3] = {1, 10, 100};
constexpr Currency RoubleSteps[4] = {1, 10, 50, 100};

// Whole steps of `unit` below `amount` (toward zero), plus one when the
// remainder decides so; computed in integers so that halves are exact.
Currency RoundToUnit(Currency amount, Currency unit, bool up(Currency twiceRem, Currency unit))
{
    // The remainder takes the sign of the amount, so a negative one never passes the up test and
    // moves toward zero: -1.70 with a one-rouble unit gives -1.00.
    const Currency rem = amount % unit;
    const Currency lower = amount - rem;
    if (!up(2 * rem, unit))
        return lower;
    // Tested before adding, since lower + unit could overflow near the top of the range.
    if (lower > std::numeric_limits<Currency>::max() - unit)
        return std::numeric_limits<Currency>::max();
    return lower + unit;
}

// The two rules differ only on an exact half: with a one-rouble unit, 12.50 has twiceRem equal to
// unit and stays at 12.00 here, but becomes 13.00 under UpFromHalf.
bool UpAboveHalf(Currency twiceRem, Currency unit) { return twiceRem > unit; }
bool UpFromHalf(Currency twiceRem, Currency unit) { return twiceRem >= unit; }

Currency ToRawMoney(long double x)
{
    constexpr long double limit = 4e18L;
    // NaN would slip through both range tests into an undefined cast, so it is sent to the upper
    // limit. That limit lies well inside 64 bits.
    if (std::isnan(x) || x >= limit)
        return static_cast<Currency>(limit);
    if (x <= -limit)
        return -static_cast<Currency>(limit);
    return static_cast<Currency>(std::nearbyint(x));
}

long double ComputedFare(double tarif, double km)
{
    // Tariff 1.85 over 12.5 km gives 23.125, raw 231250; one-rouble steps make that 23.00.
    // Rounding to a whole raw number first removes binary noise before the test for a half.
    const long double raw = static_cast<long double>(tarif) * km * 10000.0L;
    const Currency rounded =
        RoundTarif(Rounds2, Rounds2Vec, Rounds2_2Sep, Rounds2_2, Rounds2_2Vec, ToRawMoney(raw));
    return static_cast<long double>(rounded) / 10000.0L;
}

constexpr Currency MaxCurrency = std::numeric_limits<Currency>::max();
constexpr Currency MinCurrency = std::numeric_limits<Currency>::min();

// A number of digits beyond the money range is still a number: it comes out
// as the nearest limit, so that every range check refuses it.
bool ParseCurrency(std::string_view s, char decimalSeparator, Currency& out)
{
    std::size_t pos = 0;
    const bool negative = !s.empty() && s[0] == '-';
    if (negative)
        ++pos;
    __int128 value = 0;
    int digits = 0;
    int fraction = -1; // digits after the separator, -1 before it
    int extra = 0;     // rounding of digits beyond the fourth decimal: 0, 1 exact half, 2 above, -1 below
    bool beyond = false;
    for (; pos < s.size(); ++pos) {
        const char c = s[pos];
        // A second separator falls through to the digit test and makes the text invalid.
        if (c == decimalSeparator && fraction < 0) {
            fraction = 0;
            continue;
        }
        if (c < '0' || c > '9')
            return false;
        ++digits;
        if (fraction >= 4) {
            const int d = c - '0';
            // Digits past the fourth decimal only steer rounding, half to even: 0.00005 gives 0,
            // 0.00015 gives 2 raw units, and 0.000051 gives 1 because the later digit lifts it
            // above the half.
            if (fraction == 4)
                extra = d > 5 ? 2 : d == 5 ? 1 : d > 0 ? -1 : 0;
            else if (d > 0 && extra == 1)
                extra = 2;
            else if (d > 0 && extra == 0)
                extra = -1;
            ++fraction;
            continue;
        }
        if (fraction >= 0)
            ++fraction;
        if (beyond)
            continue;
        value = value * 10 + (c - '0');
        // Accumulation stops here, yet the loop goes on so that a bad character further along
        // still rejects the text. Scaling a value up to this bound by 10000 fits in 128 bits.
        beyond = value > (static_cast<__int128>(1) << 70);
    }
    if (digits == 0)
        return false;
    // Pads to four decimals: "12,5" is read as 125 with one decimal and becomes 125000.
    for (int f = std::max(fraction, 0); f < 4 && !beyond; ++f)
        value *= 10;
    if (extra == 2 || (extra == 1 && (value & 1) != 0))
        ++value;
    if (negative)
        value = -value;
    if (beyond || value > MaxCurrency || value < MinCurrency)
        out = negative ? MinCurrency : MaxCurrency;
    else
        out = static_cast<Currency>(value);
    return true;
}

} // namespace

std::uint16_t OkrugStep(std::int8_t code)
{
    // Callers cast an unsigned code, so 255 arrives as -1 and gets step 0.
    if (code < 0 || code > 2)
        return 0;
    return Steps[code];
}

std::uint8_t OkrugCodeOfStep(std::uint16_t step)
{
    for (std::uint8_t code = 0; code < 3; ++code)
        if (Steps[code] == step)
            return code;
    return 255;
}

Currency RoundTarif(std::uint8_t step1, std::uint8_t vec1, std::uint16_t boundary,
                    std::uint8_t step2, std::uint8_t vec2, Currency amount)
{
    std::uint8_t code = step1;
    std::uint8_t vec = vec1;
    // The boundary itself still belongs to the first step: with boundary 100, 100.00 uses step1
    // and 100.01 uses step2.
    if (boundary > 0 && amount > Currency(boundary) * platform::CurrencyScale) {
        code = step2;
        vec = vec2;
    }
    const Currency step = OkrugStep(static_cast<std::int8_t>(code));
    // An unknown code makes the result 0, not the unrounded amount; an unknown direction below
    // does the same.
    if (step == 0)
        return 0;
    // Turns kopecks into raw units: steps 1, 10 and 100 become 100, 1000 and 10000.
    const Currency unit = step * platform::CurrencyScale / 100;
    switch (vec) {
    case 0: return RoundToUnit(amount, unit, UpAboveHalf);
    case 1: return RoundToUnit(amount, unit, UpFromHalf);
    default: return 0;
    }
}

Currency RoundMoney(std::uint8_t code, Currency amount)
{
    if (code > 3)
        return 0;
    // Code 3 is a step of 100 roubles, so 1250.00 becomes 1300.00.
    return RoundToUnit(amount, RoubleSteps[code] * platform::CurrencyScale, UpFromHalf);
}

Currency CellToCurrency(std::string_view text, char decimalSeparator)
{
    std::string kept;
    // Spaces and letters are dropped, so "1 234,50" is read as 1234.50 when the separator is a
    // comma. Both marks are kept, and the one that is not the separator makes the result 0.
    for (const char c : text)
        if (c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9'))
            kept += c;
    Currency value = 0;
    if (kept.empty() || !ParseCurrency(kept, decimalSeparator, value))
        return 0;
    return value;
}

Currency RoublesToMoney(long double roubles)
{
    if (std::isnan(roubles))
        return 0;
    // 2^63 is exact in extended precision, whose step there is 1.
    constexpr long double limit = 0x1p63L;
    const long double raw = roubles * platform::CurrencyScale;
    // The limits are tested first because llround has no defined result outside its range. Inside
    // it, halves go away from zero, unlike the half-to-even of typed text.
    if (raw >= limit)
        return MaxCurrency;
    if (raw <= -limit)
        return MinCurrency;
    return static_cast<Currency>(std::llround(raw));
}

Currency CellToCurrency(std::string_view text)
{
    return CellToCurrency(text, platform::FormatSettings().DecimalSeparator);
}

void TMarchData::CalcTarifs()
{
    const std::uint8_t kind = Kind();
    if (kind != mkMejdugorod && kind != mkPrigorodM && kind != mkMejdugorodM)
        return;
    Tarifs.assign(TarifCount(), 0.0L);
    // Without a full set of distances every fare is marked as not set, so zeros are not taken for
    // real prices.
    if (Rasts.size() < RastCount()) {
        std::fill(Tarifs.begin(), Tarifs.end(), static_cast<long double>(NotSetFloat));
        return;
    }
    const int n = OstCount();
    const int firstTarif = kind == mkMejdugorodM ? 6 : 0;
    const int lastTarif = kind == mkMejdugorodM ? 15 : 5;
    const int firstBagag = kind == mkMejdugorodM ? 3 : 0;
    // k runs through the fares in a fixed order: start stop, end stop, then tariffs followed by
    // baggage. The number written per pair is 2, 9 or 13 by kind, and TarifCount() has to agree
    // with it.
    std::size_t k = 0;
    for (int i = 0; i + 1 < n; ++i) {
        double sum = 0;
        for (int j = i; j + 1 < n; ++j) {
            // Rasts[j] is the leg from stop j to the next, so distances 10 and 5 give the sums 10,
            // 15 and then 5 for the second start.
            sum = sum + Rasts[j];
            if (kind == mkMejdugorod) {
                // This kind uses the route's own header tariffs and stores the product unrounded.
                Tarifs[k++] = static_cast<long double>(Header.TarifProezd) * sum;
                Tarifs[k++] = static_cast<long double>(Header.TarifBagag) * sum;
                continue;
            }
            for (int t = firstTarif; t <= lastTarif; ++t)
                Tarifs[k++] = ComputedFare(DefTarifs.Tarifs[t].Tarif, sum);
            for (int b = firstBagag; b < firstBagag + 3; ++b)
                Tarifs[k++] = ComputedFare(DefBagagTarifs.Bagag[b], sum);
        }
    }
}

} // namespace routes
