// The tab control: TabIndex and its events, keys, the style and rotation,
// options that need no layout, closing the tab shown as current, and the
// tab list's edits keeping every index inside the list at once.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/control_messages.h"
#include "platform/forms/graphics_objects.h"
#include "platform/rtl/streams.h"
#include "platform/rtl/component.h"
#include "platform/rtl/filer.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/messages.h"
#include "ui/controls/tabs/tests/tab_fixture.h"
#include "ui/foundation/core/exception.h"

namespace controls::testing {
namespace {

// Runs f and hands back the text of the EdxException it throws, so a test can compare the whole
// message at once. When nothing is thrown the result is "no error", which makes such a comparison
// fail. Other exception types pass through to the test framework.
template <class F>
std::string ErrorOf(F f) {
    try {
        f();
    } catch (const foundation::EdxException& e) {
        return e.what();
    }
    return "no error";
}

TEST_F(TabTest, TabIndexTable) {
    auto* c = MakeTabs(400, 200, 0);
    int changes = 0;
    c->OnChange = [&](platform::TObject*) { ++changes; };
    // The first tab put into an empty list becomes current by itself, and this does not raise
    // OnChange.
    c->Tabs()->Insert(0, "A");
    EXPECT_EQ(c->TabIndex(), 0);
    EXPECT_EQ(changes, 0);
    c->Tabs()->Add("B");
    c->Tabs()->Add("C");
    struct Step {
        int value, index, changes;
    };
    // The rows build on each other: index and changes are the state after all rows so far. With
    // three tabs, 3 and -2 are ignored, a repeated 2 raises no second event, and -1 is a valid
    // value that leaves no current tab and counts as a change.
    const Step steps[] = {{3, 0, 0}, {-2, 0, 0}, {2, 2, 1}, {2, 2, 1}, {-1, -1, 2}, {1, 1, 3}};
    for (const Step& s : steps) {
        c->SetTabIndex(s.value);
        EXPECT_EQ(c->TabIndex(), s.index) << s.value;
        EXPECT_EQ(changes, s.changes) << s.value;
    }
    // OnChanging can veto through its reference parameter: the index stays at 1, where the last
    // row left it. The handler is taken off again before Clear.
    c->OnChanging = [](platform::TObject*, bool& allow) { allow = false; };
    c->SetTabIndex(0);
    EXPECT_EQ(c->TabIndex(), 1);
    c->OnChanging = nullptr;
    c->Tabs()->Clear();
    EXPECT_EQ(c->TabIndex(), -1);
}

TEST_F(TabTest, KeysMoveInVisualOrderAndWrapOnlyOnCtrlTab) {
    auto* c = MakeTabs(400, 200, 4);
    c->Tabs()->GetTab(1)->SetEnabled(false);
    struct Step {
        std::uint16_t key;
        platform::TShiftState shift;
        int from, to;
    };
    // Each row sets its own starting tab, so the rows are independent. The key must be reported as
    // handled even where the index does not move, as for Right on tab 3 or Left on tab 0.
    const Step steps[] = {
        {platform::VK_RIGHT, 0, 0, 2},            // skips the disabled tab
        {platform::VK_RIGHT, 0, 3, 3},            // consumed at the end
        {platform::VK_LEFT, 0, 0, 0},
        {platform::VK_TAB, platform::ssCtrl, 3, 0},
        {platform::VK_TAB, platform::ssCtrl | platform::ssShift, 0, 3},
        {platform::VK_END, 0, 0, 3},
        {platform::VK_HOME, 0, 3, 0},
    };
    for (const Step& s : steps) {
        c->SetTabIndex(s.from);
        EXPECT_TRUE(c->HandleNavigationKey(s.key, s.shift)) << s.key;
        EXPECT_EQ(c->TabIndex(), s.to) << s.key << " from " << s.from;
    }
    // With Alt held the key is refused, so the caller is told that it was not used.
    EXPECT_FALSE(c->HandleNavigationKey(platform::VK_RIGHT, platform::ssAlt));
    // Left tabs run from the bottom up: Up moves forward on screen.
    c->SetTabPosition(tpLeft);
    c->SetTabIndex(2);
    c->HandleNavigationKey(platform::VK_UP, 0);
    EXPECT_EQ(c->TabIndex(), 3);
}

TEST_F(TabTest, RotateIsRefusedWithTheStyleNameAndDroppedOnAStyleChange) {
    auto* c = MakeTabs(400, 200, 3);
    EXPECT_EQ(c->TabPainter()->PainterClass(), &kTestPainterClass);
    c->SetRotate(true);
    // Style 2 cannot rotate tabs, so switching to it clears Rotate silently, while asking for
    // rotation afterwards throws and leaves Rotate false.
    c->SetStyle(2);
    EXPECT_FALSE(c->Rotate());
    EXPECT_EQ(ErrorOf([&] { c->SetRotate(true); }), "Other style does not support rotation of tabs");
    EXPECT_FALSE(c->Rotate());
    // 42 is not accepted as a style: the call throws nothing and style 2 stays in force.
    c->SetStyle(42);
    EXPECT_EQ(c->Style(), 2);
    c->SetStyle(0);
    EXPECT_EQ(c->TabPainter()->PainterClass(), &kTestPainterClass);
}

TEST_F(TabTest, OnlySortChangedNeedsNoLayout) {
    auto* c = MakeTabs(400, 200, 3);
    const int before = Metrics().layouts;
    // Each call adds one flag to the options already set, so the layout counter shows the effect
    // of that flag alone: none for pcoSort, exactly one more layout for pcoCloseButton.
    c->SetOptions(c->Options() | pcoSort);
    EXPECT_EQ(Metrics().layouts, before);
    c->SetOptions(c->Options() | pcoCloseButton);
    EXPECT_EQ(Metrics().layouts, before + 1);
}

TEST_F(TabTest, AFontChangeLaysTheTabsOutAgain) {
    auto* c = MakeTabs(400, 200, 3);
    const int before = Metrics().layouts;
    // The font object is changed in place, not assigned through the control, so the control has to
    // notice the change from the font itself.
    c->Font()->SetSize(c->Font()->Size() + 4);
    EXPECT_GT(Metrics().layouts, before);
}

// MainTab counts in visible places, TabIndex in the full list. With "Tab 1" hidden the visible
// tabs are "Tab 0" and "Tab 2", so MainTab 1 means "Tab 2". Closing must remove that one and leave
// the hidden current tab in the list.
TEST_F(TabTest, ClosingRemovesTheTabShownAsCurrent) {
    auto* c = MakeTabs(400, 200, 3);
    c->SetOptions(c->Options() | pcoCloseButton);
    c->SetTabIndex(1);
    c->Tabs()->GetTab(1)->SetVisible(false);
    EXPECT_EQ(c->TabIndex(), 1);
    ASSERT_EQ(c->MainTab(), 1);  // "Tab 2" stands for the hidden current tab
    c->PressNavigatorButton(nbClose);
    c->ReleaseNavigatorButton();
    ASSERT_EQ(c->Tabs()->Count(), 2);
    EXPECT_EQ(c->Tabs()->Get(0), "Tab 0");
    EXPECT_EQ(c->Tabs()->Get(1), "Tab 1");
    bool asked = false;
    // OnCanClose is asked before the removal, and setting canClose to false keeps both remaining
    // tabs.
    c->OnCanClose = [&](platform::TObject*, bool& canClose) { asked = true, canClose = false; };
    c->CloseMainTab();
    EXPECT_TRUE(asked);
    EXPECT_EQ(c->Tabs()->Count(), 2);
}

// The checks run between BeginUpdate and EndUpdate, so the indexes have to be right after each
// edit and must not wait for the end of the update. Deleting tab 3 of four, the current and last
// one, moves TabIndex to 2.
TEST_F(TabTest, EditsKeepEveryIndexInsideTheListAtOnce) {
    auto* c = MakeTabs(400, 200, 4);
    c->SetTabIndex(3);
    c->Tabs()->BeginUpdate();
    c->Tabs()->Delete(3);
    EXPECT_EQ(c->TabIndex(), 2);
    EXPECT_EQ(c->Tabs()->Get(c->TabIndex()), "Tab 2");
    EXPECT_LT(c->MainTab(), c->VisibleTabList()->Count());
    c->Tabs()->Move(0, 2);
    // Three tabs are left, so target 5 is out of range; the message names the target, not the
    // source index 0.
    EXPECT_EQ(ErrorOf([&] { c->Tabs()->Move(0, 5); }), "TcxTabs.Move: Tab's index (5) out of bounds");
    c->Tabs()->Clear();
    EXPECT_EQ(c->TabIndex(), -1);
    EXPECT_EQ(c->MainTab(), -1);
    // Ending the update and repainting with an empty list must work without an exception.
    c->Tabs()->EndUpdate();
    form->Repaint();
}

TEST_F(TabTest, ErrorTextsNameTheRoutineAndTheLastValidIndex) {
    auto* c = MakeTabs(400, 200, 3);
    EXPECT_EQ(ErrorOf([&] { c->Tabs()->Get(5); }), "TcxTabs.Get: Tab's index (5) out of bounds");
    EXPECT_EQ(ErrorOf([&] { c->Tabs()->GetTab(-1); }), "TcxTabs.GetTab: Tab's index (-1) out of bounds");
    // An insert position may equal the count, as Insert(0) on an empty list shows in
    // TabIndexTable; 4 lies beyond that for three tabs, whereas Delete already fails at 3.
    EXPECT_EQ(ErrorOf([&] { c->Tabs()->Insert(4, "X"); }), "TcxTabs.Insert: Tab's index (4) out of bounds");
    EXPECT_EQ(ErrorOf([&] { c->Tabs()->Delete(3); }), "TcxTabs.Delete: Tab's index (3) out of bounds");
    EXPECT_EQ(ErrorOf([&] { c->Tabs()->GetVisibleTab(3); }),
              "TcxTabs.GetVisibleTab: TabVisibleIndex (3) must be between 0 and 2");
    // With every tab hidden there is no valid range to quote, so even place 0 gives a different
    // message.
    for (int i = 0; i < 3; ++i) c->Tabs()->GetTab(i)->SetVisible(false);
    EXPECT_EQ(ErrorOf([&] { c->VisibleTabList()->Tab(0); }), "TcxVisibleTabList.GetTab: There are no visible tabs");
}

TEST_F(TabTest, ATabsVisiblePlaceCountsOnlyTheVisibleTabsBeforeIt) {
    struct Case {
        std::vector<int> hidden;
        std::vector<int> places;  // per tab, -1 for a hidden one
    };
    // A visible tab's place is its index less the hidden tabs before it. With tabs 1 and 3 hidden,
    // tab 4 has two hidden before it and lands at 4 - 2 = 2, and tab 5 at 3.
    const Case cases[] = {
        {{}, {0, 1, 2, 3, 4, 5}},
        {{0}, {-1, 0, 1, 2, 3, 4}},
        {{2}, {0, 1, -1, 2, 3, 4}},
        {{1, 3}, {0, -1, 1, -1, 2, 3}},
        {{5}, {0, 1, 2, 3, 4, -1}},
        {{0, 1, 2, 3, 4}, {-1, -1, -1, -1, -1, 0}},
    };
    for (const Case& t : cases) {
        auto* c = MakeTabs(400, 200, 6);
        for (int i : t.hidden) c->Tabs()->GetTab(i)->SetVisible(false);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(c->VisibleTabList()->IndexOf(i), t.places[static_cast<std::size_t>(i)]) << i;
            EXPECT_EQ(c->Tabs()->GetTab(i)->VisibleIndex(), t.places[static_cast<std::size_t>(i)]) << i;
        }
        // Indexes outside the list give -1, the same answer as for a hidden tab, and do not throw.
        EXPECT_EQ(c->VisibleTabList()->IndexOf(6), -1);
        EXPECT_EQ(c->VisibleTabList()->IndexOf(-1), -1);
        delete c;
    }
}

TEST_F(TabTest, AFreedTabLeavesTheListOnceAndImagesAreNotRenumbered) {
    auto* c = MakeTabs(400, 200, 4);
    // The tab is deleted directly, not through Tabs()->Delete, so it has to take itself out of the
    // list. "Tab 3" then moves to index 2, and later to 0, but keeps image index 3.
    delete c->Tabs()->GetTab(1);
    ASSERT_EQ(c->Tabs()->Count(), 3);
    EXPECT_EQ(c->Tabs()->Get(1), "Tab 2");
    EXPECT_EQ(c->Tabs()->GetTab(1)->Index(), 1);
    EXPECT_EQ(c->Tabs()->GetTab(2)->ImageIndex(), 3);
    c->Tabs()->Move(2, 0);
    EXPECT_EQ(c->Tabs()->GetTab(0)->ImageIndex(), 3);
    EXPECT_EQ(c->Tabs()->GetTab(0)->Index(), 0);
}

// Freeing a tab triggers a layout, which is made to throw here. The error must arrive at
// Application->OnException instead of leaving the delete expression, and the tab must still be
// gone from both the full and the visible list.
TEST_F(TabTest, AFreedTabWhoseLayoutFailsLeavesAndReportsTheError) {
    auto* c = MakeTabs(400, 200, 3);
    std::string error;
    platform::Application->OnException = [&](platform::TObject*, platform::Exception* e) { error = e->Message(); };
    Metrics().failLayout = true;
    delete c->Tabs()->GetTab(0);
    Metrics().failLayout = false;
    // The handler holds a reference to the local string, so it must be removed before the test
    // returns.
    platform::Application->OnException = nullptr;
    EXPECT_EQ(error, "layout failed");
    ASSERT_EQ(c->Tabs()->Count(), 2);
    EXPECT_EQ(c->Tabs()->Get(0), "Tab 1");
    EXPECT_EQ(c->VisibleTabList()->Count(), 2);
}

TEST_F(TabTest, SelectingAnotherTabNeedsAMultiSelectPainter) {
    auto* c = MakeTabs(400, 200, 3);
    // Tab 2 is not current and multiple selection is off, so the request is dropped without an
    // exception. The same request for tab 0, the current one, holds.
    c->Tabs()->GetTab(2)->SetSelected(true);
    EXPECT_FALSE(c->Tabs()->GetTab(2)->Selected());
    c->Tabs()->GetTab(0)->SetSelected(true);
    EXPECT_TRUE(c->Tabs()->GetTab(0)->Selected());
}

TEST_F(TabTest, AClickSelectsTheTabUnderThePointer) {
    auto* c = MakeTabs(400, 200, 3);
    // Tabs are 60 pixels wide here, so x 70 is in tab 1 and x 130 in tab 2; y 30 is already below
    // the strip. The mouse messages carry x in the low word and y in the high word.
    EXPECT_EQ(c->TabIndexAtPoint(70, 10), 1);
    EXPECT_EQ(c->TabIndexAtPoint(70, 30), -1);
    c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 130 | (10 << 16));
    c->Perform(platform::WM_LBUTTONUP, 0, 130 | (10 << 16));
    EXPECT_EQ(c->TabIndex(), 2);
}

