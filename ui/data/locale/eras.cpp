// Era records.
#include "ui/data/locale/eras.h"

namespace data {

// Fills and copies era records: the constructor stores its values without checking them, and
// Assign copies every field from another era, leaving any other source, null included, to
// TPersistent::Assign.
TcxEra::TcxEra(int era, platform::TDateTime startDate, int yearOffset, int minEraYear, int maxEraYear)
    : Era(era), StartDate(startDate), YearOffset(yearOffset), MinEraYear(minEraYear), MaxEraYear(maxEraYear) {}

void TcxEra::Assign(platform::TPersistent* source) {
    if (auto* era = dynamic_cast<TcxEra*>(source)) {
        Era = era->Era;
        StartDate = era->StartDate;
        YearOffset = era->YearOffset;
        MinEraYear = era->MinEraYear;
        MaxEraYear = era->MaxEraYear;
        return;
    }
    TPersistent::Assign(source);
}

}  // namespace data
