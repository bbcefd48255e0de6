// What descendants of the control base can supply or ask: their own bar
// class, the own scroll parts, click points, focus with the form, designer
// notices, explicit bounds, the right-button release, and for the
// platform's drag their own drag object and image list class or a refusal.
#include <gtest/gtest.h>

#include <vector>

#include "platform/forms/application.h"
#include "platform/forms/color_names.h"
#include "platform/forms/drag_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/controls/tests/control_test_support.h"
#include "ui/foundation/controls/tests/controls_test_support.h"
#include "ui/foundation/painters/custom_painter.h"

namespace foundation::testing {
namespace {

using namespace platform;

class TSuppliedBar : public Derive<TSuppliedBar, TcxControlScrollBar> {
public:
    using Derive::Derive;
};

class TSuppliedDragObject : public Derive<TSuppliedDragObject, TcxDragControlObject> {
public:
    using Derive::Derive;
};

class TSuppliedDragImages : public Derive<TSuppliedDragImages, TcxDragImageList> {
public:
    using Derive::Derive;
};

class TClassSupplyingControl : public Derive<TClassSupplyingControl, TTestContentControl> {
public:
    using Derive::Derive;
    bool ownClasses = false;
    bool refusesDrag = false;
    std::vector<TDragObject*> askedToStart;
    bool HasDragImages() override { return true; }
    TPoint GetDragImagesSize() override { return {16, 16}; }
    TcxDragImageListClass GetDragImagesClass() override {
        return ownClasses ? ClassOf<TSuppliedDragImages>() : TTestContentControl::GetDragImagesClass();
    }
    TcxDragObjectClass GetDragObjectClass() override {
        return ownClasses ? ClassOf<TSuppliedDragObject>() : TTestContentControl::GetDragObjectClass();
    }
    bool AllowsDragStart(TDragObject* object) override {
        askedToStart.push_back(object);
        return !refusesDrag;
    }

protected:
    TcxControlScrollBarClass GetScrollBarClass() override {
        return ownClasses ? ClassOf<TSuppliedBar>() : TTestContentControl::GetScrollBarClass();
    }
};

class ControlHooksTest : public ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        form = MakeForm();
        control = Make(10, 10);
        target = Make(220, 10);
        Pump();
    }
    TClassSupplyingControl* Make(int left, int top) {
        auto* c = new TClassSupplyingControl(form);
        c->SetBounds(left, top, 160, 120);
        c->SetParent(form);
        return c;
    }
    TPoint At(TControl* c, int x, int y) { return c->ClientToScreen({x, y}); }
    TForm* form = nullptr;
    TClassSupplyingControl* control = nullptr;
    TClassSupplyingControl* target = nullptr;
};

TEST_F(ControlHooksTest, BarsOfTheClassTheControlNamesAreItsOwnScrollParts) {
    auto* own = new TClassSupplyingControl(form);
    own->ownClasses = true;
    own->SetParent(form);
    own->SetBounds(10, 150, 100, 80);
    own->SetContent(400, 400);
    Pump();
    EXPECT_TRUE(own->HScrollBar()->Is<TSuppliedBar>());
    EXPECT_TRUE(own->VScrollBar()->Is<TSuppliedBar>());
    EXPECT_FALSE(control->HScrollBar()->Is<TSuppliedBar>());
    for (TControl* part : std::vector<TControl*>{own->HScrollBar(), own->VScrollBar(), own->SizeGrip()}) {
        EXPECT_TRUE(own->IsOwnScrollPart(part));
        EXPECT_FALSE(control->IsOwnScrollPart(part));
    }
    EXPECT_FALSE(own->IsOwnScrollPart(own));
    EXPECT_FALSE(own->IsOwnScrollPart(nullptr));
}

