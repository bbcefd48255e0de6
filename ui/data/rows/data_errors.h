// The error the data controller layer raises for a bad record or row index
// and for an operation its state does not allow, with its texts.
#pragma once

#include "platform/rtl/exceptions.h"

namespace data {

class EcxInvalidDataControllerOperation : public platform::Exception {
public:
    using platform::Exception::Exception;
};

inline constexpr const char* cxSDataRecordIndexError = "RecordIndex out of range";
inline constexpr const char* cxSDataRowIndexError = "RowIndex out of range";
inline constexpr const char* cxSDataItemExistError = "Item already exists";

}  // namespace data
