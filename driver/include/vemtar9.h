/*
 * vemtar9.h: the C interface of libvemtar9.so, the register driver library.
 *
 * Binary form
 * -----------
 * - Calling convention: the platform's C convention. Every function is a
 *   plain C function; the header compiles as C11 and as C++.
 * - Booleans are C `bool` (one byte, 0 or 1). Ports are bytes 1..9 (COM1..COM9;
 *   COMn is /dev/ttyS(n-1) unless the environment variable VEMTAR9_COMn names
 *   another device).
 * - Records that hold no references are packed (no padding), little-endian,
 *   with the sizes asserted below. Money fields are signed 64-bit fixed point
 *   (value x 10000). Dates and times are doubles counting days since
 *   1899-12-30, the fraction being the time of day. Fares of routes are 80-bit
 *   extended floats, held as their 10 little-endian bytes.
 * - Short strings are a length byte followed by a fixed number of character
 *   bytes; the bytes past the length are ignored.
 * - Texts cross in code page 1251, both in records and in the strings that
 *   functions return or take (NUL-terminated).
 *
 * Memory
 * ------
 * - The library never hands out memory the caller must free, and never frees
 *   memory the caller passed in.
 * - Arrays cross as a pointer plus a count. The caller allocates every array:
 *   an array the library reads is passed with its element count; an array the
 *   library fills is passed with its capacity in elements, and the library
 *   reports how many elements it filled. A count larger than the array that
 *   holds the data is refused before any exchange with the register.
 * - Strings returned by GetErrorDesc and GetTypeKKMDesc are constants of the
 *   library. The string returned by GetNumKKM belongs to the library and stays
 *   valid until the next device function starts; copy it to keep it.
 *
 * Errors and threads
 * ------------------
 * - Every device function returns true on success. On failure it leaves a
 *   one-byte error code (VEMTAR9_ERR_*) whose code page 1251 text GetErrorDesc
 *   returns. A successful call does not clear the code: read it only after a
 *   false result. No exception leaves the library: an unexpected internal
 *   failure (such as memory exhaustion) ends a device function with error 24.
 * - Call one device function at a time. While it runs, GetProgressPosition,
 *   GetProgressMax and StopProgress may be called from other threads.
 */
#ifndef VEMTAR9_H
#define VEMTAR9_H

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
#define VEMTAR9_STATIC_ASSERT(cond, msg) static_assert(cond, msg)
#define VEMTAR9_EXTERN_C extern "C"
#else
#define VEMTAR9_STATIC_ASSERT(cond, msg) _Static_assert(cond, msg)
#define VEMTAR9_EXTERN_C
#endif

#define VEMTAR9_API VEMTAR9_EXTERN_C __attribute__((visibility("default")))

/* Error codes; GetErrorDesc gives their texts. */
enum {
    VEMTAR9_ERR_PORT_OPEN = 21,
    VEMTAR9_ERR_PORT_READ = 22,
    VEMTAR9_ERR_PORT_WRITE = 23,
    VEMTAR9_ERR_COMMAND = 24,
    VEMTAR9_ERR_UNKNOWN_MODEL = 25,
    VEMTAR9_ERR_NO_ROOM = 26,
    VEMTAR9_ERR_SHIFT_OPEN = 27,
    VEMTAR9_ERR_MEMORY_WRITE = 28,
    VEMTAR9_ERR_MEMORY_READ = 29,
    VEMTAR9_ERR_NOT_SUPPORTED = 30,
    VEMTAR9_ERR_BASE_DISABLED = 31,
    VEMTAR9_ERR_STOPPED = 32,
    VEMTAR9_ERR_MARCH_KIND_UNSUPPORTED = 33,
    VEMTAR9_ERR_MARCH_EXISTS = 34,
    VEMTAR9_ERR_TAPE_OPEN = 35,
    VEMTAR9_ERR_WRONG_SERIAL = 36,
    VEMTAR9_ERR_WRONG_MARCH_INDEX = 37,
    VEMTAR9_ERR_MARCH_KIND_UNKNOWN = 38,
    VEMTAR9_ERR_MARCH_KIND_UNREADABLE = 39,
    VEMTAR9_ERR_FISCAL_READ = 40,
    VEMTAR9_ERR_TOO_MANY_MARCHS = 41,
    VEMTAR9_ERR_CARD_BASE_DISABLED = 42,
    VEMTAR9_ERR_CARD_BASE_TYPE = 43,
    VEMTAR9_ERR_TOO_MANY_TOVARS = 44,
    VEMTAR9_ERR_TOO_MANY_CARDS = 45,
    VEMTAR9_ERR_CARD_BASE_TOO_LARGE = 46,
    /* A route the register's format cannot hold, refused before any write. */
    VEMTAR9_ERR_MARCH_ARRAYS = 47,
    VEMTAR9_ERR_MARCH_STOP_COUNT = 48,
    VEMTAR9_ERR_MARCH_VALUE_RANGE = 49,
    VEMTAR9_ERR_MARCH_NUMBER_LENGTH = 50,
    VEMTAR9_ERR_MARCH_GROUP = 51,
    VEMTAR9_ERR_MARCH_OKRUG = 52,
    VEMTAR9_ERR_MARCH_TYPJEST = 53,
    VEMTAR9_ERR_VALUE_RANGE = 54,
    VEMTAR9_ERR_ARRAY_SIZE = 55,
    /* A stored route whose body does not match its check sum. */
    VEMTAR9_ERR_MARCH_DAMAGED = 56
};