// A release inside the drag threshold of the press is a click point while
// the control drags automatically; with manual dragging every point is.
TEST_F(ControlHooksTest, ClickPointsLieInsideTheDragThresholdOfThePress) {
    const TPoint p = At(control, 50, 50);
    screen->MouseDown(p.X, p.Y);
    Pump();
    const int threshold = Mouse->DragThreshold();
    control->SetDragMode(dmAutomatic);
    EXPECT_TRUE(control->IsClickPoint(50 + threshold - 1, 50 - threshold + 1));
    EXPECT_FALSE(control->IsClickPoint(50 + threshold, 50));
    EXPECT_FALSE(control->IsClickPoint(50, 50 - threshold));
    control->SetDragMode(dmManual);
    EXPECT_TRUE(control->IsClickPoint(50 + threshold, 50));
    screen->MouseUp(p.X, p.Y);
    Pump();
}

TEST_F(ControlHooksTest, FocusWithTheFormNeedsAFormThatCanTakeIt) {
    EXPECT_TRUE(control->CanFocusWithForm());
    form->SetEnabled(false);
    EXPECT_FALSE(control->CanFocusWithForm());
    form->SetEnabled(true);
    control->SetEnabled(false);
    EXPECT_FALSE(control->CanFocusWithForm());
    control->SetEnabled(true);
    auto* loose = new TClassSupplyingControl(nullptr);
    EXPECT_FALSE(loose->CanFocusWithForm()) << "no window to focus";
    delete loose;
}

TEST_F(ControlHooksTest, DesignerHearsOfADesignedControlOnly) {
    std::vector<TComponent*> told;
    SetDesignerNotifier([&](TComponent* root) { told.push_back(root); });
    control->DesignerModified();
    EXPECT_TRUE(told.empty());
    form->SetDesigning(true);
    control->DesignerModified();
    EXPECT_EQ(told, (std::vector<TComponent*>{form}));
    form->SetDesigning(false);
    SetDesignerNotifier(nullptr);
}

// Explicit bounds replace the client area: the border is drawn around them
// and the content keeps inside them.
TEST_F(ControlHooksTest, ExplicitBoundsReplaceTheClientArea) {
    control->SetBorderStyle(cxcbsDefault);
    EXPECT_EQ(control->GetBounds(), Rect(0, 0, 160, 120));
    control->SetExplicitBounds(Rect(20, 10, 120, 90));
    EXPECT_EQ(control->GetBounds(), Rect(20, 10, 120, 90));
    EXPECT_EQ(control->GetClientBounds(), Rect(21, 11, 119, 89));
    control->Invalidate();
    Pump();
    const TColor border = control->Painter()->ContainerBorderColor();
    HDC dc = GetDC(control->WindowHandle());
    EXPECT_EQ(GetPixel(dc, 20, 50), ColorToRGB(border));
    EXPECT_EQ(GetPixel(dc, 119, 50), ColorToRGB(border));
    EXPECT_EQ(GetPixel(dc, 60, 89), ColorToRGB(border));
    EXPECT_NE(GetPixel(dc, 159, 50), ColorToRGB(border)) << "no border at the client edge";
    ReleaseDC(control->WindowHandle(), dc);
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("control_explicit_bounds.png")));
    control->SetExplicitBounds(TRect{});
    EXPECT_EQ(control->GetBounds(), Rect(0, 0, 160, 120));
}

// The context menu a right-button release raises knows it came from the
// mouse; one from the keyboard does not.
TEST_F(ControlHooksTest, TheRightButtonReleaseIsKnownWhileItIsHandled) {
    std::vector<bool> releasing;
    control->OnContextPopup = [&](TObject*, TPoint, bool& handled) {
        releasing.push_back(control->IsRightButtonReleasing());
        handled = true;
    };
    const TPoint p = At(control, 40, 40);
    screen->Click(p.X, p.Y, MouseButton::Right);
    Pump();
    EXPECT_FALSE(control->IsRightButtonReleasing());
    control->SetFocus();
    Pump();
    screen->PressKey(VK_APPS);
    Pump();
    EXPECT_EQ(releasing, (std::vector<bool>{true, false}));
}

