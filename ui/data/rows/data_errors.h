// The error the data controller layer raises for a bad record or row index
// and for an operation its state does not allow; its texts are the layer's
// resource strings (data_strings.h).
#pragma once

#include "platform/rtl/exceptions.h"
#include "ui/data/values/data_strings.h"

namespace data {

class EcxInvalidDataControllerOperation : public platform::Exception {
public:
    using platform::Exception::Exception;
};

// Raises EcxInvalidDataControllerOperation with the resolved text.
[[noreturn]] void cxDataControllerError(const foundation::TResString& text);

}  // namespace data
