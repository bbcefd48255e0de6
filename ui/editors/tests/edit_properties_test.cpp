// Editor properties: the change protocol, the alignment facade over the
// provider's default, Assign, providers that go away, IsEditable, and the
// registry of editor kinds.
#include "ui/editors/edit_properties.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/rtl/component.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/edit_view.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors::testing {
namespace {

using namespace platform;

// Checks the properties object that editors share, mostly without an editor: a bare instance is
// changed and the fixture counts its OnPropertiesChanged calls. Several tests add a provider of
// default values, which supplies answers while a property has not been assigned, so the difference
// between an unassigned value and one assigned to its default runs through the alignment,
// read-only and storage tests. Others cover Assign, blank copies, the registry and the view
// objects that properties create. Objects made here have no owner unless a test gives them one.
class PropertiesTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        props = std::make_unique<TcxCustomEditProperties>(nullptr);
        props->OnPropertiesChanged = [this](TObject*) { ++notifications; };
    }
    void TearDown() override {
        // The handler refers to this fixture, so the properties are released before the base is
        // torn down.
        props.reset();
        EditorsTest::TearDown();
    }
    std::unique_ptr<TcxCustomEditProperties> props;
    int notifications = 0;
};

// A provider whose alignment differs from the left alignment used without a provider, so tests can
// tell which of the two answered. The two fields let a test vary its read-only answers.
class RightJustifiedProvider : public TcxCustomEditDefaultValuesProvider {
public:
    TAlignment DefaultHorzAlignment() override { return taRightJustify; }
    bool IsDataModifiable() override { return modifiable; }
    bool DefaultReadOnly() override { return readOnly; }
    bool modifiable = true;
    bool readOnly = false;
};

