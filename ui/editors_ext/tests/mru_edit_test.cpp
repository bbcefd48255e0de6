// The recent-items edit: new texts on top, listed ones moved there, the
// list cut to MaxItemCount with an event per deleted item; the control adds
// what is posted, confirmed or picked, its ellipsis fires its own event,
// and a picture of the edits in the four looks.
#include "ui/editors_ext/mru_edit.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/rtl/stringlist.h"
#include "ui/editors/edit_buttons.h"
#include "platform/user/keys.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors_ext/tests/number_edit_test_support.h"
#include "ui/foundation/containers/container_style.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace editors::testing {
namespace {

using namespace platform;

// Tests the recent-items edit at two levels: the properties object alone, changed through AddItem
// and SetMaxItemCount, and the control on a form, driven by focus and keys. List contents are read
// through ItemsOf, which copies the lookup items from top to bottom so that one comparison covers
// both texts and order. Event handlers append to vectors kept in the fixtures. Those logs are not
// cleared between steps, so a later expectation covers everything since the handler was set, and
// an unchanged log proves that a step fired nothing.
std::vector<std::string> ItemsOf(const TcxMRUEditProperties& p) {
    std::vector<std::string> out;
    for (int i = 0; i < p.LookupItems()->Count(); ++i) out.push_back(p.LookupItems()->Get(i));
    return out;
}

class MRUEditTest : public EditorsTest {
public:
    // Adds straight to the lookup list and not through AddItem, so the first text given stays on
    // top.
    void Fill(const std::vector<std::string>& texts) {
        for (const std::string& t : texts) props.LookupItems()->Add(t);
    }
    void LogDeletions(TcxCustomMRUEditProperties*, int index) { deleted.push_back(index); }
    void LogNewText(TObject*, const std::string& text) { newTexts.push_back(text); }

    TcxMRUEditProperties props{nullptr};
    std::vector<int> deleted;
    std::vector<std::string> newTexts;
};

TEST_F(MRUEditTest, NewTextsGoOnTopAndTheListIsCutFromTheEnd) {
    Fill({"A", "B", "C"});
    props.SetMaxItemCount(3);
    props.OnDeleteLookupItem = TcxMRUEditDeleteLookupItemEvent(this, &MRUEditTest::LogDeletions);
    props.OnNewLookupDisplayText = TcxNewLookupDisplayTextEvent(this, &MRUEditTest::LogNewText);

    props.AddItem("D", true);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"D", "A", "B"}));
    // D at the top makes the list D, A, B, C; with a limit of 3 the item at index 3, C, is the one
    // cut.
    EXPECT_EQ(deleted, std::vector<int>{3});
    EXPECT_EQ(newTexts, std::vector<std::string>{"D"});

    // B is already listed at index 2, so it only moves to the top. The count stays 3, hence no
    // deletion and no new-text event.
    props.AddItem("B", true);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"B", "D", "A"}));
    props.AddItem("B", true);
    props.AddItem("", true);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"B", "D", "A"}));
    EXPECT_EQ(deleted, std::vector<int>{3}) << "a first or empty text changes nothing";
    EXPECT_EQ(newTexts, std::vector<std::string>{"D"});
}

TEST_F(MRUEditTest, MaxItemCountIsNeverNegativeAndLoweringItCutsAtOnce) {
    props.SetMaxItemCount(-5);
    EXPECT_EQ(props.MaxItemCount(), 0);
    Fill({"A", "B", "C", "D"});
    props.AddItem("E", false);
    EXPECT_EQ(props.LookupItems()->Count(), 5) << "0 never cuts";

    props.OnDeleteLookupItem = TcxMRUEditDeleteLookupItemEvent(this, &MRUEditTest::LogDeletions);
    props.SetMaxItemCount(2);
    EXPECT_EQ(ItemsOf(props), (std::vector<std::string>{"E", "A"}));
    // The cut runs from the end: E, A, B, C, D with a limit of 2 loses index 4, then 3, then 2.
    // Going backwards keeps the indexes of the remaining items unchanged.
    EXPECT_EQ(deleted, (std::vector<int>{4, 3, 2}));
}

