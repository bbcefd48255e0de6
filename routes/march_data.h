// One ticket route of any of the six route kinds: where it came from, its
// limits, the route header and its stops, fares and distances.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/currency.h"
#include "routes/shared_records.h"

namespace routes {

using platform::Currency;

// Route kinds.
constexpr std::uint8_t mkGorod = 0;
constexpr std::uint8_t mkPrigorod = 1;
constexpr std::uint8_t mkMejdugorod = 2;
constexpr std::uint8_t mkGorodM = 3;
constexpr std::uint8_t mkPrigorodM = 4;
constexpr std::uint8_t mkMejdugorodM = 5;
constexpr std::uint8_t MarchKindCount = 6;

extern const char* const MarchKindNames[MarchKindCount];
// Route rounding codes 0..3 of the older kinds.
extern const char* const OkrugNames[4];

// Not-set markers of route data.
constexpr std::uint8_t NotSetByte = 255;
constexpr std::int8_t NotSetCount = -1;
constexpr Currency NotSetMoney = -10000;
constexpr double NotSetFloat = -1.0;

constexpr int MaxStops = 63;

// Values per fare cell of a kind: 2, 9, 13, or 0 for the fixed-fare kinds.
int TarifsPerCell(std::uint8_t kind);

class TMarchData {
public:
    explicit TMarchData(std::uint8_t kind);

    std::uint8_t Source = 0; // 0 new, 1 file, 2 register
    std::string FileName;
    std::string NumKKM;
    Currency MaxTarif = 0;
    double MaxKm = 0;
    TMarchHeader Header{};
    std::vector<TVemtar9Ostanovka> Osts;
    std::vector<long double> Tarifs; // roubles, 80-bit extended
    std::vector<double> Rasts;       // km from stop i to stop i+1
    // A register command of this route is running: the route window keeps
    // its hands off the route meanwhile.
    bool ExchangeRunning = false;

    std::uint8_t OstCount() const;
    std::uint8_t RastCount() const;
    // Both computed in 32 bits so that no stop count can wrap them.
    std::uint32_t TarifCount() const;
    std::uint32_t KKMSize() const;
    void ApplyOkrug(std::uint8_t code);

    // Texts of the header and stops in UTF-8; the setters cut to the field's
    // room and refuse a character code page 1251 cannot hold.
    std::string NumMarchText() const;
    std::string NameMarch1Text() const;
    std::string NameMarch2Text() const;
    std::string OstName(std::size_t index) const;
    bool SetNumMarchText(std::string_view text, std::string* badChar = nullptr);
    bool SetNameMarch1Text(std::string_view text, std::string* badChar = nullptr);
    bool SetNameMarch2Text(std::string_view text, std::string* badChar = nullptr);
    bool SetOstName(std::size_t index, std::string_view text, std::string* badChar = nullptr);

    // Route file.
    bool LoadFromFile();
    bool SaveToFile();

    // Fares of the computed kinds.
    void CalcTarifs();

    // Validation before writing to the register.
    bool CheckForKKM();
    bool OstsFilled() const;
    bool TarifsFilled() const;
    bool TarifsInRange();
    bool RastsFilled() const;
    bool RastsInRange() const;

    // Register exchange (the routes_exchange library). Reading replaces the
    // header, kind included, and the arrays only when it succeeds; writing
    // first offers to bring the register's rounding and tariffs into line.
    bool ReadFromKKM(std::uint8_t port, std::uint8_t index);
    void WriteToKKM(std::uint8_t port);

    std::uint8_t Kind() const { return Header.TypMarch; }
};

} // namespace routes
