// Edit buttons: the one default button, the glyph made on demand, refused
// widths, visible captions, change notification, and the button view
// info's repaint test.
#include "ui/editors/edit_buttons.h"

#include "platform/forms/bitmap.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/foundation/graphics/region.h"

namespace editors::testing {
namespace {

using namespace platform;

// Exercises a button collection that has no owner and counts its change notifications. Buttons are
// created through the collection, and what happens to a button, including a change to its glyph
// bitmap, reaches the collection's OnChange, which the fixture turns into a counter. Creating and
// preparing buttons can raise that counter too, so tests that check it set it to zero just before
// the step they measure. The last test works on button view infos alone and compares an old state
// with a new one to decide whether a repaint is needed.
class EditButtonsTest : public EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        buttons = std::make_unique<TcxEditButtons>(nullptr);
        buttons->OnChange = [this](TObject*) { ++changes; };
    }
    void TearDown() override {
        // The collection is released before the base fixture is torn down, since the handler set
        // in SetUp refers to this object and the buttons may rely on what the base set up.
        buttons.reset();
        EditorsTest::TearDown();
    }
    std::unique_ptr<TcxEditButtons> buttons;
    int changes = 0;
};

TEST_F(EditButtonsTest, ANewButtonHasItsDefaults) {
    TcxEditButton* b = buttons->NewButton();
    EXPECT_EQ(b->Kind(), bkDown);
    EXPECT_EQ(b->ContentAlignment(), taCenter);
    EXPECT_TRUE(b->Enabled());
    EXPECT_TRUE(b->Visible());
    EXPECT_TRUE(b->Stretchable());
    EXPECT_FALSE(b->Default());
    EXPECT_EQ(b->TextColor(), clBtnText);
    EXPECT_EQ(b->Width(), 0);
}

TEST_F(EditButtonsTest, OnlyOneButtonIsDefault) {
    for (int i = 0; i < 3; ++i) buttons->NewButton();
    // Making a button the default takes the mark from the one that had it, so after these three
    // calls just button 2 has it.
    buttons->ButtonAt(0)->SetDefault(true);
    buttons->ButtonAt(1)->SetDefault(true);
    buttons->ButtonAt(2)->SetDefault(true);
    EXPECT_FALSE(buttons->ButtonAt(0)->Default());
    EXPECT_FALSE(buttons->ButtonAt(1)->Default());
    EXPECT_TRUE(buttons->ButtonAt(2)->Default());

    buttons->ButtonAt(0)->SetDefault(true);
    // Button 2 lost the mark when button 0 took it in the line above. Clearing button 0 therefore
    // leaves no default button at all, and the mark does not go back to its former holder.
    buttons->ButtonAt(0)->SetDefault(false);
    EXPECT_FALSE(buttons->ButtonAt(0)->Default());
    EXPECT_FALSE(buttons->ButtonAt(2)->Default()) << "clearing one button sets no other";
}

TEST_F(EditButtonsTest, GlyphIsMadeOnFirstReadAndFreedByNull) {
    TcxEditButton* b = buttons->NewButton();
    // HasGlyph has to be asked first, because calling Glyph() creates an empty bitmap and would
    // change the answer.
    EXPECT_FALSE(b->HasGlyph());
    ASSERT_NE(b->Glyph(), nullptr);
    EXPECT_TRUE(b->Glyph()->Empty());
    b->SetGlyph(nullptr);
    EXPECT_FALSE(b->HasGlyph());

    TBitmap picture;
    picture.SetSize(8, 6);
    changes = 0;
    b->SetGlyph(&picture);
    EXPECT_EQ(b->Glyph()->Width(), 8);
    // The button keeps a copy in a bitmap of its own, so the local picture can go out of scope
    // while the button lives on.
    EXPECT_NE(b->Glyph(), &picture);
    // At least one report is required and the exact number is left open, since replacing a picture
    // may take several steps inside the bitmap.
    EXPECT_GE(changes, 1);
    changes = 0;
    b->Glyph()->SetSize(10, 10);
    EXPECT_GE(changes, 1) << "a change of the owned bitmap reports a change of the button";
}

