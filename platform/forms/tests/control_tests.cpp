// Controls: the message path, windows made on demand, showing, alignment,
// painting and bad input.
#include <gtest/gtest.h>

#include <ostream>

#include "platform/forms/control_canvas.h"
#include "platform/forms/control_messages.h"
#include "platform/user/button.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "platform/forms/tests/forms_test_support.h"

namespace platform::testing {
namespace {

// Exercises controls against a live window system. The tests build a borderless form, give
// controls an owner through the constructor and a place through SetParent, and then read back
// state, recorded messages or pixels. Ownership and parentage are separate here: a control made
// with the form as owner has no parent, and so no window, until SetParent is called. Where pixels,
// clicks or mouse moves matter, the form is shown and Pump is called first, so that pending
// messages are handled before the result is read. Handlers write to test locals or to the static
// log of FormsTest.
class ControlTest : public FormsTest {
protected:
    // The form comes back without Show having been called, so a test can still set it up or watch
    // windows being made on demand. Tests that read the screen must call Show and Pump themselves.
    TForm* MakeForm(int width = 300, int height = 200) {
        auto* form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(10, 10, width, height);
        return form;
    }
};

TEST_F(ControlTest, AReplacedWindowProcSeesMessagesFirstAndPassesThemOn) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    std::vector<UINT> seen;
    // The previous procedure is kept by value. The replacement has to call it, or the panel would
    // lose its normal handling of the messages.
    TWndMethod old = panel->WindowProc;
    panel->WindowProc = [&](TMessage& m) {
        // Messages below CM_BASE come from the window system and are left out, so the list holds
        // just the library's own notifications.
        if (m.Msg >= CM_BASE) seen.push_back(m.Msg);
        old(m);
    };
    panel->SetColor(clRed);
    panel->Hide();
    EXPECT_EQ(seen, (std::vector<UINT>{CM_COLORCHANGED, CM_VISIBLECHANGED}));
    // The answer travels back in the TMessage that the replacement hands on by reference, so
    // HTCLIENT shows that the old procedure ran. This comes after the comparison of seen because
    // CM_HITTEST would be recorded as well.
    EXPECT_EQ(panel->Perform(CM_HITTEST, 0, 0), HTCLIENT);
}

// Invalidating a windowed control tells its parents (notify only) and
// leaves their windows alone.
TEST_F(ControlTest, InvalidatingAWindowedControlNotifiesItsParents) {
    TForm* form = MakeForm();
    auto* outer = new TTestPanel(form);
    outer->SetParent(form);
    outer->SetBounds(10, 10, 200, 150);
    auto* inner = new TTestPanel(form);
    inner->SetParent(outer);
    inner->SetBounds(10, 10, 50, 50);
    form->Show();
    Pump();
    std::vector<std::string> seen;
    // The inner lambda copies old and name because it outlives this call, while seen stays a
    // reference to the list in the test. WParam is recorded since it separates a control's own
    // invalidation (0) from a notice about a child (1).
    auto watch = [&seen](TWinControl* control, const std::string& name) {
        TWndMethod old = control->WindowProc;
        control->WindowProc = [&seen, old, name](TMessage& m) {
            if (m.Msg == CM_INVALIDATE) seen.push_back(name + " " + std::to_string(m.WParam));
            old(m);
        };
    };
    // The watchers go in after Show and Pump. Earlier, the invalidations of the first showing
    // would be in the list and the update regions would not yet be empty.
    watch(form, "form");
    watch(outer, "outer");
    watch(inner, "inner");
    inner->Invalidate();
    EXPECT_EQ(seen, (std::vector<std::string>{"inner 0", "outer 1", "form 1"}));
    RECT r;
    // The last argument is false so that asking for the update rectangle does not erase the
    // background. Just the inner window may have something to repaint.
    EXPECT_TRUE(GetUpdateRect(inner->Handle(), &r, false));
    EXPECT_FALSE(GetUpdateRect(outer->Handle(), &r, false));
    EXPECT_FALSE(GetUpdateRect(form->Handle(), &r, false));
}

TEST_F(ControlTest, WindowsAreMadeOnDemandAndKnowTheirControls) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    // The caption is set while there is no window, so the control has to keep it and hand it over
    // when the window is made.
    panel->SetCaption("Касса");
    EXPECT_FALSE(panel->HandleAllocated());
    // Asking for the panel's handle also makes the form's window, because a child window needs its
    // parent's window to exist first. The test never calls Show.
    HWND hwnd = panel->Handle();
    EXPECT_TRUE(form->HandleAllocated());
    EXPECT_EQ(GetParent(hwnd), form->Handle());
    EXPECT_EQ(FindControl(hwnd), panel);
    EXPECT_EQ(GetWindowText(hwnd), "Касса");
    EXPECT_EQ(GetWindow(form->Handle(), GW_OWNER), Application->Handle());
}

