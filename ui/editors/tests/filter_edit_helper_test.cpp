// Filter edit helpers: the registry by nearest class, the operators
// offered, the value properties a filter editor gets, and the value editor
// taken from an in-place list or made on its own.
#include "ui/editors/filter_edit_helper.h"

#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/edit_buttons.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/filter_operators.h"
#include "ui/editors/inplace_edit_list.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Tests how a filter finds the helper for a kind of editor, and what that helper then decides: the
// operators offered, the settings of the value editor, the editor itself and the check of a typed
// value. Two nested properties classes and a helper defined here stand beside the library's base
// helper, so that overridden and default answers can be compared. The helper registry is shared
// with the started units, so the test that adds pairs to it removes them again.
class TKindProperties : public Derive<TKindProperties, TcxCustomEditProperties> {
public:
    using Derive::Derive;
};

// One level deeper than its parent, so that a lookup can meet a registration on the class itself
// or on an ancestor.
class TSubKindProperties : public Derive<TSubKindProperties, TKindProperties> {
public:
    using Derive::Derive;
};

class TKindHelper : public Derive<TKindHelper, TcxCustomFilterEditHelper> {
public:
    // The address of the single instance serves as the helper's identity: the tests compare these
    // pointers, and the same one is passed to register and to unregister.
    static TcxCustomFilterEditHelperClass Class() {
        static const TKindHelper instance;
        return &instance;
    }
    // Lets ObtainFilterValueEditor produce an editor; with the base helper the same call returns
    // null.
    ClassRef<TcxCustomEditProperties> GetValueEditorPropertiesClass() const override {
        return ClassOf<TKindProperties>();
    }
    bool HasButtons() const override { return true; }
    // With false, the prepared properties end up without a provider even though the column has
    // one.
    bool KeepsDefaultValuesProvider(TcxCustomEditProperties*) const override { return false; }
};

bool Offers(TcxFilterControlOperators set, int op) { return (set & FilterOperatorBit(op)) != 0; }

using FilterEditHelperTest = EditorsTest;

TEST_F(FilterEditHelperTest, TheRegistryAnswersTheHelperOfTheNearestRegisteredClass) {
    // A pair is filed under the parent of the class given: TKindProperties
    // goes under TcxCustomEditProperties. The editor kinds started with the
    // units keep their own pairs.
    const int started = FilterEditHelperRegistry()->EntryCount();
    FilterEditHelperRegistry()->AddPair(TSubKindProperties::StaticClass(), TKindHelper::Class());
    TcxFilterEditsController* registry = FilterEditHelperRegistry();
    EXPECT_EQ(registry->HelperClassFor(TSubKindProperties::StaticClass()), TKindHelper::Class());
    // The lookup climbs from the class asked for towards its ancestors, so a pair registered for a
    // subclass doesn't answer for its parent.
    EXPECT_EQ(registry->HelperClassFor(TKindProperties::StaticClass()), nullptr);
    EXPECT_EQ(registry->HelperClassFor(TcxCustomEditProperties::StaticClass()), nullptr);

    // The parent is registered after the subclass on purpose: nearness has to decide, not the
    // order of registration.
    registry->AddPair(TKindProperties::StaticClass(), TcxCustomFilterEditHelper::Class());
    EXPECT_EQ(registry->HelperClassFor(TKindProperties::StaticClass()), TcxCustomFilterEditHelper::Class());
    EXPECT_EQ(registry->HelperClassFor(TSubKindProperties::StaticClass()), TKindHelper::Class())
        << "the nearer registration wins";

    UnregisterFilterEditHelper(TKindProperties::StaticClass(), TcxCustomFilterEditHelper::Class());
    // One test pair is still registered, and the registry must remain the same object.
    EXPECT_EQ(FilterEditHelperRegistry(), registry);
    UnregisterFilterEditHelper(TSubKindProperties::StaticClass(), TKindHelper::Class());
    // Asks for the registry afresh instead of using the earlier pointer; the count must be back to
    // what the units had registered.
    EXPECT_EQ(FilterEditHelperRegistry()->EntryCount(), started);
}

TEST_F(FilterEditHelperTest, OperatorsOfferedByTypeAndSet) {
    const TcxCustomFilterEditHelperClass helper = TcxCustomFilterEditHelper::Class();
    struct Case {
        const char* name;
        const data::TcxValueType* type;
        bool extended;
        bool like, between, blank;
    };
    // The like flag covers both fcoLike and fcoNotLike, and extended doubles as the expected
    // answer for fcoNotInList. For an integer with the extended set, like is refused while between
    // is offered; with no type, the blank test and equality remain.
    const Case cases[] = {
        {"text, basic", data::TcxStringValueType::Class(), false, true, false, true},
        {"text, extended", data::TcxStringValueType::Class(), true, true, true, true},
        {"integer, extended", data::TcxIntegerValueType::Class(), true, false, true, true},
        {"no type", nullptr, false, false, false, true},
    };
    for (const Case& c : cases) {
        const TcxFilterControlOperators set = helper->GetOfferedOperators(nullptr, c.type, c.extended);
        EXPECT_EQ(Offers(set, fcoLike), c.like) << c.name;
        EXPECT_EQ(Offers(set, fcoNotLike), c.like) << c.name;
        EXPECT_EQ(Offers(set, fcoBetween), c.between) << c.name;
        EXPECT_EQ(Offers(set, fcoNotInList), c.extended) << c.name;
        EXPECT_EQ(Offers(set, fcoBlanks), c.blank) << c.name;
        EXPECT_TRUE(Offers(set, fcoEqual)) << c.name;
        EXPECT_FALSE(Offers(set, fcoYesterday)) << c.name;
        // Zero is no operator, so its bit must not appear in the set.
        EXPECT_FALSE(Offers(set, 0)) << c.name;
    }
}

