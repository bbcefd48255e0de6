// Persistent objects: objects that can copy their state from another
// (Assign/AssignTo) and have an owner in the streaming sense.
#pragma once

#include <string>

#include "platform/rtl/object.h"

namespace platform {

class TFiler;

class TPersistent : public Derive<TPersistent, TObject> {
public:
    // Copies `source` into this object: asks the source to AssignTo this
    // object; raises EConvertError ("Cannot assign a X to a Y") when neither
    // side knows how.
    virtual void Assign(TPersistent* source);
    virtual TPersistent* GetOwner() { return nullptr; }
    // "Owner.Name" path used in messages: the class name under the owner's path.
    virtual std::string GetNamePath();
    // Defines the properties the object stores itself through a filer
    // (filer.h); none by default.
    virtual void DefineProperties(TFiler* filer) { (void)filer; }

protected:
    virtual void AssignTo(TPersistent* dest);
    [[noreturn]] void AssignError(TPersistent* source);
};

// A persistent object that knows its owner from its creation (the platform's
// interfaced persistent; reference counting is not used).
class TInterfacedPersistent : public Derive<TInterfacedPersistent, TPersistent> {
public:
    using CreateArg = TPersistent*;
    explicit TInterfacedPersistent(TPersistent* owner = nullptr) : owner_(owner) {}
    TPersistent* GetOwner() override { return owner_; }

private:
    TPersistent* owner_;
};

}  // namespace platform
