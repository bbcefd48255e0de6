// Routes for the driver's route tests: a route record with its own arrays,
// filled with recognisable stops, fares and distances of any kind.
#pragma once

#include "encodings.h"
#include "vemtar9.h"

#include "platform/base/extended.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vemtar9::testing {

constexpr std::int64_t Rouble = 10000;

// Points a route record at arrays, with their sizes as counts.
inline void BindArrays(TVemtar9MarchsRec& rec, std::vector<TVemtar9Ostanovka>& osts,
                       std::vector<TVemtar9Extended>& tarifs, std::vector<double>& rasts)
{
    rec.Osts = osts.data();
    rec.OstsCount = static_cast<std::uint32_t>(osts.size());
    rec.Tarifs = tarifs.data();
    rec.TarifsCount = static_cast<std::uint32_t>(tarifs.size());
    rec.Rasts = rasts.data();
    rec.RastsCount = static_cast<std::uint32_t>(rasts.size());
}

struct TestMarch {
    TVemtar9MarchsRec rec{};
    std::vector<TVemtar9Ostanovka> osts;
    std::vector<TVemtar9Extended> tarifs;
    std::vector<double> rasts;

    // A complete route of `kind` with `stops` stops (kinds 1, 2, 4, 5) whose
    // fares and distances follow from `seed`.
    TestMarch(std::uint8_t kind, const std::string& number, int stops = 3, int seed = 1)
    {
        TVemtar9MarchHeader& h = rec.Header;
        h.TypMarch = kind;
        h.Okrug = kind == 1 || kind == 2 ? 0 : 255;
        ToShortString(number, h.NumMarch);
        if (kind >= 3) {
            ToShortString("Line one " + number, h.NameMarch1);
            ToShortString("Line two", h.NameMarch2);
            h.Group = static_cast<std::uint8_t>(1 + seed % 8);
        }
        const bool withBody = kind != 0 && kind != 3;
        h.KolOst = static_cast<std::int8_t>(withBody ? stops : -1);
        h.TypJest = kind <= 2 ? seed % 2 : 255;
        h.StrahSbor = (kind == 1 || kind == 2) ? -Rouble : (2 + seed) * Rouble;
        h.Stoim = kind == 0 || kind == 3 ? (15 + seed) * Rouble : -Rouble;
        h.TarifProezd = -1;
        h.TarifBagag = -1;
        if (withBody) {
            for (int i = 0; i < stops; ++i) {
                TVemtar9Ostanovka o{};
                ToShortString("Stop " + std::to_string(seed) + "-" + std::to_string(i), o);
                osts.push_back(o);
            }
            if (kind <= 2) {
                for (int i = 0; i < stops * (stops - 1); ++i)
                    tarifs.push_back(Fare(10 * seed + i));
            } else {
                for (int i = 0; i + 1 < stops; ++i)
                    rasts.push_back(seed + i + 0.25);
            }
        }
        Bind();
    }
    TestMarch(const TestMarch& other) : rec(other.rec), osts(other.osts), tarifs(other.tarifs), rasts(other.rasts)
    {
        Bind();
    }
    TestMarch& operator=(const TestMarch&) = delete;

    // After the arrays changed.
    void Bind() { BindArrays(rec, osts, tarifs, rasts); }

    static TVemtar9Extended Fare(double roubles)
    {
        TVemtar9Extended e{};
        platform::DoubleToExtended(roubles, e.Bytes);
        return e;
    }
    static double FareValue(const TVemtar9Extended& e) { return platform::ExtendedToDouble(e.Bytes); }
};

// A record with room for `stops` stops of any kind to be read into.
struct MarchBuffer {
    TVemtar9MarchsRec rec{};
    std::vector<TVemtar9Ostanovka> osts;
    std::vector<TVemtar9Extended> tarifs;
    std::vector<double> rasts;

    explicit MarchBuffer(int stops = 127)
        : osts(stops), tarifs(stops * (stops - 1)), rasts(stops > 0 ? stops - 1 : 0)
    {
        BindArrays(rec, osts, tarifs, rasts);
    }
};

}  // namespace vemtar9::testing