// The column gets values that differ from the expected results, so a setting that was reset can be
// told from one that was copied. The maximum of 5 is the one that must come through unchanged.
TEST_F(FilterEditHelperTest, ValuePropertiesTakeTheColumnsAndTheFiltersOwnSettings) {
    TcxCustomEditProperties column(nullptr);
    TcxCustomEditDefaultValuesProvider provider;
    column.Alignment()->SetHorz(taRightJustify);
    column.Alignment()->SetVert(taVCenter);
    column.SetBeepOnError(true);
    column.SetReadOnly(true);
    column.SetMaxValue(5);
    column.Buttons()->NewButton();
    column.SetDefaultValuesProvider(&provider);
    column.OnChange = [](TObject*) {};
    column.OnValidate = [](TObject*, Variant&, std::string&, bool&) {};

    struct Case {
        const char* name;
        TcxCustomFilterEditHelperClass helper;
        bool hasButtons;
        int buttons;
        bool provider;
    };
    const Case cases[] = {
        {"base helper", TcxCustomFilterEditHelper::Class(), false, 0, true},
        {"kind with buttons and no provider", TKindHelper::Class(), true, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so that nothing prepared by one helper carries over to the next.
        TcxCustomEditProperties value(nullptr);
        c.helper->PrepareValueProperties(&value, &column, c.hasButtons);
        EXPECT_EQ(value.Alignment()->Horz(), taLeftJustify);
        EXPECT_EQ(value.Alignment()->Vert(), taTopJustify);
        EXPECT_FALSE(value.BeepOnError());
        EXPECT_FALSE(value.ReadOnly());
        // Read-only must be false by explicit assignment, not merely unset, hence the separate
        // look at the assigned flag.
        EXPECT_TRUE(value.AssignedValues()->ReadOnly());
        EXPECT_TRUE(value.ValidateOnEnter());
        EXPECT_EQ(value.MaxValue(), 5) << "the column's settings came first";
        // The column has one button: it arrives as 1 when buttons are asked for and as 0 when they
        // aren't.
        EXPECT_EQ(value.Buttons()->Count(), c.buttons);
        EXPECT_EQ(value.DefaultValuesProvider() != nullptr, c.provider);
        EXPECT_FALSE(value.OnChange);
        EXPECT_FALSE(value.OnValidate);
    }
}

TEST_F(FilterEditHelperTest, TheValueEditorComesFromTheInplaceListOrIsMadeAlone) {
    StartControlUnits();
    TKindProperties column(nullptr);
    column.SetReadOnly(true);
    EXPECT_EQ(ObtainFilterValueEditor(TcxCustomFilterEditHelper::Class(), &column, nullptr), nullptr)
        << "the base helper names no editor";

    // The form owns the list's surroundings only; the block below ends the list's life before the
    // form is deleted.
    TForm* form = new TForm(Application);
    {
        TcxInplaceEditList list(form);
        TcxCustomEdit* editor = ObtainFilterValueEditor(TKindHelper::Class(), &column, &list);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(list.Count(), 1);
        EXPECT_TRUE(editor->IsEditInplace());
        EXPECT_FALSE(editor->ActiveProperties()->ReadOnly()) << "initialised for the filter";
        EXPECT_TRUE(editor->ActiveProperties()->ValidateOnEnter());
        // The first editor isn't in use, so the list hands out the same pointer and its count
        // stays at 1.
        EXPECT_EQ(ObtainFilterValueEditor(TKindHelper::Class(), &column, &list), editor) << "the free editor again";
        EXPECT_EQ(list.Count(), 1);
    }
    // Without a list the editor has no owner, so the caller must free it; the unique_ptr does so
    // after the form is gone.
    std::unique_ptr<TcxCustomEdit> alone(ObtainFilterValueEditor(TKindHelper::Class(), &column, nullptr));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->Owner(), nullptr);
    EXPECT_FALSE(alone->IsEditInplace());
    alone->SetEditValue(Variant(5));
    // Starts non-empty to prove that GetFilterValue overwrites the text: "old" becomes "", while
    // the value comes back as 5.
    std::string text = "old";
    Variant value;
    TKindHelper::Class()->GetFilterValue(alone.get(), &column, text, value);
    EXPECT_EQ(value, Variant(5)) << "the editor's value";
    EXPECT_EQ(text, "") << "the base properties show no text";
    delete form;
}

TEST_F(FilterEditHelperTest, ValidationAsksTheHelpersTypeCheck) {
    // Refuses every value, so any call that still passes with it can't have depended on the type
    // check.
    class TRefusingHelper : public TcxCustomFilterEditHelper {
    public:
        bool CheckValueForType(const data::TcxValueType*, Variant&) const override { return false; }
    } refusing;
    Variant value(std::string("abc"));
    // The same text and operator pass without the helper, which pins the exception below on its
    // refusal.
    EXPECT_NO_THROW(ValidateFilterValue(value, fcoEqual, data::TcxStringValueType::Class()));
    EXPECT_THROW(ValidateFilterValue(value, fcoEqual, data::TcxStringValueType::Class(), &refusing),
                 EcxFilterControlError);
    // A like comparison takes a pattern rather than a value of the column's type, and the refusing
    // helper doesn't stop it.
    EXPECT_NO_THROW(ValidateFilterValue(value, fcoLike, data::TcxStringValueType::Class(), &refusing));
}

}  // namespace
}  // namespace editors::testing
