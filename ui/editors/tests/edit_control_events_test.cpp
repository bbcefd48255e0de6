// The editor control's change events held back under their lock, the
// modified-state stack, the clear key, Tab, the activation by mouse and the
// automatic height, seen through the text editor.
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/std_edit.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "ui/editors/edit_control.h"
#include "ui/editors/inner_text_edit.h"
#include "ui/editors/repository.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors/text_edit.h"

namespace editors::testing {
namespace {

using namespace platform;

// Drives a real text editor on a form through the headless screen, with a second plain edit on the
// same form to receive the focus. Typed keys arrive as messages, so tests focus the editor, send
// the keys and run the message loop before they look at values or event counts. The locking,
// modified-state and height tests call the editor directly as well. The repository test puts
// shared properties in place of the editor's own and checks that both settings and events follow
// the switch.
class EditEventsTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 300, 150);
        edit = new TcxTextEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 150, 21);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(10, 100, 80, 22);
    }
    void TearDown() override {
        // The form was passed as owner to both editors, so deleting it frees them too; they must
        // not be deleted separately.
        delete form;
        EditorsTest::TearDown();
    }
    void Focus(TWinControl* control) {
        form->Show();
        control->SetFocus();
        HeadlessBackend::ProcessMessages();
    }

    TForm* form = nullptr;
    TcxTextEdit* edit = nullptr;
    TEdit* sink = nullptr;
};

TEST_F(EditEventsTest, ChangesUnderTheLockFireOnceWhenItEnds) {
    int changes = 0;
    edit->Properties()->OnChange = [&](TObject*) { ++changes; };
    Focus(edit);
    edit->LockInnerChange(true);
    // The lock counts. With two locks taken, the first release brings the count to 1 and fires
    // nothing, and the second brings it to 0 and fires once for the three typed characters.
    edit->LockInnerChange(true);
    screen->TypeText("abc");
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(changes, 0);
    edit->LockInnerChange(false);
    EXPECT_EQ(changes, 0) << "only the outermost unlock fires";
    edit->LockInnerChange(false);
    EXPECT_EQ(changes, 1);
    // The count is already 0, so this extra release must neither fire again nor push the count
    // negative, which would make the next lock ineffective.
    edit->LockInnerChange(false);
    EXPECT_EQ(changes, 1) << "an unlock below zero does nothing";
    edit->LockInnerChange(true);
    screen->TypeText("d");
    HeadlessBackend::ProcessMessages();
    // The second argument says whether a pending change fires on release. With false the change
    // caused by "d" is forgotten, so the counter stays at 1.
    edit->LockInnerChange(false, false);
    EXPECT_EQ(changes, 1) << "unlocking without firing drops the pending change";
}

TEST_F(EditEventsTest, TheModifiedStateStackRestoresBothFlags) {
    edit->SetModifiedFlag(false);
    edit->PushModifiedState();
    // Sets the plain modified flag along with EditModified, so the second push saves both as true
    // while the first saved both as false.
    edit->SetEditModified(true);
    edit->PushModifiedState();
    edit->SetModifiedFlag(false);
    EXPECT_FALSE(edit->Modified());
    // The stack works last in, first out: this pop brings back true and true, and the next one
    // brings back false and false.
    edit->PopModifiedState();
    EXPECT_TRUE(edit->Modified());
    EXPECT_TRUE(edit->EditModified());
    edit->PopModifiedState();
    EXPECT_FALSE(edit->Modified());
    EXPECT_FALSE(edit->EditModified());
    edit->SetModifiedFlag(true);
    EXPECT_FALSE(edit->EditModified()) << "a True modified flag leaves EditModified alone";
}

TEST_F(EditEventsTest, TheClearKeyEmptiesTheValueAsTheUser) {
    edit->Properties()->SetClearKey(ShortCut(VK_DELETE, scCtrl));
    edit->SetText("route");
    Focus(edit);
    // Control has to be held down while Delete is pressed, because the shortcut is compared with
    // the modifiers included.
    screen->KeyDown(VK_CONTROL);
    screen->PressKey(VK_DELETE);
    screen->KeyUp(VK_CONTROL);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(edit->DisplayText(), "");
    // Clearing leaves a Null value and not an empty string, and it marks the editor as modified
    // just as typing would.
    EXPECT_TRUE(edit->EditValue().IsNull());
    EXPECT_TRUE(edit->Modified());
}

TEST_F(EditEventsTest, TabMovesTheFocusOn) {
    Focus(edit);
    screen->PressKey(VK_TAB);
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(sink->Focused());
}