// A handler that shortens the list itself: the count is read again after
// it, so no further item is lost and an emptied list is not indexed.
TEST_F(MRUEditTest, AHandlerThatDeletesItemsItselfLosesNothingMore) {
    struct Case {
        const char* name;
        bool clear;
        std::vector<std::string> expected;
    };
    // Four items and a limit of 2. In the first case the handler removes D at index 3 and C at
    // index 2 itself, and A and B must survive. In the second the first call empties the list, and
    // the cut has to stop there.
    const Case cases[] = {
        {"deletes the item it is told of", false, {"A", "B"}},
        {"clears the list", true, {}},
    };
    for (const Case& c : cases) {
        TcxMRUEditProperties p(nullptr);
        for (const char* t : {"A", "B", "C", "D"}) p.LookupItems()->Add(t);
        struct Handler {
            bool clear;
            void Run(TcxCustomMRUEditProperties* sender, int index) {
                if (clear)
                    sender->LookupItems()->Clear();
                else
                    sender->LookupItems()->Delete(index);
            }
        } handler{c.clear};
        p.OnDeleteLookupItem = TcxMRUEditDeleteLookupItemEvent(&handler, &Handler::Run);
        p.SetMaxItemCount(2);
        EXPECT_EQ(ItemsOf(p), c.expected) << c.name;
    }
}

TEST_F(MRUEditTest, TheEllipsisIsButtonOneAndHidesWithShowEllipsis) {
    // Asserted, not just expected, because the lines below index button 1.
    ASSERT_EQ(props.Buttons()->Count(), 2);
    EXPECT_EQ(props.GlyphButtonIndex(), 1);
    EXPECT_TRUE(props.Buttons()->ButtonAt(1)->Default());
    EXPECT_EQ(props.DropDownListStyle(), lsEditList);
    EXPECT_TRUE(props.RecentItemsMode());
    // With the ellipsis hidden the glyph button moves from index 1 to the drop-down button at
    // index 0.
    props.SetShowEllipsis(false);
    EXPECT_FALSE(props.Buttons()->ButtonAt(1)->Visible());
    EXPECT_EQ(props.GlyphButtonIndex(), 0);

    TcxMRUEditProperties copy(nullptr);
    props.SetMaxItemCount(4);
    copy.Assign(&props);
    EXPECT_EQ(copy.MaxItemCount(), 4);
    // A new object starts with the ellipsis shown, so false here must have come through Assign.
    EXPECT_FALSE(copy.ShowEllipsis());
}

// Puts the edit on the form of the base fixture with three items and a limit of 3, so the first
// new text already forces a cut. Both events write to one log, which makes their order relative to
// each other testable.
class MRUEditControlTest : public NumberEditTest {
protected:
    void SetUp() override {
        NumberEditTest::SetUp();
        edit = new TcxMRUEdit(form);
        edit->SetParent(form);
        edit->SetBounds(10, 10, 180, 21);
        for (const char* t : {"A", "B", "C"}) edit->Properties()->LookupItems()->Add(t);
        edit->Properties()->SetMaxItemCount(3);
        // The handlers are set after the items and the limit, so the log holds only what a test
        // itself causes.
        edit->Properties()->OnDeleteLookupItem = [this](TcxCustomMRUEditProperties*, int index) {
            events.push_back("delete " + std::to_string(index));
        };
        edit->Properties()->OnNewLookupDisplayText = [this](TObject*, const std::string& text) {
            events.push_back("new " + text);
        };
    }
    void Post(const std::string& text) {
        Focus(edit);
        // Selecting the whole text lets the typed text replace it; otherwise the second Post would
        // type B next to the D left by the first.
        edit->SetSelStart(0);
        edit->SetSelLength(static_cast<int>(edit->Text().size()));
        Type(text);
        Press(VK_RETURN);
    }

    TcxMRUEdit* edit = nullptr;
    std::vector<std::string> events;
};

