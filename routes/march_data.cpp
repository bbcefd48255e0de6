// The route model: kinds, limits, counts and texts.
#include "routes/march_data.h"

#include "routes/short_text.h"

namespace routes {

// Indexed by route kind, so the order must follow the mk constants.
const char* const MarchKindNames[MarchKindCount] = {
    "Городской", "Пригородный-ручной", "Междугородный",
    "Городской расширенный", "Пригородный расширенный", "Междугородный расширенный",
};

const char* const OkrugNames[4] = {"До 1р", "До 10р", "До 50р", "До 100р"};

// A result of 0 makes TarifCount 0 as well, so such kinds have no fare table.
int TarifsPerCell(std::uint8_t kind)
{
    switch (kind) {
    case mkPrigorod:
    case mkMejdugorod: return 2;
    case mkPrigorodM: return 9;
    case mkMejdugorodM: return 13;
    default: return 0;
    }
}

// Only the extended suburban and intercity kinds get their fare limit here. For the older ones
// MaxTarif stays 0 until ApplyOkrug sets it, and TarifsInRange would accept nothing but zero fares
// before that.
TMarchData::TMarchData(std::uint8_t kind)
{
    Header.TypMarch = kind;
    switch (kind) {
    case mkMejdugorod:
        // Close to the largest double, so in practice there is no upper limit on distance.
        MaxKm = 1.7e308;
        break;
    case mkPrigorodM:
    case mkMejdugorodM:
        MaxTarif = Currency(9999999) * platform::CurrencyScale;
        MaxKm = 655.35;
        break;
    default:
        break;
    }
}

// An unset count of -1 would turn into 255 in the cast, so it is mapped to 0.
std::uint8_t TMarchData::OstCount() const
{
    return Header.KolOst > 0 ? static_cast<std::uint8_t>(Header.KolOst) : 0;
}

std::uint8_t TMarchData::RastCount() const
{
    return Header.KolOst >= 1 ? static_cast<std::uint8_t>(Header.KolOst - 1) : 0;
}

std::uint32_t TMarchData::TarifCount() const
{
    const std::uint32_t n = OstCount();
    // One cell for each unordered pair of stops: 5 stops make 10 pairs, and with 9 values per cell
    // 90 fares.
    const std::uint32_t pairs = n * (n > 0 ? n - 1 : 0) / 2;
    return static_cast<std::uint32_t>(TarifsPerCell(Header.TypMarch)) * pairs;
}

std::uint32_t TMarchData::KKMSize() const
{
    const std::uint32_t n = OstCount();
    switch (Header.TypMarch) {
    case mkGorod: return 13;
    case mkPrigorod:
    // The first term is 2 for each fare value, as n * n - n equals TarifCount at two values per
    // cell. For 5 stops: 40 + 95 + 15 = 150.
    case mkMejdugorod: return n > 0 ? 2 * (n * n - n) + 19 * n + 15 : 0;
    case mkGorodM: return 48;
    case mkPrigorodM:
    // Grows only with the stops, as no fares are counted: 5 stops give 123.
    case mkMejdugorodM: return n > 0 ? 15 * n + 48 : 0;
    default: return 0;
    }
}

// A coarser rounding step allows a higher fare limit, though codes 1 and 2 share one. An unknown
// code leaves the limit as it was.
void TMarchData::ApplyOkrug(std::uint8_t code)
{
    switch (code) {
    case 0: MaxTarif = Currency(65535) * platform::CurrencyScale; break;
    case 1:
    case 2: MaxTarif = Currency(655350) * platform::CurrencyScale; break;
    case 3: MaxTarif = Currency(6553500) * platform::CurrencyScale; break;
    default: break;
    }
}

std::string TMarchData::NumMarchText() const { return ShortText(Header.NumMarch); }
std::string TMarchData::NameMarch1Text() const { return ShortText(Header.NameMarch1); }
std::string TMarchData::NameMarch2Text() const { return ShortText(Header.NameMarch2); }

std::string TMarchData::OstName(std::size_t index) const
{
    return index < Osts.size() ? ShortText(Osts[index]) : std::string();
}

bool TMarchData::SetNumMarchText(std::string_view text, std::string* badChar)
{
    return SetShortText(Header.NumMarch, text, badChar);
}

bool TMarchData::SetNameMarch1Text(std::string_view text, std::string* badChar)
{
    return SetShortText(Header.NameMarch1, text, badChar);
}

bool TMarchData::SetNameMarch2Text(std::string_view text, std::string* badChar)
{
    return SetShortText(Header.NameMarch2, text, badChar);
}

bool TMarchData::SetOstName(std::size_t index, std::string_view text, std::string* badChar)
{
    // Returns without touching badChar, so a false result does not always come with a refused
    // character.
    if (index >= Osts.size())
        return false;
    return SetShortText(Osts[index], text, badChar);
}

} // namespace routes
