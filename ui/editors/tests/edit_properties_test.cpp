// Editor properties: the change protocol, the alignment facade over the
// provider's default, Assign, providers that go away, IsEditable, and the
// registry of editor kinds.
#include "ui/editors/edit_properties.h"

#include <functional>
#include <memory>

#include "platform/rtl/component.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_strings.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/core/registered_classes.h"

namespace editors::testing {
namespace {

using namespace platform;

class PropertiesTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        props = std::make_unique<TcxCustomEditProperties>(nullptr);
        props->OnPropertiesChanged = [this](TObject*) { ++notifications; };
    }
    void TearDown() override {
        props.reset();
        EditorsTest::TearDown();
    }
    std::unique_ptr<TcxCustomEditProperties> props;
    int notifications = 0;
};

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
             cxPersistentEndUpdate(p, false);
             cxPersistentBeginUpdate(p);
             cxPersistentEndUpdate(p, true);
         },
         0},
        {"change lock keeps it pending, the last end under the lock fires nothing",
         [](auto* p) {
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
        props = std::make_unique<TcxCustomEditProperties>(nullptr);
        props->OnPropertiesChanged = [this](TObject*) { ++notifications; };
        notifications = 0;
        c.run(props.get());
        EXPECT_EQ(notifications, c.expected);
        EXPECT_EQ(props->UpdateCount(), 0);
    }
}

TEST_F(PropertiesTest, AChangeWhileTheOwningComponentIsDestroyedIsNeverDelivered) {
    TComponent owner(nullptr);
    TcxCustomEditProperties owned(&owner);
    int count = 0;
    owned.OnPropertiesChanged = [&](TObject*) { ++count; };
    owned.SetTransparent(true);
    EXPECT_EQ(count, 1);
    owner.Destroying();
    owned.SetTransparent(false);
    cxPersistentBeginUpdate(&owned);
    cxPersistentEndUpdate(&owned);
    EXPECT_EQ(count, 1);
}

TEST_F(PropertiesTest, IsChangingDuringTheNotificationOnly) {
    bool changing = false;
    props->OnPropertiesChanged = [&](TObject*) { changing = props->IsChanging(); };
    props->SetTransparent(true);
    EXPECT_TRUE(changing);
    EXPECT_FALSE(props->IsChanging());
}

TEST_F(PropertiesTest, ReadOnlyFalseOnUnassignedPropertiesAssignsAndNotifies) {
    props->SetReadOnly(false);
    EXPECT_TRUE(props->AssignedValues()->ReadOnly());
    EXPECT_EQ(notifications, 1);
    props->SetReadOnly(false);
    EXPECT_EQ(notifications, 1);
}

TEST_F(PropertiesTest, AlignmentFacadeShowsTheProvidersDefaultAndStoresItOnAChange) {
    RightJustifiedProvider provider;
    props->SetDefaultValuesProvider(&provider);
    EXPECT_EQ(props->Alignment()->Horz(), taRightJustify);
    EXPECT_FALSE(props->StoredAlignment()->IsHorzAssigned());

    props->Alignment()->SetVert(taVCenter);
    EXPECT_EQ(notifications, 1);
    EXPECT_TRUE(props->StoredAlignment()->IsHorzAssigned());
    EXPECT_EQ(props->StoredAlignment()->Horz(), taRightJustify);
    EXPECT_EQ(props->StoredAlignment()->Vert(), taVCenter);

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
    source.SetClickKey(0);
    source.Buttons()->NewButton()->SetKind(bkEllipsis);
    source.Alignment()->SetHorz(taCenter);

    notifications = 0;
    props->Assign(&source);
    EXPECT_EQ(notifications, 1);
    EXPECT_FALSE(props->AutoSelect());
    EXPECT_TRUE(props->AssignedValues()->MaxValue());
    EXPECT_EQ(props->MaxValue(), 12.5);
    EXPECT_FALSE(props->AssignedValues()->MinValue());
    EXPECT_TRUE(props->ReadOnly());
    EXPECT_TRUE(props->ValidateOnEnter());
    EXPECT_EQ(props->ClickKey(), 0);
    ASSERT_EQ(props->Buttons()->Count(), 1);
    EXPECT_EQ(props->Buttons()->ButtonAt(0)->Kind(), bkEllipsis);
    EXPECT_EQ(props->Alignment()->Horz(), taCenter);
    EXPECT_TRUE(static_cast<bool>(props->OnChange));
    EXPECT_FALSE(static_cast<bool>(props->OnClosePopup));
    EXPECT_EQ(props->GetFeatureFlags(), 32);

    const int before = sourceCalls;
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
    first.reset();
    EXPECT_EQ(a.DefaultValuesProvider(), nullptr);
    EXPECT_EQ(b.DefaultValuesProvider(), nullptr);
    EXPECT_EQ(c.DefaultValuesProvider(), &second);
    EXPECT_EQ(a.Alignment()->Horz(), taLeftJustify);
}

TEST_F(PropertiesTest, IsEditable) {
    struct Case {
        const char* name;
        int readOnly;  // -1 unassigned
        bool withProvider, modifiable, providerReadOnly;
        bool expected;
    };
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
        RightJustifiedProvider provider;
        provider.modifiable = c.modifiable;
        provider.readOnly = c.providerReadOnly;
        if (c.withProvider) p.SetDefaultValuesProvider(&provider);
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
    registry->RegisterItem(TcxEditButtonViewInfo::StaticClass(),
                           foundation::ResolveResString(scxSEditRepositoryButtonItem));
    EXPECT_EQ(registry->FindByClassName("TcxCustomEditProperties"), &TcxCustomEditProperties::StaticClass());
    // Kinds the editor units register at start-up sit among them.
    const int button = registry->IndexOf(TcxEditButtonViewInfo::StaticClass());
    const int text = registry->IndexOf(TcxCustomEditProperties::StaticClass());
    EXPECT_LT(button, text);
    EXPECT_EQ(registry->DescriptionAt(button), "ButtonEdit");
    EXPECT_EQ(registry->DescriptionAt(text), "TextEdit");
}

TEST_F(PropertiesTest, DefaultErrorTextIsTheRegisteredText) {
    EXPECT_EQ(props->GetDefaultErrorText(3), "Invalid input value. Use escape key to abandon changes");
}

}  // namespace
}  // namespace editors::testing
