/* Compiles the driver's interface header as C and reports the record layout the
   C compiler sees, so the C++ test can compare the two. */
#include "vemtar9.h"

#include <stddef.h>

size_t CRecordSize(int which);
size_t CRecordSize(int which)
{
    switch (which) {
    case 0: return sizeof(TVemtar9MarchHeader);
    case 1: return sizeof(TVemtar9MarchInfoRec);
    case 2: return sizeof(TVemtar9TarifTable);
    case 3: return sizeof(TVemtar9BagagTable);
    case 4: return sizeof(TVemtar9Properties);
    case 5: return sizeof(TVemtar9TovarRec);
    case 6: return sizeof(TVemtar9CardRec);
    case 7: return sizeof(TVemtar9SmenaInfo);
    case 8: return sizeof(TVemtar9KLTranspRec);
    case 9: return offsetof(TVemtar9MarchHeader, TarifBagag);
    case 10: return offsetof(TVemtar9Properties, Amounts);
    case 11: return sizeof(TVemtar9MarchsRec);
    case 12: return offsetof(TVemtar9MarchsRec, RastsCount);
    default: return 0;
    }
}