TEST_F(ControlTest, RecreatingTheWindowKeepsTextBoundsAndState) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    // Bounds, caption and the disabled state are set before the first window exists, so both the
    // first window and its replacement must take them from the control.
    panel->SetBounds(5, 6, 70, 30);
    panel->SetCaption("Маршрут");
    panel->SetEnabled(false);
    form->Show();
    HWND before = panel->Handle();
    panel->RecreateWnd();
    // The handle is asked for again because the old value names a destroyed window after
    // RecreateWnd.
    HWND after = panel->Handle();
    EXPECT_NE(after, before);
    EXPECT_FALSE(IsWindow(before));
    EXPECT_EQ(GetWindowText(after), "Маршрут");
    EXPECT_EQ(panel->BoundsRect(), Bounds(5, 6, 70, 30));
    EXPECT_FALSE(IsWindowEnabled(after));
    // IsWindowVisible needs the parents to be visible too, which is why the form was shown before
    // the window was replaced.
    EXPECT_TRUE(IsWindowVisible(after));
}

// A child that, once shown, gives its parent more children (as a list lays
// its scroll bars on its parent).
class TSiblingMaker : public TTestPanel {
public:
    using TTestPanel::TTestPanel;
    // Counts the siblings made, so the test can tell that the showing notice arrived exactly once:
    // one notice gives 8, a second would give 16.
    int made = 0;

protected:
    // The inherited handling runs first, and then the siblings are added from inside the parent's
    // own showing pass, while it is still dealing with its children. CM_SHOWINGCHANGED also comes
    // when a control stops showing, hence the test of Showing(). The siblings are plain TTestPanel
    // objects, so they make no further ones.
    void WndProc(TMessage& m) override {
        TTestPanel::WndProc(m);
        if (m.Msg != CM_SHOWINGCHANGED || !Showing()) return;
        for (int i = 0; i < 8; ++i, ++made) {
            auto* sibling = new TTestPanel(Parent());
            // The siblings stack downwards from y = 30 in steps of 4, the last at 58, clear of the
            // maker's 20 by 20 square.
            sibling->SetBounds(0, 30 + 4 * i, 4, 4);
            sibling->SetParent(Parent());
        }
    }
};

TEST_F(ControlTest, ChildrenAddedWhileTheirParentShowsAreShownToo) {
    TForm* form = MakeForm();
    auto* maker = new TSiblingMaker(form);
    maker->SetBounds(0, 0, 20, 20);
    maker->SetParent(form);
    form->Show();
    Pump();
    ASSERT_EQ(maker->made, 8);
    // Nine is the maker and its eight siblings. The count is asserted first so that the loop below
    // really covers the late arrivals. The cast there is valid because these children are
    // TTestPanel objects, which are windowed.
    ASSERT_EQ(form->ControlCount(), 9);
    for (int i = 0; i < form->ControlCount(); ++i)
        EXPECT_TRUE(static_cast<TWinControl*>(form->Controls(i))->Showing()) << i;
}

TEST_F(ControlTest, BadParentsRaiseInvalidOperation) {
    TForm* form = MakeForm();
    auto* outer = new TTestPanel(form);
    outer->SetParent(form);
    auto* inner = new TTestPanel(form);
    inner->SetParent(outer);
    // A control may be neither its own parent nor the child of something inside it. Either would
    // close the parent chain into a loop, and walks up to the top would not end.
    EXPECT_THROW(outer->SetParent(outer), EInvalidOperation);
    EXPECT_THROW(outer->SetParent(inner), EInvalidOperation);
    // The refused calls must leave the existing tree as it was.
    EXPECT_EQ(inner->Parent(), outer);
    auto* orphan = new TTestPanel(form);
    try {
        orphan->SetName("Orphan");
        // A child window cannot be made without a parent window, so asking for the handle has to
        // raise. If it returned, FAIL would end the test before the message is checked.
        orphan->Handle();
        FAIL();
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Control 'Orphan' has no parent window");
    }
}

