// The helpers of a toolbar and its item controls on the item controls'
// minimal bar window: children with the caption-button group last, indexes
// out of range, places and states of a shown and a hidden toolbar, arrows
// turned on a vertical toolbar, key tips of shown and hidden items, and a
// helper that outlives its control.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "platform/user/keys.h"
#include "platform/user/window.h"
#include "ui/bars/access/access_seams.h"
#include "ui/bars/access/bar_control_helpers.h"
#include "ui/bars/access/caption_button_helpers.h"
#include "ui/bars/access/item_control_helpers.h"
#include "ui/bars/controls/item_control.h"
#include "ui/bars/controls/tests/controls_test_support.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/hooks/bar_hook_seams.h"
#include "ui/bars/hooks/tests/hooks_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_item.h"
#include "ui/bars/items/item_links.h"

namespace bars::testing {
namespace {

using namespace platform;

// One toolbar: its window handle, layout and helpers.
class ToolbarSeams : public TdxBarAccessSeams, public TdxBarHookSeams {
public:
    // Stays null until SetUp has laid out the bar, yet the seams are installed before the bar
    // window is made. The answers that use this pointer therefore check it first.
    TestBarWindow* window = nullptr;
    HWND handle = nullptr;
    std::vector<TdxBarItemControl*> laidOut;
    // The helper pointers in this class hold no reference; the fixture's `held` list keeps the
    // helpers alive.
    TdxBarAccessibilityHelper* barHelper = nullptr;
    TdxBarAccessibilityHelper* captionButtons = nullptr;
    TCustomdxBarControl* linked = nullptr;
    TdxBarAccessibilityHelper* linkedHelper = nullptr;
    std::map<TdxBarItemControl*, TdxBarAccessibilityHelper*> items;
    // Clicks and mode changes are logged in the order they happen, so a test can compare the
    // sequence as well as the set.
    std::vector<std::string> calls;

