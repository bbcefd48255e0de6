// The driver records the route data shares byte for byte: the 79-byte route
// header, stop names, fares and the tariff and settings records.
#pragma once

#include <cstddef>

#include "vemtar9.h"

namespace routes {

using TMarchHeader = TVemtar9MarchHeader;

// The route header is a file format: its layout must not move.
static_assert(sizeof(TMarchHeader) == 79);
static_assert(offsetof(TMarchHeader, Okrug) == 1);
static_assert(offsetof(TMarchHeader, NumMarch) == 2);
static_assert(offsetof(TMarchHeader, NameMarch1) == 8);
static_assert(offsetof(TMarchHeader, NameMarch2) == 26);
static_assert(offsetof(TMarchHeader, Group) == 44);
static_assert(offsetof(TMarchHeader, KolOst) == 45);
static_assert(offsetof(TMarchHeader, TypJest) == 46);
static_assert(offsetof(TMarchHeader, StrahSbor) == 47);
static_assert(offsetof(TMarchHeader, Stoim) == 55);
static_assert(offsetof(TMarchHeader, TarifProezd) == 63);
static_assert(offsetof(TMarchHeader, TarifBagag) == 71);
static_assert(offsetof(TVemtar9Properties, OkrugStep1) == 12);
static_assert(offsetof(TVemtar9Properties, OkrugVec2) == 19);

} // namespace routes