// A drag the control starts from a press: its own drag object and image
// list class, or no drag at all when it refuses.
TEST_F(ControlHooksTest, TheControlSuppliesItsDragObjectOrRefusesTheDrag) {
    // The objects are gone with their drags: what they were is noted.
    struct Seen {
        TObject* source;
        bool librarys, own;
    };
    std::vector<Seen> sources;
    target->OnDragOver = [&](TObject*, TObject* source, int, int, TDragState, bool& accept) {
        sources.push_back({source, source->Is<TcxDragControlObject>(), source->Is<TSuppliedDragObject>()});
        accept = true;
    };
    control->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { control->BeginDrag(false); };
    struct Case {
        const char* what;
        bool ownClasses;
        bool refuses;
    };
    for (const Case& c : {Case{"the library's", false, false}, Case{"its own", true, false},
                          Case{"refused", true, true}}) {
        SCOPED_TRACE(c.what);
        control->ownClasses = c.ownClasses;
        control->refusesDrag = c.refuses;
        control->askedToStart.clear();
        sources.clear();
        screen->Drag(At(control, 40, 40), At(target, 60, 60));
        Pump();
        EXPECT_FALSE(control->Dragging());
        ASSERT_EQ(control->askedToStart.size(), 1u);
        if (c.refuses) {
            EXPECT_TRUE(sources.empty());
            continue;
        }
        ASSERT_FALSE(sources.empty());
        EXPECT_EQ(sources.front().source, control->askedToStart.front());
        EXPECT_TRUE(sources.front().librarys);
        EXPECT_EQ(sources.front().own, c.ownClasses);
    }
    TDragImageList* images = control->GetDragImages();
    ASSERT_NE(images, nullptr);
    EXPECT_TRUE(images->Is<TSuppliedDragImages>());
}

// A drag code starts while the button is held (from a timer, say: no
// message of the control is being handled) ends as one started by the
// control does: dropped on the release, not dropped on Escape, whose key goes
// no further; a refused one never starts and drops nothing.
TEST_F(ControlHooksTest, ADragStartedFromCodeEndsByTheMouseOrEscape) {
    std::vector<TObject*> drops;
    target->OnDragOver = [&](TObject*, TObject*, int, int, TDragState, bool& accept) { accept = true; };
    target->OnDragDrop = [&](TObject*, TObject* source, int, int) { drops.push_back(source); };
    int targetKeys = 0;
    target->OnKeyDown = [&](TObject*, WORD&, TShiftState) { ++targetKeys; };
    std::vector<bool> ended;
    control->OnEndDrag = [&](TObject*, TObject* to, int, int) { ended.push_back(to != nullptr); };
    enum End { Release, Escape };
    struct Case {
        const char* what;
        bool refuses;
        End end;
        bool dropped;
    };
    for (const Case& c : {Case{"released over the target", false, Release, true},
                          Case{"escape over the target", false, Escape, false},
                          Case{"refused", true, Release, false}}) {
        SCOPED_TRACE(c.what);
        control->refusesDrag = c.refuses;
        drops.clear();
        ended.clear();
        targetKeys = 0;
        target->SetFocus();
        const TPoint from = At(control, 40, 40), over = At(target, 60, 60);
        screen->MouseDown(from.X, from.Y);
        Pump();
        control->BeginDrag(false);
        EXPECT_EQ(control->Dragging(), !c.refuses);
        for (int step = 1; step <= 4; ++step) {
            screen->MoveMouse(from.X + (over.X - from.X) * step / 4, from.Y + (over.Y - from.Y) * step / 4);
            Pump();
        }
        if (c.end == Escape) {
            screen->PressKey(VK_ESCAPE);
            Pump();
            EXPECT_FALSE(control->Dragging());
            EXPECT_EQ(targetKeys, 0);
        }
        screen->MouseUp(over.X, over.Y);
        Pump();
        EXPECT_FALSE(control->Dragging());
        EXPECT_EQ(drops.size(), c.dropped ? 1u : 0u);
        if (c.refuses) {
            EXPECT_TRUE(ended.empty());
        } else {
            EXPECT_EQ(ended, std::vector<bool>{c.dropped});
        }
    }
}

}  // namespace
}  // namespace foundation::testing