// A control's form is the one at the top of its parents, whoever the
// parents are; a control whose top parent is no form has none.
TEST_F(ControlTest, AControlsFormIsTheFormAtTheTopOfItsParents) {
    TForm* form = MakeForm();
    auto* outer = new TTestPanel(form);
    outer->SetParent(form);
    auto* inner = new TTestPanel(form);
    inner->SetParent(outer);
    auto* loose = new TTestPanel(form);
    auto* onLoose = new TTestPanel(form);
    onLoose->SetParent(loose);
    // The loose panels are owned by the form like the others, yet expect no form, since the search
    // goes by parents and not by owner.
    const struct {
        const char* name;
        TControl* control;
        TCustomForm* form;
    } cases[] = {
        {"the form", form, form},
        {"a panel on the form", outer, form},
        {"a panel in that panel", inner, form},
        {"a panel without a parent", loose, nullptr},
        {"a panel on a panel without a parent", onLoose, nullptr},
    };
    for (const auto& c : cases) {
        // GetParentForm reports a missing form as null, where ValidParentForm raises for the same
        // control, so the null rows check both behaviours.
        EXPECT_EQ(GetParentForm(c.control), c.form) << c.name;
        if (c.form)
            EXPECT_EQ(ValidParentForm(c.control), c.form) << c.name;
        else
            EXPECT_THROW(ValidParentForm(c.control), EInvalidOperation) << c.name;
    }
    EXPECT_EQ(GetParentForm(nullptr), nullptr);
}

// One row of the alignment table. The anchors are applied just when align is alNone; the aligned
// rows carry 0 there, which is never set on the child.
struct AlignCase {
    const char* what;
    TAlign align;
    TAnchors anchors;
    // The child's bounds inside the parent at its starting size of 200 by 100, before any
    // alignment.
    TRect bounds;
    // Zero means no limit: the plain client row has a maximum of 0 and still grows to 300.
    int minWidth, maxWidth;
    TSize parentSize;  // the parent's new client size
    TRect expected;
};

// GoogleTest finds this overload by argument lookup and prints the row's name for a parameter
// instead of its raw bytes.
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.what; }

class AlignTable : public ControlTest, public ::testing::WithParamInterface<AlignCase> {};

// The parent starts at 200 by 100 and is resized after the form is shown, so the rows test how a
// live layout reacts and not just the first placement. Constraints, alignment and anchors are set
// before the child gets its parent, so they are in force from its first layout there.
TEST_P(AlignTable, ChildBoundsAfterTheParentResizes) {
    const AlignCase& c = GetParam();
    TForm* form = MakeForm(400, 300);
    auto* parent = new TTestPanel(form);
    parent->SetParent(form);
    parent->SetBounds(0, 0, 200, 100);
    // Siblings that take their share first, to show the order of alignment.
    auto* top = new TTestPanel(form);
    // This strip takes the top 10 rows. In a parent of 300 by 150 that leaves (0, 10, 300, 140)
    // for the client-aligned child, and it pushes the second top-aligned child down to y = 10.
    top->SetBounds(0, 0, 200, 10);
    top->SetAlign(alTop);
    top->SetParent(parent);
    auto* child = new TTestPanel(form);
    child->SetBounds(c.bounds.Left, c.bounds.Top, c.bounds.Width(), c.bounds.Height());
    child->Constraints()->SetMinWidth(c.minWidth);
    child->Constraints()->SetMaxWidth(c.maxWidth);
    child->SetAlign(c.align);
    if (c.align == alNone) child->SetAnchors(c.anchors);
    child->SetParent(parent);
    form->Show();
    // The parent grows by 100 across and 50 down. A child anchored right and bottom moves by that
    // much, from (140, 70) to (240, 120), and one anchored on four sides grows by it, from 180 by
    // 70 to 280 by 120.
    parent->SetBounds(0, 0, c.parentSize.cx, c.parentSize.cy);
    EXPECT_EQ(child->BoundsRect(), c.expected) << c.what;
}

