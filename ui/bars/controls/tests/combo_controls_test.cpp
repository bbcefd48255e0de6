// Combos of route kinds on a toolbar of the main frame: F4, Alt+Down and
// Alt+Up toggle the list, a read-only combo never opens, the button opens
// on press and closes on release, the arrows and the wheel step through
// the strings of a closed combo and scroll an open list, Enter takes the
// string only while the text is still that string, and the open list
// follows the typed text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/forms/bitmap.h"
#include "platform/rtl/stringlist.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/controls/combo_controls.h"
#include "ui/bars/controls/tests/edit_controls_test_support.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/drop_down_list_box.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

namespace bars::testing {
namespace {

using namespace platform;

class ComboControlsTest : public EditControlsTest {
protected:
    // Both have to hold: the combo's own state and a list window that is really visible.
    bool ListShown() { return combo->IsDroppedDown() && IsWindowVisible(combo->ListBox()->Handle()); }
    // The part's rectangle is in the window's coordinates, while the simulated mouse takes screen
    // ones. A part from 100 to 116 has its centre at 108 before the conversion. The combo needs a
    // control at this moment.
    TPoint ButtonCentre() {
        const TRect& rect = ComboControl()->Parts()[epDropDown];
        return WindowOf(editBar)->ClientToScreen({(rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2});
    }
};

// Runs all nine pairs of an opening and a closing key. Each round ends with the list closed, which
// is where the next one starts.
TEST_F(ComboControlsTest, F4AltDownAndAltUpEachToggleTheList) {
    struct Toggle {
        const char* name;
        // 0 means the key is pressed alone; otherwise the modifier is held as a chord.
        UINT modifier;
        UINT key;
    };
    const std::vector<Toggle> toggles = {
        {"F4", 0, VK_F4}, {"Alt+Down", VK_MENU, VK_DOWN}, {"Alt+Up", VK_MENU, VK_UP}};
    BeginEditing(combo);
    ASSERT_TRUE(ComboControl()->Focused());
    for (const Toggle& opening : toggles)
        for (const Toggle& closing : toggles) {
            SCOPED_TRACE(std::string(opening.name) + " then " + closing.name);
            opening.modifier ? Chord(opening.modifier, opening.key) : Press(opening.key);
            EXPECT_TRUE(ListShown());
            closing.modifier ? Chord(closing.modifier, closing.key) : Press(closing.key);
            EXPECT_FALSE(ListShown());
            // The Alt of the chord was no lone Alt: editing goes on.
            EXPECT_TRUE(ComboControl()->Focused());
        }
}

// Tries both keyboard ways and the button. The focus is asserted first, since keys that never
// reached the combo would also leave the list closed.
TEST_F(ComboControlsTest, AReadOnlyComboNeverOpens) {
    combo->SetReadOnly(true);
    BeginEditing(combo);
    ASSERT_TRUE(ComboControl()->Focused());
    Press(VK_F4);
    EXPECT_FALSE(ListShown());
    Chord(VK_MENU, VK_DOWN);
    EXPECT_FALSE(ListShown());
    const TPoint button = ButtonCentre();
    screen->Click(button.X, button.Y);
    Pump();
    EXPECT_FALSE(ListShown());
}

// Four separate events, each followed by a pump. The release that ends the opening press must
// leave the list open, the second press must not close it yet, and only its release does. The
// item's index stays 0 throughout.
TEST_F(ComboControlsTest, TheButtonOpensOnPressAndClosesAnOpenListOnRelease) {
    BeginEditing(combo);
    const TPoint button = ButtonCentre();
    screen->MoveMouse(button.X, button.Y);
    Pump();
    screen->MouseDown(button.X, button.Y);
    Pump();
    EXPECT_TRUE(ListShown());
    screen->MouseUp(button.X, button.Y);
    Pump();
    EXPECT_TRUE(ListShown());
    screen->MouseDown(button.X, button.Y);
    Pump();
    EXPECT_TRUE(ListShown());
    screen->MouseUp(button.X, button.Y);
    Pump();
    EXPECT_FALSE(ListShown());
    EXPECT_EQ(combo->ItemIndex(), 0);
}

TEST_F(ComboControlsTest, ArrowsAndTheWheelStepAClosedComboAndScrollAnOpenList) {
    // Fewer rows than the combo's five strings, so that the open list has something to scroll
    // later on.
    combo->SetDropDownCount(3);
    BeginEditing(combo);
    TdxBarComboControl* control = ComboControl();
    ASSERT_EQ(control->LocalItemIndex(), 0);
    const TPoint middle = ButtonCentre();
    struct Step {
        const char* name;
        int key;    // 0: the wheel
        int wheel;  // its delta
        int index;  // the string shown afterwards
    };
    // The steps build on each other: from 0 the index goes 0, 1, 2, 1, 2, 3, 4, 4. It stops at
    // both ends instead of wrapping. One wheel notch is 120, negative towards the user, and moves
    // the index by one just as an arrow key does.
    const std::vector<Step> steps = {
        {"Up at the first string", VK_UP, 0, 0},
        {"Down", VK_DOWN, 0, 1},
        {"wheel down", 0, -120, 2},
        {"wheel up", 0, 120, 1},
        {"Down", VK_DOWN, 0, 2},
        {"Down", VK_DOWN, 0, 3},
        {"Down", VK_DOWN, 0, 4},
        {"Down past the last", VK_DOWN, 0, 4},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.key) Press(static_cast<UINT>(step.key));
        else {
            screen->Wheel(middle.X, middle.Y, step.wheel);
            Pump();
        }
        // The index and the visible text have to move together.
        EXPECT_EQ(control->LocalItemIndex(), step.index);
        EXPECT_EQ(WindowText(combo), combo->Items()->Get(step.index));
    }
    // Stepping alone changes nothing: Enter takes the string shown.
    EXPECT_EQ(combo->ItemIndex(), 0);
    Chord(VK_MENU, VK_DOWN);
    ASSERT_TRUE(ListShown());
    TdxBarDropDownListBox* list = combo->ListBox();
    // The list opens on the string stepped to, not on the item's index, which is still 0.
    EXPECT_EQ(list->ItemIndex(), 4);
    // Starts the list from its top, whatever opening it scrolled to. One notch down then moves the
    // top row from 0 to 1, while the current string stays 4.
    list->SetTopIndex(0);
    screen->Wheel(middle.X, middle.Y, -120);
    Pump();
    EXPECT_EQ(list->TopIndex(), 1);
    EXPECT_EQ(control->LocalItemIndex(), 4);
    // Closing the list does not take the string; the Enter after it does.
    Chord(VK_MENU, VK_UP);
    Press(VK_RETURN);
    EXPECT_EQ(combo->ItemIndex(), 4);
    EXPECT_EQ(combo->Text(), "Служебный");
}

// Down steps to string 1, then typing replaces its text. Enter must store neither 1 nor the old 0
// but -1, together with the typed text.
TEST_F(ComboControlsTest, EnterKeepsTheIndexWhenTheTextNoLongerIsTheString) {
    BeginEditing(combo);
    Press(VK_DOWN);
    SetKeyboardLayout(KeyboardLayout::Russian);
    ASSERT_TRUE(screen->TypeText("Заказной"));
    Pump();
    Press(VK_RETURN);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Text(), "Заказной");
}

TEST_F(ComboControlsTest, TheOpenListFollowsTheTypedText) {
    BeginEditing(combo);
    Press(VK_F4);
    ASSERT_TRUE(ListShown());
    TdxBarDropDownListBox* list = combo->ListBox();
    EXPECT_EQ(list->ItemIndex(), 0);
    SetKeyboardLayout(KeyboardLayout::Russian);
    struct Typed {
        const char* text;
        int current;   // the combo control's index
        int selected;  // the list's
    };
    // A whole string selects its row. The beginning of string 4 makes it current in the control
    // but leaves the list without a selection. Small letters still find string 3, and text that
    // begins no string gives -1 in both.
    const std::vector<Typed> cases = {
        {"Междугородный", 2, 2},
        {"Служ", 4, -1},
        {"городской расширенный", 3, 3},
        {"Ъ", -1, -1},
    };
    for (const Typed& c : cases) {
        SCOPED_TRACE(c.text);
        // Selects the whole text, so that each case replaces the previous one instead of adding to
        // it.
        SendMessage(EditWindowOf(combo), EM_SETSEL, 0, -1);
        ASSERT_TRUE(screen->TypeText(c.text));
        Pump();
        EXPECT_EQ(ComboControl()->LocalItemIndex(), c.current);
        EXPECT_EQ(list->ItemIndex(), c.selected);
        // Holds in the cases without a selection too: an index of -1 must not end up as the top
        // row.
        EXPECT_GE(list->TopIndex(), 0);
    }
    ASSERT_TRUE(ListShown());
    SaveScreen("combo_open.png");
}

TEST_F(ComboControlsTest, AnOwnerDrawnComboDrawsItsClosedBoxThroughItsHandler) {
    std::vector<int> drawn;
    TRect box{};
    combo->OnDrawItem = [&](TObject*, int index, const TRect& rect, TOwnerDrawState) {
        drawn.push_back(index);
        box = rect;
    };
    combo->SetItemIndex(2);
    // Clears the record first, so what is left comes from this repaint alone.
    const auto repaint = [&] {
        drawn.clear();
        InvalidateRect(WindowOf(editBar)->Handle(), nullptr, true);
        Pump();
    };
    repaint();
    ASSERT_FALSE(drawn.empty());
    // Looks at the last call only, as one repaint may draw the box more than once.
    EXPECT_EQ(drawn.back(), 2);
    TRect inside{};
    const TRect edit = ComboControl()->Parts()[epEdit];
    // The intersection equals the box only if the box lies wholly inside the edit part.
    // IntersectRect returns false for an empty result, so an empty box fails as well.
    EXPECT_TRUE(IntersectRect(&inside, &box, &edit) && inside == box) << "the handler draws inside the edit box";
    // While the link edits, its box is drawn with the string stepped to.
    BeginEditing(combo);
    Press(VK_DOWN);
    ASSERT_EQ(ComboControl()->LocalItemIndex(), 3);
    ASSERT_EQ(combo->EditingLink(), comboLink);
    TBitmap bitmap;
    bitmap.SetSize(200, 30);
    drawn.clear();
    // Drawn for the link being edited, the box shows string 3, the one stepped to; drawn for no
    // link, it shows the item's own index, still 2.
    combo->DrawInterior(ComboControl(), bitmap.Canvas(), {0, 0, 200, 30}, comboLink);
    combo->DrawInterior(ComboControl(), bitmap.Canvas(), {0, 0, 200, 30}, nullptr);
    EXPECT_EQ(drawn, (std::vector<int>{3, 2}));
    EXPECT_EQ(combo->ItemIndex(), 2);
}

}  // namespace
}  // namespace bars::testing