/* Register models as GetTypeKKM reports them. Models 1 and 3 are trading
   registers, models 2, 4 and 5 transport registers. */
enum {
    VEMTAR9_MODEL_NONE = 0,
    VEMTAR9_MODEL_TRADE_13 = 1,
    VEMTAR9_MODEL_TRANSPORT_22 = 2,
    VEMTAR9_MODEL_TRADE_14 = 3,
    VEMTAR9_MODEL_TRANSPORT_26 = 4,
    VEMTAR9_MODEL_TRANSPORT_80 = 5
};

/* Memory kinds of Load. */
enum {
    VEMTAR9_MEMORY_REGISTER = 0,
    VEMTAR9_MEMORY_FISCAL = 1
};

#pragma pack(push, 1)

/* Short strings: length byte + characters (code page 1251). */
typedef struct TVemtar9String5 { uint8_t Length; char Chars[5]; } TVemtar9String5;
typedef struct TVemtar9String6 { uint8_t Length; char Chars[6]; } TVemtar9String6;
typedef struct TVemtar9String10 { uint8_t Length; char Chars[10]; } TVemtar9String10;
typedef struct TVemtar9String13 { uint8_t Length; char Chars[13]; } TVemtar9String13;
typedef struct TVemtar9String14 { uint8_t Length; char Chars[14]; } TVemtar9String14;
typedef struct TVemtar9String17 { uint8_t Length; char Chars[17]; } TVemtar9String17;
typedef struct TVemtar9String18 { uint8_t Length; char Chars[18]; } TVemtar9String18;
typedef struct TVemtar9String35 { uint8_t Length; char Chars[35]; } TVemtar9String35;

/* A stop name of at most 18 characters. */
typedef TVemtar9String18 TVemtar9Ostanovka;

/* An 80-bit extended float as its 10 little-endian bytes. */
typedef struct TVemtar9Extended { uint8_t Bytes[10]; } TVemtar9Extended;

/* The 79-byte route header: the start of a route file and of
   TVemtar9MarchsRec. Not-set markers: 255 in bytes, -1 in KolOst,
   -10000 (-1.0) in money, -1.0 in floats, length 0 in strings. */
typedef struct TVemtar9MarchHeader {
    uint8_t TypMarch;            /* route kind 0..5 */
    uint8_t Okrug;               /* route rounding code 0..3 */
    TVemtar9String5 NumMarch;    /* route number */
    TVemtar9String17 NameMarch1; /* first name line */
    TVemtar9String17 NameMarch2; /* second name line */
    uint8_t Group;               /* route group, 0 = not set */
    int8_t KolOst;               /* number of stops */
    uint8_t TypJest;             /* rigidity: 0 hard, 1 soft */
    int64_t StrahSbor;           /* insurance fee, money */
    int64_t Stoim;               /* passenger fare of kinds 0 and 3, money */
    double TarifProezd;          /* passenger tariff per km of kind 2 */
    double TarifBagag;           /* baggage tariff per km of kind 2 */
} TVemtar9MarchHeader;

/* One entry of the route catalogue. */
typedef struct TVemtar9MarchInfoRec {
    TVemtar9String5 NumMarch;    /* route number */
    TVemtar9String35 NameMarch;  /* route name */
    uint8_t KolOst;              /* stop count */
    uint8_t TypMarch;            /* route kind */
    uint16_t MarchSize;          /* bytes the route occupies in register memory */
} TVemtar9MarchInfoRec;

