/* A stand-in driver library for the binding's tests: every function of
   vemtar9.h but LoadMarchInfo, each answering at once without a register.
   LoadProperties succeeds and marks the record it was given; every other
   device function fails with the text GetErrorDesc returns. */
#include "vemtar9.h"

/* Gives the binding a real library to load whose answers are known in advance. The functions are
   constant and keep no state, so they may be called in any order and as often as needed. Arguments
   are ignored except by LoadProperties. LoadMarchInfo has to stay absent, because a test checks
   that its pointer comes out null. */
VEMTAR9_API const char *GetErrorDesc(void) { return "stand-in"; }
VEMTAR9_API uint8_t GetTypeKKM(void) { return 0; }
/* An empty string and not a null pointer, so a caller can build a std::string from it directly. */
VEMTAR9_API const char *GetTypeKKMDesc(void) { return ""; }
VEMTAR9_API const char *GetNumKKM(void) { return ""; }
VEMTAR9_API uint8_t GetTovarBaseType(void) { return 0; }
VEMTAR9_API uint16_t GetTovarBaseMaxRecCount(void) { return 0; }
VEMTAR9_API uint8_t GetCardBaseType(void) { return 0; }
VEMTAR9_API uint16_t GetCardBaseMaxRecCount(void) { return 0; }
VEMTAR9_API uint16_t GetMarchMaxSize(void) { return 0; }
VEMTAR9_API uint8_t GetMarchMaxRecCount(void) { return 0; }
/* Position and maximum are both 0, so a caller working out a share of the whole has to allow for a
   zero maximum. */
VEMTAR9_API int32_t GetProgressPosition(void) { return 0; }
VEMTAR9_API int32_t GetProgressMax(void) { return 0; }
VEMTAR9_API void StopProgress(void) {}
/* Returns without writing to Data, so the buffer still holds whatever the caller had in it. */
VEMTAR9_API bool Load(uint8_t Port, uint8_t Kind, uint8_t *Data, uint32_t DataSize, uint16_t Address,
                      uint16_t Count) { return false; }
VEMTAR9_API bool Save(uint8_t Port, const uint8_t *Data, uint32_t DataSize, uint16_t Address, uint16_t Count)
{ return false; }
VEMTAR9_API bool LoadMarchTarif(uint8_t Port, TVemtar9TarifTable *Tarifs, TVemtar9BagagTable *Bagag)
{ return false; }
VEMTAR9_API bool SaveMarchTarif(uint8_t Port, const TVemtar9TarifTable *Tarifs, const TVemtar9BagagTable *Bagag)
{ return false; }
/* Only this one field is written, and the binding's test reads it back to see that its record
   reached the function. Props must point to a record, since it is written without a check; the
   port number plays no part. */
VEMTAR9_API bool LoadProperties(uint8_t Port, TVemtar9Properties *Props) { Props->Param0 = 0x5A; return true; }
VEMTAR9_API bool SaveProperties(uint8_t Port, const TVemtar9Properties *Props) { return false; }
/* Count is left unset along with the records, so a caller must look at the result before reading
   it. The other loaders that return a count behave the same way. */
VEMTAR9_API bool LoadTovarBase(uint8_t Port, TVemtar9TovarRec *Base, uint32_t Capacity, uint16_t *Count)
{ return false; }
VEMTAR9_API bool SaveTovarBase(uint8_t Port, const TVemtar9TovarRec *Base, uint32_t BaseSize, uint16_t Count)
{ return false; }
VEMTAR9_API bool ClearTovarBase(uint8_t Port) { return false; }
VEMTAR9_API bool LoadCardBase(uint8_t Port, TVemtar9CardRec *Base, uint32_t Capacity, uint16_t *Count)
{ return false; }
VEMTAR9_API bool SaveCardBase(uint8_t Port, const TVemtar9CardRec *Base, uint32_t BaseSize, uint16_t Count)
{ return false; }
VEMTAR9_API bool ClearCardBase(uint8_t Port) { return false; }
VEMTAR9_API bool SetCardBaseSize(uint8_t Port, uint16_t Size) { return false; }
VEMTAR9_API bool GetSmenaInfo(uint8_t Port, TVemtar9SmenaInfo *Info) { return false; }
VEMTAR9_API bool LoadKLTransp(uint8_t Port, TVemtar9KLTranspRec *KL, uint32_t Capacity, uint16_t *Count)
{ return false; }
VEMTAR9_API bool LoadMarch(uint8_t Port, const char *NumKKM, uint8_t MarchNo, TVemtar9MarchsRec *March)
{ return false; }
VEMTAR9_API bool SaveMarch(uint8_t Port, const TVemtar9MarchsRec *March) { return false; }
/* Neither of the two counts is looked at, so the call fails even for an empty list. */
VEMTAR9_API bool SaveMarchs(uint8_t Port, const TVemtar9MarchsRec *Marchs, uint32_t MarchsCount, uint8_t Count)
{ return false; }
VEMTAR9_API bool DeleteMarch(uint8_t Port, const char *NumKKM, uint8_t MarchNo)
{ return false; }
VEMTAR9_API bool ClearAllMarch(uint8_t Port) { return false; }
