// The container on the headless screen: its view info by state and style
// (disabled, transparent border, shadow, ultra-flat and Office 11 borders,
// a skin painter), hot tracking with injected mouse input, the window
// region with the shadow (kept by a copy painted elsewhere), the stored tab
// stop, a child larger than the client area clipped by a
// region, a colour set from code kept by the normal style, a very long
// caption, Tab into the inner control and Shift+Tab out of it, drag
// settings, cancelled drags and the cursor passed to the inner control, and
// the owner hook. The containers are pictured.
#include <gtest/gtest.h>

#include <string>

#include "platform/forms/drag_image_list.h"
#include "platform/forms/drag_objects.h"
#include "platform/forms/form.h"
#include "platform/forms/panel.h"
#include "platform/forms/std_edit.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/foundation/containers/container.h"
#include "ui/foundation/containers/tests/container_test_support.h"
#include "ui/foundation/containers/tests/test_surface.h"
#include "ui/foundation/painters/standard_painter.h"
#include "ui/foundation/theme/office11_colors.h"

namespace foundation {
namespace {

using namespace platform;

// A container with an edit inside.
class TEditContainer : public TcxContainer {
public:
    using TcxContainer::DoContextPopup;
    explicit TEditContainer(TComponent* owner) : TcxContainer(owner) {
        edit = new TEdit(this);
        edit->SetParent(this);
        SetInnerControl(edit);
    }
    TEdit* edit;
};

// An edit that shows which drag notifications reach it.
class TDragRecordingEdit : public TEdit {
public:
    using TEdit::TEdit;
    TDragImageList* GetDragImages() override { return &images; }
    void DragCanceled() override { ++canceled; }
    TDragImageList images{nullptr};
    int canceled = 0;
};

class TDragContainer : public TcxContainer {
public:
    explicit TDragContainer(TComponent* owner) : TcxContainer(owner) {
        edit = new TDragRecordingEdit(this);
        edit->SetParent(this);
        SetInnerControl(edit);
    }
    TDragRecordingEdit* edit;
};

// A container whose painting floods its whole bounds after the frame.
class TFloodingContainer : public TEditContainer {
public:
    using TEditContainer::TEditContainer;

protected:
    void Paint() override {
        TEditContainer::Paint();
        Canvas()->FillWithColor({0, 0, Width(), Height()}, clRed);
    }
};

class ContainerTest : public testing::ContainerUnitsTest {
protected:
    void SetUp() override {
        ContainerUnitsTest::SetUp();
        form = new TForm(Application);
        form->SetBounds(20, 20, 420, 220);
        form->SetColor(clBtnFace);
        sink = new TEdit(form);
        sink->SetParent(form);
        sink->SetBounds(300, 170, 80, 22);
    }
    void TearDown() override {
        delete form;
        ContainerUnitsTest::TearDown();
    }
    TEditContainer* Add(int x, int y, int w = 120, int h = 24) {
        auto* c = new TEditContainer(form);
        c->SetParent(form);
        c->SetBounds(x, y, w, h);
        return c;
    }
    // Shows the form with the focus outside the containers.
    void Show() {
        form->Show();
        sink->SetFocus();
        Pump();
    }
    struct EditsAround {
        TEdit* first;
        TEditContainer* container;
        TEdit* last;
    };
    // An edit, a container and an edit in tab order, shown, the focus
    // tabbed from the first edit on.
    EditsAround TabIntoAContainerBetweenTwoEdits() {
        auto* first = new TEdit(form);
        first->SetParent(form);
        first->SetBounds(10, 10, 100, 22);
        TEditContainer* c = Add(10, 50);
        auto* last = new TEdit(form);
        last->SetParent(form);
        last->SetBounds(10, 90, 100, 22);
        Show();
        first->SetFocus();
        Pump();
        screen->PressKey(VK_TAB);
        Pump();
        return {first, c, last};
    }
    TForm* form = nullptr;
    TEdit* sink = nullptr;
};

TEST_F(ContainerTest, ViewInfoByStyle) {
    TEditContainer* c = Add(10, 10, 100, 30);
    Show();
    TcxContainerStyle* style = c->GetStyle();
    TcxContainerViewInfo* vi = c->ViewInfo();

    // A transparent border insets the inner control 2 pixels whatever the
    // border style.
    style->SetTransparentBorder(true);
    for (TcxContainerBorderStyle border : {cbsNone, cbsSingle, cbsThick, cbsFlat, cbs3D}) {
        style->SetBorderStyle(border);
        EXPECT_EQ(vi->ClientRect, (TRect{2, 2, 98, 28})) << border;
        EXPECT_EQ(c->edit->BoundsRect(), (TRect{2, 2, 98, 28})) << border;
    }
    style->SetTransparentBorder(false);
    style->SetBorderStyle(cbsSingle);
    EXPECT_EQ(vi->ClientRect, (TRect{1, 1, 99, 29}));
    style->SetBorderStyle(cbsThick);
    EXPECT_EQ(vi->ClientRect, (TRect{2, 2, 98, 28}));
    EXPECT_EQ(vi->BorderWidth, 2);
    // A shadow keeps 3 pixels at the right and bottom.
    style->SetShadow(true);
    EXPECT_EQ(vi->ClientRect, (TRect{2, 2, 95, 25}));
    EXPECT_TRUE(vi->Shadow);
    style->SetShadow(false);

    // Ultra-flat and Office 11 borders: one pixel, stored as single, in the
    // button shadow colour until hot.
    style->SetHotTrack(true);
    for (TcxContainerBorderStyle border : {cbsUltraFlat, cbsOffice11}) {
        style->SetBorderStyle(border);
        c->RefreshContainer({-1, -1}, 0, 0, false);
        EXPECT_EQ(vi->BorderStyle, cbsSingle) << border;
        EXPECT_EQ(vi->BorderWidth, 1) << border;
        EXPECT_EQ(vi->BorderColor, clBtnShadow) << border;
        c->RefreshContainer({50, 15}, 0, 0, false);
        EXPECT_TRUE(vi->ContainerState & csHotState) << border;
        EXPECT_EQ(vi->HotState, 2) << border;
        EXPECT_EQ(vi->BorderColor, border == cbsUltraFlat ? clHighlight
                                                          : static_cast<TColor>(Office11Colors(Office11SelectionFrameColor)))
            << border;
    }

    // A skin painter draws a 2-pixel thick border and 1 pixel for the rest.
    style->GetLookAndFeel()->SetSkinPainter(TcxStandardLookAndFeelPainter::Class());
    for (auto [border, width] : {std::pair{cbsThick, 2}, {cbsFlat, 1}, {cbs3D, 1}, {cbsSingle, 1}, {cbsNone, 0}}) {
        style->SetBorderStyle(border);
        c->RefreshContainer({-1, -1}, 0, 0, false);
        EXPECT_EQ(vi->BorderWidth, width) << border;
    }
    style->GetLookAndFeel()->SetSkinPainter(nullptr);

    // Disabled: never hot or focused, and the disabled style paints.
    c->GetStyleDisabled()->SetColor(clSilver);
    c->SetEnabled(false);
    c->RefreshContainer({50, 15}, 0, 0, false);
    EXPECT_EQ(vi->ContainerState, csDisabledState);
    EXPECT_EQ(c->ActiveStyle(), c->GetStyleDisabled());
    EXPECT_EQ(vi->BackgroundColor, clSilver);
}

TEST_F(ContainerTest, HotTrackingFollowsTheMouseButNotWhileAButtonIsHeld) {
    TEditContainer* c = Add(10, 10, 100, 30);
    c->GetStyle()->SetBorderStyle(cbsSingle);
    c->GetStyle()->SetTransparentBorder(false);
    Show();
    TPoint inside = c->ClientToScreen({50, 0});  // on the border, outside the edit
    screen->MoveMouse(inside.X, inside.Y);
    Pump();
    EXPECT_TRUE(c->ViewInfo()->ContainerState & csHotState);
    EXPECT_EQ(c->ActiveStyle(), c->GetStyleHot());
    TPoint away = form->ClientToScreen({300, 150});
    screen->MoveMouse(away.X, away.Y);
    Pump();
    EXPECT_FALSE(c->ViewInfo()->ContainerState & csHotState);
    // With a button held nothing turns hot.
    c->RefreshContainer({50, 1}, 1, ssLeft, true);
    EXPECT_FALSE(c->ViewInfo()->ContainerState & csHotState);
    c->RefreshContainer({50, 1}, 0, ssShift, true);
    EXPECT_FALSE(c->ViewInfo()->ContainerState & csHotState);
}

TEST_F(ContainerTest, WindowRegionTakesInTheShadow) {
    TEditContainer* c = Add(10, 10, 100, 30);
    c->GetStyle()->SetBorderStyle(cbsSingle);
    c->GetStyle()->SetTransparentBorder(false);
    c->GetStyle()->SetShadow(true);
    Show();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(c->Handle(), region), ERROR);
    EXPECT_TRUE(PtInRegion(region, 0, 0));
    EXPECT_TRUE(PtInRegion(region, 96, 26));   // the control
    EXPECT_TRUE(PtInRegion(region, 99, 29));   // the shadow's far corner
    EXPECT_FALSE(PtInRegion(region, 98, 1));   // beside the shadow's start
    EXPECT_FALSE(PtInRegion(region, 1, 28));
    c->GetStyle()->SetShadow(false);
    EXPECT_EQ(GetWindowRgn(c->Handle(), region), ERROR);
    DeleteObject(region);
}

// Painted into another device context, a shadowed container keeps to the
// shape of its window region, as it does on the screen: what its painting
// would put beside the shadow stays the background there.
TEST_F(ContainerTest, APaintedCopyKeepsToTheShadowedShape) {
    auto* c = new TFloodingContainer(form);
    c->SetParent(form);
    c->SetBounds(10, 10, 100, 30);
    c->GetStyle()->SetBorderStyle(cbsSingle);
    c->GetStyle()->SetTransparentBorder(false);
    c->GetStyle()->SetShadow(true);
    Show();
    const COLORREF background = ColorToRGB(form->Color()), red = ColorToRGB(clRed);
    testing::TestSurface copy(100, 30, clWhite);
    c->PaintTo(copy.bitmap.Canvas()->Handle(), 0, 0);
    copy.SavePng(OutputPath("container_painted_copy.png"));
    EXPECT_EQ(copy.at(99, 0), background) << "beside the shadow's start";
    EXPECT_EQ(copy.at(0, 29), background);
    EXPECT_EQ(copy.at(0, 0), red) << "the frame";
    EXPECT_EQ(copy.at(99, 29), ColorToRGB(clBtnShadow)) << "the shadow's far corner";
    // Without a shadow there is no region and the whole frame is painted.
    c->GetStyle()->SetShadow(false);
    testing::TestSurface plain(100, 30, clWhite);
    c->PaintTo(plain.bitmap.Canvas()->Handle(), 0, 0);
    EXPECT_EQ(plain.at(99, 0), red);
    EXPECT_EQ(plain.at(0, 29), red);
}

TEST_F(ContainerTest, TheTabStopIsStoredOnlyWhenItDiffersFromTheDefault) {
    TEditContainer* c = Add(10, 10);
    Show();
    EXPECT_TRUE(c->DefaultTabStop());
    EXPECT_FALSE(c->IsTabStopStored());
    c->edit->SetFocus();
    Pump();
    EXPECT_FALSE(c->DefaultTabStop()) << "the inner control has the focus";
    EXPECT_TRUE(c->IsTabStopStored());
    sink->SetFocus();
    c->SetTabStop(false);
    Pump();
    EXPECT_TRUE(c->IsTabStopStored());
}

// A windowed child larger than the client area keeps its size and is cut to
// it by a window region.
TEST_F(ContainerTest, AChildLargerThanTheClientAreaIsClippedNotResized) {
    TEditContainer* c = Add(10, 10, 100, 30);
    c->GetStyle()->SetBorderStyle(cbsSingle);
    c->GetStyle()->SetTransparentBorder(false);
    Show();
    auto* big = new TPanel(c);
    big->SetParent(c);
    big->SetBounds(0, 0, 140, 50);
    Pump();
    EXPECT_EQ(big->Width(), 140);
    EXPECT_EQ(big->Height(), 50);
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    ASSERT_NE(GetWindowRgn(big->Handle(), region), ERROR);
    TRect box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box, (TRect{1, 1, 99, 29}));
    // The inner control inside the client area has no region.
    EXPECT_EQ(GetWindowRgn(c->edit->Handle(), region), ERROR);
    DeleteObject(region);
}

