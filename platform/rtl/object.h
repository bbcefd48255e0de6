// The root object of the class library: class descriptors (name, parent,
// factory), class references with virtual construction, inherits-from tests,
// checked casts and the class registry used to find classes by name.
//
// A class joins the model by deriving through Derive<Self, Base>:
//     class TMyComponent : public Derive<TMyComponent, TComponent> {
//     public:
//         explicit TMyComponent(TComponent* owner) : Derive(owner) {}
//     };
// Its descriptor carries the C++ class name ("TMyComponent"), the parent's
// descriptor and a factory that calls the constructor taking the hierarchy's
// creation argument (`CreateArg`: the owner of a component, the collection of
// a collection item), or the default constructor for plain objects. A class
// that declares message handlers (see message.h) has their table there too.
#pragma once

#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/rtl/message.h"

namespace platform {

class TObject;

struct TClassInfo {
    std::string name;
    const TClassInfo* parent = nullptr;
    // Null for abstract classes; `arg` is the hierarchy's creation argument.
    TObject* (*factory)(TObject* arg) = nullptr;
    // The message handlers this class declares itself; null for none.
    const TMessageTable* messages = nullptr;

    bool InheritsFrom(const TClassInfo& other) const;
};

// The unqualified name of a C++ class.
std::string ClassNameOfType(const std::type_info& type);

class TObject {
public:
    TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
    virtual ~TObject() = default;

    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassType() const { return StaticClass(); }
    const std::string& ClassName() const { return ClassType().name; }
    bool InheritsFrom(const TClassInfo& info) const { return ClassType().InheritsFrom(info); }

    template <class T>
    bool Is() const {
        return dynamic_cast<const T*>(this) != nullptr;
    }
    // Raises EInvalidCast when the object is not a T.
    template <class T>
    T* As() {
        T* result = dynamic_cast<T*>(this);
        if (!result) ThrowInvalidCast();
        return result;
    }

    // Calls the handler of message.Msg declared by the object's class or its
    // nearest ancestor that declares one; DefaultHandler when none does.
    void Dispatch(TMessage& message);
    // Where messages no class handles end; does nothing here.
    virtual void DefaultHandler(TMessage& message) { (void)message; }

    // Runs BeforeDestruction, then deletes the object; does nothing for null.
    static void Free(TObject* object);
    // Called by Free before the destructor runs, while the object is whole.
    virtual void BeforeDestruction() {}

protected:
    // The inherited handling of a message from a handler of class `from`:
    // the nearest handler above `from`, else DefaultHandler.
    void DispatchAbove(const TClassInfo& from, TMessage& message);

private:
    [[noreturn]] static void ThrowInvalidCast();
};

// Builds the descriptor of Self (see the file comment).
template <class Self>
TObject* CreateInstance(TObject* arg) {
    if constexpr (std::is_abstract_v<Self>) {
        return nullptr;
    } else if constexpr (requires { typename Self::CreateArg; }) {
        if constexpr (std::is_constructible_v<Self, typename Self::CreateArg>)
            return new Self(static_cast<typename Self::CreateArg>(arg));
        else
            return nullptr;
    } else if constexpr (std::is_default_constructible_v<Self>) {
        return new Self();
    } else {
        return nullptr;
    }
}

template <class Self, class Base>
class Derive : public Base {
public:
    using Base::Base;
    static const TClassInfo& StaticClass() {
        static const TClassInfo info{ClassNameOfType(typeid(Self)), &Base::StaticClass(),
                                     &CreateInstance<Self>, BuildMessageTable<Self>()};
        return info;
    }
    const TClassInfo& ClassType() const override { return StaticClass(); }

protected:
    // From a message handler of Self: the handling Self's ancestors give.
    void InheritedMessage(TMessage& message) { this->DispatchAbove(StaticClass(), message); }
};

// A class reference: a descriptor known to describe Base or a descendant.
template <class Base>
class ClassRef {
public:
    ClassRef() = default;
    template <class Other>
        requires std::is_base_of_v<Base, Other>
    ClassRef(ClassRef<Other> other) : info_(other.Info()) {}

    template <class T>
        requires std::is_base_of_v<Base, T>
    static ClassRef Of() {
        ClassRef ref;
        ref.info_ = &T::StaticClass();
        return ref;
    }
    // Null unless `info` describes Base or a descendant.
    static ClassRef FromInfo(const TClassInfo* info) {
        ClassRef ref;
        if (info && info->InheritsFrom(Base::StaticClass())) ref.info_ = info;
        return ref;
    }

    const TClassInfo* Info() const { return info_; }
    explicit operator bool() const { return info_ != nullptr; }
    const std::string& ClassName() const { return info_->name; }
    bool InheritsFrom(const TClassInfo& other) const { return info_ && info_->InheritsFrom(other); }
    template <class T>
    bool InheritsFrom() const {
        return InheritsFrom(T::StaticClass());
    }
    // The virtual constructor. Raises EInvalidOperation for a null or
    // abstract class.
    template <class... Args>
    Base* Create(Args... args) const {
        TObject* object = CreateObject(info_, static_cast<TObject*>(args)...);
        return static_cast<Base*>(object);
    }
    friend bool operator==(const ClassRef& a, const ClassRef& b) { return a.info_ == b.info_; }

private:
    const TClassInfo* info_ = nullptr;
};

template <class T>
ClassRef<T> ClassOf() {
    return ClassRef<T>::template Of<T>();
}

TObject* CreateObject(const TClassInfo* info, TObject* arg = nullptr);

// The class registry: classes registered by name for streaming and lookup.
// Registration is idempotent; a different class of the same name is refused
// with EInvalidOperation. Names compare ignoring ASCII case, as the
// platform's streaming does.
void RegisterClass(const TClassInfo& info);
void UnRegisterClass(const TClassInfo& info);
// Null when no class of that name is registered in the active group.
const TClassInfo* GetClass(const std::string& name);
// Raises EClassNotFound ("Class X not found").
const TClassInfo& FindClass(const std::string& name);

// Class groups: classes descending from a group's root register into that
// group; lookups see the active group and the default group.
void StartClassGroup(const TClassInfo& root);
void GroupDescendentsWith(const TClassInfo& info, const TClassInfo& groupMember);
void ActivateClassGroup(const TClassInfo& groupMember);
// Removes every registration and group (for unit shut-down and tests).
void ResetClassRegistry();

}  // namespace platform
