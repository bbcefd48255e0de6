// The page control: the first sheet becomes active, a hidden active tab
// leaves no current tab, removal activates the next selectable page, a
// refused change moves nothing, page order errors and the page search.
#include <gtest/gtest.h>

#include "platform/forms/application.h"
#include "platform/forms/panel.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/rtl/exceptions.h"
#include "ui/controls/tabs/page_control.h"
#include "ui/controls/tabs/tests/tab_fixture.h"

namespace controls::testing {
namespace {

// Drives a page control through its methods and through mouse messages, and checks that the active
// page, the current tab and the visible sheet stay in step. MakePages builds the control on the
// fixture's form and joins the sheets one at a time; the first to join becomes active, so tests
// with pages start on page 0. The active page and the current tab are checked separately because
// they can part: a page may stay active while no tab is current. Mouse positions are packed with x
// in the low word and y in the high word.
class PageTest : public TabTest {
protected:
    TcxPageControl* MakePages(int count) {
        auto* c = new TcxPageControl(form);
        c->SetParent(form);
        // The layout test compares page rectangles with this size, so a change here changes its
        // expected values.
        c->SetBounds(0, 0, 300, 200);
        for (int i = 0; i < count; ++i) {
            auto* sheet = new TcxTabSheet(form);
            sheet->SetCaption("Page " + std::to_string(i));
            sheet->SetPageControl(c);
        }
        return c;
    }
};

TEST_F(PageTest, TheFirstSheetBecomesActiveWithItsTabCurrent) {
    int changes = 0;
    auto* c = MakePages(0);
    // Set before any sheet joins, so the activation of the first one is counted too.
    c->OnChange = [&](platform::TObject*) { ++changes; };
    auto* sheet = new TcxTabSheet(form);
    sheet->SetCaption("Only");
    sheet->SetPageControl(c);
    EXPECT_EQ(c->ActivePage(), sheet);
    EXPECT_EQ(c->TabIndex(), 0);
    EXPECT_TRUE(sheet->Visible());
    EXPECT_EQ(c->Tabs()->Get(0), "Only");
    sheet->SetCaption("Renamed");
    EXPECT_EQ(c->Tabs()->Get(0), "Renamed");
    auto* second = new TcxTabSheet(form);
    second->SetPageControl(c);
    EXPECT_EQ(c->ActivePage(), sheet);
    EXPECT_FALSE(second->Visible());
    c->SetTabIndex(1);
    EXPECT_EQ(c->ActivePage(), second);
    EXPECT_FALSE(sheet->Visible());
    EXPECT_TRUE(second->Visible());
    // One change comes from the first sheet becoming active and one from SetTabIndex(1). Renaming
    // a sheet and adding the second raise none.
    EXPECT_EQ(changes, 2);
}

TEST_F(PageTest, HidingTheActiveTabLeavesThePageShownWithoutCurrentTab) {
    auto* c = MakePages(3);
    c->SetActivePage(c->Pages(1));
    c->Pages(1)->SetTabVisible(false);
    EXPECT_EQ(c->ActivePage(), c->Pages(1));
    EXPECT_TRUE(c->Pages(1)->Visible());
    // No tab is current although a page is active, so the active page cannot be worked out from
    // TabIndex.
    EXPECT_EQ(c->TabIndex(), -1);
}

TEST_F(PageTest, RemovingTheActivePageActivatesTheNextSelectablePage) {
    auto* c = MakePages(4);
    c->Pages(2)->SetEnabled(false);
    c->SetActivePage(c->Pages(1));
    // Kept as a pointer because the sheet's index drops from 3 to 2 when page 1 is deleted.
    TcxTabSheet* last = c->Pages(3);
    delete c->Pages(1);
    EXPECT_EQ(c->PageCount(), 3);
    // Pages 0, 2 and 3 remain; page 2 is disabled and passed over, so the old page 3 becomes
    // active at index 2.
    EXPECT_EQ(c->ActivePage(), last);
    EXPECT_EQ(c->TabIndex(), 2);
    EXPECT_EQ(c->Tabs()->Count(), 3);
    delete c->Pages(0);
    // Deleting page 0 has moved the others down, so index 1 is now the active sheet and only the
    // disabled one stays behind.
    delete c->Pages(1);
    EXPECT_EQ(c->ActivePage(), nullptr);  // the disabled page does not qualify
    EXPECT_EQ(c->TabIndex(), -1);
}

TEST_F(PageTest, ARefusedPageChangeMovesNeitherPageNorTab) {
    auto* c = MakePages(3);
    TcxTabSheet* asked = nullptr;
    c->OnPageChanging = [&](platform::TObject*, TcxTabSheet* page, bool& allow) {
        asked = page;
        allow = false;
    };
    // The point (70, 10) lies on the second tab, as the check of the page asked about confirms.
    c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, 70 | (10 << 16));
    c->Perform(platform::WM_LBUTTONUP, 0, 70 | (10 << 16));
    EXPECT_EQ(asked, c->Pages(1));
    EXPECT_EQ(c->ActivePage(), c->Pages(0));
    EXPECT_EQ(c->TabIndex(), 0);
}

TEST_F(PageTest, PageOrderAndTheWrappingSearch) {
    auto* c = MakePages(3);
    TcxTabSheet* p0 = c->Pages(0);
    try {
        // With three pages the valid indexes are 0 to 2, so the page count itself is already out
        // of range.
        p0->SetPageIndex(3);
        FAIL();
    } catch (const platform::EListError& e) {
        EXPECT_STREQ(e.what(), "3 is an invalid PageIndex value.  PageIndex must be between 0 and 2");
    }
    p0->SetPageIndex(2);
    EXPECT_EQ(c->Pages(2), p0);
    EXPECT_EQ(c->Tabs()->Get(2), "Page 0");
    EXPECT_EQ(c->TabIndex(), 2);  // still the active page's tab
    // The order is now page 1, page 2, page 0. Searching forwards from the last page wraps to the
    // first, and searching backwards from null starts at the end.
    EXPECT_EQ(c->FindNextPage(p0, true, false), c->Pages(0));
    EXPECT_EQ(c->FindNextPage(nullptr, false, false), p0);
    c->Pages(0)->SetTabVisible(false);
    // With the last argument true a page whose tab is hidden is passed over, so the wrapped search
    // goes on from index 0 to index 1.
    EXPECT_EQ(c->FindNextPage(p0, true, true), c->Pages(1));
    TcxTabSheet outside(form);
    EXPECT_EQ(outside.PageIndex(), -1);
    auto* panel = new platform::TPanel(form);
    // A sheet refuses a parent that is not a page control, and the refused call leaves it without
    // one.
    EXPECT_THROW(outside.SetParent(panel), platform::EAbort);
    EXPECT_EQ(outside.PageControl(), nullptr);
}

TEST_F(PageTest, TheActivePageFillsThePageArea) {
    auto* c = MakePages(3);
    // The tab row takes 20 pixels: on top the page starts at 20, and at the bottom it ends at 200
    // - 20 = 180.
    EXPECT_EQ(c->ActivePage()->BoundsRect(), (platform::TRect{0, 20, 300, 200}));
    c->SetTabPosition(tpBottom);
    EXPECT_EQ(c->ActivePage()->BoundsRect(), (platform::TRect{0, 0, 300, 180}));
}

TEST_F(PageTest, ADockedFormBecomesAPageCaptionedWithItsFirstLine) {
    auto* c = MakePages(1);
    c->SetDockSite(true);
    auto* floating = new platform::TForm(platform::Application);
    floating->SetCaption("A\r\nB");
    floating->Show();
    ASSERT_TRUE(floating->ManualDock(c));
    ASSERT_EQ(c->PageCount(), 2);
    EXPECT_EQ(c->Tabs()->Get(1), "A");
    EXPECT_EQ(c->ActivePage(), c->Pages(1));
    EXPECT_EQ(floating->Parent(), c->Pages(1));
    EXPECT_EQ(floating->Align(), platform::alClient);
    // The page follows later captions as well, and a lone line feed ends the first line just as
    // the pair does.
    floating->SetCaption("C\nD");
    EXPECT_EQ(c->Tabs()->Get(1), "C");
    floating->SetVisible(false);
    EXPECT_FALSE(c->Pages(1)->TabVisible());
}

TEST_F(PageTest, ADockedPageFloatsOnADoubleClickAndDragsOnAPress) {
    auto* c = MakePages(1);
    c->SetDockSite(true);
    auto* floating = new platform::TForm(platform::Application);
    floating->SetCaption("Docked");
    floating->Show();
    ASSERT_TRUE(floating->ManualDock(c));
    ASSERT_EQ(c->PageCount(), 2);
    const platform::TRect tab = Rect(c, 1);
    const int x = tab.Left + 5, y = tab.Top + 5;
    const platform::TPoint screenPoint = c->ClientToScreen({x, y});
    // The real pointer is put where the messages say it is, so code that reads either one gets the
    // same position.
    platform::SetCursorPos(screenPoint.X, screenPoint.Y);
    // A press on the first page's tab, which holds no client, drags nothing.
    c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, (Rect(c, 0).Left + 5) | (y << 16));
    EXPECT_FALSE(floating->Dragging());
    c->Perform(platform::WM_LBUTTONUP, 0, (Rect(c, 0).Left + 5) | (y << 16));
    c->Perform(platform::WM_LBUTTONDOWN, platform::MK_LBUTTON, x | (y << 16));
    EXPECT_TRUE(floating->Dragging());
    // Ends the drag without a drop, so the form is still docked when the double click arrives.
    floating->EndDrag(false);
    c->Perform(platform::WM_LBUTTONUP, 0, x | (y << 16));
    c->Perform(platform::WM_LBUTTONDBLCLK, platform::MK_LBUTTON, x | (y << 16));
    EXPECT_TRUE(floating->Floating());
    EXPECT_EQ(c->PageCount(), 1);
}

}  // namespace
}  // namespace controls::testing