TEST_F(TabTest, HotTrackingFollowsThePointerOverEnabledTabsAndButtons) {
    // Twenty tabs do not fit into 200 pixels, which brings up the navigator buttons used further
    // down.
    auto* c = MakeTabs(200, 100, 20);
    c->Tabs()->GetTab(2)->SetEnabled(false);
    // Moves the real cursor, which takes screen coordinates, and also sends the message, which
    // takes client coordinates. Turning HotTrack on below finds tab 1 without a further move.
    auto moveTo = [&](int x, int y) {
        const platform::TPoint p = c->ClientToScreen({x, y});
        platform::SetCursorPos(p.X, p.Y);
        c->Perform(platform::WM_MOUSEMOVE, 0, x | (y << 16));
    };
    moveTo(70, 10);
    EXPECT_EQ(c->HotTab(), -1);  // HotTrack is off
    c->SetHotTrack(true);
    EXPECT_EQ(c->HotTab(), 1);
    moveTo(130, 10);
    EXPECT_EQ(c->HotTab(), -1);  // disabled
    // This point lies past the end of the strip, over a navigator button: the button becomes hot
    // and no tab is, and moving back to a tab returns the button to normal.
    moveTo(c->FrameInfo().stripLength + 20, 10);
    EXPECT_EQ(c->HotTab(), -1);
    EXPECT_EQ(c->NavigatorButtonState(nbBottomRight), nbsHot);
    moveTo(10, 10);
    EXPECT_EQ(c->HotTab(), 0);
    EXPECT_EQ(c->NavigatorButtonState(nbBottomRight), nbsNormal);
}

