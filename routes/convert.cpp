// Route conversion: the destination header is built field by field from the
// source by the pair of kinds; fares are never carried, every destination
// kind with stops computes its own.
#include "routes/convert.h"


#include "routes/app_services.h"
#include "routes/default_tariffs.h"
#include "routes/march_data.h"
#include "routes/march_file.h"

namespace routes {
namespace {

// Suburban and intercity medium baggage tariffs.
constexpr int PrigorodMediumBagag = 1;
constexpr int MejdugorodMediumBagag = 4;
constexpr int FirstMejdugorodTarif = 6;

// Runs for every pair; only the branch between mkPrigorodM and mkMejdugorodM puts the names and
// the group back.
void ClearNamesAndGroup(TMarchHeader& h)
{
    h.NameMarch1 = {};
    h.NameMarch2 = {};
    h.Group = 0;
}

// Marks the optional fields as not set first, then lets the branch for the pair fill in what
// carries over. On an unsupported pair it returns false with dst already partly written, so dst
// must not be saved then.
bool FillDestination(const TMarchData& src, TMarchData& dst)
{
    const std::uint8_t from = src.Kind();
    const std::uint8_t to = dst.Kind();
    const TMarchHeader& s = src.Header;
    TMarchHeader& d = dst.Header;

    d.Okrug = NotSetByte;
    d.NumMarch = s.NumMarch;
    ClearNamesAndGroup(d);
    d.KolOst = s.KolOst;
    d.TypJest = NotSetByte;
    d.StrahSbor = NotSetMoney;
    d.Stoim = NotSetMoney;
    d.TarifProezd = NotSetFloat;
    d.TarifBagag = NotSetFloat;
    bool carryStops = true;

    if ((from == mkGorod && to == mkGorodM) || (from == mkGorodM && to == mkGorod)) {
        // Between these two kinds StrahSbor and Stoim carry over, while the stop count is reset
        // because the stops stay behind.
        d.KolOst = NotSetCount;
        d.StrahSbor = s.StrahSbor;
        d.Stoim = s.Stoim;
        carryStops = false;
    } else if (from == mkMejdugorod && (to == mkPrigorodM || to == mkMejdugorodM)) {
    } else if ((from == mkPrigorodM || from == mkMejdugorodM) && to == mkMejdugorod) {
        // mkMejdugorod keeps a single fare tariff and a single baggage tariff in its header, so
        // one default of each is chosen: tariff 0 with baggage 1 from mkPrigorodM, tariff 6 with
        // baggage 4 from mkMejdugorodM.
        const bool suburban = from == mkPrigorodM;
        d.Okrug = Rounds1;
        d.TarifProezd = DefTarifs.Tarifs[suburban ? 0 : FirstMejdugorodTarif].Tarif;
        d.TarifBagag = DefBagagTarifs.Bagag[suburban ? PrigorodMediumBagag : MejdugorodMediumBagag];
    } else if ((from == mkPrigorodM && to == mkMejdugorodM) || (from == mkMejdugorodM && to == mkPrigorodM)) {
        d.NameMarch1 = s.NameMarch1;
        d.NameMarch2 = s.NameMarch2;
        d.Group = s.Group;
        d.StrahSbor = s.StrahSbor;
    } else {
        return false;
    }

    if (carryStops && d.KolOst > 0) {
        dst.Osts = src.Osts;
        dst.Rasts = src.Rasts;
    }
    return true;
}

bool Failed()
{
    ShowError("Не могу сконвертировать маршрут");
    return false;
}

} // namespace

bool ConvertMarchFile(const std::string& sourcePath, const std::string& destPath,
                      std::uint8_t destKind)
{
    const std::uint8_t kind = GetMarchFileTyp(sourcePath);
    if (kind >= MarchKindCount)
        return Failed();
    TMarchData source(kind);
    source.FileName = sourcePath;
    // destKind is tested only after the source has loaded, but still before a TMarchData is built
    // from it.
    if (!source.LoadFromFile() || destKind >= MarchKindCount)
        return Failed();
    TMarchData dest(destKind);
    dest.FileName = destPath;
    // The short circuit leaves destPath unwritten when the pair has no conversion.
    if (!FillDestination(source, dest) || !dest.SaveToFile())
        return Failed();
    return true;
}

} // namespace routes
