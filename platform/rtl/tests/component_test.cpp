// The object model: class references, the class registry, assignment,
// component ownership, names, free notification and the loading bracket.
#include "platform/rtl/component.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/class_cast.h"
#include "platform/rtl/event.h"
#include "platform/rtl/exceptions.h"
#include "platform/rtl/lists.h"
#include "platform/rtl/stringlist.h"

namespace platform {
namespace {

// Exercises the object model through small probe classes whose overrides record what the framework
// tells them. Some write component names to the shared journal, which each test using it clears
// first; others keep what they saw in their own fields. The tests cover class references and
// casts, the registry, assignment, ownership, free notification, names, loading and event
// comparison. Many free components in a deliberate order and then check that no owner, watcher or
// list still refers to them.
std::vector<std::string> journal;

// Holds a pointer to another component and clears it on hearing that this component is being
// removed.
class TWatcher : public Derive<TWatcher, TComponent> {
public:
    using Derive::Derive;
    TComponent* watched = nullptr;
    void Watch(TComponent* c) {
        watched = c;
        // Without this registration a component outside the watcher's ownership would not report
        // its end.
        if (c) c->FreeNotification(this);
    }
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // Removals of other components arrive here too, so the pointer is cleared only for the
        // watched one.
        if (op == TOperation::opRemove && c == watched) watched = nullptr;
    }
};

class TLoadedProbe : public Derive<TLoadedProbe, TComponent> {
public:
    using Derive::Derive;
    bool sawLoadingInLoaded = false;
    void Loaded() override {
        // Sampled before the inherited Loaded runs, so the result shows the state in which the
        // call arrived.
        sawLoadingInLoaded = HasState(csLoading) && !HasState(csReading);
        TComponent::Loaded();
        journal.push_back(Name());
    }
};

class TPoint3 : public Derive<TPoint3, TPersistent> {
public:
    int x = 0;
    void Assign(TPersistent* source) override {
        // Copies from its own kind; any other source, null included, goes to the inherited Assign,
        // which raises the conversion error.
        if (auto* p = dynamic_cast<TPoint3*>(source)) {
            x = p->x;
            return;
        }
        TPersistent::Assign(source);
    }
};

class TOther : public Derive<TOther, TPersistent> {};

TEST(ObjectModel, ClassReferencesAndVirtualConstruction) {
    // The reference is typed for TComponent but holds TWatcher, so Create below makes a TWatcher.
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
    // TOther does not descend from TComponent, so the typed reference stays empty.
    EXPECT_TRUE(ClassRef<TComponent>::FromInfo(&TOther::StaticClass()).Info() == nullptr);
    // Declared after the owner, so it is destroyed while the owner still exists.
    std::unique_ptr<TPersistent> sub(ClassOf<TInterfacedPersistent>().Create(&owner));
    EXPECT_EQ(sub->GetOwner(), &owner);
    EXPECT_THROW(ClassOf<TStrings>().Create(), EInvalidOperation);  // abstract
}

TEST(ObjectModel, ClassRegistryFindsByName) {
    // The registry is shared by the whole program; resetting it here and at the end keeps this
    // test independent of others.
    ResetClassRegistry();
    RegisterClass(TWatcher::StaticClass());
    // Registering the same class twice is accepted, and one UnRegisterClass is enough to remove
    // it.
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
    // TWatcher was registered after the group was started, so it is found along with the group's
    // own class.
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
    // A null source is refused with the same kind of exception.
    EXPECT_THROW(b.Assign(nullptr), EConvertError);
}

class TCastBase : public Derive<TCastBase, TComponent> {
public:
    using Derive::Derive;
};
class TCastDerived : public Derive<TCastDerived, TCastBase> {
public:
    using Derive::Derive;
};
// A C++ subclass without class information of its own: it is a TCastBase.
class TCastPlain : public TCastBase {
public:
    using TCastBase::TCastBase;
};
class TCastOther : public Derive<TCastOther, TComponent> {
public:
    using Derive::Derive;
};

// The casts remember what they found last: every object must still get
// its own answer, in whatever order the objects are asked about.
TEST(ObjectModel, AClassCastAnswersEachObjectWhateverWasAskedBefore) {
    TCastBase base(nullptr);
    TCastDerived derived(nullptr);
    TCastPlain plain(nullptr);
    TCastOther other(nullptr);
    TComponent bare(nullptr);
    // One object with the results expected from the two casts; null means that the cast must fail.
    struct Case {
        TObject* object;
        TCastBase* asBase;
        TCastDerived* asDerived;
    };
    const std::vector<Case> cases = {
        {&base, &base, nullptr},   {&derived, &derived, &derived}, {&plain, &plain, nullptr},
        {&other, nullptr, nullptr}, {&bare, nullptr, nullptr},
    };
    for (std::size_t first = 0; first < cases.size(); ++first) {
        for (std::size_t second = 0; second < cases.size(); ++second) {
            // Each ordered pair of objects is asked twice in a row, then switched, then asked
            // about the first again. With five objects that makes 25 pairs of five questions, so a
            // remembered answer that leaks to another object shows up.
            for (std::size_t at : {first, first, second, second, first}) {
                SCOPED_TRACE(testing::Message() << at << " after " << first << " and " << second);
                EXPECT_EQ(ClassCast<TCastBase>(cases[at].object), cases[at].asBase);
                EXPECT_EQ(ClassCast<TCastDerived>(cases[at].object), cases[at].asDerived);
            }
        }
    }
    EXPECT_EQ(ClassCast<TCastBase>(nullptr), nullptr);
}

TEST(Component, OwnerFreesOwnedComponentsLastFirst) {
    auto* owner = new TComponent(nullptr);
    auto* a = new TWatcher(owner);
    auto* b = new TWatcher(owner);
    a->SetName("A");
    b->SetName("B");
    EXPECT_EQ(owner->ComponentCount(), 2);
    // The component is named "B": the lookup ignores case.
    EXPECT_EQ(owner->FindComponent("b"), b);
    EXPECT_EQ(b->ComponentIndex(), 1);
    // Has no owner and lives on the stack, so it outlasts `owner` and learns of b's end only
    // through the free notification.
    TWatcher outside(nullptr);
    outside.Watch(b);
    TObject::Free(owner);  // owner freed first: b's watcher hears of it
    EXPECT_EQ(outside.watched, nullptr);
}

// Whichever place the freed component had, its owner forgets that one and
// keeps the others in their order.
TEST(Component, AnOwnerForgetsTheFreedComponentFromAnyPlace) {
    // Owners with one to six components, each place freed once: 21 cases, covering the first, a
    // middle and the last position.
    for (int count = 1; count <= 6; ++count) {
        for (int gone = 0; gone < count; ++gone) {
            TComponent owner(nullptr);
            std::vector<TComponent*> kept;
            for (int i = 0; i < count; ++i) kept.push_back(new TComponent(&owner));
            // Deleted directly and not through the owner, so the component itself must see to
            // leaving the owner's list.
            delete kept[static_cast<std::size_t>(gone)];
            kept.erase(kept.begin() + gone);
            std::vector<TComponent*> listed;
            for (int i = 0; i < owner.ComponentCount(); ++i) listed.push_back(owner.Components(i));
            EXPECT_EQ(listed, kept) << count << " components, freed at " << gone;
        }
    }
}

// Notes the insertions of new components ("X…") into its owner; its
// handler may act on its siblings once.
class TListener : public Derive<TListener, TComponent> {
public:
    using Derive::Derive;
    // Runs once, in the middle of the owner's walk over its components.
    std::function<void()> onInsert;
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // A to F are still unnamed when they are inserted, so only components named X and onwards
        // are recorded.
        if (op != TOperation::opInsert || c->Name().rfind('X', 0) != 0) return;
        journal.push_back(Name());
        // The handler is emptied before it runs, so a notification caused by its own actions
        // cannot start it again.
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
    // D acts when F and E have already been called: freeing E changes nothing in the journal,
    // while B, still ahead in the walk, must be left out.
    c[3]->onInsert = [&] {
        TObject::Free(c[1]);
        TObject::Free(c[4]);
    };
    const auto insertNew = [&owner](const char* name) {
        // Made without an owner so that it already has its name when it is inserted; the listeners
        // look at the name.
        auto* added = new TComponent(nullptr);
        added->SetName(name);
        owner.InsertComponent(added);
    };
    journal.clear();
    insertNew("X1");
    EXPECT_EQ(journal, (std::vector<std::string>{"F", "E", "D", "C", "A"}));