TEST_F(MRUEditControlTest, PostedTextsGoToTheTopInTheOrderOfTheExample) {
    Post("D");
    EXPECT_EQ(ItemsOf(*edit->Properties()), (std::vector<std::string>{"D", "A", "B"}));
    // The new text is announced before the item pushed out by it, C at index 3, is reported as
    // deleted.
    EXPECT_EQ(events, (std::vector<std::string>{"new D", "delete 3"}));
    Post("B");
    EXPECT_EQ(ItemsOf(*edit->Properties()), (std::vector<std::string>{"B", "D", "A"}));
    Post("B");
    EXPECT_EQ(events.size(), 2u) << "a text already first changes nothing";
    // Leaving the edit must not add the text again or reorder the list after Enter has already
    // posted it.
    Focus(sink);
    EXPECT_EQ(ItemsOf(*edit->Properties()), (std::vector<std::string>{"B", "D", "A"}));
}

TEST_F(MRUEditControlTest, EnterOnAHighlightedListItemTakesItWithoutTheTypedText) {
    Focus(edit);
    Type("Z");
    // F4 is sent only if typing has not opened the list by itself, so the test holds either way.
    if (!edit->DroppedDown()) Press(VK_F4);
    ASSERT_TRUE(edit->DroppedDown());
    Press(VK_DOWN);
    Press(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    const auto items = ItemsOf(*edit->Properties());
    EXPECT_EQ(std::count(items.begin(), items.end(), "Z"), 0) << "the typed text is not added";
    // Compared with the edit's own text, so the test does not depend on which item Down
    // highlights.
    EXPECT_EQ(items.front(), edit->Text());
}

TEST_F(MRUEditControlTest, TheClickKeyFiresTheEllipsisEventOnly) {
    int clicks = 0;
    edit->Properties()->OnButtonClick = [&](TObject* sender) {
        EXPECT_EQ(sender, edit);
        ++clicks;
    };
    Focus(edit);
    // Ctrl has to be down while Enter is pressed, so it is held by separate calls around Press,
    // which sends a single key.
    screen->KeyDown(VK_CONTROL);
    Press(VK_RETURN);
    screen->KeyUp(VK_CONTROL);
    HeadlessBackend::ProcessMessages();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(edit->Properties()->ClickKey(), 16397);
}

TEST_F(MRUEditControlTest, TheGlyphButtonShowsTheGlyphElseTheEllipsisElseTheArrow) {
    TcxEditButtons* buttons = edit->Properties()->Buttons();
    EXPECT_EQ(buttons->ButtonAt(1)->Kind(), bkEllipsis);
    EXPECT_EQ(buttons->ButtonAt(0)->Kind(), bkDown);
    TBitmap glyph;
    // The bitmap gets a size but is never painted; only the button kinds are checked.
    glyph.SetSize(8, 8);
    edit->Properties()->SetButtonGlyph(&glyph);
    EXPECT_EQ(buttons->ButtonAt(1)->Kind(), bkGlyph);
    // The glyph follows the glyph button: once button 1 is hidden, button 0 changes from bkDown to
    // bkGlyph.
    edit->Properties()->SetShowEllipsis(false);
    EXPECT_FALSE(buttons->ButtonAt(1)->Visible());
    EXPECT_EQ(buttons->ButtonAt(0)->Kind(), bkGlyph) << "the drop-down button takes the glyph";
}

TEST_F(MRUEditControlTest, PictureOfRecentItemsEditsInTheFourLooks) {
    // Wider than the fixture's 400, because the second column starts at 220 and its edits end at
    // 400.
    form->SetBounds(0, 0, 420, 260);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    for (int l = 0; l < 4; ++l) {
        auto* other = new TcxMRUEdit(form);
        other->SetParent(form);
        // Rows start at 10, 38, 66 and 94, which leaves 7 pixels between edits of height 21.
        other->SetBounds(220, 10 + l * 28, 180, 21);
        other->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
        other->SetText(l % 2 ? "route2.mrt" : "Городской");
    }
    edit->SetText("B");
    Focus(edit);
    // Alt+Down opens the list of the fixture's own edit, which is still open when the screen is
    // saved.
    screen->KeyDown(VK_MENU);
    Press(VK_DOWN);
    screen->KeyUp(VK_MENU);
    HeadlessBackend::ProcessMessages();
    EXPECT_TRUE(edit->DroppedDown());
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/mru_edits.png"));
}

}  // namespace
}  // namespace editors::testing
