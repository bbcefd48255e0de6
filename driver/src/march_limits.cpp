// What a route must satisfy to be stored in a transport register's format.
#include "march_limits.h"

#include "encodings.h"
#include "march_encoding.h"

#include "platform/base/extended.h"

namespace vemtar9 {

namespace {

// Decides whether a route fits the stored format, answering with the first rule it breaks. Header
// codes come first, then stop count and array lengths, then the amounts, fares and distances.
// Those values pass through the same conversions the encoder uses, so an accepted one fits its two
// bytes after rounding.
constexpr std::int64_t Max16 = 0xFFFF;
constexpr std::uint8_t Model2NumberWidth = 4;
constexpr std::uint8_t MaxGroup = 8;

bool Fits16(std::int64_t value) { return value >= 0 && value <= Max16; }

std::uint32_t Elements(const void* array, std::uint32_t count) { return array ? count : 0; }

std::uint8_t ShortKindError(const TVemtar9MarchHeader& h)
{
    if (FromShortString(h.NumMarch).size() > Model2NumberWidth)
        return VEMTAR9_ERR_MARCH_NUMBER_LENGTH;
    if (h.TypJest > 1)
        return VEMTAR9_ERR_MARCH_TYPJEST;
    // Kind 0 is exempt because its header has no place for the rounding code.
    if (h.TypMarch != 0 && h.Okrug > 3)
        return VEMTAR9_ERR_MARCH_OKRUG;
    return 0;
}

// Only amounts the kind writes are tested. A decoded route of kind 4 has Stoim at -10000, which
// converts to -1 and would fail although the encoder writes 0 there.
bool HeaderAmountsFit(const TVemtar9MarchHeader& h)
{
    switch (h.TypMarch) {
    case 0:
    case 3: return Fits16(MoneyToRoubles(h.StrahSbor)) && Fits16(MoneyToRoubles(h.Stoim));
    case 4:
    case 5: return Fits16(MoneyToRoubles(h.StrahSbor));
    default: return true;
    }
}

bool BodyValuesFit(const TVemtar9MarchsRec& march)
{
    const TVemtar9MarchHeader& h = march.Header;
    if (h.TypMarch == 1 || h.TypMarch == 2) {
        for (std::uint32_t i = 0; i < Elements(march.Tarifs, march.TarifsCount); ++i) {
            if (!Fits16(FareToRegister(platform::ExtendedToDouble(march.Tarifs[i].Bytes), h.Okrug)))
                return false;
        }
    } else if (h.TypMarch == 4 || h.TypMarch == 5) {
        for (std::uint32_t i = 0; i < Elements(march.Rasts, march.RastsCount); ++i) {
            if (!Fits16(DistanceToRegister(march.Rasts[i])))
                return false;
        }
    }
    return true;
}

}  // namespace

std::uint8_t MarchFormatError(const TVemtar9MarchsRec& march)
{
    const TVemtar9MarchHeader& h = march.Header;
    const std::uint8_t kind = h.TypMarch;
    if (IsShortHeaderKind(kind)) {
        if (const std::uint8_t error = ShortKindError(h))
            return error;
    } else if (h.Group < 1 || h.Group > MaxGroup) {
        return VEMTAR9_ERR_MARCH_GROUP;
    }
    if (kind != 0 && kind != 3) {
        // Must precede the cast: a negative count would turn into a huge one.
        if (h.KolOst < 1)
            return VEMTAR9_ERR_MARCH_STOP_COUNT;
        const auto n = static_cast<std::uint32_t>(h.KolOst);
        const std::uint32_t values = IsShortHeaderKind(kind) ? Elements(march.Tarifs, march.TarifsCount)
                                                             : Elements(march.Rasts, march.RastsCount);
        // Lengths must match exactly, not just suffice: three stops want 3 names and 6 fares, or 2
        // distances.
        if (Elements(march.Osts, march.OstsCount) != n || values != BodyValueCount(h))
            return VEMTAR9_ERR_MARCH_ARRAYS;
    }
    if (!HeaderAmountsFit(h) || !BodyValuesFit(march))
        return VEMTAR9_ERR_MARCH_VALUE_RANGE;
    return 0;
}

}  // namespace vemtar9