    // This time F has been called and C has not, so moving both away removes only C from the
    // journal. B and E are gone since the first round.
    c[3]->onInsert = [&] {
        elsewhere.InsertComponent(c[2]);
        elsewhere.InsertComponent(c[5]);
    };
    journal.clear();
    insertNew("X2");
    EXPECT_EQ(journal, (std::vector<std::string>{"F", "D", "A"}));
}

// An owner that, told a component is leaving, hands it to its heir.
class THandingOwner : public Derive<THandingOwner, TComponent> {
public:
    using Derive::Derive;
    TComponent* heir = nullptr;
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        // The heir is cleared before the component is inserted there, so a further removal notice
        // during the move cannot hand it on twice. The owner test leaves out components that are
        // no longer here.
        if (op == TOperation::opRemove && heir && c->Owner() == this) std::exchange(heir, nullptr)->InsertComponent(c);
    }
};

TEST(Component, AComponentHandedOnWhileItsOwnerLetsItGoStaysWithTheNewOwner) {
    THandingOwner owner(nullptr);
    TComponent heir(nullptr);
    auto* handed = new TComponent(&owner);
    auto* kept = new TComponent(&owner);
    owner.heir = &heir;
    owner.RemoveComponent(handed);
    // Removal must not clear the owner afterwards: the heir set during the notification has to
    // stand.
    ASSERT_EQ(handed->Owner(), &heir);
    ASSERT_EQ(heir.ComponentCount(), 1);
    ASSERT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.Components(0), kept);
    delete handed;
    EXPECT_EQ(heir.ComponentCount(), 0) << "a freed component leaves its new owner";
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
    // A second watcher on the same survivor shows that a new link works after an earlier one was
    // taken away.
    auto* later = new TWatcher(nullptr);
    later->Watch(&survivor);
    delete later;  // survivor holds no dangling link; its destructor runs cleanly

    // Renamed referent still notifies; lookups follow the new name.
    TComponent owner(nullptr);
    auto* renamed = new TComponent(&owner);
    renamed->SetName("Old");
    TWatcher w2(nullptr);
    w2.Watch(renamed);
    // The link belongs to the object and not to its name, so it has to survive this change.
    renamed->SetName("New");
    EXPECT_EQ(owner.FindComponent("Old"), nullptr);
    EXPECT_EQ(owner.FindComponent("NEW"), renamed);
    delete renamed;
    EXPECT_EQ(w2.watched, nullptr);
    EXPECT_EQ(owner.ComponentCount(), 0);

    // The owner hears of a removed owned component.
    TWatcher parent(nullptr);
    auto* child = new TComponent(&parent);
    // Set directly, without FreeNotification, so the notice can come only from the ownership.
    parent.watched = child;
    delete child;
    EXPECT_EQ(parent.watched, nullptr);
}

