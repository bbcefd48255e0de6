// The default tariffs and rounding settings and their comparisons.
#include "routes/default_tariffs.h"

#include <cstring>

#include "routes/fares.h"
#include "routes/short_text.h"

namespace routes {

// Holds the default tariffs and rounding settings as plain globals and compares them with what a
// register reports. The tables start zeroed, so they must be filled before fares are computed from
// them, or those fares come out as 0. SameOkrug and PutOkrugToProp are two directions of one
// mapping: the globals hold step codes, the register settings hold the steps themselves.
TVemtar9TarifTable DefTarifs{};
TVemtar9BagagTable DefBagagTarifs{};
std::string DefTarifNames[TarifCountTotal];

std::uint8_t Rounds1 = 1;
// Code 2 is a step of one rouble, and direction 1 sends a half up: 12.50 becomes 13.00.
std::uint8_t Rounds2 = 2;
std::uint8_t Rounds2Vec = 1;
std::uint16_t Rounds2_2Sep = 0;
// 255 stands for no step. OkrugStep gives 0 for it and OkrugCodeOfStep gives 255 for 0, so the
// value survives a trip through the register settings.
std::uint8_t Rounds2_2 = 255;
std::uint8_t Rounds2_2Vec = 255;

const char* const DefaultTarifNames[TarifCountTotal] = {
    "Обычный", "Скоростной", "Экспресс", "Дополнительный", "Резервный 1", "Резервный 2",
    "Обычный жест.", "Обычный мягк.", "Скоростной жест.", "Скоростной мягк.",
    "Экспресс жест.", "Экспресс мягк.", "Дополн. жест.", "Дополн. мягк.",
    "Резервный 3", "Резервный 4",
};

const char* const DefaultKKMTarifNames[TarifCountTotal] = {
    "ОБЫЧНЫЙ", "СКОРОСТНОЙ", "ЭКСПРЕСС", "ДОПОЛНИТ.", "РЕЗЕРВНЫЙ1", "РЕЗЕРВНЫЙ2",
    "ОБЫЧН.ЖЕСТ", "ОБЫЧН.МЯГК", "СКОР. ЖЕСТ", "СКОР. МЯГК", "ЭКСПР.ЖЕСТ", "ЭКСПР.МЯГК",
    "ДОПОЛ.ЖЕСТ", "ДОПОЛ.МЯГК", "РЕЗЕРВНЫЙ3", "РЕЗЕРВНЫЙ4",
};

namespace {

bool InTarifRange(double v)
{
    // The upper bound is 2^24 - 1 = 16777215 kopecks. NaN fails both comparisons and is refused.
    return v >= 0.0 && v <= 167772.15;
}

} // namespace

const char* const MsgDefTarifsRange =
    "Ошибка формирования: Одно или более значений поля формы \"Тарифы...\" вышло за диапазон";

bool DefTarifsInRange(const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag)
{
    for (int i = 0; i < TarifCountTotal; ++i)
        if (!InTarifRange(tarifs.Tarifs[i].Tarif))
            return false;
    for (int i = 0; i < BagagCountTotal; ++i)
        if (!InTarifRange(bagag.Bagag[i]))
            return false;
    return true;
}

bool SameTarifs(const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag)
{
    for (int i = 0; i < TarifCountTotal; ++i) {
        const TVemtar9TarifRec& reg = tarifs.Tarifs[i];
        const TVemtar9TarifRec& def = DefTarifs.Tarifs[i];
        // Only the first len characters count, so leftovers behind a shorter name make no
        // difference.
        const std::uint8_t len = ShortLength(reg.Name);
        if (len != ShortLength(def.Name) || std::memcmp(reg.Name.Chars, def.Name.Chars, len) != 0)
            return false;
        if (reg.Tarif != def.Tarif)
            return false;
    }
    for (int i = 0; i < BagagCountTotal; ++i)
        if (bagag.Bagag[i] != DefBagagTarifs.Bagag[i])
            return false;
    return true;
}

bool SameOkrug(std::uint8_t model, const TVemtar9Properties& props)
{
    if (model == 2)
        return true;
    if (model != 4 && model != 5)
        return false;
    // A stored step other than 1, 10 or 100 reads back as 255 and therefore matches only a default
    // of 255.
    return OkrugCodeOfStep(props.OkrugStep1) == Rounds2 && props.OkrugVec1 == Rounds2Vec &&
           props.OkrugSep == Rounds2_2Sep && OkrugCodeOfStep(props.OkrugStep2) == Rounds2_2 &&
           props.OkrugVec2 == Rounds2_2Vec;
}

void PutOkrugToProp(std::uint8_t model, TVemtar9Properties& props, std::uint8_t rounds2,
                    std::uint8_t rounds2Vec, std::uint16_t rounds2_2Sep, std::uint8_t rounds2_2,
                    std::uint8_t rounds2_2Vec)
{
    if (model != 4 && model != 5)
        return;
    // The cast turns 255 into -1, which OkrugStep stores as step 0.
    props.OkrugStep1 = OkrugStep(static_cast<std::int8_t>(rounds2));
    props.OkrugVec1 = rounds2Vec;
    props.OkrugSep = rounds2_2Sep;
    props.OkrugStep2 = OkrugStep(static_cast<std::int8_t>(rounds2_2));
    props.OkrugVec2 = rounds2_2Vec;
}

} // namespace routes
