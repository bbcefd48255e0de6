/* A plain C caller of libvemtar9.so: the queries before any exchange, a stop
   request, and a device function on a port that does not exist. */
#include "vemtar9.h"

#include <string.h>

int CApiCheck(void);

/* 0 when all is as expected, else the number of the first failed check. */
int CApiCheck(void)
{
    /* "Не определен" in code page 1251. */
    static const char undefined[] = "\xCD\xE5 \xEE\xEF\xF0\xE5\xE4\xE5\xEB\xE5\xED";
    uint8_t data[4] = {0};

    if (strcmp(GetErrorDesc(), "") != 0)
        return 1;
    if (GetTypeKKM() != VEMTAR9_MODEL_NONE || strcmp(GetTypeKKMDesc(), undefined) != 0)
        return 2;
    if (strcmp(GetNumKKM(), "") != 0 || GetMarchMaxSize() != 0 || GetMarchMaxRecCount() != 0)
        return 3;
    if (GetProgressPosition() != 0 || GetProgressMax() != 0)
        return 4;
    StopProgress();
    if (GetErrorDesc()[0] == '\0')
        return 5;
    if (Load(0, VEMTAR9_MEMORY_REGISTER, data, sizeof data, 0, 4))
        return 6;
    if (Save(10, data, sizeof data, 0, 4))
        return 7;
    return 0;
}
