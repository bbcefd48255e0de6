// The basic interface of the library's objects.
#include "ui/foundation/core/interfaces.h"

namespace foundation {

long TcxIUnknownObject::QueryInterface(TInterfaceID iid, void** object) {
    if (GetInterface(iid, object)) return S_OK;
    *object = nullptr;
    return E_NOINTERFACE;
}

bool TcxIUnknownObject::GetInterface(TInterfaceID iid, void** object) {
    if (iid != IID_IInterface) return false;
    *object = static_cast<IInterface*>(this);
    return true;
}

}  // namespace foundation