TEST_F(TabTest, AcceleratorsSelectTheFirstVisibleEnabledTab) {
    auto* c = MakeTabs(400, 200, 0);
    for (const char* s : {"&Alpha", "&Beta", "B&eta", "&Gamma"}) c->Tabs()->Add(s);
    c->Tabs()->GetTab(3)->SetVisible(false);
    // The letter after the ampersand counts, regardless of case: 'b' finds "&Beta" and 'e' finds
    // "B&eta". 'g' belongs to a hidden tab and changes nothing, nor does 'a' once the control is
    // not focusable.
    c->Perform(platform::CM_DIALOGCHAR, 'b', 0);
    EXPECT_EQ(c->TabIndex(), 1);
    c->Perform(platform::CM_DIALOGCHAR, 'e', 0);
    EXPECT_EQ(c->TabIndex(), 2);
    c->Perform(platform::CM_DIALOGCHAR, 'g', 0);
    EXPECT_EQ(c->TabIndex(), 2);
    c->SetFocusable(false);
    c->Perform(platform::CM_DIALOGCHAR, 'a', 0);
    EXPECT_EQ(c->TabIndex(), 2);
}

TEST_F(TabTest, CtrlClickTogglesSelectionUnderAMultiSelectPainter) {
    Metrics().multiSelect = true;
    auto* c = MakeTabs(400, 200, 3);
    c->SetMultiSelect(true);
    unsigned char keys[256] = {};
    // The high bit marks a key as held down. Ctrl is set in the keyboard state as well as in the
    // message flags, so both sources agree.
    keys[platform::VK_CONTROL] = 0x80;
    platform::SetKeyboardState(keys);
    auto click = [&](int x) {
        c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON | platform::MK_CONTROL, x | (10 << 16));
        c->Perform(platform::WM_LBUTTONUP, platform::MK_CONTROL, x | (10 << 16));
    };
    click(70);
    EXPECT_TRUE(c->Tabs()->GetTab(1)->Selected());
    EXPECT_EQ(c->TabIndex(), 0);
    click(70);
    EXPECT_FALSE(c->Tabs()->GetTab(1)->Selected());
    // The last click hits tab 0, the current and selected one; toggling it off leaves no current
    // tab, hence -1.
    click(10);
    EXPECT_EQ(c->TabIndex(), -1);
}