/* One named tariff per km. */
typedef struct TVemtar9TarifRec {
    TVemtar9String10 Name;       /* register name of the tariff */
    double Tarif;                /* roubles per km */
} TVemtar9TarifRec;

typedef struct TVemtar9TarifTable {
    TVemtar9TarifRec Tarifs[16];
} TVemtar9TarifTable;

typedef struct TVemtar9BagagTable {
    double Bagag[6];             /* baggage tariffs per km, roubles */
} TVemtar9BagagTable;

/* The register settings record. Fields a model lacks are left as the caller
   passed them when loading and are not written when saving. */
typedef struct TVemtar9Properties {
    uint8_t Param0;              /* offset 0 */
    uint8_t Param1;              /* offset 1 */
    uint8_t Param2;              /* offset 2 */
    uint8_t Param3;              /* offset 3 */
    uint32_t Param4;             /* offset 4, 24 bits in the register */
    uint8_t Param8;              /* offset 8 */
    uint8_t Param9;              /* offset 9 */
    uint8_t Param10;             /* offset 10 */
    uint8_t MoneyScale;          /* offset 11, read only */
    uint16_t OkrugStep1;         /* offset 12: rounding step in kopecks up to the boundary */
    uint8_t OkrugVec1;           /* offset 14: its half direction */
    uint16_t OkrugSep;           /* offset 15: the boundary in whole roubles */
    uint16_t OkrugStep2;         /* offset 17: rounding step above the boundary */
    uint8_t OkrugVec2;           /* offset 19: its half direction */
    TVemtar9String18 HeaderLines[5]; /* offset 20: receipt header lines 1..5 */
    TVemtar9String6 Codes[14];   /* offset 115: codes 1..14, six digits each */
    double Amounts[8];           /* offset 213: amounts 1..8 */
} TVemtar9Properties;

/* One goods record. */
typedef struct TVemtar9TovarRec {
    double Price;                /* offset 0 */
    TVemtar9String13 Code;       /* offset 8: article code, 13 digits */
    uint8_t Section;             /* offset 22: section 1..16 */
    double Quantity;             /* offset 23 */
    TVemtar9String14 Name;       /* offset 31 */
} TVemtar9TovarRec;

/* One card record. */
typedef struct TVemtar9CardRec {
    uint32_t Number;             /* offset 0: card number */
    uint8_t Flag;                /* offset 4: moved unchanged */
    double Value;                /* offset 5 */
} TVemtar9CardRec;

/* Shift information; fields a model lacks are zero. */
typedef struct TVemtar9SmenaInfo {
    uint32_t Totals[4];          /* offset 0: totals 1..4 (model 2) */
    uint16_t FiscalRecords;      /* offset 16: written fiscal records (model 3) */
    double DateA;                /* offset 18: date only */
    double Time;                 /* offset 26: time of day only */
    double DateB;                /* offset 34: date only */
} TVemtar9SmenaInfo;

/* One record of the transport control tape. */
typedef struct TVemtar9KLTranspRec {
    double DateTime;             /* offset 0: date and time of the operation */
    int64_t Summa;               /* offset 8: amount, money */
    uint8_t PayType;             /* offset 16: 2 if bit 0x40 of record byte 5, else 1 */
    uint8_t Byte0;               /* offset 17: record byte 0 (kinds 0 and 1) */
    uint8_t Byte4;               /* offset 18: record byte 4 AND 0x3F (kinds 0 and 1) */
    uint8_t Byte5;               /* offset 19: record byte 5 AND 0x3F (kinds 0 and 1) */
    uint8_t SubKind;             /* offset 20: sub-kind (kinds 0 and 1), else 255 */
    uint8_t Kind;                /* offset 21: record kind */
    uint8_t Reserved;            /* offset 22: 0 */
} TVemtar9KLTranspRec;

#pragma pack(pop)

/* A route with its three arrays. The arrays belong to the caller. When the
   library reads them, the counts are their element counts; when it fills them,
   the counts are their capacities on entry and the filled counts on return. */
typedef struct TVemtar9MarchsRec {
    TVemtar9MarchHeader Header;
    TVemtar9Ostanovka *Osts;     /* stop names */
    uint32_t OstsCount;
    TVemtar9Extended *Tarifs;    /* fares in roubles */
    uint32_t TarifsCount;
    double *Rasts;               /* distances in km between neighbouring stops */
    uint32_t RastsCount;
} TVemtar9MarchsRec;

VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9String5) == 6, "TVemtar9String5");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9String17) == 18, "TVemtar9String17");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9Ostanovka) == 19, "TVemtar9Ostanovka");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9Extended) == 10, "TVemtar9Extended");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9MarchHeader) == 79, "TVemtar9MarchHeader");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9MarchInfoRec) == 46, "TVemtar9MarchInfoRec");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9TarifRec) == 19, "TVemtar9TarifRec");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9TarifTable) == 304, "TVemtar9TarifTable");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9BagagTable) == 48, "TVemtar9BagagTable");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9Properties) == 277, "TVemtar9Properties");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9TovarRec) == 46, "TVemtar9TovarRec");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9CardRec) == 13, "TVemtar9CardRec");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9SmenaInfo) == 42, "TVemtar9SmenaInfo");
VEMTAR9_STATIC_ASSERT(sizeof(TVemtar9KLTranspRec) == 23, "TVemtar9KLTranspRec");

/* ---- Queries: results of the last identification, progress, errors ---- */

/* Text of the last error code, code page 1251; empty for an unknown code. */
VEMTAR9_API const char *GetErrorDesc(void);
/* The last error code itself (0 before any error). */
VEMTAR9_API uint8_t GetErrorCode(void);
/* After a failed SaveMarch: true when the register may now hold the route
   with an incomplete body, because the failure came after the register was
   sent the route and the driver could not cut it off again (the line was
   gone). Every device function clears it when it starts. */
VEMTAR9_API bool GetMarchIncomplete(void);
/* Model code 0..5 of the last identification (0: none yet). */
VEMTAR9_API uint8_t GetTypeKKM(void);
/* Description of that model, code page 1251. */
VEMTAR9_API const char *GetTypeKKMDesc(void);
/* Serial number of the last identified register as decimal text. */
VEMTAR9_API const char *GetNumKKM(void);
VEMTAR9_API uint8_t GetTovarBaseType(void);
VEMTAR9_API uint16_t GetTovarBaseMaxRecCount(void);
VEMTAR9_API uint8_t GetCardBaseType(void);
VEMTAR9_API uint16_t GetCardBaseMaxRecCount(void);
/* Size of the model's route area in bytes (0 on trading models). */
VEMTAR9_API uint16_t GetMarchMaxSize(void);
/* Most routes the model holds. */
VEMTAR9_API uint8_t GetMarchMaxRecCount(void);
/* Progress of the running device function; safe from any thread. */
VEMTAR9_API int32_t GetProgressPosition(void);
VEMTAR9_API int32_t GetProgressMax(void);
/* Asks the running device function to stop before its next block and sets
   error 32; safe from any thread. */
VEMTAR9_API void StopProgress(void);

/* ---- Raw memory ---- */

/* Reads Count bytes at Address (wrapping at 65536) of register memory
   (Kind 0) or of the fiscal memory of model 3 (Kind 1) into Data, which holds
   DataSize bytes. On failure Data holds the bytes read so far followed by
   zeros. Count above DataSize is refused with error 55 before any exchange. */
VEMTAR9_API bool Load(uint8_t Port, uint8_t Kind, uint8_t *Data, uint32_t DataSize,
                      uint16_t Address, uint16_t Count);
/* Writes the first Count bytes of Data (DataSize bytes) at Address of register
   memory. Count above DataSize is refused with error 55 before any exchange. */
VEMTAR9_API bool Save(uint8_t Port, const uint8_t *Data, uint32_t DataSize,
                      uint16_t Address, uint16_t Count);

/* ---- Tariff tables (models 4 and 5) ---- */

/* Reads the 16 named tariffs and the 6 baggage tariffs. */
VEMTAR9_API bool LoadMarchTarif(uint8_t Port, TVemtar9TarifTable *Tarifs, TVemtar9BagagTable *Bagag);
/* Writes them and refreshes the check bytes of their region. A value the
   model cannot store (negative, or above 167772.15 on model 4 and 1677.7215
   on model 5) is refused with error 54 before anything is written. */
VEMTAR9_API bool SaveMarchTarif(uint8_t Port, const TVemtar9TarifTable *Tarifs,
                                const TVemtar9BagagTable *Bagag);

/* ---- Settings record ---- */

/* Reads the fields the model has; the others keep what the caller passed. */
VEMTAR9_API bool LoadProperties(uint8_t Port, TVemtar9Properties *Props);
/* Writes the fields the model has and refreshes the check bytes of their
   regions. A value its register field cannot hold (a 24-bit field above
   0xFFFFFF, a code with a character other than a digit, an amount outside
   0..655.35) is refused with error 54 before anything is written. */
