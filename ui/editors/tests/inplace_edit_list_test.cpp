// The in-place editor list: one hidden editor per properties object, the
// properties copied in under the change lock, free editors reused only for
// exactly their class, and a hidden editor's invalid value that keeps
// failing on deactivation.
#include "ui/editors/inplace_edit_list.h"

#include <memory>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/edit_properties.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {
namespace {

using namespace platform;

// Properties whose editor is a descendant of the base editor, and which
// validate their values.
class TOtherProperties : public TcxCustomEditProperties {
public:
    using TcxCustomEditProperties::TcxCustomEditProperties;
    const TClassInfo& GetContainerClass() override;
    TcxCustomEdit* CreateContainer(TComponent* owner, bool inplace) override;
    bool CanValidate() override { return true; }
};

// The constructor swaps the base editor's properties for TOtherProperties, so the editor carries
// the same kind of properties as the column it serves, including CanValidate returning true.
class TOtherEdit : public Derive<TOtherEdit, TcxCustomEdit> {
public:
    TOtherEdit(TComponent* owner, bool inplace = false) : Derive(owner, inplace) {
        ReplaceProperties(std::make_unique<TOtherProperties>(this));
    }
};

// These two bodies stand after TOtherEdit because they need its full definition, while its
// constructor in turn needs TOtherProperties complete.
const TClassInfo& TOtherProperties::GetContainerClass() { return TOtherEdit::StaticClass(); }
TcxCustomEdit* TOtherProperties::CreateContainer(TComponent* owner, bool inplace) {
    return new TOtherEdit(owner, inplace);
}

class InplaceListTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        list = std::make_unique<TcxInplaceEditList>(form);
    }
    void TearDown() override {
        // The list goes before the form it was built on. The form is deleted by hand, although
        // Application owns it, so each test starts with a new one.
        list.reset();
        delete form;
        EditorsTest::TearDown();
    }
    TForm* form = nullptr;
    std::unique_ptr<TcxInplaceEditList> list;
};

TEST_F(InplaceListTest, OneEditorPerPropertiesWithThePropertiesReappliedUnderTheChangeLock) {
    TcxCustomEditProperties column(nullptr);
    column.SetMaxValue(7);
    TcxCustomEdit* first = list->GetEditor(&column);
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->IsEditInplace());
    EXPECT_FALSE(first->Visible());
    EXPECT_EQ(first->Properties()->MaxValue(), 7);

    column.SetMaxValue(9);
    // Asking again with the same properties object finds the editor already tied to it and copies
    // the settings in once more: MaxValue goes from 7 to 9 while Count stays at 1.
    EXPECT_EQ(list->GetEditor(&column), first);
    EXPECT_EQ(list->Count(), 1);
    EXPECT_EQ(first->Properties()->MaxValue(), 9);
    EXPECT_TRUE(first->Properties()->HasPendingChange()) << "the copy was held back by the change lock";
    EXPECT_FALSE(first->Properties()->ChangeLock());
}

TEST_F(InplaceListTest, AFreeEditorServesExactlyItsClass) {
    auto column = std::make_unique<TcxCustomEditProperties>(nullptr);
    TcxCustomEdit* base = list->GetEditor(column.get());
    // Destroying the properties releases their editor but leaves it in the list. That is why Count
    // is 2 after the next request, one free base editor and one descendant, and why it is still 2
    // once the free one has been taken again.
    column.reset();

    TOtherProperties other(nullptr);
    TcxCustomEdit* descendant = list->GetEditor(&other);
    EXPECT_NE(descendant, base) << "a descendant editor class needs an editor of its own";
    EXPECT_EQ(list->Count(), 2);

    TcxCustomEditProperties next(nullptr);
    EXPECT_EQ(list->GetEditor(&next), base) << "the freed editor serves the same class";
    EXPECT_EQ(list->Count(), 2);

    // Dropping removes the editor from the list instead of leaving it free, so Count falls from 2
    // to 1.
    list->DropEditorFor(&next);
    EXPECT_EQ(list->Count(), 1);
}

TEST_F(InplaceListTest, AnEditorOfAClassIsKeptFreeUntilPropertiesTakeIt) {
    const auto baseClass = ClassOf<TcxCustomEditProperties>();
    EXPECT_EQ(list->FindEditorOfClass(baseClass), nullptr);
    // This editor is tied to a class and not yet to a properties object. Until such an object
    // claims it, repeated requests return the same editor, and FindEditorOfClass, which gave null
    // before and creates nothing, can see it.
    TcxCustomEdit* free = list->GetEditorOfClass(baseClass);
    ASSERT_NE(free, nullptr);
    EXPECT_TRUE(free->IsEditInplace());
    EXPECT_FALSE(free->Visible());
    EXPECT_EQ(list->GetEditorOfClass(baseClass), free) << "still free";
    EXPECT_EQ(list->FindEditorOfClass(baseClass), free);

    TcxCustomEditProperties column(nullptr);
    EXPECT_EQ(list->GetEditor(&column), free) << "properties of that class take the free editor";
    EXPECT_EQ(list->FindEditorOfClass(baseClass), nullptr);
    // The first editor now belongs to column, so a request by class has to create another one,
    // which brings Count to 2.
    TcxCustomEdit* second = list->GetEditorOfClass(baseClass);
    EXPECT_NE(second, free);
    EXPECT_EQ(list->Count(), 2);
}

TEST_F(InplaceListTest, TheWheelCursorIsAScreenCursor) {
    EXPECT_NE(Screen->Cursors(crcxEditMouseWheel), Screen->Cursors(crDefault));
}

TEST_F(InplaceListTest, AHiddenEditorsInvalidValueFailsEveryDeactivation) {
    TOtherProperties column(nullptr);
    int calls = 0;
    // The handler rejects any value and counts its calls, so the test can tell a repeated
    // validation from a remembered failure.
    column.OnValidate = [&](TObject*, Variant&, std::string&, bool& error) {
        ++calls;
        error = true;
    };
    TcxCustomEdit* editor = list->GetEditor(&column);
    editor->SetParent(form);
    editor->UserEditValue(Variant(std::string("bad")));
    ASSERT_TRUE(editor->EditModified());
    EXPECT_THROW(editor->DeactivateInPlace(), EcxEditValidationError);
    // The first failure must leave the value modified and not validated. If it marked the value as
    // checked, this second call would pass silently and calls would stay at 1.
    EXPECT_THROW(editor->DeactivateInPlace(), EcxEditValidationError);
    EXPECT_EQ(calls, 2);
    EXPECT_FALSE(editor->Validated());
}

}  // namespace
}  // namespace editors::testing