TEST_F(PropertiesTest, ChangeProtocolDeliversAtMostOneNotification) {
    struct Case {
        const char* name;
        std::function<void(TcxCustomEditProperties*)> run;
        int expected;
    };
    const Case cases[] = {
        {"unlocked change", [](auto* p) { p->SetAutoSelect(false); }, 1},
        {"unchanged value", [](auto* p) { p->SetAutoSelect(true); }, 0},
        {"nested updates, three changes",
         [](auto* p) {
             // The updates nest to depth 2. Two changes are held back, the inner end brings the
             // depth to 1 and fires nothing, a third change joins them, and the outer end brings
             // the depth to 0 and sends one notification for the three.
             cxPersistentBeginUpdate(p);
             cxPersistentBeginUpdate(p);
             p->SetAutoSelect(false);
             p->SetTransparent(true);
             cxPersistentEndUpdate(p);
             p->SetMaxValue(5);
             cxPersistentEndUpdate(p);
         },
         1},
        {"end without firing",
         [](auto* p) {
             cxPersistentBeginUpdate(p);
             p->SetTransparent(true);
             // False drops the pending change. The empty pair that follows ends with firing
             // allowed, so it would reveal a change that had merely been postponed.
             cxPersistentEndUpdate(p, false);
             cxPersistentBeginUpdate(p);
             cxPersistentEndUpdate(p, true);
         },
         0},
        {"change lock keeps it pending, the last end under the lock fires nothing",
         [](auto* p) {
             // The last end comes while the change lock is still on, so it reports nothing, and
             // releasing the lock afterwards does not make up for it.
             p->SetChangeLock(true);
             cxPersistentBeginUpdate(p);
             p->SetTransparent(true);
             cxPersistentEndUpdate(p);
             p->SetChangeLock(false);
         },
         0},
        {"unbalanced end does nothing", [](auto* p) { cxPersistentEndUpdate(p); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case keeps a pending change or a lock of one case out of the next.
        // The counter is cleared after the handler is set.
        props = std::make_unique<TcxCustomEditProperties>(nullptr);
        props->OnPropertiesChanged = [this](TObject*) { ++notifications; };
        notifications = 0;
        c.run(props.get());
        EXPECT_EQ(notifications, c.expected);
        // This covers the unbalanced end as well: the count must stop at 0, since a negative one
        // would upset the next begin and end pair.
        EXPECT_EQ(props->UpdateCount(), 0);
    }
}

TEST_F(PropertiesTest, AChangeWhileTheOwningComponentIsDestroyedIsNeverDelivered) {
    TComponent owner(nullptr);
    // Declared after its owner, so it is destroyed first and does not outlive the component it
    // refers to.
    TcxCustomEditProperties owned(&owner);
    int count = 0;
    owned.OnPropertiesChanged = [&](TObject*) { ++count; };
    owned.SetTransparent(true);
    EXPECT_EQ(count, 1);
    // Puts the owner into its destroying state without freeing it, so the test can go on using
    // both objects and watch what is suppressed.
    owner.Destroying();
    owned.SetTransparent(false);
    // Closing an update is a second way to a notification, and it must be blocked just like the
    // direct change before it.
    cxPersistentBeginUpdate(&owned);
    cxPersistentEndUpdate(&owned);
    EXPECT_EQ(count, 1);
}

TEST_F(PropertiesTest, IsChangingDuringTheNotificationOnly) {
    bool changing = false;
    // IsChanging is read inside the handler because the state lasts just as long as the
    // notification.
    props->OnPropertiesChanged = [&](TObject*) { changing = props->IsChanging(); };
    props->SetTransparent(true);
    EXPECT_TRUE(changing);
    EXPECT_FALSE(props->IsChanging());
}

TEST_F(PropertiesTest, ReadOnlyFalseOnUnassignedPropertiesAssignsAndNotifies) {
    // The read-only value is False by default too, but assigning it explicitly sets the assigned
    // flag, and that counts as a change. The second call finds the flag set and the value equal,
    // so it reports nothing.
    props->SetReadOnly(false);
    EXPECT_TRUE(props->AssignedValues()->ReadOnly());
    EXPECT_EQ(notifications, 1);
    props->SetReadOnly(false);
    EXPECT_EQ(notifications, 1);
}

TEST_F(PropertiesTest, AlignmentFacadeShowsTheProvidersDefaultAndStoresItOnAChange) {
    RightJustifiedProvider provider;
    props->SetDefaultValuesProvider(&provider);
    // The facade answers with the provider's right alignment although nothing is stored, as the
    // next line confirms.
    EXPECT_EQ(props->Alignment()->Horz(), taRightJustify);
    EXPECT_FALSE(props->StoredAlignment()->IsHorzAssigned());

    // Changing the vertical alignment through the facade writes back the whole alignment it shows.
    // The horizontal value that came from the provider is thereby stored as if it had been set,
    // all within one notification.
    props->Alignment()->SetVert(taVCenter);
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(props->StoredAlignment()->IsHorzAssigned());
    EXPECT_EQ(props->StoredAlignment()->Horz(), taRightJustify);
    EXPECT_EQ(props->StoredAlignment()->Vert(), taVCenter);

    // Takes back the stored alignment, so the horizontal value is again left to the provider.
    props->ResetAssignedValues();
    EXPECT_FALSE(props->StoredAlignment()->IsHorzAssigned());
}

TEST_F(PropertiesTest, AssignCopiesSettingsAndPublicHandlersButNotTheInternalOnes) {
    TcxCustomEditProperties source(nullptr);
    int sourceCalls = 0;
    source.OnPropertiesChanged = [&](TObject*) { ++sourceCalls; };
    source.OnClosePopup = [](TObject*, int) {};
    source.OnChange = [](TObject*) {};
    source.SetAutoSelect(false);
    source.SetMaxValue(12.5);
    source.SetReadOnly(true);
    source.SetValidateOnEnter(true);
    // Replaces the default click key by none, so the check after Assign can tell a copied value
    // from an untouched default.
    source.SetClickKey(0);
    source.Buttons()->NewButton()->SetKind(bkEllipsis);
    source.Alignment()->SetHorz(taCenter);

    notifications = 0;
    // Everything the source carries arrives as one notification, whatever the number of settings
    // that differ.
    props->Assign(&source);
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(props->AutoSelect());
    EXPECT_TRUE(props->AssignedValues()->MaxValue());
    EXPECT_EQ(props->MaxValue(), 12.5);
    // The source has no minimum assigned, so Assign must leave the target's minimum unassigned as
    // well and not store a 0 for it.
    EXPECT_FALSE(props->AssignedValues()->MinValue());
    EXPECT_TRUE(props->ReadOnly());
    EXPECT_TRUE(props->ValidateOnEnter());
    EXPECT_EQ(props->ClickKey(), 0);
    ASSERT_EQ(props->Buttons()->Count(), 1);
    EXPECT_EQ(props->Buttons()->ButtonAt(0)->Kind(), bkEllipsis);
    EXPECT_EQ(props->Alignment()->Horz(), taCenter);
    EXPECT_TRUE(static_cast<bool>(props->OnChange));
    // OnClosePopup counts as internal wiring between properties and their editor, so unlike
    // OnChange it stays behind.
    EXPECT_FALSE(static_cast<bool>(props->OnClosePopup));
    EXPECT_EQ(props->GetFeatureFlags(), 32);

    const int before = sourceCalls;
    // Had Assign copied OnPropertiesChanged, this change on the target would raise the source's
    // counter.
    props->SetTransparent(true);
    EXPECT_EQ(sourceCalls, before) << "the target keeps its own properties-changed handler";
}

TEST_F(PropertiesTest, DestroyingAProviderClearsExactlyItsUsers) {
    auto first = std::make_unique<RightJustifiedProvider>();
    RightJustifiedProvider second;
    TcxCustomEditProperties a(nullptr), b(nullptr), c(nullptr);
    a.SetDefaultValuesProvider(first.get());
    b.SetDefaultValuesProvider(first.get());
    c.SetDefaultValuesProvider(&second);
    // The provider clears the pointer in the properties that use it, here a and b, so they are not
    // left pointing at freed memory. c uses another provider and keeps it.
    first.reset();
    EXPECT_EQ(a.DefaultValuesProvider(), nullptr);
    EXPECT_EQ(b.DefaultValuesProvider(), nullptr);
    EXPECT_EQ(c.DefaultValuesProvider(), &second);
    // Without a provider the alignment falls back to left, where a would have shown right a moment
    // before.
    EXPECT_EQ(a.Alignment()->Horz(), taLeftJustify);
}

TEST_F(PropertiesTest, IsEditable) {
    struct Case {
        const char* name;
        int readOnly;  // -1 unassigned
        bool withProvider, modifiable, providerReadOnly;
        bool expected;
    };
    // An assigned value is looked at first, so False wins even over a provider that says read-only
    // and unmodifiable. When nothing is assigned, the provider must both not be read-only by
    // default and have modifiable data; failing either one makes the editor not editable.
    const Case cases[] = {
        {"nothing set", -1, false, true, false, true},
        {"read-only", 1, false, true, false, false},
        {"assigned False beats an unmodifiable provider", 0, true, false, true, true},
        {"provider's read-only default", -1, true, true, true, false},
        {"unmodifiable data", -1, true, false, false, false},
        {"modifiable data", -1, true, true, false, true},
    };
    for (const Case& c : cases) {
        TcxCustomEditProperties p(nullptr);
        // Declared after p, so the provider is destroyed first and detaches itself from p.
        RightJustifiedProvider provider;
        provider.modifiable = c.modifiable;
        provider.readOnly = c.providerReadOnly;
        if (c.withProvider) p.SetDefaultValuesProvider(&provider);
        // -1 skips the call, because passing False would already make the value assigned and so
        // change the case.
        if (c.readOnly >= 0) p.SetReadOnly(c.readOnly == 1);
        EXPECT_EQ(p.IsEditable(), c.expected) << c.name;
    }
}

TEST_F(PropertiesTest, TheRegistryFindsKindsByClassNameInDescriptionOrder) {
    foundation::TcxRegisteredClasses* registry = EditPropertiesRegistry();
    ASSERT_EQ(registry, EditPropertiesRegistry());
    EXPECT_TRUE(registry->Sorted());
    registry->RegisterItem(TcxCustomEditProperties::StaticClass(),
                           foundation::ResolveResString(scxSEditRepositoryTextItem));
    // Registered after the text kind but expected before it, since the registry sorts by
    // description and "ButtonEdit" comes before "TextEdit".
    registry->RegisterItem(TcxEditButtonViewInfo::StaticClass(),
                           foundation::ResolveResString(scxSEditRepositoryButtonItem));
    EXPECT_EQ(registry->FindByClassName("TcxCustomEditProperties"), &TcxCustomEditProperties::StaticClass());
    // Kinds the editor units register at start-up sit among them.
    const int button = registry->IndexOf(TcxEditButtonViewInfo::StaticClass());
    const int text = registry->IndexOf(TcxCustomEditProperties::StaticClass());
    // The order is compared and not the exact positions, because other registered kinds may stand
    // between the two.
    EXPECT_LT(button, text);
    EXPECT_EQ(registry->DescriptionAt(button), "ButtonEdit");
    EXPECT_EQ(registry->DescriptionAt(text), "TextEdit");
}

TEST_F(PropertiesTest, DefaultErrorTextIsTheRegisteredText) {
    EXPECT_EQ(props->GetDefaultErrorText(3), "Invalid input value. Use escape key to abandon changes");
}

// A kind that publishes both bounds, unlike the base class, and records the components whose
// destruction it is told about.
class TBoundsProperties : public Derive<TBoundsProperties, TcxCustomEditProperties> {
public:
    using Derive::Derive;
    bool PublishesProperty(const std::string& name) const override { return name == "MaxValue" || name == "MinValue"; }
    void HandleFreeNotification(TComponent* component) override { freed.push_back(component); }
    std::vector<TComponent*> freed;
};

TEST_F(PropertiesTest, ABlankCopyIsOfTheSameClassWithNothingAssigned) {
    TBoundsProperties source(nullptr);
    source.SetMaxValue(4);
    source.SetAutoSelect(false);
    // The caller owns the copy, which has no owner component of its own.
    std::unique_ptr<TcxCustomEditProperties> copy(source.CreateBlankCopy());
    // Comparing addresses works because a class has one descriptor object, so equal addresses mean
    // the same class and not just a related one.
    EXPECT_EQ(&copy->ClassType(), &TBoundsProperties::StaticClass());
    EXPECT_EQ(copy->GetOwner(), nullptr);
    // The source had 4 as its maximum and AutoSelect switched off. Neither may show up here, as
    // the copy takes over the class and not the settings.
    EXPECT_FALSE(copy->AssignedValues()->MaxValue());
    EXPECT_TRUE(copy->AutoSelect());
}

TEST_F(PropertiesTest, ViewDataAreMadeForAStyleAndKeepThePreviewFlag) {
    // The container is given a factory for editor styles, which is what makes the cast of its
    // normal style in the next line valid.
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<TcxEditStyle>);
    auto* style = static_cast<TcxEditStyle*>(styles.NormalStyle());
    std::unique_ptr<TcxCustomEditViewData> data(props->CreateViewData(style, true, true));
    EXPECT_EQ(data->Properties, props.get());
    EXPECT_EQ(data->Style, style);
    EXPECT_TRUE(data->IsInplace);
    EXPECT_TRUE(data->PreviewMode);
    // The properties name the style class, and calling that class reference creates an instance.
    // The cast below confirms that it is an editor style.
    std::unique_ptr<foundation::TcxContainerStyle> made(props->GetEditStyleClass()(nullptr, false, nullptr,
                                                                                   foundation::cxStyleNormal));
    EXPECT_NE(dynamic_cast<TcxEditStyle*>(made.get()), nullptr);
    std::unique_ptr<TcxCustomEditViewInfo> info(props->CreateViewInfo());
    EXPECT_NE(info, nullptr);
    CanvasSurface surface(4, 4);
    // The base kind has no content to measure, so the size is zero even with a value given.
    EXPECT_EQ(props->MeasureContentSize(surface.canvas(), style, false, Variant(1), {}), (TSize{0, 0}));
}

TEST_F(PropertiesTest, FreedWatchedComponentsReachHandleFreeNotification) {
    TBoundsProperties watcher(nullptr);
    auto* component = new TComponent(nullptr);
    watcher.FreeNotificator()->Watch(component);
    delete component;
    // The component is already gone here; its pointer is compared as an address and must not be
    // dereferenced.
    EXPECT_EQ(watcher.freed, (std::vector<TComponent*>{component}));
}

TEST_F(PropertiesTest, StoredValues) {
    TBoundsProperties p(nullptr);
    EXPECT_FALSE(p.IsAlignmentStored());
    EXPECT_FALSE(p.IsMaxValueStored());
    EXPECT_FALSE(p.IsReadOnlyStored());
    EXPECT_FALSE(p.IsUseLeftAlignmentOnEditingStored());
    // Transparent is reported as stored even on a new object, unlike the properties above, which
    // wait until they are assigned.
    EXPECT_TRUE(p.IsTransparentStored());

    p.Alignment()->SetVert(taVCenter);
    EXPECT_TRUE(p.IsAlignmentStored());
    EXPECT_TRUE(p.StoredAlignment()->IsVertStored());
    EXPECT_TRUE(p.StoredAlignment()->IsHorzStored()) << "a change through the facade assigns the horizontal value";

    // False equals the default, but it is an explicit assignment that can override a provider, so
    // it has to be stored.
    p.SetReadOnly(false);
    EXPECT_TRUE(p.IsReadOnlyStored());
    EXPECT_FALSE(p.AssignedValues()->IsReadOnlyStored()) << "the flag itself is never stored";
    p.SetUseLeftAlignmentOnEditing(false);
    EXPECT_TRUE(p.IsUseLeftAlignmentOnEditingStored());

    // A bound's flag is stored only when the bound is 0 (the value is then
    // not stored) and the kind publishes that bound.
    p.SetMaxValue(0);
    // The minimum of 3 is stored as a value, and loading that value assigns it, so its flag need
    // not be stored. The maximum of 0 would be lost without its flag.
    p.SetMinValue(3);
    EXPECT_TRUE(p.IsMaxValueStored());
    EXPECT_TRUE(p.AssignedValues()->IsMaxValueStored());
    EXPECT_FALSE(p.AssignedValues()->IsMinValueStored());
    // The same 0 on the base class, which does not publish the bound, leaves the flag out.
    props->SetMaxValue(0);
    EXPECT_FALSE(props->AssignedValues()->IsMaxValueStored()) << "the base kind publishes no bounds";
}

}  // namespace
}  // namespace editors::testing
