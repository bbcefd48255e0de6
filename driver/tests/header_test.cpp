// Checks the byte layout of every record of the driver interface, from C++ and
// against what the C compiler sees.
#include "vemtar9.h"

#include <gtest/gtest.h>

#include <cstddef>

// Pins the binary layout of the interface records in two ways. The static assertions fix field
// offsets while the C++ compiler builds this test, so a moved field stops the build. The test at
// the end then compares sizes and a few offsets with those that CRecordSize reports from a C
// translation unit. The two sides are matched only by index, so the list here and the switch there
// must keep the same order.
extern "C" size_t CRecordSize(int which);

// Field offsets fixed by the register formats and the route file.
static_assert(offsetof(TVemtar9MarchHeader, TypMarch) == 0);
static_assert(offsetof(TVemtar9MarchHeader, Okrug) == 1);
static_assert(offsetof(TVemtar9MarchHeader, NumMarch) == 2);
static_assert(offsetof(TVemtar9MarchHeader, NameMarch1) == 8);
static_assert(offsetof(TVemtar9MarchHeader, NameMarch2) == 26);
static_assert(offsetof(TVemtar9MarchHeader, Group) == 44);
static_assert(offsetof(TVemtar9MarchHeader, KolOst) == 45);
static_assert(offsetof(TVemtar9MarchHeader, TypJest) == 46);
static_assert(offsetof(TVemtar9MarchHeader, StrahSbor) == 47);
// The eight-byte money fields start at odd offsets (47, 55, 63, 71), which holds only while the
// record is packed; default alignment would insert padding and move them.
static_assert(offsetof(TVemtar9MarchHeader, Stoim) == 55);
static_assert(offsetof(TVemtar9MarchHeader, TarifProezd) == 63);
static_assert(offsetof(TVemtar9MarchHeader, TarifBagag) == 71);
static_assert(offsetof(TVemtar9MarchsRec, Header) == 0);

static_assert(offsetof(TVemtar9MarchInfoRec, NameMarch) == 6);
// The name takes 42 - 6 = 36 bytes, a length byte and 35 characters.
static_assert(offsetof(TVemtar9MarchInfoRec, KolOst) == 42);
static_assert(offsetof(TVemtar9MarchInfoRec, TypMarch) == 43);
static_assert(offsetof(TVemtar9MarchInfoRec, MarchSize) == 44);

static_assert(offsetof(TVemtar9TarifRec, Tarif) == 11);
// The eight-byte fare at offset 11 ends at 19, so there is no padding at the tail and array
// elements follow one another directly.
static_assert(sizeof(TVemtar9TarifRec) == 19);

static_assert(offsetof(TVemtar9Properties, Param4) == 4);
static_assert(offsetof(TVemtar9Properties, Param8) == 8);
static_assert(offsetof(TVemtar9Properties, MoneyScale) == 11);
static_assert(offsetof(TVemtar9Properties, OkrugStep1) == 12);
static_assert(offsetof(TVemtar9Properties, OkrugVec1) == 14);
static_assert(offsetof(TVemtar9Properties, OkrugSep) == 15);
static_assert(offsetof(TVemtar9Properties, OkrugStep2) == 17);
static_assert(offsetof(TVemtar9Properties, OkrugVec2) == 19);
static_assert(offsetof(TVemtar9Properties, HeaderLines) == 20);
// Checks the end of the four header lines as well as their start: 20 + 4 * 19 = 96, so a string of
// 18 takes 19 bytes with its length.
static_assert(offsetof(TVemtar9Properties, HeaderLines) + 4 * sizeof(TVemtar9String18) == 96);
static_assert(offsetof(TVemtar9Properties, Codes) == 115);
// The six codes take seven bytes each: 115 + 6 * 7 = 157.
static_assert(offsetof(TVemtar9Properties, Codes) + 6 * sizeof(TVemtar9String6) == 157);
static_assert(offsetof(TVemtar9Properties, Amounts) == 213);

static_assert(offsetof(TVemtar9TovarRec, Code) == 8);
static_assert(offsetof(TVemtar9TovarRec, Section) == 22);
static_assert(offsetof(TVemtar9TovarRec, Quantity) == 23);
static_assert(offsetof(TVemtar9TovarRec, Name) == 31);

static_assert(offsetof(TVemtar9CardRec, Flag) == 4);
// The value starts at the odd offset 5, right after the one-byte flag.
static_assert(offsetof(TVemtar9CardRec, Value) == 5);

static_assert(offsetof(TVemtar9SmenaInfo, FiscalRecords) == 16);
static_assert(offsetof(TVemtar9SmenaInfo, DateA) == 18);
static_assert(offsetof(TVemtar9SmenaInfo, Time) == 26);
static_assert(offsetof(TVemtar9SmenaInfo, DateB) == 34);

static_assert(offsetof(TVemtar9KLTranspRec, Summa) == 8);
static_assert(offsetof(TVemtar9KLTranspRec, PayType) == 16);
static_assert(offsetof(TVemtar9KLTranspRec, SubKind) == 20);
static_assert(offsetof(TVemtar9KLTranspRec, Kind) == 21);
static_assert(offsetof(TVemtar9KLTranspRec, Reserved) == 22);

TEST(Vemtar9Header, CAndCppSeeTheSameLayout)
{
    // The position in this array is the argument given to CRecordSize: 0 to 8 and 11 are record
    // sizes, while 9, 10 and 12 are field offsets.
    const size_t cpp[] = {
        sizeof(TVemtar9MarchHeader), sizeof(TVemtar9MarchInfoRec), sizeof(TVemtar9TarifTable),
        sizeof(TVemtar9BagagTable), sizeof(TVemtar9Properties), sizeof(TVemtar9TovarRec),
        sizeof(TVemtar9CardRec), sizeof(TVemtar9SmenaInfo), sizeof(TVemtar9KLTranspRec),
        offsetof(TVemtar9MarchHeader, TarifBagag), offsetof(TVemtar9Properties, Amounts),
        sizeof(TVemtar9MarchsRec), offsetof(TVemtar9MarchsRec, RastsCount)};
    // CRecordSize returns 0 for an index it does not know, so an entry added here without its case
    // there fails the comparison.
    for (int i = 0; i < static_cast<int>(std::size(cpp)); ++i)
        EXPECT_EQ(CRecordSize(i), cpp[i]) << "record " << i;
}
