// Drag and drop between controls: the order of the source's and the
// target's events, Escape, the threshold, the cursor, the drag image, and
// controls freed in the middle of a drag.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/forms/drag_image_list.h"
#include "platform/forms/form.h"
#include "platform/forms/tests/forms_test_support.h"
#include "platform/user/cursor.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"

namespace platform::testing {
namespace {

// Feeds mouse and key input step by step to a source panel and a target panel on one frameless
// form, then checks what the drag did to events, capture, cursor and screen. DragTest hooks both
// panels so that their events append to the shared log, and a test replaces a handler when it
// needs another answer or another drag object. Positions are given relative to the form, with
// origin added to reach the screen, and messages are pumped before results are read. Name labels
// the objects in the log: "nil" for null, the component's name if it has one, otherwise the class
// name.
std::string Name(TObject* object) {
    if (!object) return "nil";
    auto* component = dynamic_cast<TComponent*>(object);
    return component && !component->Name().empty() ? component->Name() : object->ClassName();
}

const char* StateName(TDragState state) {
    switch (state) {
        case dsDragEnter: return "enter";
        case dsDragLeave: return "leave";
        default: return "move";
    }
}

// A panel whose drag shows one image of its list.
class TImagePanel : public Derive<TImagePanel, TTestPanel> {
public:
    // Builds one 16 by 16 image: a fuchsia ground with a blue square from 2 up to but not
    // including 14, which leaves a border two pixels wide. Fuchsia is the mask colour, so that
    // border is transparent. The hot spot 8,8 keeps the pointer at the centre of the image.
    explicit TImagePanel(TComponent* owner) : Derive(owner), images_(nullptr, 16, 16) {
        TBitmap picture;
        picture.SetPixelFormat(pf24bit);
        picture.SetSize(16, 16);
        picture.Canvas()->Brush()->SetColor(clFuchsia);
        picture.Canvas()->FillRect(Rect(0, 0, 16, 16));
        picture.Canvas()->Brush()->SetColor(clBlue);
        picture.Canvas()->FillRect(Rect(2, 2, 14, 14));
        images_.AddMasked(&picture, clFuchsia);
        images_.SetDragImage(0, 8, 8);
    }
    TDragImageList* GetDragImages() override { return &images_; }
    TDragImageList images_;
};

// A drag object of its own that frees itself when the drag is over.
class TSelfFreeingObject : public Derive<TSelfFreeingObject, TDragControlObject> {
public:
    using Derive::Derive;
    // The inherited call needs the object alive, so it comes before delete this, and nothing may
    // touch a member afterwards.
    void Finished(TObject* target, int x, int y, bool accepted) override {
        FormsTest::log.push_back(std::string("finished ") + (accepted ? "accepted" : "refused"));
        TDragControlObject::Finished(target, x, y, accepted);
        delete this;
    }
};

class DragTest : public FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        form = Application->CreateForm<TForm>();
        form->SetBorderStyle(bsNone);
        form->SetBounds(10, 10, 300, 100);
        form->SetColor(clWhite);
        source = new TImagePanel(form);
        source->SetName("source");
        // The source covers x from 0 to 99 and the target from 150 to 249. The gap between them
        // lets a move leave the source without entering the target yet.
        source->SetBounds(0, 0, 100, 100);
        source->SetParent(form);
        target = new TTestPanel(form);
        target->SetName("target");
        target->SetBounds(150, 0, 100, 100);
        target->SetColor(clYellow);
        target->SetParent(form);
        // The handler leaves the drag object reference alone, so the drag uses its default object
        // and the target's events name the source control itself.
        source->OnStartDrag = [](TObject* sender, TDragObject*&) { log.push_back(Name(sender) + " start"); };
        source->OnEndDrag = [](TObject* sender, TObject* to, int x, int y) {
            log.push_back(Name(sender) + " end " + Name(to) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        target->OnDragOver = [](TObject*, TObject* from, int, int, TDragState state, bool& accept) {
            log.push_back(std::string("over ") + StateName(state) + " from " + Name(from));
            accept = true;
        };
        target->OnDragDrop = [](TObject*, TObject* from, int x, int y) {
            log.push_back("drop from " + Name(from) + " " + std::to_string(x) + "," + std::to_string(y));
        };
        form->Show();
        Pump();
        // Read only after the form is shown and its messages are handled, because every later
        // mouse position is built on it.
        origin = form->ClientOrigin();
    }
    void Move(int x, int y) {
        screen->MoveMouse(origin.X + x, origin.Y + y);
        Pump();
    }

    TForm* form = nullptr;
    TImagePanel* source = nullptr;
    TTestPanel* target = nullptr;
    TPoint origin;
};

TEST_F(DragTest, AnAutomaticDragTellsTheTargetThenTheSourceInOrder) {
    source->SetDragMode(dmAutomatic);
    int clicks = 0;
    source->OnClick = [&](TObject*) { ++clicks; };
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    EXPECT_TRUE(source->Dragging());
    // 120 lies in the gap, so this move adds no line to the log.
    Move(120, 50);
    Move(160, 50);
    Move(170, 60);
    screen->MouseUp(origin.X + 170, origin.Y + 60);
    Pump();
    // Entering at 160 logs "enter" and at once a "move", and the step to 170,60 logs the second
    // "move". The target is left before it gets the drop. The point is in its own coordinates: 170
    // - 150 = 20.
    EXPECT_EQ(log, (std::vector<std::string>{"source start", "over enter from source", "over move from source",
                                             "over move from source", "over leave from source",
                                             "drop from source 20,60", "source end target 20,60"}));
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(CurrentDragObject(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // The press started the drag instead of reaching the control.
    EXPECT_EQ(clicks, 0);
}

TEST_F(DragTest, EscapeCancelsAndGoesNoFurther) {
    source->SetDragMode(dmAutomatic);
    form->SetKeyPreview(true);
    // With key preview on, the form would log Escape too if the drag let it through. F2, pressed
    // once the drag is over, proves that keys reach the form again.
    form->OnKeyDown = [](TObject*, std::uint16_t& key, TShiftState) {
        log.push_back("key " + std::to_string(key));
    };
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    Move(160, 50);
    screen->KeyDown(VK_ESCAPE);
    Pump();
    screen->KeyUp(VK_ESCAPE);
    Pump();
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    screen->MouseUp(origin.X + 160, origin.Y + 50);
    Pump();
    screen->PressKey(VK_F2);
    Pump();
    // The target is nil, yet the point is still counted from the panel under the mouse: 160 - 150
    // = 10. The later mouse release adds no second end. 113 is the code of VK_F2.
    EXPECT_EQ(log, (std::vector<std::string>{"source start", "over enter from source", "over move from source",
                                             "over leave from source", "source end nil 10,50", "key 113"}));
}

// A source that cancels the drag while it is asked for its drag object
// never drags: nothing holds the mouse or the keys, no target hears of it,
// the source gets no end of a drag, and its press gives no click.
TEST_F(DragTest, CancellingWhileStartingKeepsTheDragFromStarting) {
    source->SetDragMode(dmAutomatic);
    int clicks = 0;
    source->OnClick = [&](TObject*) { ++clicks; };
    source->OnStartDrag = [](TObject* sender, TDragObject*&) {
        log.push_back(Name(sender) + " start");
        // Called from inside the start event, before any target could have been looked for.
        CancelDrag();
    };
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(CurrentDragObject(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    // Moves over the target and releases there. A drag that had started after all would leave
    // "over" lines in the log.
    Move(160, 50);
    screen->MouseUp(origin.X + 160, origin.Y + 50);
    Pump();
    // From code, with no press at all, the same.
    source->BeginDrag(true);
    EXPECT_FALSE(source->Dragging());
    EXPECT_EQ(GetCapture(), nullptr);
    Move(170, 50);
    // One start comes from the press and one from the call in code. Neither is followed by an
    // "over" or "end" line.
    EXPECT_EQ(log, (std::vector<std::string>{"source start", "source start"}));
    EXPECT_EQ(clicks, 0);
}

TEST_F(DragTest, ADragWaitsForTheThreshold) {
    // false means the drag doesn't begin at once but waits until the mouse has moved 10 pixels
    // from the press.
    source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(false, 10); };
    // Puts the target right against the source, so a move shorter than the threshold can already
    // reach it.
    target->SetLeft(100);
    Move(95, 50);
    screen->MouseDown(origin.X + 95, origin.Y + 50);
    Pump();
    // The source counts as dragging while it still waits for the threshold.
    EXPECT_TRUE(source->Dragging());
    Move(104, 50);  // over the target, but still inside the threshold
    // Both moves stay 9 pixels from the press at 95,50, one across and one down. The next, to 106,
    // is 11 away and sets the drag going.
    Move(95, 59);
    EXPECT_EQ(log, (std::vector<std::string>{"source start"}));
    Move(106, 50);
    EXPECT_EQ(log.back(), "over move from source");
    screen->MouseUp(origin.X + 106, origin.Y + 50);
    Pump();
    // The target now starts at 100, so the release at 106 is its 6.
    EXPECT_EQ(log.back(), "source end target 6,50");

    // Released inside the threshold: no target heard of it.
    log.clear();
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    // Only 5 pixels each way, so the drag never gets going, yet the source is still told of its
    // end.
    Move(55, 55);
    screen->MouseUp(origin.X + 55, origin.Y + 55);
    Pump();
    // The point is where the drag began, on the screen.
    EXPECT_EQ(log, (std::vector<std::string>{"source start", "source end nil " + std::to_string(origin.X + 50) + "," +
                                                                 std::to_string(origin.Y + 50)}));
}

TEST_F(DragTest, TheCursorSaysWhetherTheTargetTakesTheDrop) {
    // Two different system cursors take the places of crDrag and crNoDrop, so comparing handles
    // shows which one is set.
    HCURSOR drag = LoadCursor(nullptr, IDC_HAND), noDrop = LoadCursor(nullptr, IDC_NO);
    Screen->SetCursors(crDrag, drag);
    Screen->SetCursors(crNoDrop, noDrop);
    // x is the target's own coordinate: 160 on the form is 10 and accepted, 220 is 70 and refused.
    target->OnDragOver = [](TObject*, TObject*, int x, int, TDragState, bool& accept) { accept = x < 50; };
    source->OnMouseDown = [&](TObject*, TMouseButton, TShiftState, int, int) { source->BeginDrag(true); };
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    // The drag begins at once on the press, with the mouse over the source, which accepts nothing.
    EXPECT_EQ(screen->cursor(), noDrop);
    Move(160, 50);
    EXPECT_EQ(screen->cursor(), drag);
    Move(220, 50);
    EXPECT_EQ(screen->cursor(), noDrop);
    // A drop where the target refuses is no drop.
    screen->MouseUp(origin.X + 220, origin.Y + 50);
    Pump();
    // A refused drop names no target, but the point is still relative to the panel that refused:
    // 220 - 150 = 70.
    EXPECT_EQ(log.back(), "source end nil 70,50");
}

// Copies while Ctrl is down.
class TCopyingObject : public Derive<TCopyingObject, TDragControlObjectEx> {
public:
    using Derive::Derive;
    TCursor GetDragCursor(bool accepted, int x, int y) override {
        // GetKeyState returns a negative value while the key is down. A refused position falls
        // through to the inherited cursor even with Ctrl held.
        if (accepted && GetKeyState(VK_CONTROL) < 0) return crHandPoint;
        return TDragControlObjectEx::GetDragCursor(accepted, x, y);
    }
};

TEST_F(DragTest, CtrlAsksTheDragObjectForItsCursorAgain) {
    HCURSOR drag = LoadCursor(nullptr, IDC_CROSS), copy = LoadCursor(nullptr, IDC_HAND);
    Screen->SetCursors(crDrag, drag);
    source->OnStartDrag = [&](TObject*, TDragObject*& object) { object = new TCopyingObject(source); };
    source->SetDragMode(dmAutomatic);
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    Move(160, 50);
    EXPECT_EQ(screen->cursor(), drag);
    // The mouse stays still from here to the last cursor check, so the key events alone have to
    // bring about both changes.
    screen->KeyDown(VK_CONTROL);
    Pump();
    EXPECT_EQ(screen->cursor(), copy);
    screen->KeyUp(VK_CONTROL);
    Pump();
    EXPECT_EQ(screen->cursor(), drag);
    screen->MouseUp(origin.X + 160, origin.Y + 50);
    Pump();
    EXPECT_EQ(log.back(), "source end target 10,50");
}

TEST_F(DragTest, TheDragImageFollowsTheMouseAndLetsTheDropThrough) {
    // The target opts in to showing the drag image over itself with this style flag.
    target->SetControlStyle(target->ControlStyle() | csDisplayDragImage);
    source->SetDragMode(dmAutomatic);
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    Move(120, 50);
    Move(200, 50);
    HWND image = source->images_.DragWindow();
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(IsWindowVisible(image));
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("drag_image.png")));
    // The blue square blends over the yellow target; the fuchsia corners do
    // not show at all.
    const std::uint32_t middle = screen->ScreenPixel(origin.X + 200, origin.Y + 50) & 0xFFFFFF;
    // The pixel is read as red, green, blue from the high byte down, so plain yellow is FFFF00
    // with no blue at all. A low byte above 80 hex means the blue square is mixed in.
    EXPECT_NE(middle, 0xFFFF00u);
    EXPECT_GT(middle & 0xFF, 0x80u);
    // The image's top left pixel: the pointer at 200,50 less the hot spot 8,8 gives 192,42. It
    // lies in the masked border, so the target's yellow must be unchanged.
    EXPECT_EQ(screen->ScreenPixel(origin.X + 192, origin.Y + 42) & 0xFFFFFF, 0xFFFF00u);
    screen->MouseUp(origin.X + 200, origin.Y + 50);
    Pump();
    EXPECT_EQ(source->images_.DragWindow(), nullptr);
    // The image window lies right under the pointer at the release, yet the drop reaches the
    // target behind it, at 200 - 150 = 50.
    EXPECT_EQ(log.back(), "source end target 50,50");
}

TEST_F(DragTest, AnObjectOfTheSourcesOwnIsWhatTargetsSeeAndMayFreeItself) {
    // Kept only to compare addresses. The object deletes itself when the drag finishes, so given
    // must not be dereferenced after that.
    TDragObject* given = nullptr;
    source->OnStartDrag = [&](TObject*, TDragObject*& object) {
        object = given = new TSelfFreeingObject(source);
    };
    target->OnDragOver = [&](TObject*, TObject* from, int, int, TDragState, bool& accept) {
        // With an object supplied by the source, the target's handlers receive that object and not
        // the source control.
        accept = from == given && from != source;
    };
    target->OnDragDrop = [&](TObject*, TObject* from, int, int) { log.push_back(from == given ? "drop object" : "drop ?"); };
    source->SetDragMode(dmAutomatic);
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    EXPECT_EQ(CurrentDragObject(), given);
    Move(160, 50);
    screen->MouseUp(origin.X + 160, origin.Y + 50);
    Pump();
    // The new start handler logs nothing, so the drop comes first. The object hears of the finish
    // before the source gets its end event.
    EXPECT_EQ(log, (std::vector<std::string>{"drop object", "finished accepted", "source end target 10,50"}));
    EXPECT_EQ(CurrentDragObject(), nullptr);
}

TEST_F(DragTest, ControlsFreedDuringADragAreForgotten) {
    source->SetDragMode(dmAutomatic);
    // The target frees the source when it takes the drop.
    target->OnDragDrop = [&](TObject*, TObject*, int, int) {
        log.push_back("drop");
        // The source dies inside the target's handler while the drop is still being carried out.
        // The drag must not go back to it, so "drop" stays the last line and no end event follows.
        delete source;
        source = nullptr;
    };
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    Move(160, 50);
    screen->MouseUp(origin.X + 160, origin.Y + 50);
    Pump();
    EXPECT_EQ(log.back(), "drop");
    EXPECT_EQ(CurrentDragObject(), nullptr);

    // A source freed in the middle ends its drag; a freed target is left.
    auto* other = new TImagePanel(form);
    other->SetBounds(0, 0, 100, 100);
    other->SetParent(form);
    other->SetDragMode(dmAutomatic);
    Move(50, 50);
    screen->MouseDown(origin.X + 50, origin.Y + 50);
    Pump();
    Move(160, 50);
    // The mouse is over the target when it is freed. The next move has to cope without it, and the
    // drag itself goes on.
    delete target;
    target = nullptr;
    Move(170, 50);
    EXPECT_TRUE(other->Dragging());
    // Freeing the source, by contrast, ends the drag and gives up the mouse capture. The release
    // that follows finds no drag to finish.
    delete other;
    EXPECT_EQ(CurrentDragObject(), nullptr);
    EXPECT_EQ(GetCapture(), nullptr);
    screen->MouseUp(origin.X + 170, origin.Y + 50);
    Pump();
}

}  // namespace
}  // namespace platform::testing
