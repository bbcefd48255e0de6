// Raising the data controller error.
#include "ui/data/rows/data_errors.h"

namespace data {

void cxDataControllerError(const foundation::TResString& text) {
    throw EcxInvalidDataControllerOperation(foundation::ResolveResString(text));
}

}  // namespace data
