// Exports that report the last error, the last identification and the
// progress of the running device function.
#include "error_texts.h"
#include "library_state.h"
#include "model_tables.h"
#include "vemtar9.h"

using namespace vemtar9;

// The texts are converted on first use, which could in theory fail for lack of
// memory; no exception may leave an export.
const char* GetErrorDesc(void)
{
    try {
        return ErrorText(LastError());
    } catch (...) {
        return "";
    }
}

uint8_t GetErrorCode(void) { return LastError(); }

bool GetMarchIncomplete(void) { return MarchIncomplete(); }

uint8_t GetTypeKKM(void) { return Identified().model; }

const char* GetTypeKKMDesc(void)
{
    try {
        return ModelDescription(Identified().model);
    } catch (...) {
        return "";
    }
}

const char* GetNumKKM(void) { return Identified().serial; }

uint8_t GetTovarBaseType(void) { return Identified().tovarBaseType; }

uint16_t GetTovarBaseMaxRecCount(void) { return Identified().tovarCapacity; }

uint8_t GetCardBaseType(void) { return Identified().cardBaseType; }

uint16_t GetCardBaseMaxRecCount(void) { return Identified().cardCapacity; }

uint16_t GetMarchMaxSize(void)
{
    const ModelTable& table = CurrentModelTable();
    return static_cast<uint16_t>(table.marchAreaEnd - table.marchAreaStart);
}

uint8_t GetMarchMaxRecCount(void) { return CurrentModelTable().maxMarchs; }

int32_t GetProgressPosition(void) { return ProgressPosition(); }

int32_t GetProgressMax(void) { return ProgressMax(); }

void StopProgress(void) { RequestStop(); }
