// The object model: class references, the class registry, assignment,
// component ownership, names, free notification and the loading bracket.
#include "platform/rtl/component.h"

#include <gtest/gtest.h>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/event.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/stringlist.h"

namespace platform {
namespace {

std::vector<std::string> journal;

class TWatcher : public Derive<TWatcher, TComponent> {
public:
    using Derive::Derive;
    TComponent* watched = nullptr;
    void Watch(TComponent* c) {
        watched = c;
        if (c) c->FreeNotification(this);
    }
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == TOperation::opRemove && c == watched) watched = nullptr;
    }
};

class TLoadedProbe : public Derive<TLoadedProbe, TComponent> {
public:
    using Derive::Derive;
    bool sawLoadingInLoaded = false;
    void Loaded() override {
        sawLoadingInLoaded = HasState(csLoading) && !HasState(csReading);
        TComponent::Loaded();
        journal.push_back(Name());
    }
};

class TPoint3 : public Derive<TPoint3, TPersistent> {
public:
    int x = 0;
    void Assign(TPersistent* source) override {
        if (auto* p = dynamic_cast<TPoint3*>(source)) {
            x = p->x;
            return;
        }
        TPersistent::Assign(source);
    }
};

class TOther : public Derive<TOther, TPersistent> {};

TEST(ObjectModel, ClassReferencesAndVirtualConstruction) {
    ClassRef<TComponent> ref = ClassOf<TWatcher>();
    EXPECT_EQ(ref.ClassName(), "TWatcher");
    EXPECT_TRUE(ref.InheritsFrom<TComponent>());
    EXPECT_TRUE(ref.InheritsFrom<TPersistent>());
    EXPECT_FALSE(ClassOf<TComponent>().InheritsFrom<TWatcher>());
    TComponent owner(nullptr);
    TComponent* made = ref.Create(&owner);
    EXPECT_EQ(made->ClassName(), "TWatcher");
    EXPECT_EQ(made->Owner(), &owner);
    EXPECT_TRUE(made->Is<TWatcher>());
    EXPECT_NO_THROW(made->As<TWatcher>());
    EXPECT_THROW(made->As<TLoadedProbe>(), EInvalidCast);
    EXPECT_TRUE(ClassRef<TComponent>::FromInfo(&TOther::StaticClass()).Info() == nullptr);
    std::unique_ptr<TPersistent> sub(ClassOf<TInterfacedPersistent>().Create(&owner));
    EXPECT_EQ(sub->GetOwner(), &owner);
    EXPECT_THROW(ClassOf<TStrings>().Create(), EInvalidOperation);  // abstract
}

TEST(ObjectModel, ClassRegistryFindsByName) {
    ResetClassRegistry();
    RegisterClass(TWatcher::StaticClass());
    RegisterClass(TWatcher::StaticClass());
    EXPECT_EQ(&FindClass("twatcher"), &TWatcher::StaticClass());
    EXPECT_EQ(GetClass("TLoadedProbe"), nullptr);
    EXPECT_THROW(FindClass("TLoadedProbe"), EClassNotFound);
    try {
        FindClass("TNothing");
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNothing not found");
    }
    UnRegisterClass(TWatcher::StaticClass());
    EXPECT_EQ(GetClass("TWatcher"), nullptr);
    // Groups: a class registered into a started group is seen only while
    // that group is active.
    StartClassGroup(TLoadedProbe::StaticClass());
    RegisterClass(TLoadedProbe::StaticClass());
    RegisterClass(TWatcher::StaticClass());
    EXPECT_EQ(GetClass("TLoadedProbe"), nullptr);
    ActivateClassGroup(TLoadedProbe::StaticClass());
    EXPECT_EQ(GetClass("TLoadedProbe"), &TLoadedProbe::StaticClass());
    EXPECT_EQ(GetClass("TWatcher"), &TWatcher::StaticClass());
    ResetClassRegistry();
}

TEST(ObjectModel, AssignCopiesOrRaisesTheAssignmentError) {
    TPoint3 a, b;
    a.x = 5;
    b.Assign(&a);
    EXPECT_EQ(b.x, 5);
    TOther other;
    try {
        b.Assign(&other);
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TOther to a TPoint3");
    }
    EXPECT_THROW(b.Assign(nullptr), EConvertError);
}

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
    auto* owner = new TComponent(nullptr);
    auto* a = new TWatcher(owner);
    auto* b = new TWatcher(owner);
    a->SetName("A");
    b->SetName("B");
    EXPECT_EQ(owner->ComponentCount(), 2);
    EXPECT_EQ(owner->FindComponent("b"), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    TWatcher outside(nullptr);
    outside.Watch(b);
    TObject::Free(owner);  // owner freed first: b's watcher hears of it
    EXPECT_EQ(outside.watched, nullptr);
}

// Notes the insertions of new components ("X…") into its owner; its
// handler may act on its siblings once.
class TListener : public Derive<TListener, TComponent> {
public:
    using Derive::Derive;
    std::function<void()> onInsert;
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op != TOperation::opInsert || c->Name().rfind('X', 0) != 0) return;
        journal.push_back(Name());
        if (auto act = std::exchange(onInsert, nullptr)) act();
    }
};