// An axis without anchors keeps the child's centre at the same fraction of the parent. With no
// anchors, the centre x = 75 + 25 = 100 of 200 becomes 150 of 300, so the left edge is 125. In the
// row with side anchors and a maximum width, 100 would grow to 200 but stops at 150 with the left
// edge held at 10; vertically the centre 30 of 100 becomes 45 of 150, so the top is 35.
INSTANTIATE_TEST_SUITE_P(
    Controls, AlignTable,
    ::testing::Values(
        AlignCase{"top", alTop, 0, Bounds(0, 0, 50, 20), 0, 0, {300, 150}, Bounds(0, 10, 300, 20)},
        AlignCase{"bottom", alBottom, 0, Bounds(0, 0, 50, 20), 0, 0, {300, 150}, Bounds(0, 130, 300, 20)},
        AlignCase{"left", alLeft, 0, Bounds(0, 0, 30, 20), 0, 0, {300, 150}, Bounds(0, 10, 30, 140)},
        AlignCase{"right", alRight, 0, Bounds(0, 0, 30, 20), 0, 0, {300, 150}, Bounds(270, 10, 30, 140)},
        AlignCase{"client", alClient, 0, Bounds(5, 5, 30, 20), 0, 0, {300, 150}, Bounds(0, 10, 300, 140)},
        AlignCase{"client, max width", alClient, 0, Bounds(5, 5, 30, 20), 0, 120, {300, 150},
                  Bounds(0, 10, 120, 140)},
        AlignCase{"left, min width", alLeft, 0, Bounds(0, 0, 10, 20), 40, 0, {300, 150},
                  Bounds(0, 10, 40, 140)},
        AlignCase{"anchored left top", alNone, akLeft | akTop, Bounds(20, 30, 50, 20), 0, 0, {300, 150},
                  Bounds(20, 30, 50, 20)},
        AlignCase{"anchored right bottom", alNone, akRight | akBottom, Bounds(140, 70, 50, 20), 0, 0,
                  {300, 150}, Bounds(240, 120, 50, 20)},
        AlignCase{"anchored all sides", alNone, akLeft | akTop | akRight | akBottom, Bounds(10, 20, 180, 70),
                  0, 0, {300, 150}, Bounds(10, 20, 280, 120)},
        AlignCase{"anchored sides, max width, centred", alNone, akLeft | akRight, Bounds(10, 20, 100, 20), 0,
                  150, {300, 150}, Bounds(10, 35, 150, 20)},
        AlignCase{"anchored to nothing keeps the centre", alNone, 0, Bounds(75, 40, 50, 20), 0, 0,
                  {300, 150}, Bounds(125, 65, 50, 20)}));

TEST_F(ControlTest, GraphicChildrenAreDrawnByTheirParent) {
    TForm* form = MakeForm();
    form->SetColor(clWhite);
    auto* shape = new TTestShape(form);
    shape->SetColor(clRed);
    shape->SetBounds(20, 20, 40, 30);
    shape->SetParent(form);
    form->Show();
    Pump();
    // Screen pixels are read in screen coordinates, so the client origin is added to each point.
    // The shape covers x 20 to 59 and y 20 to 49 of the client area: (30, 30) is inside it, (20,
    // 20) on its corner and (70, 30) beyond it.
    const TPoint o = form->ClientOrigin();
    EXPECT_EQ(screen->ScreenPixel(o.X + 30, o.Y + 30) & 0xFFFFFF, 0xFF0000u);  // BGRA red
    EXPECT_EQ(screen->ScreenPixel(o.X + 20, o.Y + 20) & 0xFFFFFF, 0x000000u);  // its frame
    EXPECT_EQ(screen->ScreenPixel(o.X + 70, o.Y + 30) & 0xFFFFFF, 0xFFFFFFu);
    // Clicks on it reach it through the parent, in its own coordinates.
    TPoint got{-1, -1};
    shape->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int x, int y) { got = {x, y}; };
    int clicks = 0;
    shape->OnClick = [&](TObject*) { ++clicks; };
    // The click lands at (25, 27) in the form. Less the shape's corner at (20, 20), the handler
    // should be given (5, 7).
    screen->Click(o.X + 25, o.Y + 27);
    Pump();
    EXPECT_EQ(got, Point(5, 7));
    EXPECT_EQ(clicks, 1);
    // The pressed state must be dropped on release, or the shape would still count as held down
    // after the click.
    EXPECT_FALSE(shape->ControlState() & csLButtonDown);
}

// A control that paints lines and text over its background, and holds a
// graphic child: enough to tell a differently composed picture.
class TPatternPanel : public Derive<TPatternPanel, TTestPanel> {
public:
    using Derive::Derive;

protected:
    void Paint() override {
        TTestPanel::Paint();
        // The step of 7 is odd, so x alternates between even and odd and the colours alternate
        // with it: 0 is maroon, 7 navy, 14 maroon. The lines run from x at the top to Width() - x
        // at the bottom and so cross each other, which makes a shifted or partly drawn picture
        // differ.
        for (int x = 0; x < Width(); x += 7) {
            Canvas()->Pen()->SetColor(x % 2 ? clNavy : clMaroon);
            Canvas()->MoveTo(x, 0);
            Canvas()->LineTo(Width() - x, Height());
        }
        // With a clear brush the text leaves its background alone, so the lines stay visible
        // between the letters.
        Canvas()->Brush()->SetStyle(bsClear);
        Canvas()->TextOut(4, 4, "Остановка");
    }
};