TEST(Component, NamesAreCheckedAndUnique) {
    TComponent owner(nullptr);
    // Declared after the owner, so both are destroyed first and leave it before it goes.
    TComponent a(&owner), b(&owner);
    a.SetName("Button1");
    // Names are compared without regard to case, so this clashes with "Button1". The next two are
    // refused for their form: a leading digit and a blank.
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

// What a component was told of freed components.
class TRemovalRecorder : public Derive<TRemovalRecorder, TComponent> {
public:
    // Fixes the owner to null, so the test alone decides when a recorder is freed.
    TRemovalRecorder() : Derive(nullptr) {}
    void Notification(TComponent* c, TOperation op) override {
        TComponent::Notification(c, op);
        if (op == TOperation::opRemove) removed.push_back(c);
    }
    // Holds addresses of components that are being freed; the test compares them and does not
    // follow them.
    std::vector<const TComponent*> removed;
};

// Components linked and unlinked at random, some linked twice, some held
// by lists of components (one of them also twice): each freed component
// tells every partner once, and only the partners; the lists drop it.
TEST(Component, FreeNotificationsStayPairedThroughRandomLinksListsAndFrees) {
    // A fixed seed repeats the same sequence in every run, so a step number in a failure can be
    // reached again.
    unsigned seed = 99;
    const auto next = [&seed](std::size_t bound) {
        seed = seed * 1103515245u + 12345u;
        // The upper bits are used because the low bits of such a generator repeat after short
        // periods.
        return static_cast<std::size_t>((seed >> 16) % bound);
    };
    std::vector<TRemovalRecorder*> alive;
    // The expected links, kept beside the real ones. A link works both ways, so `linked` looks for
    // the pair in either order.
    std::vector<std::pair<TComponent*, TComponent*>> links;
    const auto linked = [&links](TComponent* a, TComponent* b) {
        return std::find(links.begin(), links.end(), std::make_pair(a, b)) != links.end() ||
               std::find(links.begin(), links.end(), std::make_pair(b, a)) != links.end();
    };
    TComponentList lists[2]{TComponentList(false), TComponentList(false)};
    // Expected contents of the two lists, in order and with repeats.
    std::vector<TComponent*> held[2];
    for (int step = 0; step < 3000; ++step) {
        // The first half creates in a third of the steps and frees in about 2/3 * 2/7 = 19%, so
        // the population grows. Later it is 1/12 against about 26%, and it shrinks. Below three a
        // component is always created.
        if (alive.size() < 3 || next(step < 1500 ? 3 : 12) == 0) {
            alive.push_back(new TRemovalRecorder);
            continue;
        }
        TRemovalRecorder* a = alive[next(alive.size())];
        TRemovalRecorder* b = alive[next(alive.size())];
        const std::size_t list = next(2);
        switch (next(7)) {
            case 0:
            case 1:
                a->FreeNotification(b);
                // A repeated link is noted once, since the partner must be told once; `a` and `b`
                // may be the same component, which counts as no link.
                if (a != b && !linked(a, b)) links.emplace_back(a, b);
                break;
            case 2:
                a->RemoveFreeNotification(b);
                // One call undoes the link whichever side made it, and however often, so both
                // orders are erased.
                std::erase(links, std::make_pair<TComponent*, TComponent*>(a, b));
                std::erase(links, std::make_pair<TComponent*, TComponent*>(b, a));
                break;
            case 3:
                lists[list].Add(a);
                held[list].push_back(a);
                break;
            case 4:
                lists[list].Remove(a);
                // Only the first occurrence goes, as in the real list; a component added twice
                // stays in it once.
                if (const auto at = std::find(held[list].begin(), held[list].end(), a); at != held[list].end())
                    held[list].erase(at);
                break;
            default: {
                std::erase(alive, a);
                std::vector<std::size_t> before;
                // Counts taken just before the free, so that the difference afterwards is what
                // this one free caused.
                for (TRemovalRecorder* other : alive) before.push_back(other->removed.size());
                delete a;
                for (std::size_t i = 0; i < alive.size(); ++i) {
                    const std::size_t told = alive[i]->removed.size() - before[i];
                    // One notice for a partner, none for the others; the check below makes sure
                    // that it named the freed component.
                    ASSERT_EQ(linked(a, alive[i]) ? 1u : 0u, told) << "step " << step;
                    if (told == 1) { ASSERT_EQ(a, alive[i]->removed.back()) << "step " << step; }
                }
                // Must be forgotten here, because a later component may be given the same address
                // and would then seem linked.
                std::erase_if(links, [a](const auto& link) { return link.first == a || link.second == a; });
                for (auto& components : held) std::erase(components, a);
            }
        }
        // Runs after every step except those that only create, so a list that drifts from the
        // model is caught at the step that caused it.
        for (std::size_t l = 0; l < 2; ++l) {
            ASSERT_EQ(held[l].size(), static_cast<std::size_t>(lists[l].Count())) << "step " << step;
            for (std::size_t i = 0; i < held[l].size(); ++i)
                ASSERT_EQ(held[l][i], lists[l].Items(static_cast<int>(i))) << "step " << step;
        }
    }
    for (TRemovalRecorder* component : alive) delete component;
}

TEST(Component, DestroyingStateReachesOwnedComponents) {
    struct TProbe : Derive<TProbe, TComponent> {
        using Derive::Derive;
        // Must be set before the probe is freed, since the destructor writes through it.
        bool* seen;
        // Runs before the destructor of TComponent, so the state is seen only if the owner had
        // marked the probe beforehand.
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
        // Components created under `root` while this is alive are put in the loading and reading
        // states; its end calls Loaded.
        TLoadingBracket loading(&root);
        auto* first = new TLoadedProbe(&root);
        first->SetName("First");
        second = new TLoadedProbe(&root);
        second->SetName("Second");
        auto* gone = new TLoadedProbe(&root);
        gone->SetName("Gone");
        EXPECT_TRUE(first->HasState(csLoading | csReading));
        // Freed inside the bracket, so it must be missing from the calls made at the end.
        delete gone;
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"Root", "First", "Second"}));
    // During Loaded the reading state had ended while the loading state still held; the next line
    // finds neither afterwards.
    EXPECT_TRUE(second->sawLoadingInLoaded);
    EXPECT_FALSE(second->HasState(csLoading | csReading));
    // Created under the same root but after the bracket, so it does not start in the loading
    // state.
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
    // After an exception the tree may be half built, so Loaded is not called, yet the loading
    // state is still taken back.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(root.HasState(csLoading));
}

TEST(Event, HandlersCompareByObjectAndMethod) {
    struct Handler {
        int calls = 0;
        void OnClick(TObject*) { ++calls; }
        void OnOther(TObject*) {}
    } h1, h2;
    // `a` and `b` are built separately from the same object and method and must be equal; changing
    // either part, as `c` and `d` do, makes them differ.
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
    // A copy equals its source, while two handlers made from separate lambdas differ even when the
    // bodies read the same.
    EXPECT_TRUE(copy == lambda);
    EXPECT_FALSE(lambda == TNotifyEvent([](TObject*) {}));
}

}  // namespace
}  // namespace platform