// A container inside another keeps the window region of its transparent
// margin wherever it moves within the client area: the outer one paints
// the margin, which would otherwise stay unpainted.
TEST_F(ContainerTest, AContainerInsideAnotherKeepsItsTransparentMargin) {
    TEditContainer* outer = Add(10, 10, 200, 100);
    outer->GetStyle()->SetTransparentBorder(false);
    auto* inner = new TEditContainer(outer);
    inner->SetParent(outer);
    inner->SetBounds(10, 10, 80, 24);
    inner->GetStyle()->SetTransparentBorder(true);
    Show();
    HRGN region = CreateRectRgn(0, 0, 0, 0);
    for (TPoint at : {TPoint{10, 10}, TPoint{30, 40}}) {
        inner->SetBounds(at.X, at.Y, 80, 24);
        Pump();
        ASSERT_NE(GetWindowRgn(inner->Handle(), region), ERROR) << at.X;
        TRect box;
        GetRgnBox(region, &box);
        EXPECT_EQ(box, (TRect{1, 1, 79, 23})) << at.X;
    }
    // Reaching out of the client area, it is cut to it instead.
    inner->SetBounds(150, 10, 80, 24);
    Pump();
    ASSERT_NE(GetWindowRgn(inner->Handle(), region), ERROR);
    TRect box;
    GetRgnBox(region, &box);
    EXPECT_EQ(box.Right, outer->ViewInfo()->ClientRect.Right - 150);
    DeleteObject(region);
}

