// The silent abort.
#include "platform/rtl/exceptions.h"

namespace platform {

void Abort() { throw EAbort(); }

}  // namespace platform