// Each owned component hears of an insertion once; the ones a handler
// frees or gives to another owner are not called afterwards, whichever side
// of the handler they stand (the walk runs from the last to the first).
TEST(Component, AHandlerMayFreeOrMoveSiblingsWhileTheOwnerNotifies) {
    TComponent owner(nullptr), elsewhere(nullptr);
    std::vector<TListener*> c;
    for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
        c.push_back(new TListener(&owner));
        c.back()->SetName(name);
    }
    c[3]->onInsert = [&] {
        TObject::Free(c[1]);
        TObject::Free(c[4]);
    };
    const auto insertNew = [&owner](const char* name) {
        auto* added = new TComponent(nullptr);
        added->SetName(name);
        owner.InsertComponent(added);
    };
    journal.clear();
    insertNew("X1");
    EXPECT_EQ(journal, (std::vector<std::string>{"F", "E", "D", "C", "A"}));

    c[3]->onInsert = [&] {
        elsewhere.InsertComponent(c[2]);
        elsewhere.InsertComponent(c[5]);
    };
    journal.clear();
    insertNew("X2");
    EXPECT_EQ(journal, (std::vector<std::string>{"F", "D", "A"}));
}

TEST(Component, FreeNotificationOnEveryPath) {
    // Referent freed first.
    TWatcher watcher(nullptr);
    auto* target = new TComponent(nullptr);
    watcher.Watch(target);
    delete target;
    EXPECT_EQ(watcher.watched, nullptr);

    // Watcher freed first: the referent must not call it later.
    auto* early = new TWatcher(nullptr);
    TComponent survivor(nullptr);
    early->Watch(&survivor);
    delete early;
    auto* later = new TWatcher(nullptr);
    later->Watch(&survivor);
    delete later;  // survivor holds no dangling link; its destructor runs cleanly

    // Renamed referent still notifies; lookups follow the new name.
    TComponent owner(nullptr);
    auto* renamed = new TComponent(&owner);
    renamed->SetName("Old");
    TWatcher w2(nullptr);
    w2.Watch(renamed);
    renamed->SetName("New");
    EXPECT_EQ(owner.FindComponent("Old"), nullptr);
    EXPECT_EQ(owner.FindComponent("NEW"), renamed);
    delete renamed;
    EXPECT_EQ(w2.watched, nullptr);
    EXPECT_EQ(owner.ComponentCount(), 0);

    // The owner hears of a removed owned component.
    TWatcher parent(nullptr);
    auto* child = new TComponent(&parent);
    parent.watched = child;
    delete child;
    EXPECT_EQ(parent.watched, nullptr);
}

TEST(Component, NamesAreCheckedAndUnique) {
    TComponent owner(nullptr);
    TComponent a(&owner), b(&owner);
    a.SetName("Button1");
    EXPECT_THROW(b.SetName("button1"), EComponentError);
    EXPECT_THROW(b.SetName("1abc"), EComponentError);
    EXPECT_THROW(b.SetName("a b"), EComponentError);
    b.SetName("_ok2");
    a.SetName("BUTTON1");  // the same component may change case
    EXPECT_EQ(a.Name(), "BUTTON1");
    a.SetName("");
    b.SetName("");  // empty names never clash
    a.SetTag(42);
    EXPECT_EQ(a.Tag(), 42);
    try {
        b.SetName("x-y");
    } catch (const EComponentError& e) {
        EXPECT_STREQ(e.what(), "'x-y' is not a valid component name");
    }
}

TEST(Component, DestroyingStateReachesOwnedComponents) {
    struct TProbe : Derive<TProbe, TComponent> {
        using Derive::Derive;
        bool* seen;
        ~TProbe() override { *seen = HasState(csDestroying); }
    };
    bool seen = false;
    auto* owner = new TComponent(nullptr);
    auto* probe = new TProbe(owner);
    probe->seen = &seen;
    TObject::Free(owner);
    EXPECT_TRUE(seen);
}

TEST(Component, LoadingBracketCallsLoadedInCreationOrder) {
    journal.clear();
    TLoadedProbe root(nullptr);
    root.SetName("Root");
    TLoadedProbe* second = nullptr;
    {
        TLoadingBracket loading(&root);
        auto* first = new TLoadedProbe(&root);
        first->SetName("First");
        second = new TLoadedProbe(&root);
        second->SetName("Second");
        auto* gone = new TLoadedProbe(&root);
        gone->SetName("Gone");
        EXPECT_TRUE(first->HasState(csLoading | csReading));
        delete gone;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Root", "First", "Second"}));
    EXPECT_TRUE(second->sawLoadingInLoaded);
    EXPECT_FALSE(second->HasState(csLoading | csReading));
    TLoadedProbe after(&root);
    EXPECT_FALSE(after.HasState(csLoading));
}

TEST(Component, LoadingBracketLeftByAnExceptionSkipsLoaded) {
    journal.clear();
    TLoadedProbe root(nullptr);
    try {
        TLoadingBracket loading(&root);
        throw std::runtime_error("build failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(root.HasState(csLoading));
}

TEST(Event, HandlersCompareByObjectAndMethod) {
    struct Handler {
        int calls = 0;
        void OnClick(TObject*) { ++calls; }
        void OnOther(TObject*) {}
    } h1, h2;
    TNotifyEvent a(&h1, &Handler::OnClick), b(&h1, &Handler::OnClick);
    TNotifyEvent c(&h2, &Handler::OnClick), d(&h1, &Handler::OnOther);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(a == d);
    a(nullptr);
    EXPECT_EQ(h1.calls, 1);
    TNotifyEvent none;
    EXPECT_FALSE(none);
    EXPECT_TRUE(none == TNotifyEvent(nullptr));
    TNotifyEvent lambda([](TObject*) {});
    TNotifyEvent copy = lambda;
    EXPECT_TRUE(copy == lambda);
    EXPECT_FALSE(lambda == TNotifyEvent([](TObject*) {}));
}

}  // namespace
}  // namespace platform