TEST_F(ContainerTest, ColourFromCodeGoesToTheNormalStyle) {
    TEditContainer* c = Add(10, 10);
    Show();
    EXPECT_FALSE(c->GetStyle()->AssignedValues() & StyleValueBit(csvColor));
    form->SetColor(clTeal);
    EXPECT_FALSE(c->GetStyle()->AssignedValues() & StyleValueBit(csvColor));
    c->SetColor(clYellow);
    EXPECT_TRUE(c->GetStyle()->AssignedValues() & StyleValueBit(csvColor));
    EXPECT_EQ(c->GetStyle()->GetColor(), clYellow);
    EXPECT_EQ(c->ViewInfo()->BackgroundColor, clYellow);
    EXPECT_EQ(c->edit->Color(), clYellow);
    c->GetStyle()->SetColor(clAqua);
    EXPECT_EQ(c->Color(), clAqua);
    EXPECT_TRUE(c->GetStyle()->AssignedValues() & StyleValueBit(csvColor));
}

TEST_F(ContainerTest, AVeryLongCaptionReachesTheWindow) {
    TEditContainer* c = Add(10, 10);
    const std::string caption(70000, 'x');
    c->SetText(caption);
    Show();
    ASSERT_TRUE(c->HandleAllocated());
    EXPECT_EQ(GetWindowTextLength(c->Handle()), 70000);
}