TEST_F(ControlTest, DoubleBufferedPaintingGivesTheSamePixelsAsDirectPainting) {
    TForm* form = MakeForm();
    auto* panel = new TPatternPanel(form);
    panel->SetBounds(10, 10, 150, 80);
    panel->SetParent(form);
    auto* shape = new TTestShape(form);
    shape->SetColor(clYellow);
    // These bounds are relative to the panel, which draws the shape as part of its own painting.
    // The comparison therefore covers graphic children as well as Paint.
    shape->SetBounds(30, 30, 50, 20);
    shape->SetParent(panel);
    form->Show();
    Pump();
    const auto direct = WindowPixels(panel);
    // The window is painted over in green behind the control's back. Without this, a Repaint that
    // did nothing would leave the first picture in place and the last comparison would pass.
    HDC dc = GetDC(panel->Handle());
    HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
    TRect all = panel->ClientRect();
    FillRect(dc, &all, green);
    DeleteObject(green);
    ReleaseDC(panel->Handle(), dc);
    // Confirms that the green reached the window, so equal pixels later can come just from the
    // repaint.
    ASSERT_NE(WindowPixels(panel), direct);
    panel->SetDoubleBuffered(true);
    panel->Repaint();
    EXPECT_EQ(WindowPixels(panel), direct);
}

TEST_F(ControlTest, AControlWithParentBackgroundShowsTheParentsPictureThrough) {
    TForm* form = MakeForm();
    auto* back = new TPatternPanel(form);
    back->SetBounds(0, 0, 200, 120);
    back->SetParent(form);
    // A bare TCustomControl is used because it adds no drawing of its own, so what shows in its
    // rectangle is its background.
    auto* front = new TCustomControl(form);
    front->SetBounds(40, 30, 100, 60);
    front->SetParentBackground(true);
    front->SetParent(back);
    form->Show();
    Pump();
    const TPoint o = back->ClientOrigin();
    int same = 0, checked = 0;
    // The parent draws the same picture with the child hidden.
    std::vector<std::uint32_t> through;
    // The samples cover the front control's rectangle, x 40 to 139 and y 30 to 89, at every third
    // pixel. That gives 20 rows of 34, or 680 points.
    for (int y = 30; y < 90; y += 3)
        for (int x = 40; x < 140; x += 3) through.push_back(screen->ScreenPixel(o.X + x, o.Y + y));
    front->Hide();
    Pump();
    std::size_t i = 0;
    // The loops must run in the same order as those that filled through, because i walks that flat
    // list in step with x and y.
    for (int y = 30; y < 90; y += 3)
        for (int x = 40; x < 140; x += 3, ++i) {
            ++checked;
            if (screen->ScreenPixel(o.X + x, o.Y + y) == through[i]) ++same;
        }
    EXPECT_EQ(same, checked);
    // Without the setting the child fills itself with its colour.
    front->SetParentBackground(false);
    front->SetColor(clLime);
    front->Show();
    Pump();
    // The point (60, 50) of the back panel lies at (20, 20) inside the front control, away from
    // its edges.
    EXPECT_EQ(screen->ScreenPixel(o.X + 60, o.Y + 50) & 0xFFFFFF, 0x00FF00u);
}

// A pattern panel that notes, each time it paints, which of some points
// its paint could reach.
class TProbePanel : public Derive<TProbePanel, TPatternPanel> {
public:
    using Derive::Derive;
    // Points in the panel's own client coordinates, the ones PtVisible takes on its canvas.
    std::vector<TPoint> probes;
    // One entry for each call of Paint, in order, holding one flag per probe in the order of
    // probes. Ordinary screen paints are recorded too, so a test clears it before the pass it
    // wants to look at.
    std::vector<std::vector<bool>> seen;

protected:
    void Paint() override {
        std::vector<bool> visible;
        // PtVisible asks the clip region of the DC being painted, so the answer depends on who
        // asked for the paint and what was clipped out beforehand.
        for (const TPoint& p : probes) visible.push_back(PtVisible(Canvas()->Handle(), p.X, p.Y));
        seen.push_back(visible);
        TPatternPanel::Paint();
    }
};