    HWND BarControlWindow(TCustomdxBarControl* control) override {
        return window && control == window->Handle() ? handle : nullptr;
    }
    TdxBarAccessibilityHelper* BarControlHelper(TCustomdxBarControl* control) override {
        // Two bars have a helper here: the toolbar under test and, once a test sets it, the linked
        // bar. A null control never matches an unset `linked`.
        if (window && control == window->Handle()) return barHelper;
        return control && control == linked ? linkedHelper : nullptr;
    }
    TdxBarAccessibilityHelper* ItemControlHelper(TdxBarItemControl* control) override {
        // Looked up with find, so asking for an unknown or erased control gives null and adds no
        // entry.
        auto it = items.find(control);
        return it == items.end() ? nullptr : it->second;
    }
    std::vector<TdxBarItemControl*> LaidOutControls(TCustomdxBarControl*) override { return laidOut; }
    TdxBarAccessibilityHelper* CaptionButtonsHelper(TCustomdxBarControl*) override { return captionButtons; }
    TCustomdxBarControl* LinkedBarControl(TCustomdxBarControl*) override { return linked; }
    TdxBarItemControl* SelectedItemControl(TCustomdxBarControl*) override { return window ? window->selected : nullptr; }
    void ClickItemControl(TdxBarItemControl* control) override { calls.push_back("Click " + control->Item()->Caption()); }
    std::vector<TdxBarAccessibilityHelper*> captionButtonHelpers;
    int CaptionButtonCount(TCustomdxBarControl*) override { return static_cast<int>(captionButtonHelpers.size()); }
    TdxBarAccessibilityHelper* CaptionButtonHelper(TCustomdxBarControl*, int index) override {
        // The index is not checked; it must lie between 0 and CaptionButtonCount() - 1.
        return captionButtonHelpers[static_cast<std::size_t>(index)];
    }
    // Client coordinates, wide enough for three slots of 16: 250 + 3 * 16 = 298.
    TRect CaptionButtonsBounds(TCustomdxBarControl*) override { return {250, 2, 298, 18}; }
    TRect CaptionButtonBounds(TCustomdxBarControl*, int index) override {
        // Button 1 gets an empty rectangle, which its helper must report as invisible. Button 0
        // spans 250 to 266 and button 2 spans 282 to 298, so the slot between them stays free.
        return index == 1 ? TRect{} : TRect{250 + 16 * index, 2, 266 + 16 * index, 18};
    }
    void ClickCaptionButton(TCustomdxBarControl*, int index) override { calls.push_back("Caption button " + std::to_string(index)); }
    void LeaveKeyboardNavigation(TCustomdxBarControl*) override { calls.push_back("Leave"); }
    void EndKeyboardMode() override { calls.push_back("EndKeyboardMode"); }
};


// Receives a forwarded key tip and writes 2 through the caller's pointer, so that integer must
// live until the tip has run.
class Target : public Derive<Target, TdxBarAccessibilityHelper> {
public:
    explicit Target(int* seen) : Derive(nullptr), seen_(seen) {}
    void KeyTipExecuted(TdxBarAccessibilityHelper*) override { *seen_ = 2; }

private:
    int* seen_;
};
class Linked : public Derive<Linked, TdxBarAccessibilityHelper> {
public:
    explicit Linked(TdxBarAccessibilityHelper* child) : Derive(nullptr), child_(child) {}

protected:
    // Gives a child at index 2 alone, the position of the hidden button in its own toolbar, so
    // forwarding to another position would not reach the target.
    TcxAccessibilityHelper* ChildHelper(int index) override { return index == 2 ? child_ : nullptr; }
    int ChildCount() override { return 3; }

private:
    TdxBarAccessibilityHelper* child_;
};

class BarHelpersTest : public ItemControlsTest {
protected:
    void SetUp() override {
        ItemControlsTest::SetUp();
        // The seams go in before the links and the window are made, so that questions asked while
        // those are built already reach the fixture's answers.
        SetBarSeams(&seams);
        SetBarAccessSeams(&toolbar);
        SetBarHookSeams(&toolbar);
        links = MakeLinks();
        for (const char* caption : {"&Создать", "Открыть", "&Сохранить"}) {
            auto* button = new TdxBarButton(form);
            Place(links, button, caption, 0);
            buttons.push_back(button);
        }
        // The second caption has no accelerator mark, so its key tip can come from this shortcut:
        // Ctrl plus the Latin letter O.
        buttons[1]->SetShortCut(0x4000 + 'O');
        window = MakeWindow(links, wkToolbar);
        window->Layout(4, 2);
        toolbar.window = window;
        // The screen origin (100, 50) is what the tests add to client coordinates. Hiding this
        // handle is how a test hides the whole toolbar.
        toolbar.handle = CreateRecordingWindow(nullptr, {100, 50, 400, 80}, false);
        for (int i = 0; i < 3; ++i) {
            TdxBarItemControl* control = window->ControlAt(i);
            controls.push_back(control);
            // Filled in link order, so position i in `laidOut`, `controls` and `buttons` means the
            // same item.
            toolbar.laidOut.push_back(control);
            toolbar.items[control] = Hold(new TdxBarButtonControlAccessibilityHelper(control));
        }
        toolbar.barHelper = Hold(new TdxBarControlAccessibilityHelper(window->Handle()));
        toolbar.captionButtons = Hold(new TdxBarCaptionButtonsAccessibilityHelper(window->Handle()));
        for (int i = 0; i < 3; ++i)
            toolbar.captionButtonHelpers.push_back(Hold(new TdxBarCaptionButtonAccessibilityHelper(window->Handle(), i)));
    }
    void TearDown() override {
        // The references are dropped while the seams are still installed and the window handle
        // still exists.
        for (TdxBarAccessibilityHelper* helper : held) helper->_Release();
        SetBarHookSeams(nullptr);
        SetBarAccessSeams(nullptr);
        SetBarSeams(nullptr);
        DestroyWindow(toolbar.handle);
        ItemControlsTest::TearDown();
    }
    TdxBarAccessibilityHelper* Hold(TdxBarAccessibilityHelper* helper) {
        // The fixture's own reference keeps a helper alive even after its control is freed;
        // TearDown gives it back.
        helper->_AddRef();
        held.push_back(helper);
        return helper;
    }
    TdxBarAccessibilityHelper* Bar() { return toolbar.barHelper; }
    // The map's operator[] inserts a null entry for a missing key, so a test that erases an item
    // must fetch its helper beforehand.
    TdxBarAccessibilityHelper* Item(int i) { return toolbar.items[controls[static_cast<std::size_t>(i)]]; }