TEST_F(ContainerTest, TabGoesIntoTheInnerControl) {
    auto [first, c, last] = TabIntoAContainerBetweenTwoEdits();
    EXPECT_EQ(GetFocus(), c->edit->Handle());
    EXPECT_TRUE(c->Focused());
    EXPECT_TRUE(c->ViewInfo()->ContainerState & csActiveState);
    EXPECT_EQ(c->ActiveStyle(), c->GetStyleFocused());
    // Focusing the container itself passes the focus on.
    last->SetFocus();
    Pump();
    EXPECT_FALSE(c->Focused());
    c->SetFocus();
    Pump();
    EXPECT_EQ(GetFocus(), c->edit->Handle());
}

// Shift+Tab from the inner control goes to the control before the container,
// not to the container, which would hand the focus straight back.
TEST_F(ContainerTest, ShiftTabLeavesTheInnerControlBackwards) {
    auto [first, c, last] = TabIntoAContainerBetweenTwoEdits();
    ASSERT_EQ(GetFocus(), c->edit->Handle());
    screen->KeyDown(VK_SHIFT);
    screen->PressKey(VK_TAB);
    screen->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(GetFocus(), first->Handle());
    screen->PressKey(VK_TAB);
    screen->PressKey(VK_TAB);
    Pump();
    EXPECT_EQ(GetFocus(), last->Handle());
    screen->KeyDown(VK_SHIFT);
    screen->PressKey(VK_TAB);
    screen->KeyUp(VK_SHIFT);
    Pump();
    EXPECT_EQ(GetFocus(), c->edit->Handle());
}

