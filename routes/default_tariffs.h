// The program-wide default tariffs and rounding settings, and their
// comparison with the tariffs and rounding the register holds.
#pragma once

#include <cstdint>
#include <string>

#include "routes/shared_records.h"

namespace routes {

constexpr int TarifCountTotal = 16;  // 0..5 suburban, 6..15 intercity
constexpr int BagagCountTotal = 6;   // suburban small, medium, large; intercity the same
constexpr int KKMNameLength = 10;

extern TVemtar9TarifTable DefTarifs;
extern TVemtar9BagagTable DefBagagTarifs;
extern std::string DefTarifNames[TarifCountTotal];

extern std::uint8_t Rounds1;       // route rounding code for old-kind routes
extern std::uint8_t Rounds2;       // step code up to the boundary
extern std::uint8_t Rounds2Vec;    // its half direction
extern std::uint16_t Rounds2_2Sep; // boundary in whole roubles, 0 = none
extern std::uint8_t Rounds2_2;     // step code above the boundary
extern std::uint8_t Rounds2_2Vec;  // its half direction

// Default display and register names of the tariffs, by index.
extern const char* const DefaultTarifNames[TarifCountTotal];
extern const char* const DefaultKKMTarifNames[TarifCountTotal];

// Every value lies in 0..167772.15, the largest amount the register stores.
bool DefTarifsInRange(const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag);
// What is said when the default tariffs are out of their range.
extern const char* const MsgDefTarifsRange;
// The register's tables equal the defaults exactly, names included.
bool SameTarifs(const TVemtar9TarifTable& tarifs, const TVemtar9BagagTable& bagag);
// The register's rounding equals the default rounding (model 2: always).
bool SameOkrug(std::uint8_t model, const TVemtar9Properties& props);
// Stores a rounding into the register settings of models 4 and 5.
void PutOkrugToProp(std::uint8_t model, TVemtar9Properties& props, std::uint8_t rounds2,
                    std::uint8_t rounds2Vec, std::uint16_t rounds2_2Sep, std::uint8_t rounds2_2,
                    std::uint8_t rounds2_2Vec);

} // namespace routes