// Makes these three methods callable from the test, which plays the part of the form's streaming
// and scaling code.
class StoredTabs : public TcxTabControl {
public:
    using TcxTabControl::TcxTabControl;
    using TcxCustomTabControl::AdjustClientRect;
    using TcxCustomTabControl::ChangeScale;
    using TcxCustomTabControl::DefineProperties;
};

TEST_F(TabTest, TheDisplayRectangleIsStoredAndGivesTheChildrenTheirAreaWhileLoading) {
    auto* c = new StoredTabs(form);
    c->SetParent(form);
    c->SetBounds(0, 0, 300, 200);
    for (int i = 0; i < 3; ++i) c->Tabs()->Add("Tab " + std::to_string(i));
    const platform::TRect display = c->TabPainter()->DisplayRect();
    ASSERT_EQ(display.Left, 0);  // left (0) is left out, top always stored
    platform::TMemoryStream stream;
    platform::TWriter writer(stream);
    c->DefineProperties(&writer);
    // The end mark stops the name loop below and also ReadProperties, which reads the same stream
    // again later.
    writer.WriteListEnd();
    std::vector<std::string> names;
    stream.SetPosition(0);
    {
        platform::TReader reader(stream);
        while (!reader.EndOfList()) {
            // A name is stored as a length byte followed by its characters. It is taken straight
            // from the stream while the reader handles the values, so both must share one
            // position; SkipValue then moves on to the next name.
            const auto length = stream.ReadValue<std::uint8_t>();
            std::string name(length, '\0');
            stream.ReadBuffer(name.data(), length);
            names.push_back(name);
            reader.SkipValue();
        }
    }
    EXPECT_EQ(names, (std::vector<std::string>{"ClientRectBottom", "ClientRectRight", "ClientRectTop"}));

    auto* loaded = new StoredTabs(form);
    {
        // Keeps the control in its loading state for this block. In that state AdjustClientRect
        // replaces whatever area it is given, here 10 by 10, with the stored display rectangle.
        platform::TLoadingBracket bracket(loaded);
        stream.SetPosition(0);
        platform::TReader reader(stream);
        reader.ReadProperties(loaded);
        platform::TRect area = platform::Rect(0, 0, 10, 10);
        loaded->AdjustClientRect(area);
        EXPECT_EQ(area, display);
        // Scaling scales what was stored.
        loaded->ChangeScale(2, 1);
        // Cleared so that the second result cannot be left over from the first; after scaling by
        // 2/1 every stored edge must be doubled.
        area = {};
        loaded->AdjustClientRect(area);
        EXPECT_EQ(area, (platform::TRect{display.Left * 2, display.Top * 2, display.Right * 2, display.Bottom * 2}));
    }
}

}  // namespace
}  // namespace controls::testing