TEST_F(ContainerTest, ContainersPictured) {
    struct Look {
        TcxContainerBorderStyle border;
        bool shadow;
        TColor color;
    } looks[] = {
        {cbsSingle, false, clWindow}, {cbsThick, false, clWindow}, {cbsFlat, false, clWindow},
        {cbs3D, false, clInfoBk},     {cbsUltraFlat, false, clWindow}, {cbsOffice11, true, clWindow},
    };
    int i = 0;
    TEditContainer* hot = nullptr;
    for (const Look& look : looks) {
        TEditContainer* c = Add(10 + (i % 3) * 130, 20 + (i / 3) * 50);
        c->GetStyle()->SetTransparentBorder(false);
        c->GetStyle()->SetBorderStyle(look.border);
        c->GetStyle()->SetShadow(look.shadow);
        c->GetStyle()->SetColor(look.color);
        c->edit->SetText("Маршрут " + std::to_string(i + 1));
        if (look.border == cbsUltraFlat) hot = c;
        ++i;
    }
    Show();
    TPoint p = hot->ClientToScreen({60, 0});
    screen->MoveMouse(p.X, p.Y);
    Pump();
    ASSERT_TRUE(hot->ViewInfo()->ContainerState & csHotState);
    std::vector<std::uint32_t> pixels = WindowPixels(form);
    EXPECT_FALSE(pixels.empty());
    EXPECT_TRUE(screen->SaveWindowScreenshot(form->Handle(), OutputPath("containers.png")));
}

TEST_F(ContainerTest, ContextMenuLockScalingAndParentFont) {
    TEditContainer* c = Add(10, 10);
    Show();
    c->LockPopupMenu(true);
    bool handled = false;
    c->DoContextPopup({5, 5}, handled);
    EXPECT_TRUE(handled);
    handled = false;
    c->DoContextPopup({-1, -1}, handled);
    EXPECT_FALSE(handled);
    c->LockPopupMenu(false);
    c->LockPopupMenu(false);
    handled = false;
    c->DoContextPopup({5, 5}, handled);
    EXPECT_FALSE(handled);

    // An assigned style font scales with the control.
    c->GetStyle()->GetFont()->SetSize(10);
    ASSERT_TRUE(c->GetStyle()->AssignedValues() & StyleValueBit(csvFont));
    c->ScaleBy(3, 2);
    EXPECT_EQ(c->GetStyle()->GetFont()->Size(), 15);

    // A parent font change leaves an unassigned style font unassigned.
    TEditContainer* plain = Add(10, 60);
    Pump();
    form->Font()->SetName("Arial");
    EXPECT_FALSE(plain->GetStyle()->AssignedValues() & StyleValueBit(csvFont));
    EXPECT_TRUE(c->GetStyle()->AssignedValues() & StyleValueBit(csvFont));
}


TEST_F(ContainerTest, DragSettingsCursorAndCancelledDragsReachTheInnerControl) {
    auto* c = new TDragContainer(form);
    c->SetParent(form);
    c->SetBounds(10, 10, 120, 30);
    c->GetStyle()->SetBorderStyle(cbsSingle);
    c->GetStyle()->SetTransparentBorder(false);
    Show();
    EXPECT_EQ(c->GetDragImages(), &c->edit->images);
    c->SetDragKind(dkDock);
    EXPECT_EQ(c->edit->DragKind(), dkDock);
    c->SetDragKind(dkDrag);
    c->SetCursor(crHandPoint);
    EXPECT_EQ(c->edit->Cursor(), crHandPoint);

    // With automatic drag a press on the border starts the container's drag.
    c->SetDragMode(dmAutomatic);
    EXPECT_EQ(c->edit->DragMode(), dmAutomatic);
    TPoint border = c->ClientToScreen({60, 0});
    screen->MouseDown(border.X, border.Y);
    Pump();
    ASSERT_TRUE(c->Dragging());
    CancelDrag();
    Pump();
    EXPECT_FALSE(c->Dragging());
    EXPECT_EQ(c->edit->canceled, 1);
    screen->MouseUp(border.X, border.Y);
    Pump();
}

TEST_F(ContainerTest, TheOwnerHookAnswersZeroUntilSet) {
    TEditContainer* c = Add(10, 10);
    EXPECT_EQ(c->InvokeOwnerHook(3, 4), 0);
    c->SetOwnerHook([](int first, int second) { return first * 10 + second; });
    EXPECT_EQ(c->InvokeOwnerHook(3, 4), 34);
}

}  // namespace
}  // namespace foundation