// Painting into a DC gives what the screen shows, and as on the screen a
// parent that clips its children leaves a plain child's rectangle to the
// child; a shaped child keeps the parent painted behind its corners, and a
// child with the parent's background asks for that picture itself.
TEST_F(ControlTest, PaintingIntoADCClipsTheChildrenAsTheScreenDoes) {
    TForm* form = MakeForm();
    auto* back = new TProbePanel(form);
    back->SetBounds(0, 0, 240, 100);
    back->SetParent(form);
    const auto child = [&](int left, TColor color) {
        auto* c = new TCustomControl(form);
        c->SetBounds(left, 20, 60, 50);
        c->SetColor(color);
        c->SetParent(back);
        return c;
    };
    // The three children differ in one property each: plain, with the parent's background, and
    // shaped. They are 60 by 50 at y = 20, with left edges at 10, 90 and 170, so they do not
    // overlap.
    child(10, clLime);
    child(90, clAqua)->SetParentBackground(true);
    TCustomControl* shaped = child(170, clYellow);
    form->Show();
    Pump();
    // The window system owns the region after this call, so the test must not delete it. The
    // ellipse fills the child's box and leaves its corners to the parent.
    SetWindowRgn(shaped->Handle(), CreateEllipticRgn(0, 0, 60, 50), true);
    Pump();
    // The first two points are the centres of the plain and the transparent child: 10 + 30 = 40,
    // 90 + 30 = 120 and 20 + 25 = 45. The third is (1, 1) inside the shaped child's box, which
    // lies outside the ellipse.
    back->probes = {{40, 45}, {120, 45}, {171, 21}};
    // Drops the records of the showing and of the region change, leaving just those that PaintTo
    // causes.
    back->seen.clear();

    const TRect client = back->ClientRect();
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(nullptr, client.Right, client.Bottom);
    HGDIOBJ old = SelectObject(memory, bitmap);
    back->PaintTo(memory, 0, 0);
    const std::vector<std::uint32_t> shown = WindowPixels(back);
    const TRect shapedBox = shaped->BoundsRect();
    int differing = 0;
    for (int y = 0; y < client.Bottom; ++y)
        for (int x = 0; x < client.Right; ++x) {
            // The shaped child paints its whole rectangle into a DC.
            if (PtInRect(&shapedBox, {x, y})) continue;
            const COLORREF c = GetPixel(memory, x, y);
            // A COLORREF holds red in its low byte, while the screen pixels hold blue there, so
            // the channels are swapped before comparing. Aqua, for example, is 0xFFFF00 as a
            // COLORREF and 0x00FFFF here.
            const std::uint32_t rgb = (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
            if (rgb != (shown[static_cast<std::size_t>(y * client.Right + x)] & 0xFFFFFF)) ++differing;
        }
    // The bitmap must be out of the DC before it is deleted, since GDI does not delete a bitmap
    // that is still selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    EXPECT_EQ(differing, 0);
    // The parent's own pass first, then its picture behind the transparent
    // child, asked for by that child.
    ASSERT_EQ(back->seen.size(), 2u);
    // Both unshaped children are clipped out of the parent's own pass. The corner beside the
    // ellipse is not, because nothing else would paint it.
    EXPECT_EQ(back->seen[0], (std::vector<bool>{false, false, true}));
    // The second pass is confined to the transparent child's rectangle, so its centre is the one
    // probe that can be reached.
    EXPECT_EQ(back->seen[1], (std::vector<bool>{false, true, false}));
}

TEST_F(ControlTest, AHandlerFreeingItsOwnControlEndsDispatchSafely) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetBounds(10, 10, 50, 50);
    panel->SetParent(form);
    bool freed = false;
    // The control goes away in the middle of its own mouse handling, so the dispatch code that
    // called the handler must not use it afterwards. The press handler below leaves the control
    // alive, so this case frees it at the click.
    panel->OnClick = [&](TObject* sender) {
        TObject::Free(sender);
        freed = true;
    };
    panel->OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState, int, int) {
        static_cast<TControl*>(sender)->SetTag(1);
    };
    form->Show();
    Pump();
    const TPoint o = form->ClientOrigin();
    screen->Click(o.X + 20, o.Y + 20);
    Pump();
    EXPECT_TRUE(freed);
    // Freeing the control must also take it out of its parent's list, or the form would go on to
    // paint and hit-test a dead child.
    EXPECT_EQ(form->ControlCount(), 0);
    auto* shape = new TTestShape(form);
    shape->SetBounds(10, 10, 50, 50);
    shape->SetParent(form);
    // Here the control is a graphic one and goes at the press, so the release that follows has no
    // control to go to. The form itself received the press and must have let go of the shape.
    shape->OnMouseDown = [&](TObject* sender, TMouseButton, TShiftState, int, int) { TObject::Free(sender); };
    screen->Click(o.X + 20, o.Y + 20);
    Pump();
    EXPECT_EQ(form->ControlCount(), 0);
}

