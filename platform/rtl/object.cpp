// The root object, class descriptors and the class registry.
#include "platform/rtl/object.h"

#include <cxxabi.h>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/rtl/exceptions.h"
#include "platform/rtl/textcase.h"

namespace platform {

// Implements the run-time class model: ancestry tests, message dispatch, creation through
// descriptors and lookup of classes by name. Descriptors are linked by parent pointers and
// compared by address, and both inheritance tests and handler searches walk that chain upward. The
// registry keeps pointers to descriptors in groups; a class's ancestry picks its group at
// registration, and lookups try the active group before the default one. Groups should therefore
// be started before their classes are registered.
bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->parent)
        if (c == &other) return true;
    return false;
}

std::string ClassNameOfType(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : type.name();
    // "ns::TFoo" -> "TFoo"; template arguments stay as written.
    auto angle = name.find('<');
    // Searching backward from '<' ignores qualifiers inside template arguments:
    // "ns::TList<ns::TItem>" becomes "TList<ns::TItem>". Without a '<', angle is npos and the
    // whole name is searched.
    auto colon = name.rfind("::", angle);
    if (colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

const TClassInfo& TObject::StaticClass() {
    static const TClassInfo info{"TObject", nullptr, &CreateInstance<TObject>};
    return info;
}

// BeforeDestruction has to run first, since its overrides are no longer reachable once the derived
// destructors have finished. A plain delete skips it.
void TObject::Free(TObject* object) {
    if (!object) return;
    object->BeforeDestruction();
    delete object;
}

namespace {

TMessageHandler FindHandler(const TClassInfo* start, unsigned msg) {
    for (const TClassInfo* c = start; c; c = c->parent)
        if (c->messages)
            if (TMessageHandler handler = c->messages->Find(msg)) return handler;
    return nullptr;
}

}  // namespace

void TObject::Dispatch(TMessage& message) {
    if (TMessageHandler handler = FindHandler(&ClassType(), message.Msg))
        handler(*this, message);
    else
        DefaultHandler(message);
}

// Starts at the parent of `from`, not of the object's own class; otherwise a handler inherited by
// a deeper class would find itself again and recurse.
void TObject::DispatchAbove(const TClassInfo& from, TMessage& message) {
    if (TMessageHandler handler = FindHandler(from.parent, message.Msg))
        handler(*this, message);
    else
        DefaultHandler(message);
}

void TObject::ThrowInvalidCast() { throw EInvalidCast("Invalid class typecast"); }

TObject* CreateObject(const TClassInfo* info, TObject* arg) {
    if (!info) throw EInvalidOperation("Cannot create an object of a null class");
    if (!info->factory) throw EInvalidOperation("Cannot create an instance of abstract class " + info->name);
    TObject* object = info->factory(arg);
    // CreateInstance has a non-null address even for classes it can't build and returns null for
    // them, so the result needs its own check.
    if (!object) throw EInvalidOperation("Cannot create an instance of abstract class " + info->name);
    return object;
}

namespace {

struct ClassGroup {
    const TClassInfo* root = nullptr;  // null for the default group
    std::vector<const TClassInfo*> members;  // classes grouped explicitly
    std::vector<const TClassInfo*> classes;  // registered classes
};

struct Registry {
    std::vector<ClassGroup> groups{ClassGroup{}};
    // An index rather than a pointer, because adding a group may reallocate the vector.
    std::size_t active = 0;
};

Registry& TheRegistry() {
    // Built on first call, so static initialisers in other units can register classes in any
    // order.
    static Registry registry;
    return registry;
}

bool Belongs(const ClassGroup& group, const TClassInfo& info) {
    if (group.root && info.InheritsFrom(*group.root)) return true;
    for (const TClassInfo* m : group.members)
        if (info.InheritsFrom(*m)) return true;
    return false;
}

// The group a class registers into: the latest started group it belongs to.
ClassGroup& GroupFor(const TClassInfo& info) {
    Registry& r = TheRegistry();
    // Visits the last index down to 1; index 0, the default group, is only the fallback.
    for (std::size_t i = r.groups.size(); i-- > 1;)
        if (Belongs(r.groups[i], info)) return r.groups[i];
    return r.groups[0];
}

const TClassInfo* FindIn(const ClassGroup& group, const std::string& name) {
    for (const TClassInfo* c : group.classes)
        if (SameText(c->name, name)) return c;
    return nullptr;
}

}  // namespace

void RegisterClass(const TClassInfo& info) {
    ClassGroup& group = GroupFor(info);
    if (const TClassInfo* existing = FindIn(group, info.name)) {
        // Registering the same descriptor again is harmless; only a different one with an equal
        // name in this group is refused.
        if (existing == &info) return;
        throw EInvalidOperation("A class named " + info.name + " already exists");
    }
    group.classes.push_back(&info);
}

void UnRegisterClass(const TClassInfo& info) {
    // Searches every group, because one started after the registration may have changed what
    // GroupFor would return.
    for (ClassGroup& g : TheRegistry().groups) std::erase(g.classes, &info);
}

const TClassInfo* GetClass(const std::string& name) {
    Registry& r = TheRegistry();
    if (const TClassInfo* c = FindIn(r.groups[r.active], name)) return c;
    return FindIn(r.groups[0], name);
}

const TClassInfo& FindClass(const std::string& name) {
    const TClassInfo* c = GetClass(name);
    if (!c) throw EClassNotFound("Class " + name + " not found");
    return *c;
}

void StartClassGroup(const TClassInfo& root) {
    Registry& r = TheRegistry();
    for (const ClassGroup& g : r.groups)
        if (g.root == &root) return;
    ClassGroup group;
    group.root = &root;
    r.groups.push_back(std::move(group));
}

void GroupDescendentsWith(const TClassInfo& info, const TClassInfo& groupMember) {
    ClassGroup& group = GroupFor(groupMember);
    // Does nothing when groupMember falls into the default group, which has no root.
    if (group.root) group.members.push_back(&info);
}

void ActivateClassGroup(const TClassInfo& groupMember) {
    Registry& r = TheRegistry();
    ClassGroup& group = GroupFor(groupMember);
    // The group is an element of the vector, so pointer subtraction yields its index.
    r.active = static_cast<std::size_t>(&group - r.groups.data());
}

void ResetClassRegistry() { TheRegistry() = Registry{}; }

}  // namespace platform
