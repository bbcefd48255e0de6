// The push button: painter states, colour fallbacks, glyph strips and the
// shared glyph cache, speed groups, the split button's menu round trip,
// accelerators, the content layout and pictures of every kind and look.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/forms/actions.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/image_list.h"
#include "platform/forms/menus.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/paint.h"
#include "platform/user/messages.h"
#include "platform/user/window.h"
#include "ui/controls/buttons/button.h"
#include "ui/controls/buttons/button_glyph.h"
#include "ui/controls/buttons/glyph_cache.h"
#include "ui/foundation/controls/control_utils.h"
#include "ui/controls/buttons/tests/buttons_fixture.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace controls::testing {
namespace {

using namespace platform;
using foundation::TcxButtonState;

// Exposes the state flags the mouse and the menu set.
class TTestButton : public Derive<TTestButton, TcxButton> {
public:
    using Derive::Derive;
    using TcxCustomButton::sfMenuOpen;
    using TcxCustomButton::sfMouseInside;
    using TcxCustomButton::sfPressedArrow;
    using TcxCustomButton::sfPressedButton;
    // `flag` may be several flags joined by or, as the state table passes them; with 0 no flag is
    // named.
    void Set(unsigned flag, bool value) { SetFlag(flag, value); }
    void ActiveDefault(bool value) { SetActiveDefault(value); }
};

// A library popup menu that records where it was shown; it can leave a
// press queued for the button, as the click that closes a real menu does.
class TTestMenu : public Derive<TTestMenu, TComponent>, public foundation::IcxPopupMenu {
public:
    using Derive::Derive;
    // Claims no message as a shortcut.
    bool IsShortCutMessage(TMessage&) override { return false; }
    // The position is recorded before onPopup runs, so the callback already sees its own entry.
    // The callback runs inside Popup, which lets a test act while the button still waits for the
    // menu to return.
    void Popup(int x, int y) override {
        shownAt.push_back({x, y});
        if (onPopup) onPopup();
    }
    std::vector<TPoint> shownAt;
    std::function<void()> onPopup;
};

// Makes a glyph strip with one square cell per colour, each a filled square inside a two-pixel
// transparent frame. Three colours at size 16 give a 48 by 16 bitmap, and cell 1 is filled from x
// 18 up to 30 and y 2 up to 14.
std::unique_ptr<TBitmap> Strip(const std::vector<TColor>& colors, int size = 16) {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetSize(size * static_cast<int>(colors.size()), size);
    TCanvas* canvas = bitmap->Canvas();
    // The whole strip is painted fuchsia first; what the cells leave uncovered becomes the
    // transparent frame.
    canvas->Brush()->SetColor(clFuchsia);
    canvas->FillRect(TRect{0, 0, bitmap->Width(), size});
    for (std::size_t i = 0; i < colors.size(); ++i) {
        canvas->Brush()->SetColor(colors[i]);
        const int left = static_cast<int>(i) * size;
        canvas->FillRect(TRect{left + 2, 2, left + size - 2, size - 2});
    }
    bitmap->SetTransparentColor(clFuchsia);
    return bitmap;
}

class ButtonTest : public ButtonsTest {
protected:
    // The form is both owner and parent, so a button that a test does not delete goes with the
    // form.
    TTestButton* MakeButton(int left, int top, int width = 90, int height = 26, const std::string& caption = "OK") {
        auto* b = new TTestButton(form);
        b->SetParent(form);
        b->SetBounds(left, top, width, height);
        b->SetCaption(caption);
        return b;
    }
    // Takes client coordinates of the control, clicks at the matching screen point and pumps, so
    // the handlers have run when it returns.
    void ClickAt(TControl* c, int x, int y) {
        const TPoint p = c->ClientToScreen(TPoint{x, y});
        screen->Click(p.X, p.Y);
        Pump();
    }
};

// Each row sets up a new button and asks CalculateState for one result. Together the rows fix
// which condition wins when several hold at once.
TEST_F(ButtonTest, StateFollowsEnabledPressFocusDefaultMenuAndSpeedSettings) {
    // `selected` and `focused` are passed to CalculateState as arguments; the other inputs are set
    // on the button itself.
    struct Case {
        const char* name;
        bool enabled, selected, focused, activeDefault;
        unsigned flags;
        TcxButtonKind kind;
        int groupIndex;
        bool down, canBeFocused, hotTracks;
        TcxButtonState expected;
    };
    const unsigned arrow = TTestButton::sfPressedArrow, inside = TTestButton::sfMouseInside,
                   menu = TTestButton::sfMenuOpen, onButton = TTestButton::sfPressedButton;
    // The rows pin the order of precedence: disabled beats selected and focused, and hot beats
    // focused where the look supports it. On a split button neither a press on the arrow nor an
    // open menu presses the main part, while an open menu does press a plain drop-down.
    const Case cases[] = {
        {"plain", true, false, false, false, 0, cxbkStandard, 0, false, true, false, foundation::cxbsNormal},
        {"disabled wins", false, true, true, false, 0, cxbkStandard, 0, false, true, false,
         foundation::cxbsDisabled},
        {"selected", true, true, false, false, 0, cxbkStandard, 0, false, true, false, foundation::cxbsPressed},
        {"selected on the arrow", true, true, false, false, arrow, cxbkDropDownButton, 0, false, true, false,
         foundation::cxbsNormal},
        {"focused", true, false, true, false, 0, cxbkStandard, 0, false, true, false, foundation::cxbsDefault},
        {"active default", true, false, false, true, 0, cxbkStandard, 0, false, true, false,
         foundation::cxbsDefault},
        {"focus without focusability", true, false, true, false, 0, cxbkStandard, 1, false, false, false,
         foundation::cxbsNormal},
        {"open menu of a drop-down", true, false, false, false, menu, cxbkDropDown, 0, false, true, false,
         foundation::cxbsPressed},
        {"open menu of a split button", true, false, false, false, menu, cxbkDropDownButton, 0, false, true, false,
         foundation::cxbsNormal},
        {"down in a group", true, false, false, false, 0, cxbkStandard, 1, true, true, false,
         foundation::cxbsPressed},
        {"speed-like held inside", true, false, false, false, inside | onButton, cxbkStandard, 1, false, false,
         false, foundation::cxbsPressed},
        {"hot without hot support", true, false, false, false, inside, cxbkStandard, 0, false, true, false,
         foundation::cxbsNormal},
        {"hot with hot support", true, false, true, false, inside, cxbkStandard, 0, false, true, true,
         foundation::cxbsHot},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TTestButton* b = MakeButton(10, 10);
        // Hot tracking belongs to the look, so a row chooses it through the kind: ultra flat shows
        // the hot state, standard does not.
        b->LookAndFeel()->SetKind(c.hotTracks ? foundation::lfUltraFlat : foundation::lfStandard);
        b->SetKind(c.kind);
        // The group index has to come before SetDown, because a button outside a group refuses to
        // go down.
        b->SetGroupIndex(c.groupIndex);
        b->SetCanBeFocused(c.canBeFocused);
        b->SetDown(c.down);
        b->SetEnabled(c.enabled);
        b->Set(c.flags, true);
        b->ActiveDefault(c.activeDefault);
        EXPECT_EQ(b->CalculateState(c.selected, c.focused), c.expected);
        // Several rows use group 1 on the same form. Deleting the button keeps a down button of
        // one row from being a group neighbour in the next.
        delete b;
    }
}

// Follows the fallback chain one link at a time: a state without its own colour takes Normal's,
// and Normal takes Default's.
TEST_F(ButtonTest, UnsetColoursFallBackToNormalAndNormalToDefault) {
    TTestButton* b = MakeButton(10, 10);
    TcxButtonColors* colors = b->Colors();
    colors->SetColor(cxbcHot, clRed);
    EXPECT_EQ(b->BackgroundColor(foundation::cxbsHot), clRed);
    // Only Hot is assigned so far, and Pressed does not borrow from it; with the chain empty the
    // result is clcxDefault.
    EXPECT_EQ(b->BackgroundColor(foundation::cxbsPressed), foundation::clcxDefault);
    colors->SetColor(cxbcNormal, clLime);
    EXPECT_EQ(b->BackgroundColor(foundation::cxbsPressed), clLime);
    // Setting clcxNone takes the assignment back, so Normal counts as unset again and the next
    // check reaches Default.
    colors->SetColor(cxbcNormal, foundation::clcxNone);
    EXPECT_FALSE(colors->IsAssigned(cxbcNormal));
    colors->SetColor(cxbcDefault, clBlue);
    EXPECT_EQ(b->BackgroundColor(foundation::cxbsNormal), clBlue);
    // An unset text colour is the painter's.
    EXPECT_EQ(b->TextColor(foundation::cxbsNormal), clBtnText);
    // The assigned set changes only while designing.
    colors->SetAssignedColors(0);
    EXPECT_TRUE(colors->IsAssigned(cxbcHot));
}

TEST_F(ButtonTest, GlyphCountIsClampedAndTheStateChoosesTheImage) {
    TTestButton* b = MakeButton(10, 10);
    // The count is held to the range 1 to 4, so 7 becomes 4 and 0 becomes 1.
    b->SetNumGlyphs(7);
    EXPECT_EQ(b->NumGlyphs(), 4);
    b->SetNumGlyphs(0);
    EXPECT_EQ(b->NumGlyphs(), 1);

    // A different colour in each cell lets a single pixel tell which image was drawn.
    auto three = Strip({clRed, clLime, clBlue});
    b->SetGlyph(three.get());
    b->SetNumGlyphs(3);
    b->SetPaintStyle(bpsGlyph);
    // Being down needs a group, so the button joins one before SetDown.
    b->SetGroupIndex(1);
    b->SetAllowAllUp(true);
    b->SetDown(true);
    // The point is the centre of the 90 by 26 button. The 16-pixel glyph spans x 37 to 53 there,
    // so a pressed shift of one pixel still lands in the filled square. Down takes the third
    // image.
    EXPECT_EQ(PixelOf(b, 45, 13), clBlue);
    auto two = Strip({clRed, clLime});
    b->SetGlyph(two.get());
    b->SetNumGlyphs(2);
    // With two images there is none for down, so the button falls back to the first.
    EXPECT_EQ(PixelOf(b, 45, 13), clRed);
    b->SetEnabled(false);
    // Disabled takes the second image, although the button is still down.
    EXPECT_EQ(PixelOf(b, 45, 13), clLime);
}

TEST_F(ButtonTest, HundredButtonsShareOneCachedListThatGoesWithTheLast) {
    auto glyph = Strip({clRed});
    std::vector<TTestButton*> buttons;
    for (int i = 0; i < 100; ++i) {
        // Four buttons to a row, 95 pixels apart, in rows 11 pixels apart: button 99 sits at 285,
        // 264.
        TTestButton* b = MakeButton(i % 4 * 95, i / 4 * 11, 90, 10);
        b->SetGlyph(glyph.get());
        buttons.push_back(b);
    }
    // The buttons are painted before the cache is examined.
    form->Repaint();
    Pump();
    ASSERT_NE(GlyphCache(), nullptr);
    EXPECT_EQ(GlyphCache()->ListCount(), 1);
    TcxGlyphList* list = buttons[0]->GlyphObject()->GlyphList();
    ASSERT_NE(list, nullptr);
    for (TTestButton* b : buttons) EXPECT_EQ(b->GlyphObject()->GlyphList(), list);
    // The use count has one entry per button, although there is a single list.
    EXPECT_EQ(list->UsedCount(), 100);
    for (TTestButton* b : buttons) delete b;
    // After the last button is deleted the cache itself is gone, not merely empty.
    EXPECT_EQ(GlyphCache(), nullptr);
}

// Covers both ways of going down, from code and by click, and then the change that AllowAllUp
// makes to clicking the button that is already down.
TEST_F(ButtonTest, OneButtonOfAGroupIsDownAndStaysDownUnlessAllMayBeUp) {
    TTestButton* a = MakeButton(10, 10);
    TTestButton* b = MakeButton(110, 10);
    // Both buttons share parent and group index, which is what makes them exclusive.
    for (TTestButton* x : {a, b}) x->SetGroupIndex(1);
    a->SetDown(true);
    b->SetDown(true);
    EXPECT_FALSE(a->Down());
    EXPECT_TRUE(b->Down());
    ClickAt(a, 20, 10);
    EXPECT_TRUE(a->Down());
    EXPECT_FALSE(b->Down());
    // The button is already down and AllowAllUp is off, so this click must leave it down.
    ClickAt(a, 20, 10);
    EXPECT_TRUE(a->Down());
    a->SetAllowAllUp(true);
    // The setting was made on `a` only; reading it from `b` shows that it spreads through the
    // group.
    EXPECT_TRUE(b->AllowAllUp());
    ClickAt(a, 20, 10);
    EXPECT_FALSE(a->Down());

    // This button keeps group index 0, so SetDown has no effect on it.
    TTestButton* single = MakeButton(10, 50);
    single->SetDown(true);
    EXPECT_FALSE(single->Down());
}

// Plays the whole round trip: a press opens the menu, a second press arrives while the menu is up,
// and that press must neither reopen the menu nor click the button.
TEST_F(ButtonTest, TheClickThatClosesASplitMenuOnItsArrowDoesNotReopenIt) {
    TTestButton* b = MakeButton(10, 10, 100, 26);
    b->SetKind(cxbkDropDownButton);
    auto* menu = new TTestMenu(form);
    b->SetDropDownMenu(menu);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    // The arrow part takes the last 15 pixels, here x 85 to 100, so 95 is on the arrow and the
    // later click at 20 is on the main part.
    const TPoint arrowAt = b->ClientToScreen(TPoint{95, 10});
    // The menu's own loop takes the release; the press that closes the
    // menu waits in the input queue.
    menu->onPopup = [&] { screen->MouseDown(arrowAt.X, arrowAt.Y); };
    // Press and release are sent separately, so the state between them can be checked.
    screen->MouseDown(arrowAt.X, arrowAt.Y);
    Pump();
    // An ASSERT, because shownAt[0] is read below and must exist.
    ASSERT_EQ(menu->shownAt.size(), 1u);
    EXPECT_TRUE(b->IgnoresNextDropDown());
    screen->MouseUp(arrowAt.X, arrowAt.Y);
    // The button is 26 pixels high, so this is its bottom left corner, where the menu is expected.
    const TPoint below = b->ClientToScreen(TPoint{0, 26});
    EXPECT_EQ(menu->shownAt[0].X, below.X);
    EXPECT_EQ(menu->shownAt[0].Y, below.Y);
    Pump();
    EXPECT_EQ(menu->shownAt.size(), 1u);
    EXPECT_FALSE(b->MenuOpen());
    // No press on the arrow may reach OnClick.
    EXPECT_EQ(clicks, 0);
    // The next press on the arrow opens it again; one on the main part clicks.
    menu->onPopup = nullptr;
    ClickAt(b, 95, 10);
    Pump();
    EXPECT_EQ(menu->shownAt.size(), 2u);
    ClickAt(b, 20, 10);
    EXPECT_EQ(clicks, 1);
}

// A button of kind cxbkDropDown has no separate main part: a click at x 20, which would click a
// split button, opens the menu here.
TEST_F(ButtonTest, ADropDownButtonOpensItsMenuInsteadOfClicking) {
    TTestButton* b = MakeButton(10, 10, 100, 26);
    b->SetKind(cxbkDropDown);
    b->SetPopupAlignment(paRight);
    auto* menu = new TTestMenu(form);
    b->SetDropDownMenu(menu);
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    ClickAt(b, 20, 10);
    Pump();
    ASSERT_EQ(menu->shownAt.size(), 1u);
    // With paRight the menu is anchored at the button's right edge, x 100, instead of its left.
    EXPECT_EQ(menu->shownAt[0].X, b->ClientToScreen(TPoint{100, 0}).X);
    EXPECT_EQ(clicks, 0);
    // A handler may take the request over.
    b->OnDropDownMenuPopup = [](TObject*, TComponent*&, bool& handled) { handled = true; };
    ClickAt(b, 20, 10);
    Pump();
    // The count is still 1 because the handler set `handled`, so the button did not call Popup.
    EXPECT_EQ(menu->shownAt.size(), 1u);
    // Anything but a menu is refused.
    auto* other = new TComponent(form);
    b->SetDropDownMenu(other);
    EXPECT_EQ(b->DropDownMenu(), menu);
    delete menu;
    // The button drops its reference when the menu is destroyed, so no stale pointer is left
    // behind.
    EXPECT_EQ(b->DropDownMenu(), nullptr);
}

// Uses a real TPopupMenu, whose alignment the button borrows while it is open and then gives back.
TEST_F(ButtonTest, APopupMenuIsAlignedToTheButtonForTheCallOnly) {
    TTestButton* b = MakeButton(10, 10, 100, 26);
    b->SetKind(cxbkDropDown);
    b->SetPopupAlignment(paRight);
    auto* menu = new TPopupMenu(form);
    auto* item = new TMenuItem(menu);
    item->SetCaption("Открыть");
    menu->Items()->Add(item);
    // The menu's own alignment differs from the button's paRight, so both the override and the
    // return to the old value can be seen.
    menu->SetAlignment(paCenter);
    b->SetDropDownMenu(menu);
    // Both start at values the checks below reject, so the test fails if OnPopup never runs.
    TPopupAlignment during = paLeft;
    bool openDuring = false;
    menu->OnPopup = [&](TObject*) {
        during = menu->Alignment();
        openDuring = b->MenuOpen();
    };
    // A real menu keeps control until it closes, so the test cannot go on by itself. When the
    // queue runs dry, Escape is posted while a menu is open; once none is, a quit message is
    // posted.
    screen->SetIdleHandler([] {
        if (PopupMenuOpen()) platform::PostMessage(platform::GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
        else PostQuitMessage(0);
        return true;
    });
    ClickAt(b, 20, 10);
    Pump();
    QuitWhenIdle();
    EXPECT_EQ(during, paRight);
    EXPECT_TRUE(openDuring);
    EXPECT_EQ(menu->Alignment(), paCenter);
    // Unlike the alignment, the popup component and point keep their values after the menu has
    // closed.
    EXPECT_EQ(menu->PopupComponent(), b);
    EXPECT_EQ(menu->PopupPoint().X, b->ClientToScreen(TPoint{100, 0}).X);
    EXPECT_EQ(menu->PopupPoint().Y, b->ClientToScreen(TPoint{0, 26}).Y);
    EXPECT_FALSE(b->MenuOpen());
}

// Uses a Cyrillic caption, so the accelerator match is tested beyond ASCII.
TEST_F(ButtonTest, AcceleratorClicksWithoutTogglingAndModalResultReachesTheForm) {
    TTestButton* b = MakeButton(10, 10, 90, 26, "&Записать");
    int clicks = 0;
    b->OnClick = [&](TObject*) { ++clicks; };
    b->SetModalResult(mrOk);
    // The lower case letter matches the capital one marked in the caption. The result is 1 when
    // the button took the character and 0 when it did not.
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, u'з', 0), 1);
    EXPECT_EQ(clicks, 1);
    // The click hands the button's modal result on to the form.
    EXPECT_EQ(form->ModalResult(), mrOk);
    EXPECT_EQ(b->Perform(CM_DIALOGCHAR, u'x', 0), 0);
    EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ContextMenuActionImageAndDrawParams) {
    TTestButton* b = MakeButton(10, 10, 100, 26);
    auto* menu = new TTestMenu(form);
    b->SetPopupMenu(menu);
    const TPoint inside = b->ClientToScreen(TPoint{20, 10});
    // A request from the mouse carries screen coordinates, and the menu opens at that very point.
    b->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(inside.X, inside.Y));
    // WM_CONTEXTMENU carries -1, -1 when it comes from the keyboard; the menu then opens at the
    // button's top left corner.
    b->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(-1, -1));
    const TPoint outside = b->ClientToScreen(TPoint{200, 10});
    // x 200 lies beyond the 100-pixel width, so this request must open nothing: three messages,
    // two menus.
    b->Perform(WM_CONTEXTMENU, 0, MAKELPARAM(outside.X, outside.Y));
    ASSERT_EQ(menu->shownAt.size(), 2u);
    EXPECT_EQ(menu->shownAt[0].X, inside.X);
    EXPECT_EQ(menu->shownAt[1].X, b->ClientToScreen(TPoint{0, 0}).X);

    // An action's image index goes to the glyph; losing the action clears it.
    auto* images = new TCustomImageList(form, 16, 16);
    auto* action = new TAction(form);
    action->SetImageIndex(3);
    b->SetImages(images);
    b->SetAction(action);
    EXPECT_EQ(b->ImageIndex(), 3);
    // The link stays live: a later change of the action's index reaches the button without setting
    // the action again.
    action->SetImageIndex(5);
    EXPECT_EQ(b->ImageIndex(), 5);
    delete action;
    EXPECT_EQ(b->ImageIndex(), -1);
    // The image list goes as well, although it was set on the button directly and not through the
    // action.
    EXPECT_EQ(b->Images(), nullptr);

    // OnGetDrawParams may change the face colour of a state.
    std::vector<TcxButtonState> asked;
    b->OnGetDrawParams = [&](TObject*, TcxButtonState state, TColor& color, TFont*) {
        asked.push_back(state);
        color = clAqua;
    };
    // Reading the pixel needs the button painted, and painting is what calls the handler.
    EXPECT_EQ(PixelOf(b, 50, 5), ColorToRGB(clAqua));
    ASSERT_FALSE(asked.empty());
    // The handler may be asked more than once, so only the last state is checked.
    EXPECT_EQ(asked.back(), foundation::cxbsNormal);
}