// A control over the built-in button class that logs the notifications its
// parent reflects to it.
class TReflectingButton : public Derive<TReflectingButton, TWinControl> {
public:
    explicit TReflectingButton(TComponent* owner) : Derive(owner) { SetBounds(10, 10, 80, 25); }
    // The parent receives WM_COMMAND and WM_CTLCOLORBTN from the button's window and sends them
    // back to the control as these CN_ messages. The map ties them to the handlers below.
    static void DeclareMessages(TMessageMap<TReflectingButton>& map) {
        map.On<&TReflectingButton::CNCommand>(CN_COMMAND);
        map.On<&TReflectingButton::CNCtlColor>(CN_CTLCOLORBTN);
    }

protected:
    // The inherited call fills in the defaults and so has to come first. CreateSubClass then bases
    // the window class on the built-in BUTTON, and the push button style is added to what is
    // already there.
    void CreateParams(TCreateParams& params) override {
        TWinControl::CreateParams(params);
        CreateSubClass(params, "BUTTON");
        params.Style |= BS_PUSHBUTTON;
    }

private:
    void CNCommand(TMessage& m) {
        // The high word of WParam is the notification code, which tells a click from the button's
        // other commands.
        FormsTest::log.push_back(HIWORD(m.WParam) == BN_CLICKED ? "clicked" : "command");
    }
    void CNCtlColor(TMessage& m) {
        FormsTest::log.push_back("colour");
        // The colour request needs an answer, so after logging it is passed on to the inherited
        // handling.
        InheritedMessage(m);
    }
};

TEST_F(ControlTest, ABuiltInClassUnderAControlGetsItsParentsNotificationsReflected) {
    TForm* form = MakeForm();
    auto* button = new TReflectingButton(form);
    button->SetCaption("Записать");
    button->SetParent(form);
    form->Show();
    Pump();
    // The window is registered under the control's own class name, although BUTTON does the work
    // underneath.
    EXPECT_EQ(GetClassName(button->Handle()), "TReflectingButton");
    EXPECT_EQ(GetWindowText(button->Handle()), "Записать");
    const TPoint p = button->ClientToScreen({10, 10});
    screen->Click(p.X, p.Y);
    Pump();
    // The log is searched and not compared as a whole, because the number of colour requests
    // depends on how often the button paints.
    EXPECT_NE(std::find(log.begin(), log.end(), "clicked"), log.end());
    EXPECT_NE(std::find(log.begin(), log.end(), "colour"), log.end());
}

TEST_F(ControlTest, ParentFontAndColourFollowTheParentUntilSet) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    auto* child = new TTestShape(form);
    // Following the parent's colour is asked for here, while the font is expected to follow
    // without being asked.
    child->SetParentColor(true);
    child->SetParent(panel);
    form->Font()->SetSize(12);
    EXPECT_EQ(panel->Font()->Size(), 12);
    EXPECT_EQ(child->Font()->Size(), 12);
    panel->SetColor(clAqua);
    EXPECT_EQ(child->Color(), clAqua);
    // Changing one attribute of the child's font detaches the whole font. The child keeps the size
    // 12 it had taken over and no longer follows when the form goes to 14, while the panel still
    // does.
    child->Font()->SetStyle(fsBold);
    EXPECT_FALSE(child->ParentFont());
    form->Font()->SetSize(14);
    EXPECT_EQ(child->Font()->Size(), 12);
    EXPECT_EQ(panel->Font()->Size(), 14);
}

