// The error a mask editor raises for a mask it cannot use.
#pragma once

#include "ui/editors/edit_control.h"

namespace editors {

class EcxMaskEditError : public EcxEditError {
public:
    using EcxEditError::EcxEditError;
};

}  // namespace editors
