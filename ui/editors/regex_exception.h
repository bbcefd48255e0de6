// The exception a failed compile of the regular-expression engine raises: it
// owns a copy of the errors, so it stays readable after the engine compiles
// again or is freed.
#pragma once

#include "ui/editors/edit_control.h"
#include "ui/editors/regex_error.h"

namespace editors {

class EcxRegExprError : public EcxEditError {
public:
    explicit EcxRegExprError(TcxRegExprErrors errors);
    const TcxRegExprErrors& Errors() const { return errors_; }

private:
    TcxRegExprErrors errors_;
};

}  // namespace editors