// The reading direction passes down through windowed and graphic children
// alike until a child sets its own; asking to follow again takes it back.
TEST_F(ControlTest, TheBiDiModeFollowsTheParentUntilSet) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    auto* child = new TTestShape(form);
    child->SetParent(panel);
    form->SetBiDiMode(bdRightToLeft);
    EXPECT_EQ(panel->BiDiMode(), bdRightToLeft);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeft);
    EXPECT_TRUE(child->ParentBiDiMode());
    // Setting a mode directly clears ParentBiDiMode, so the form's next change passes the child by
    // and still reaches the panel.
    child->SetBiDiMode(bdRightToLeftReadingOnly);
    EXPECT_FALSE(child->ParentBiDiMode());
    form->SetBiDiMode(bdLeftToRight);
    EXPECT_EQ(panel->BiDiMode(), bdLeftToRight);
    EXPECT_EQ(child->BiDiMode(), bdRightToLeftReadingOnly);
    // Following again takes the parent's present mode at once, without waiting for the parent's
    // next change.
    child->SetParentBiDiMode(true);
    EXPECT_EQ(child->BiDiMode(), bdLeftToRight);
    // A control placed on a right-to-left parent takes its mode at once.
    panel->SetBiDiMode(bdRightToLeftNoAlign);
    auto* placed = new TTestShape(form);
    placed->SetParent(panel);
    EXPECT_EQ(placed->BiDiMode(), bdRightToLeftNoAlign);
    struct Case {
        TBiDiMode mode;
        bool alignment, reading;
    };
    // Reading order is right to left in the three modes other than bdLeftToRight, but alignment is
    // mirrored in bdRightToLeft alone.
    for (const Case& c : {Case{bdLeftToRight, false, false}, Case{bdRightToLeft, true, true},
                          Case{bdRightToLeftNoAlign, false, true}, Case{bdRightToLeftReadingOnly, false, true}}) {
        SCOPED_TRACE(c.mode);
        placed->SetBiDiMode(c.mode);
        EXPECT_EQ(placed->UseRightToLeftAlignment(), c.alignment);
        EXPECT_EQ(placed->UseRightToLeftReading(), c.reading);
    }
}

// A control placed while a form description loads takes its parent's colour
// once the loading ends, as one placed at run time does at once.
TEST_F(ControlTest, AControlPlacedWhileLoadingTakesItsParentsColourWhenLoaded) {
    TForm* form = MakeForm();
    form->SetColor(clAqua);
    TTestShape* child = nullptr;
    {
        // Loading ends when this object is destroyed at the closing brace, so the colour must be
        // checked outside the block.
        TLoadingBracket loading(form);
        child = new TTestShape(form);
        child->SetParentColor(true);
        child->SetParent(form);
    }
    EXPECT_EQ(child->Color(), clAqua);
    // A second change shows that the child still follows its parent, and did not just copy the
    // colour once when loading ended.
    form->SetColor(clYellow);
    EXPECT_EQ(child->Color(), clYellow);
}

TEST_F(ControlTest, ACanvasLetGoOfItsDCFreesWithoutMakingAWindow) {
    TForm* form = MakeForm();
    auto* panel = new TTestPanel(form);
    panel->SetParent(form);
    {
        // The canvas has a block of its own so that it is destroyed before the panel it was
        // attached to is deleted.
        TControlCanvas canvas;
        canvas.SetControl(panel);
        ASSERT_NE(canvas.Handle(), nullptr);
        // A caller takes the DC away, then the control loses its parent: freeing
        // the canvas must not ask the control for a window it can no longer have.
        canvas.SetHandle(nullptr);
        panel->SetParent(nullptr);
        EXPECT_NO_THROW(canvas.SetControl(nullptr));
    }
    delete panel;
}

TEST_F(ControlTest, MouseEnterAndLeaveFollowThePointer) {
    TForm* form = MakeForm();
    // One control is windowed and the other graphic, because a graphic control has no window and
    // its enter and leave must be worked out by its parent.
    auto* a = new TTestPanel(form);
    a->SetBounds(0, 0, 50, 50);
    a->SetParent(form);
    auto* b = new TTestShape(form);
    b->SetBounds(100, 0, 50, 50);
    b->SetParent(form);
    a->OnMouseEnter = [](TObject*) { FormsTest::log.push_back("a enter"); };
    a->OnMouseLeave = [](TObject*) { FormsTest::log.push_back("a leave"); };
    b->OnMouseEnter = [](TObject*) { FormsTest::log.push_back("b enter"); };
    b->OnMouseLeave = [](TObject*) { FormsTest::log.push_back("b leave"); };
    form->Show();
    Pump();
    const TPoint o = form->ClientOrigin();
    // The pointer goes into a, then into b, then to (500, 400), outside the 300 by 200 form.
    // Pumping between the moves lets each one be handled on its own, so the leave of a is logged
    // before the enter of b.
    screen->MoveMouse(o.X + 10, o.Y + 10);
    Pump();
    screen->MoveMouse(o.X + 110, o.Y + 10);
    Pump();
    screen->MoveMouse(o.X + 500, o.Y + 400);
    Pump();
    // The leave notice is posted while the move to no window is taken.
    Pump();
    EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a leave", "b enter", "b leave"}));
}

}  // namespace
}  // namespace platform::testing