// Expected positions are computed from the measured caption, so the test holds whatever font is
// installed.
TEST_F(ButtonTest, GlyphAndCaptionFollowLayoutMarginSpacingAndPaintStyle) {
    TTestButton* b = MakeButton(10, 10, 120, 40, "Wide");
    auto glyph = Strip({clRed});
    b->SetGlyph(glyph.get());
    // A one-pixel bitmap serves only to give a canvas on which the button's font can be measured.
    TBitmap scratch;
    scratch.SetSize(1, 1);
    scratch.Canvas()->SetFont(b->Font());
    const TSize text = scratch.Canvas()->TextExtent("Wide");
    const TRect content{0, 0, 120, 40};
    struct Case {
        TButtonLayout layout;
        int margin, spacing;
        TcxButtonPaintStyle style;
        bool rtl;
        int glyphLeft, glyphTop, textLeft, textTop;
    };
    // `free` is the width left beside glyph and caption, `freeV` the height left when they are
    // stacked; the rows divide these up.
    const int free = 120 - 16 - text.cx;
    const int midY = (40 - 16) / 2, textY = (40 - text.cy) / 2;
    const int freeV = 40 - 16 - text.cy;
    // Margin -1 centres the content and spacing -1 spreads it evenly. For a caption 30 wide, free
    // is 74: spacing 4 puts the glyph at 35 and the text at 55, while both at -1 give thirds of
    // 24, so glyph 24 and text 64. Right-to-left reading turns the left layout into the right one,
    // so those two rows expect the same numbers.
    const Case cases[] = {
        {blGlyphLeft, -1, 4, bpsDefault, false, (free - 4) / 2, midY, (free - 4) / 2 + 20, textY},
        {blGlyphLeft, 5, 4, bpsDefault, false, 5, midY, 25, textY},
        {blGlyphLeft, -1, -1, bpsDefault, false, free / 3, midY, free / 3 * 2 + 16, textY},
        {blGlyphLeft, 5, -1, bpsDefault, false, 5, midY, 21 + (free - 5) / 2, textY},
        {blGlyphRight, 5, 4, bpsDefault, false, 120 - 5 - 16, midY, 120 - 5 - 16 - 4 - text.cx, textY},
        {blGlyphLeft, 5, 4, bpsDefault, true, 120 - 5 - 16, midY, 120 - 5 - 16 - 4 - text.cx, textY},
        {blGlyphTop, -1, 2, bpsDefault, false, 52, (freeV - 2) / 2, (120 - text.cx) / 2, (freeV - 2) / 2 + 18},
        {blGlyphBottom, 3, 2, bpsDefault, false, 52, 40 - 3 - 16, (120 - text.cx) / 2, 40 - 3 - 16 - 2 - text.cy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.layout << " " << c.margin << " " << c.spacing << " " << c.rtl);
        b->SetLayout(c.layout);
        b->SetMargin(c.margin);
        b->SetSpacing(c.spacing);
        b->SetPaintStyle(c.style);
        b->SetRightToLeftReading(c.rtl);
        TRect glyphRect, textRect;
        b->CalculateContentLayout(content, foundation::cxbsNormal, glyphRect, textRect);
        EXPECT_EQ(glyphRect.Left, c.glyphLeft);
        EXPECT_EQ(glyphRect.Top, c.glyphTop);
        EXPECT_EQ(textRect.Left, c.textLeft);
        EXPECT_EQ(textRect.Top, c.textTop);
    }
    // One part alone: no spacing, and a caption without glyph gets 3 more
    // pixels of room; a caption-only style hides the glyph.
    b->SetLayout(blGlyphLeft);
    b->SetMargin(-1);
    b->SetSpacing(4);
    b->SetRightToLeftReading(false);
    b->SetPaintStyle(bpsCaption);
    TRect glyphRect, textRect;
    b->CalculateContentLayout(content, foundation::cxbsNormal, glyphRect, textRect);
    EXPECT_TRUE(IsRectEmpty(&glyphRect));
    EXPECT_EQ(textRect.Width(), text.cx + 3);
    EXPECT_EQ(textRect.Left, (120 - text.cx - 3) / 2);
    b->SetPaintStyle(bpsGlyph);
    b->CalculateContentLayout(content, foundation::cxbsNormal, glyphRect, textRect);
    EXPECT_TRUE(IsRectEmpty(&textRect));
    EXPECT_EQ(glyphRect.Left, (120 - 16) / 2);
    // Pressed content moves by the painter's shift; margins below -1 are ignored.
    b->LookAndFeel()->SetKind(foundation::lfStandard);
    // glyphRect still holds the unpressed layout from the call above and serves as the reference.
    TRect pressed;
    b->CalculateContentLayout(content, foundation::cxbsPressed, pressed, textRect);
    EXPECT_EQ(pressed.Left, glyphRect.Left + 1);
    EXPECT_EQ(pressed.Top, glyphRect.Top + 1);
    b->SetMargin(-5);
    EXPECT_EQ(b->Margin(), -1);
}