TEST_F(EditEventsTest, ASecondPressWhileTheTimerRunsIsADoubleClick) {
    auto* inplace = new TcxTextEdit(form, true);
    inplace->SetParent(form);
    inplace->SetBounds(10, 40, 150, 21);
    inplace->SetVisible(false);
    int doubleClicks = 0;
    inplace->OnDblClick = [&](TObject*) { ++doubleClicks; };
    form->Show();
    HeadlessBackend::ProcessMessages();
    // The activation counts as the first press and starts the double-click timer. The single click
    // sent below therefore arrives as the second press and completes a double click.
    inplace->ActivateByMouse(ssLeft, 20, 45);
    EXPECT_TRUE(inplace->Visible());
    EXPECT_TRUE(inplace->Activated());
    // The click point is given in the editor's client coordinates and has to be converted, because
    // the screen takes screen coordinates.
    const TPoint p = inplace->ClientToScreen({60, 10});
    screen->Click(p.X, p.Y);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(EditEventsTest, TheAutomaticHeightFollowsTheFont) {
    ASSERT_TRUE(edit->AutoSize());
    const int height = edit->Height();
    TFont* font = edit->Styles()->NormalStyle()->GetFont();
    // A negative font height gives the character height in pixels, here 24, which no longer fits
    // the original editor height.
    font->SetHeight(-24);
    edit->Styles()->NormalStyle()->SetFont(font);
    const int grown = edit->Height();
    EXPECT_GT(grown, height);
    // While automatic sizing is on, the requested height of 21 is overruled by the height the font
    // needs. The same call after SetAutoSize(false) is taken literally.
    edit->SetBounds(edit->Left(), edit->Top(), 150, 21);
    EXPECT_EQ(edit->Height(), grown);
    edit->SetAutoSize(false);
    edit->SetBounds(edit->Left(), edit->Top(), 150, 21);
    EXPECT_EQ(edit->Height(), 21);
}

// A repository item that hands out text editor properties, the kind the text editor accepts.
class TTextItem : public Derive<TTextItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override { return ClassOf<TcxTextEditProperties>(); }
};

// A repository item that hands out the base properties, which lack what a text editor needs, so
// the editor has to refuse it.
class TPlainItem : public Derive<TPlainItem, TcxEditRepositoryItem> {
public:
    using Derive::Derive;
    ClassRef<TcxCustomEditProperties> GetPropertiesClass() const override {
        return ClassOf<TcxCustomEditProperties>();
    }
};

TEST_F(EditEventsTest, ARepositoryItemsPropertiesTakeThePlaceOfTheOwnOnes) {
    TcxEditRepository repository(form);
    TcxEditRepositoryItem* item = repository.MakeItem(ClassOf<TTextItem>());
    // The cast holds because the item's class names TcxTextEditProperties as the class of its
    // properties.
    auto* shared = static_cast<TcxTextEditProperties*>(item->Properties());
    shared->SetMaxLength(3);
    int changes = 0;
    shared->OnChange = [&](TObject*) { ++changes; };
    edit->SetRepositoryItem(item);
    EXPECT_EQ(edit->ActiveProperties(), shared);
    EXPECT_EQ(edit->InnerTextEditControl()->MaxLength(), 3);
    shared->SetMaxLength(5);
    EXPECT_EQ(edit->InnerTextEditControl()->MaxLength(), 5) << "changes of the item reach the editor";
    Focus(edit);
    screen->TypeText("ab");
    HeadlessBackend::ProcessMessages();
    // Each of the two typed characters is one change. The handler is set on the item's properties,
    // not on the editor's own, so the count shows where the editor looks for its events.
    EXPECT_EQ(changes, 2) << "the item's OnChange fires for the editor";

    TcxEditRepositoryItem* plain = repository.MakeItem(ClassOf<TPlainItem>());
    try {
        edit->SetRepositoryItem(plain);
        FAIL() << "an item of another kind was accepted";
    } catch (const EcxEditError& e) {
        EXPECT_STREQ(e.what(), "The repository item is not acceptable");
    }
    // The refused assignment must leave the earlier item in place and not end with no item.
    EXPECT_EQ(edit->RepositoryItem(), item);

    // The editor still refers to the item at this point. Deleting it has to clear that reference
    // and bring the editor back to its own properties, otherwise it would go on using freed ones.
    delete item;
    EXPECT_EQ(edit->RepositoryItem(), nullptr);
    EXPECT_EQ(edit->ActiveProperties(), edit->Properties());
    edit->Properties()->SetMaxLength(7);
    EXPECT_EQ(edit->InnerTextEditControl()->MaxLength(), 7) << "the own properties are heard again";
}

}  // namespace
}  // namespace editors::testing
