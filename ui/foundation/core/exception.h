// The base class of every exception the component library raises.
#pragma once

#include "platform/rtl/exceptions.h"

namespace foundation {

class EdxException : public platform::Exception {
public:
    using platform::Exception::Exception;
};

}  // namespace foundation