// A caption measured once is measured again when the caption, the font or
// the room for it changes: the text goes where the new extent puts it.
TEST_F(ButtonTest, TheCaptionIsPlacedByItsExtentAfterEveryChangeOfTextFontOrRoom) {
    TTestButton* b = MakeButton(10, 10, 200, 40, "Да");
    // Hidden, it is not painted between the changes and the layouts asked.
    b->SetVisible(false);
    // A fixed margin pins the text's left edge at 5, so only its extent varies with the changes.
    b->SetMargin(5);
    // Measures on a new canvas with the button's current font, independently of any extent the
    // button has kept.
    const auto extentOf = [&](const std::string& text) {
        TBitmap scratch;
        scratch.SetSize(1, 1);
        scratch.Canvas()->SetFont(b->Font());
        return scratch.Canvas()->TextExtent(text);
    };
    struct Step {
        const char* name;
        std::function<void()> change;
        const char* caption;
        int width;
    };
    // Each step changes one input, and the changes add up: the last step still has the larger bold
    // font and the narrow room. The first changes nothing and gets the caption measured once.
    const Step steps[] = {
        {"as made", [] {}, "Да", 200},
        {"a longer caption", [&] { b->SetCaption("Остановка Вокзальная"); }, "Остановка Вокзальная", 200},
        {"a larger font", [&] { b->Font()->SetSize(b->Font()->Size() + 6); }, "Остановка Вокзальная", 200},
        {"a bold font", [&] { b->Font()->SetStyle({platform::fsBold}); }, "Остановка Вокзальная", 200},
        {"less room", [] {}, "Остановка Вокзальная", 60},
        {"the short caption again", [&] { b->SetCaption("Да"); }, "Да", 60},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        TRect glyphRect, textRect;
        b->CalculateContentLayout({0, 0, step.width, 40}, foundation::cxbsNormal, glyphRect, textRect);
        // Measured after the change, so font steps are compared with the new font.
        const TSize text = extentOf(step.caption);
        EXPECT_EQ(textRect.Top, (40 - text.cy) / 2);
        EXPECT_EQ(textRect.Height(), text.cy);
        // Three extra pixels belong to a caption without glyph. When they do not fit in the room,
        // only the vertical placement is checked.
        if (text.cx + 3 <= step.width) {
            EXPECT_EQ(textRect.Left, 5);
            EXPECT_EQ(textRect.Width(), text.cx + 3);
        }
    }
}

