// The basic interface of the library's objects and the bases whose lifetime
// belongs to their owner, never to interface reference counts.
#pragma once

#include <string_view>

#include "platform/rtl/persistent.h"

namespace foundation {

// Interfaces are named by their GUID text.
using TInterfaceID = std::string_view;
inline constexpr TInterfaceID IID_IInterface = "{00000000-0000-0000-C000-000000000046}";
inline constexpr long S_OK = 0;
inline constexpr long E_NOINTERFACE = static_cast<long>(static_cast<int>(0x80004002u));

class IInterface {
public:
    virtual long QueryInterface(TInterfaceID iid, void** object) = 0;
    virtual int _AddRef() = 0;
    virtual int _Release() = 0;

protected:
    ~IInterface() = default;
};

class TcxIUnknownObject : public platform::Derive<TcxIUnknownObject, platform::TObject>, public IInterface {
public:
    long QueryInterface(TInterfaceID iid, void** object) override;
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }

protected:
    // True and the interface in `object` when this object offers `iid`.
    virtual bool GetInterface(TInterfaceID iid, void** object);
};

class TcxInterfacedPersistent : public platform::Derive<TcxInterfacedPersistent, platform::TInterfacedPersistent> {
public:
    explicit TcxInterfacedPersistent(platform::TPersistent* owner = nullptr) : Derive(owner) {}
    platform::TPersistent* Owner() { return GetOwner(); }
};

}  // namespace foundation
