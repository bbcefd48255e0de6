// Validation of a route before it goes to the register: rules in a fixed
// order per kind, the first failing one shown in the error box. Besides the
// emptiness and range rules, header values the register's route encoding
// cannot hold (amounts beyond 16 bits of whole roubles, a number longer than
// the older registers keep, a group beyond three bits) are refused here
// rather than stored cut.
#include "routes/app_services.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "routes/short_text.h"

namespace routes {
namespace {

// The older kinds are the codes 0..2; only they are held to this length, the extended ones are
// not.
constexpr std::size_t OldKindNumberLength = 4;
// Groups run 1..8, as many values as three bits can tell apart; 0 means no group was chosen.
constexpr std::uint8_t MaxGroup = 8;

// Whole roubles of an amount, a half going to the even neighbour, as the
// register's route encoding stores it.
Currency WholeRoubles(Currency amount)
{
    // Division truncates toward zero, so the remainder has the sign of the amount and any
    // correction below moves away from zero.
    Currency w = amount / platform::CurrencyScale;
    const Currency rem = amount % platform::CurrencyScale;
    const Currency twice = 2 * (rem < 0 ? -rem : rem);
    // With a scale of 10000, 2.5 roubles gives w = 2 and twice = 10000, and the even 2 stays; 3.5
    // gives an odd 3 and becomes 4. The remainder is doubled so that the half is compared in whole
    // units.
    if (twice > platform::CurrencyScale || (twice == platform::CurrencyScale && (w & 1) != 0))
        w += rem < 0 ? -1 : 1;
    return w;
}

bool StorableAmount(Currency amount)
{
    const Currency w = WholeRoubles(amount);
    return w >= 0 && w <= 65535;
}

// The result is false in every case, so a rule can show its message and end the check in a single
// return.
bool Fail(const char* message)
{
    ShowError(message);
    return false;
}

const char* const MsgNumber = "Ошибка формирования: Поле \"Номер маршрута\" не может быть пустым";
const char* const MsgNumberLength =
    "Ошибка формирования: Поле \"Номер маршрута\" не может быть длиннее 4 символов";
const char* const MsgTypJest = "Ошибка формирования: Поле \"Тип жесткости\" не может быть пустым";
const char* const MsgTypJestRange =
    "Ошибка формирования: Значение поля \"Тип жесткости\" вышло за диапазон";
const char* const MsgStrahSbor = "Ошибка формирования: Поле \"Страховой сбор\" не может быть пустым";
const char* const MsgStrahSborRange =
    "Ошибка формирования: Значение поля \"Страховой сбор\" вышло за диапазон";
const char* const MsgStoim =
    "Ошибка формирования: Поле \"Стоимость проезда пассажира\" не может быть пустым";
const char* const MsgStoimRange =
    "Ошибка формирования: Значение поля \"Стоимость проезда пассажира\" вышло за диапазон";
const char* const MsgOkrug = "Ошибка формирования: Поле \"Округление\" не может быть пустым";
const char* const MsgKolOst = "Ошибка формирования: Поле \"Количество остановок\" не может быть пустым";
const char* const MsgOsts = "Ошибка формирования: Поля таблицы \"Остановки\" не могут быть пустыми";
const char* const MsgTarifs = "Ошибка формирования: Поля таблиц \"Стоимость...\" не могут быть пустыми";
const char* const MsgTarifsRange =
    "Ошибка формирования: Одно или более значений полей таблиц \"Cтоимость...\" вышли за диапазон";
const char* const MsgTarifProezd =
    "Ошибка формирования: Поле \"Тариф проезда пассажира\" не может быть пустым";
const char* const MsgTarifBagag = "Ошибка формирования: Поле \"Тариф провоза багажа\" не может быть пустым";
const char* const MsgRasts =
    "Ошибка формирования: Поле \"Км\" таблицы \"Расстояния\" не может быть пустым";
const char* const MsgRastsRange =
    "Ошибка формирования: Одно или более значений поля \"Км\" таблицы \"Расстояния\" вышли за диапазон";
const char* const MsgName = "Ошибка формирования: Поле \"Наименование маршрута\" не может быть пустым";
const char* const MsgGroup = "Ошибка формирования: Поле \"Группа маршрута\" не может быть пустым";
const char* const MsgGroupRange = "Ошибка формирования: Значение поля \"Группа маршрута\" вышло за диапазон";

} // namespace

// The unset count is tested first because OstCount turns it into 0, which would let the loop pass
// with no stop looked at. Entries beyond the count are ignored.
bool TMarchData::OstsFilled() const
{
    if (Header.KolOst == NotSetCount || Osts.size() < OstCount())
        return false;
    for (std::size_t i = 0; i < OstCount(); ++i)
        if (ShortLength(Osts[i]) == 0)
            return false;
    return true;
}

bool TMarchData::TarifsFilled() const
{
    if (Header.KolOst == NotSetCount || Tarifs.size() < TarifCount())
        return false;
    // The marker -1 is exact in both double and long double, so plain equality finds it.
    for (std::size_t i = 0; i < TarifCount(); ++i)
        if (Tarifs[i] == static_cast<long double>(NotSetFloat))
            return false;
    return true;
}

// Not const: the fares are recalculated first, so the limits apply to values that match the
// current header and distances. The size is therefore checked after the calculation, not before.
bool TMarchData::TarifsInRange()
{
    if (Header.KolOst == NotSetCount)
        return false;
    CalcTarifs();
    if (Tarifs.size() < TarifCount())
        return false;
    // MaxTarif is money in 1/10000 rouble and the fares are plain roubles, hence the factor 10000.
    // A limit of 65535 roubles is held as 655350000, so a fare of 65535 passes and 65535.01 does
    // not.
    const long double max = static_cast<long double>(MaxTarif);
    for (std::size_t i = 0; i < TarifCount(); ++i) {
        const long double v = Tarifs[i];
        // Written as a negated condition so that a NaN, for which every comparison is false, is
        // refused too.
        if (!(v >= 0 && v * 10000.0L <= max))
            return false;
    }
    return true;
}

bool TMarchData::RastsFilled() const
{
    if (Header.KolOst == NotSetCount || Rasts.size() < RastCount())
        return false;
    for (std::size_t i = 0; i < RastCount(); ++i)
        if (Rasts[i] == NotSetFloat)
            return false;
    return true;
}

bool TMarchData::RastsInRange() const
{
    if (Header.KolOst == NotSetCount || Rasts.size() < RastCount())
        return false;
    // Zero is refused as well as negative distances, and the negation also catches NaN.
    for (std::size_t i = 0; i < RastCount(); ++i)
        if (!(Rasts[i] > 0 && Rasts[i] <= MaxKm))
            return false;
    return true;
}

// Returns at the first broken rule, so the user sees one message at a time. Tests for a not-set
// value come before the range tests, because the markers would fail those too and be reported as
// out of range. WriteToKKM starts the route exchange only after this returns true.
bool TMarchData::CheckForKKM()
{
    const TMarchHeader& h = Header;
    const std::uint8_t kind = h.TypMarch;
    const std::uint8_t numberLength = ShortLength(h.NumMarch);
    // Relies on the older kinds having the lowest codes.
    const bool oldKind = kind <= mkMejdugorod;
    const bool hasStops = kind != mkGorod && kind != mkGorodM;

    // There are no rules for a code outside the six kinds, so the check ends here.
    if (kind >= MarchKindCount)
        return true;
    if ((kind == mkPrigorod || kind == mkMejdugorod) && h.Okrug == NotSetByte)
        return Fail(MsgOkrug);
    if (numberLength == 0)
        return Fail(MsgNumber);
    if (oldKind && numberLength > OldKindNumberLength)
        return Fail(MsgNumberLength);
    if (!oldKind) {
        if (ShortLength(h.NameMarch1) == 0 ||
            ShortLength(h.NameMarch2) == 0)
            return Fail(MsgName);
        if (h.Group == 0)
            return Fail(MsgGroup);
        if (h.Group > MaxGroup)
            return Fail(MsgGroupRange);
    }
    // The city kinds have no stops, so their count may stay unset. For the others this names the
    // missing count itself instead of blaming the stops table later.
    if (hasStops && h.KolOst == NotSetCount)
        return Fail(MsgKolOst);
    if (oldKind) {
        if (h.TypJest == NotSetByte)
            return Fail(MsgTypJest);
        // The marker 255 is above 1 as well, so it has to be caught before this line.
        if (h.TypJest > 1)
            return Fail(MsgTypJestRange);
    }
    if (kind != mkPrigorod && kind != mkMejdugorod) {
        if (h.StrahSbor == NotSetMoney)
            return Fail(MsgStrahSbor);
        if (!StorableAmount(h.StrahSbor))
            return Fail(MsgStrahSborRange);
    }
    // The fixed-fare kinds end here: the remaining rules concern stops, distances and fare tables,
    // which they do not use.
    if (kind == mkGorod || kind == mkGorodM) {
        if (h.Stoim == NotSetMoney)
            return Fail(MsgStoim);
        if (!StorableAmount(h.Stoim))
            return Fail(MsgStoimRange);
        return true;
    }
    // This kind has its tariffs checked in the route header; the extended kinds are checked
    // against the default tables further down.
    if (kind == mkMejdugorod) {
        if (h.TarifProezd == NotSetFloat)
            return Fail(MsgTarifProezd);
        if (h.TarifBagag == NotSetFloat)
            return Fail(MsgTarifBagag);
    }
    if (!OstsFilled())
        return Fail(MsgOsts);
    // Needs no distances, so it ends after its fares. TarifsFilled goes first, since a fare left
    // at -1 would otherwise be reported as out of range.
    if (kind == mkPrigorod) {
        if (!TarifsFilled())
            return Fail(MsgTarifs);
        if (!TarifsInRange())
            return Fail(MsgTarifsRange);
        return true;
    }
    if (!RastsFilled())
        return Fail(MsgRasts);
    if (!RastsInRange())
        return Fail(MsgRastsRange);
    if (kind != mkMejdugorod && !DefTarifsInRange(DefTarifs, DefBagagTarifs))
        return Fail(MsgDefTarifsRange);
    // Comes last because it calculates the fares, by which time the stops, distances and tariffs
    // have passed their own checks and a bad one has been named directly.
    if (!TarifsInRange())
        return Fail(MsgTarifsRange);
    return true;
}

} // namespace routes