TEST_F(ButtonTest, ASplitButtonNarrowerThanItsArrowKeepsEveryPartInside) {
    // The widths lie on both sides of the arrow's 15 pixels, down to an empty button.
    for (int width : {40, 15, 14, 10, 2, 0}) {
        SCOPED_TRACE(width);
        const TRect client{0, 0, width, 20};
        const TcxButtonParts parts = CalculateButtonParts(client, cxbkDropDownButton, 3);
        for (const TRect& r : {parts.main, parts.arrow, parts.content}) {
            EXPECT_GE(r.Left, client.Left);
            EXPECT_LE(r.Right, client.Right);
            EXPECT_LE(r.Left, r.Right);
            EXPECT_LE(r.Top, r.Bottom);
        }
        EXPECT_EQ(parts.arrow.Right, width);
        // The arrow gives way only when the button is narrower than it: width 40 puts it at 25,
        // width 14 at 0.
        EXPECT_EQ(parts.arrow.Left, std::max(0, width - 15));
    }
    // A normal width keeps the two parts overlapping by two pixels.
    const TcxButtonParts wide = CalculateButtonParts(TRect{0, 0, 80, 20}, cxbkDropDownButton, 2);
    // The arrow starts at 80 - 15 = 65 and the main part ends two pixels later, at 67. The content
    // is inset by the border of 2 but stops at the arrow.
    EXPECT_EQ(wide.main.Right, 67);
    EXPECT_EQ(wide.arrow.Left, 65);
    EXPECT_EQ(wide.content, (TRect{2, 2, 65, 18}));
    // Painted at that size, nothing breaks and the arrow part stays visible.
    TTestButton* b = MakeButton(10, 10, 10, 26, "Caption");
    b->SetKind(cxbkDropDownButton);
    auto glyph = Strip({clRed});
    b->SetGlyph(glyph.get());
    // At width 10 the arrow covers the whole button, so the red glyph must not show at its centre.
    EXPECT_NE(PixelOf(b, 5, 13), clRed);
}