    class VerticalSeams : public ControlWindowSeams {
    public:
        // Read anew at each question, so a test can turn the toolbar in the middle of its run
        // without registering the seams again.
        bool vertical = false;
        bool HasVerticalOrientation(TCustomdxBarControl*) override { return vertical; }
    } seams;
    ToolbarSeams toolbar;
    TdxBarItemLinks* links = nullptr;
    TestBarWindow* window = nullptr;
    std::vector<TdxBarButton*> buttons;
    std::vector<TdxBarItemControl*> controls;
    std::vector<TdxBarAccessibilityHelper*> held;
};

TEST_F(BarHelpersTest, AToolbarListsItsControlsThenItsCaptionButtons) {
    // Three items and one entry for the caption-button group, which takes index 3; the group's own
    // buttons are not counted here.
    EXPECT_EQ(Bar()->Children(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Bar()->BarChild(i), Item(i));
        EXPECT_EQ(Bar()->IndexOf(Item(i)), i);
        EXPECT_EQ(Item(i)->BarParent(), Bar());
    }
    EXPECT_EQ(Bar()->BarChild(3), toolbar.captionButtons);
    EXPECT_EQ(Bar()->IndexOf(toolbar.captionButtons), 3);
    // Just before the first, just past the last, and far outside: with four children the valid
    // indexes are 0 to 3.
    for (int index : {-1, 4, 100}) EXPECT_EQ(Bar()->BarChild(index), nullptr) << index;
    EXPECT_EQ(Bar()->NavigationRoot(), Bar());
    EXPECT_EQ(Bar()->NextChildForNavigation(3, 0), nullptr);
    EXPECT_EQ(Bar()->NextChildForNavigation(7, 1), nullptr);
    EXPECT_EQ(Bar()->NextChildForNavigation(0, 4), Item(0));
    // The answer is the last item, at index 2, and not the caption-button group that follows it at
    // index 3.
    EXPECT_EQ(Bar()->NextChildForNavigation(0, 5), Item(2));
}

TEST_F(BarHelpersTest, AShownToolbarGivesScreenPlacesAndAHiddenOneNone) {
    EXPECT_EQ(Bar()->State(), StateNormal);
    EXPECT_EQ(Bar()->Bounds(), (TRect{100, 50, 400, 80}));
    TRect expected = controls[1]->ItemBounds();
    // Item bounds are in client coordinates, while the helper answers in screen coordinates, hence
    // the shift by the window's origin.
    OffsetRect(&expected, 100, 50);
    EXPECT_EQ(Item(1)->Bounds(), expected);
    EXPECT_TRUE(Item(1)->Selectable());

    ShowWindow(toolbar.handle, SW_HIDE);
    for (TdxBarAccessibilityHelper* helper : {Bar(), Item(0), Item(1), Item(2)}) {
        EXPECT_EQ(helper->State(), StateInvisible);
        EXPECT_EQ(helper->Bounds(), TRect{});
        // The toolbar's own answer is left open by the second condition; what is required is that
        // none of the three items can be selected.
        EXPECT_FALSE(helper->Selectable() && helper != Bar());
    }
}

TEST_F(BarHelpersTest, TheArrowsFollowTheLinkOrderAndTurnOnAVerticalToolbar) {
    struct Case {
        bool vertical;
        int direction;
        int from;
        int to;  // -1: none
    };
    // Movement does not wrap: left from item 0 and right from item 2 lead nowhere. On a vertical
    // toolbar down and up take over the roles of right and left, so up from item 2 gives item 1.
    const std::vector<Case> cases = {
        {false, dirRight, 0, 1}, {false, dirLeft, 1, 0}, {false, dirLeft, 0, -1}, {false, dirRight, 2, -1},
        {true, dirDown, 0, 1},   {true, dirUp, 2, 1},    {true, dirUp, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.vertical) + " " + std::to_string(c.direction) + " " + std::to_string(c.from));
        seams.vertical = c.vertical;
        EXPECT_EQ(Item(c.from)->FindInDirection(c.direction), c.to < 0 ? nullptr : Item(c.to));
    }
    seams.vertical = true;
    unsigned key = VK_LEFT;
    // The key is passed by reference: the toolbar rewrites it and still returns false, leaving the
    // turned key to be handled further on. Left becomes up here, and down becomes right below.
    EXPECT_FALSE(Bar()->HandleNavigationKey(key));
    EXPECT_EQ(key, static_cast<unsigned>(VK_UP));
    key = VK_DOWN;
    Bar()->HandleNavigationKey(key);
    EXPECT_EQ(key, static_cast<unsigned>(VK_RIGHT));
    seams.vertical = false;
    key = VK_DOWN;
    Bar()->HandleNavigationKey(key);
    EXPECT_EQ(key, static_cast<unsigned>(VK_DOWN));
}

TEST_F(BarHelpersTest, KeyTipsOfShownAndHiddenItems) {
    // The first and third tips are the Cyrillic letters after the accelerator marks, the second
    // the Latin letter of the shortcut. Two items may share a tip; nothing at this level makes
    // them distinct.
    const std::vector<std::string> tips = {"С", "O", "С"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(Item(i)->KeyTipText(), tips[static_cast<std::size_t>(i)]);
    TdxBarKeyTipInfo info;
    Item(1)->GetKeyTipInfo(info);
    const TRect bounds = Item(1)->Bounds();
    EXPECT_EQ(info.BasePoint, (TPoint{(bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2}));
    EXPECT_EQ(info.HorzAlign, 2);
    EXPECT_EQ(info.VertAlign, 2);
    EXPECT_TRUE(info.Visible);
    EXPECT_TRUE(info.Enabled);
    info.OnExecute(Item(1));
    // Keyboard mode ends before the click is made, and the comparison fixes that order.
    EXPECT_EQ(toolbar.calls, (std::vector<std::string>{"EndKeyboardMode", "Click Открыть"}));

    // A hidden plain button runs itself; a hidden drop-down button passes the
    // tip to the window that shows the hidden buttons, and does nothing when
    // there is none.
    ShowWindow(toolbar.handle, SW_HIDE);
    // Cleared so that the next comparison sees the calls of the hidden button alone.
    toolbar.calls.clear();
    Item(2)->GetKeyTipInfo(info);
    EXPECT_FALSE(info.Visible);
    info.OnExecute(Item(2));
    EXPECT_EQ(toolbar.calls, (std::vector<std::string>{"EndKeyboardMode", "Click &Сохранить"}));
    buttons[2]->SetButtonStyle(bsDropDown);
    toolbar.calls.clear();
    Item(2)->GetKeyTipInfo(info);
    EXPECT_NO_THROW(info.OnExecute(Item(2)));
    // Without a linked bar even keyboard mode is left as it was.
    EXPECT_TRUE(toolbar.calls.empty());

    int forwarded = -1;
    auto* target = Hold(new Target(&forwarded));
    // The address of the local integer serves as the linked bar's identity; the seams compare it
    // and do not read through it.
    toolbar.linked = reinterpret_cast<TCustomdxBarControl*>(&forwarded);
    toolbar.linkedHelper = Hold(new Linked(target));
    // `info` was filled before the linked bar was set, so the tip has to look that bar up when it
    // runs and not when it is described.
    info.OnExecute(Item(2));
    EXPECT_EQ(forwarded, 2);
}

TEST_F(BarHelpersTest, CaptionButtonsAreListedFromTheLastAndTakeTheirKeys) {
    TdxBarAccessibilityHelper* group = toolbar.captionButtons;
    EXPECT_EQ(group->Children(), 3);
    for (int i = 0; i < 3; ++i) {
        // The order is reversed: child 0 is button 2 and child 2 is button 0. IndexOf must apply
        // the same reversal, or the two would disagree.
        EXPECT_EQ(group->BarChild(i), toolbar.captionButtonHelpers[static_cast<std::size_t>(2 - i)]);
        EXPECT_EQ(group->IndexOf(toolbar.captionButtonHelpers[static_cast<std::size_t>(i)]), 2 - i);
    }
    EXPECT_EQ(group->BarChild(3), nullptr);
    // The client rectangle {250, 2, 298, 18} moved by the window's origin (100, 50).
    EXPECT_EQ(group->Bounds(), (TRect{350, 52, 398, 68}));
    TdxBarAccessibilityHelper* close = toolbar.captionButtonHelpers[0];
    TdxBarAccessibilityHelper* empty = toolbar.captionButtonHelpers[1];
    EXPECT_TRUE(close->Selectable());
    EXPECT_EQ(empty->State(), StateInvisible);
    EXPECT_EQ(empty->Bounds(), TRect{});

    TdxBarKeyTipInfo info;
    close->GetKeyTipInfo(info);
    EXPECT_EQ(info.KeyTip, "Y");
    // The centre of button 0: its client rectangle {250, 2, 266, 18} has its middle at (258, 10),
    // which becomes (358, 60) on the screen.
    EXPECT_EQ(info.BasePoint, (TPoint{358, 60}));
    EXPECT_EQ(info.HorzAlign, 2);
    EXPECT_EQ(info.VertAlign, 2);
    for (unsigned key : {static_cast<unsigned>(VK_RETURN), static_cast<unsigned>(VK_ESCAPE)}) {
        // A copy is handed over because the handler may change the key it is given.
        unsigned pressed = key;
        EXPECT_TRUE(close->IsNavigationKey(key));
        EXPECT_TRUE(close->HandleNavigationKey(pressed));
    }
    unsigned other = 'A';
    EXPECT_FALSE(close->HandleNavigationKey(other));
    // Return clicked button 0 and Escape left keyboard navigation; the letter added no call.
    EXPECT_EQ(toolbar.calls, (std::vector<std::string>{"Caption button 0", "Leave"}));

    // Hidden with its toolbar.
    ShowWindow(toolbar.handle, SW_HIDE);
    EXPECT_EQ(group->State(), StateInvisible);
    EXPECT_EQ(close->Bounds(), TRect{});
}

TEST_F(BarHelpersTest, AHelperOutlivesItsControl) {
    TdxBarAccessibilityHelper* helper = Item(0);
    // The seams forget the control before it is freed, so no later answer can hand out a dangling
    // pointer. The helper itself survives through the reference in `held`.
    toolbar.items.erase(controls[0]);
    toolbar.laidOut.erase(toolbar.laidOut.begin());
    links->LinkAt(0)->FreeControl();
    EXPECT_EQ(helper->State(), StateInvisible);
    EXPECT_EQ(helper->Bounds(), TRect{});
    // With the control gone its caption can no longer be read, so the tip is "Y" and not the
    // caption's accelerator.
    EXPECT_EQ(helper->KeyTipText(), "Y");
    EXPECT_EQ(helper->BarParent(), nullptr);
    EXPECT_EQ(helper->FindInDirection(dirRight), nullptr);
}

}  // namespace
}  // namespace bars::testing