TEST_F(EditButtonsTest, SettersReportOnlyRealChanges) {
    TcxEditButton* b = buttons->NewButton();
    changes = 0;
    // A negative width is refused and the width stays 0. As that is also the value before the
    // call, it does not count as a change, and neither do the two setters after it, which repeat
    // the defaults.
    b->SetWidth(-5);
    EXPECT_EQ(b->Width(), 0);
    b->SetKind(bkDown);
    b->SetVisible(true);
    EXPECT_EQ(changes, 0);
    b->SetWidth(20);
    b->SetKind(bkEllipsis);
    // One report for the new width and one for the new kind; the counter still stood at 0 from the
    // three calls without effect.
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(b->Width(), 20);
}

TEST_F(EditButtonsTest, VisibleCaptionDropsAcceleratorMarks) {
    TcxEditButton* b = buttons->NewButton();
    // A single "&" marks the accelerator and is dropped, while "&&" stands for a literal
    // ampersand, so "Save && Close" shows as "Save & Close".
    const struct {
        const char* caption;
        const char* visible;
    } cases[] = {{"&Open", "Open"}, {"Save && Close", "Save & Close"}, {"Plain", "Plain"}};
    for (const auto& c : cases) {
        b->SetCaption(c.caption);
        EXPECT_EQ(b->VisibleCaption(), c.visible) << c.caption;
    }
}

TEST_F(EditButtonsTest, AssignCopiesEverythingInOneChange) {
    TcxEditButtons other(nullptr);
    TcxEditButton* source = other.NewButton();
    source->SetCaption("&Go");
    source->SetKind(bkText);
    source->SetWidth(30);
    source->SetTag(7);
    source->SetHint("go there");
    source->SetLeftAlignment(true);
    source->SetEnabled(false);
    // Reading Glyph() creates the source's bitmap, and sizing it to 4 by 4 gives Assign a picture
    // to copy.
    source->Glyph()->SetSize(4, 4);

    TcxEditButton* target = buttons->NewButton();
    // A second, hidden button makes the collection hold two, so the visible count of 1 at the end
    // shows that hidden buttons are left out.
    buttons->NewButton()->SetVisible(false);
    changes = 0;
    target->Assign(source);
    // Eight settings differ between source and target, yet Assign has to gather them into a single
    // report.
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(target->Caption(), "&Go");
    EXPECT_EQ(target->VisibleCaption(), "Go");
    EXPECT_EQ(target->Kind(), bkText);
    EXPECT_EQ(target->Width(), 30);
    EXPECT_EQ(target->Tag(), 7);
    EXPECT_EQ(target->Hint(), "go there");
    EXPECT_TRUE(target->LeftAlignment());
    EXPECT_FALSE(target->Enabled());
    EXPECT_EQ(target->Glyph()->Width(), 4);
    EXPECT_EQ(buttons->VisibleCount(), 1);
}

TEST_F(EditButtonsTest, ViewInfoRepaintsOnlyWhenWhatShowsDiffers) {
    TcxEditButtonViewInfo old;
    old.Bounds = {10, 2, 27, 19};
    old.State = ebsNormal;
    TcxEditButtonViewInfo now;
    now.Assign(&old);
    // The caption is not part of the comparison. The two infos now differ in this field alone, and
    // the changed region must still be empty.
    now.Caption = "ignored";
    EXPECT_TRUE(now.GetChangedRegion(old)->IsEmpty());
    EXPECT_FALSE(now.RepaintChanges(nullptr, old, {0, 0}));

    const struct {
        const char* name;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*change)(TcxEditButtonViewInfo&);
    } cases[] = {
        {"state", [](TcxEditButtonViewInfo& v) { v.State = ebsSelected; }},
        {"style", [](TcxEditButtonViewInfo& v) { v.ButtonStyle = btsUltraFlat; }},
        {"background", [](TcxEditButtonViewInfo& v) { v.BackgroundColor = clRed; }},
        {"theme state", [](TcxEditButtonViewInfo& v) { v.ThemeState = 3; }},
    };
    for (const auto& c : cases) {
        TcxEditButtonViewInfo changed;
        // Starting again from a copy of the old state means that exactly one field differs in each
        // case, so a failure points to the field that was not compared.
        changed.Assign(&old);
        c.change(changed);
        auto region = changed.GetChangedRegion(old);
        EXPECT_FALSE(region->IsEmpty()) << c.name;
        EXPECT_TRUE(changed.RepaintChanges(nullptr, old, {0, 0})) << c.name;
    }
}

}  // namespace
}  // namespace editors::testing
