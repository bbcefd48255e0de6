// Eras of calendars that count years from several starts: the number, the
// start date, the offset (calendar year = Gregorian year - offset) and the
// era's first and last year.
#pragma once

#include "platform/base/datetime.h"
#include "platform/rtl/persistent.h"
#include "ui/foundation/core/object_lists.h"

namespace data {

class TcxEra : public platform::Derive<TcxEra, platform::TPersistent> {
public:
    TcxEra() = default;
    TcxEra(int era, platform::TDateTime startDate, int yearOffset, int minEraYear, int maxEraYear);
    void Assign(platform::TPersistent* source) override;

    int Era = 0;
    platform::TDateTime StartDate = 0;
    int YearOffset = 0;
    int MinEraYear = 0;
    int MaxEraYear = 0;
};

// Owns its eras.
class TcxEras : public platform::Derive<TcxEras, foundation::TcxObjectList> {
public:
    TcxEras() : Derive(true) {}
    TcxEra* Items(int index) const { return static_cast<TcxEra*>(At<platform::TObject>(index)); }
    int Add(TcxEra* era) { return TList::Add(static_cast<platform::TObject*>(era)); }
    TcxEra* operator[](int index) const { return Items(index); }
};

}  // namespace data