// Draws four looks by three kinds by three states, 36 buttons, plus four special ones, and saves
// the picture. Apart from the save itself, only one pixel is checked.
TEST_F(ButtonTest, PictureOfKindsStatesAndLooks) {
    form->SetClientSize(560, 300);
    auto glyph = Strip({clGreen, clGray, clNavy});
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    const TcxButtonKind kinds[] = {cxbkStandard, cxbkDropDown, cxbkDropDownButton};
    int y = 4, group = 0;
    for (foundation::TcxLookAndFeelKind look : looks) {
        int x = 4;
        for (TcxButtonKind kind : kinds) {
            // State 0 is plain, 1 is down and 2 is disabled.
            for (int state = 0; state < 3; ++state) {
                TTestButton* b = MakeButton(x, y, 58, 28, state == 2 ? "&Off" : "&Go");
                b->LookAndFeel()->SetKind(look);
                b->SetKind(kind);
                b->SetGlyph(glyph.get());
                b->SetNumGlyphs(3);
                if (state == 1) {
                    // A new group index for each button keeps all the down buttons down; in a
                    // shared group each would release the one before.
                    b->SetGroupIndex(++group);
                    b->SetDown(true);
                }
                if (state == 2) b->SetEnabled(false);
                // Nine buttons at a step of 61 from x 4 end within the 560-pixel client width.
                x += 61;
            }
        }
        y += 32;
    }
    TTestButton* colored = MakeButton(4, y, 90, 28, "Colours");
    colored->Colors()->SetColor(cxbcNormal, clYellow);
    colored->Colors()->SetColor(cxbcNormalText, clMaroon);
    TTestButton* flat = MakeButton(100, y, 90, 28, "Flat speed");
    flat->SetCanBeFocused(false);
    flat->SpeedButtonOptions()->SetFlat(true);
    TTestButton* focused = MakeButton(196, y, 90, 28, "Focused");
    focused->SetFocus();
    TTestButton* top = MakeButton(292, y, 60, 44, "Top");
    top->SetGlyph(glyph.get());
    top->SetNumGlyphs(3);
    top->SetLayout(blGlyphTop);
    form->Repaint();
    Pump();
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("buttons.png")));
    // A point near the corner, away from the centred caption, shows the face colour.
    EXPECT_EQ(PixelOf(colored, 5, 5), clYellow);
}

}  // namespace
}  // namespace controls::testing