VEMTAR9_API bool SaveProperties(uint8_t Port, const TVemtar9Properties *Props);

/* ---- Goods base (models 1 and 3) and card base (model 3) ----
   Loads fill Base, which holds Capacity records, and set *Count to the
   records read: at most the register's count word and its base capacity.
   A base with more records than Capacity fails with error 55. Saves write the
   first Count records of Base, which holds BaseSize records; Count above
   BaseSize is refused with error 55 before any exchange. A price, quantity or
   value its register field cannot hold, a section outside 1..16 or a code with
   a character other than a digit is refused with error 54 before anything is
   written. */
VEMTAR9_API bool LoadTovarBase(uint8_t Port, TVemtar9TovarRec *Base, uint32_t Capacity, uint16_t *Count);
VEMTAR9_API bool SaveTovarBase(uint8_t Port, const TVemtar9TovarRec *Base, uint32_t BaseSize, uint16_t Count);
VEMTAR9_API bool ClearTovarBase(uint8_t Port);
VEMTAR9_API bool LoadCardBase(uint8_t Port, TVemtar9CardRec *Base, uint32_t Capacity, uint16_t *Count);
VEMTAR9_API bool SaveCardBase(uint8_t Port, const TVemtar9CardRec *Base, uint32_t BaseSize, uint16_t Count);
VEMTAR9_API bool ClearCardBase(uint8_t Port);
/* Moves the boundary so that the card base holds Size records; both bases
   are empty afterwards, and the capacities follow at the next identification. */
VEMTAR9_API bool SetCardBaseSize(uint8_t Port, uint16_t Size);

/* ---- Shift information and control tape ---- */

VEMTAR9_API bool GetSmenaInfo(uint8_t Port, TVemtar9SmenaInfo *Info);
/* Reads the control tape of model 2 into KL, which holds Capacity records
   (the register keeps at most 1000), and sets *Count to the records read.
   A tape with more records than Capacity fails with error 55. */
VEMTAR9_API bool LoadKLTransp(uint8_t Port, TVemtar9KLTranspRec *KL, uint32_t Capacity, uint16_t *Count);

/* ---- Routes of the transport registers (models 2, 4 and 5) ---- */

/* Reads route MarchNo (0-based position in the register's list) of the
   register whose serial number is NumKKM. The arrays of March are filled up to
   their capacities (the counts on entry) and the counts set to what was
   filled; an array the route's kind does not use is left as passed. A route
   whose stops or fares do not fit the capacities fails with error 47; one
   whose body does not match its stored check sum (a write cut off half-way)
   fails with error 56, filling only the header, which names the route. */
VEMTAR9_API bool LoadMarch(uint8_t Port, const char *NumKKM, uint8_t MarchNo,
                           TVemtar9MarchsRec *March);
/* Appends one route at the end of the register's list. The arrays the kind
   uses must hold exactly KolOst stops, KolOst x (KolOst - 1) fares (kinds 1
   and 2) or KolOst - 1 distances (kinds 4 and 5). If anything fails after the
   register placed the route, the list is closed again before it; when that
   cannot be done, GetMarchIncomplete tells. A stored route equal in its header
   whose body fails its check sum (such a route left incomplete) is not
   refused as a duplicate: its body is written again in its place. */
VEMTAR9_API bool SaveMarch(uint8_t Port, const TVemtar9MarchsRec *March);
/* Replaces the register's route list by Marchs[0..Count-1] (MarchsCount
   elements in the array). A failure or a stop request while writing leaves a
   valid list of the routes written completely. */
VEMTAR9_API bool SaveMarchs(uint8_t Port, const TVemtar9MarchsRec *Marchs, uint32_t MarchsCount,
                            uint8_t Count);
/* Deletes route MarchNo of the register whose serial number is NumKKM. */
VEMTAR9_API bool DeleteMarch(uint8_t Port, const char *NumKKM, uint8_t MarchNo);
/* Empties the register's route list; the progress counters are not touched. */
VEMTAR9_API bool ClearAllMarch(uint8_t Port);
/* Reads the route catalogue into Info (InfoCapacity entries) and sets Count;
   more routes than InfoCapacity fail with error 41. On failure Count is 0. */
VEMTAR9_API bool LoadMarchInfo(uint8_t Port, TVemtar9MarchInfoRec *Info, uint32_t InfoCapacity,
                               uint8_t *Count);

#endif
