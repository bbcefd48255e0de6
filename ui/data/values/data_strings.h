// The data layer's message texts and their registration under the layer's
// product key in the resource strings repository.
#pragma once

#include "ui/foundation/core/resource_strings.h"

namespace data {

extern const foundation::TResString cxSDataReadError;
extern const foundation::TResString cxSDataWriteError;
extern const foundation::TResString cxSDataItemExistError;
extern const foundation::TResString cxSDataRecordIndexError;
extern const foundation::TResString cxSDataItemIndexError;
extern const foundation::TResString cxSDataProviderModeError;
extern const foundation::TResString cxSDataInvalidStreamFormat;
extern const foundation::TResString cxSDataRowIndexError;
extern const foundation::TResString cxSDataCustomDataSourceInvalidCompare;
extern const foundation::TResString cxSDBDetailFilterControllerNotFound;
extern const foundation::TResString cxSDBNotInGridMode;
extern const foundation::TResString cxSDBKeyFieldNotFound;

// The key under which the texts above are registered.
inline constexpr const char* cxDataProductKey = "cxData";

void RegisterDataStrings();
void UnregisterDataStrings();

// EReadError "Stream read error" and EWriteError "Stream write error".
[[noreturn]] void RaiseReadError();
[[noreturn]] void RaiseWriteError();

}  // namespace data
