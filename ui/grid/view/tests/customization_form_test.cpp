// The customization form's item list: a press that stays within the drag
// threshold over its item starts nothing, one that leaves it starts the
// site's drag of the item, Escape ends that drag; and a sheet of the form
// in each look.
#include <gtest/gtest.h>

#include "platform/user/keys.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/grid/view/customization_form.h"
#include "ui/grid/view/drag_objects.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TPoint;
using platform::TRect;

// What a drag out of the list started with.
struct DragRecord {
    TPoint sourcePoint{-1, -1};
    // Kept only to compare addresses; the object belongs to the list box of the test that ran the
    // drag.
    platform::TObject* params = nullptr;
    int begun = 0;
};
// Global because the drag object is made through the class factory, so the test holds no pointer
// to it. Values stay from one drag to the next, so a test that reads them resets them first.
DragRecord lastDrag;

class TTestDragObject : public platform::Derive<TTestDragObject, TcxCustomGridDragAndDropObject> {
public:
    using Derive::Derive;
    void InitFromCustomizationForm(const TPoint& sourcePoint, platform::TObject* params) override {
        TcxCustomGridDragAndDropObject::InitFromCustomizationForm(sourcePoint, params);
        lastDrag.sourcePoint = sourcePoint;
        lastDrag.params = params;
    }

protected:
    void BeginDragAndDrop() override {
        ++lastDrag.begun;
        TcxCustomGridDragAndDropObject::BeginDragAndDrop();
    }
};

class TTestDragSource : public platform::Derive<TTestDragSource, platform::TObject>, public IcxGridDragSource {
public:
    // The class is handed over as a factory: whoever starts the drag passes in its control and
    // owns the object that comes back.
    foundation::TcxDragAndDropObjectClass DragAndDropObjectClass() override {
        return [](foundation::TcxControl* control) -> std::unique_ptr<foundation::TcxDragAndDropObject> {
            return std::make_unique<TTestDragObject>(control);
        };
    }
};

class TTestItemsListBox : public platform::Derive<TTestItemsListBox, TcxCustomGridItemsListBox> {
public:
    using Derive::Derive;
    void FillItems() override {
        // Clearing first lets the list be filled again without doubling; the drag test counts on
        // exactly five items.
        Items()->Clear();
        for (const char* name : {"№", "Название", "Км", "Тариф", "Багаж"}) Items()->Add(name);
    }
    // The same source whichever item is dragged. It is a member, so its address holds as long as
    // the list box does and the test can compare it with the recorded params.
    platform::TObject* GetDragAndDropParams() override { return &source; }
    TTestDragSource source;
};

class CustomizationFormTest : public ViewTest {
protected:
    TTestItemsListBox* OpenForm(TTestView* view) {
        // Customization has to be on before the form is asked for, and the list is filled only
        // once it lies on the active page, so that item rectangles can be read after the pump.
        view->Controller()->SetCustomization(true);
        TcxCustomGridCustomizationForm* customization = view->Controller()->CustomizationForm();
        controls::TcxTabSheet* page = customization->CreatePage("Колонки", true);
        customization->ActivatePage(page);
        auto* list = new TTestItemsListBox(customization, view);
        customization->PlaceOnPage(page, list);
        list->RefreshItems();
        Pump();
        return list;
    }
    // Screen coordinates, as the simulated mouse takes them: 8 pixels in from the item's left edge
    // and halfway down, so an item from 16 to 32 is hit at 24.
    TPoint ItemPoint(TTestItemsListBox* list, int index) {
        const TRect r = list->ItemRect(index);
        return list->ClientToScreen({r.Left + 8, (r.Top + r.Bottom) / 2});
    }
};

TEST_F(CustomizationFormTest, DraggingAnItemOutOfTheListStartsTheSitesDrag) {
    lastDrag = {};
    TTestView* view = NewCellsView();
    TTestItemsListBox* list = OpenForm(view);
    ASSERT_EQ(list->Count(), 5);
    const int index = list->Items()->IndexOf("Название");
    ASSERT_GE(index, 0);
    const TPoint p = ItemPoint(list, index);
    screen->MoveMouse(p.X, p.Y);
    screen->MouseDown(p.X, p.Y);
    Pump();
    EXPECT_EQ(list->PressedItemIndex(), index);
    // One pixel each way stays within the threshold, so the press is still only a press.
    screen->MoveMouse(p.X + 1, p.Y + 1);
    Pump();
    EXPECT_EQ(lastDrag.begun, 0);
    EXPECT_TRUE(view->Site()->IsDragAndDropIdle());
    // The press was 8 pixels inside the item, so 40 to the left ends 32 pixels outside its left
    // edge.
    screen->MoveMouse(p.X - 40, p.Y + 1);
    Pump();
    EXPECT_EQ(lastDrag.begun, 1);
    EXPECT_EQ(lastDrag.params, &list->source);
    // The drag starts from the point of the press, not from where the threshold was crossed, and
    // in the site's client coordinates instead of the list's.
    EXPECT_EQ(lastDrag.sourcePoint, view->Site()->ScreenToClient(p));
    EXPECT_EQ(list->ItemIndex(), index);
    EXPECT_EQ(list->PressedItemIndex(), -1);
    EXPECT_FALSE(view->Site()->IsDragAndDropIdle());
    // The key goes to the focused window, so Escape is sent while the list's inner box has the
    // focus, not the site.
    list->InnerBox()->SetFocus();
    screen->PressKey(platform::VK_ESCAPE);
    Pump();
    EXPECT_TRUE(view->Site()->IsDragAndDropIdle());
    // Escape ended the drag with the button still down; the release keeps the simulated mouse from
    // staying pressed.
    screen->MouseUp(p.X - 40, p.Y + 1);
    Pump();
}

TEST_F(CustomizationFormTest, SheetOfTheFormInEachLook) {
    grid->SetVisible(false);
    form->SetClientSize(760, 420);
    constexpr foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                        foundation::lfUltraFlat, foundation::lfOffice11};
    for (int i = 0; i < 4; ++i) {
        auto* target = new TcxGrid(form);
        target->SetParent(form);
        target->SetBounds(5 + i * 189, 5, 184, 100);
        // With the native style off, the kind set next decides the look.
        target->LookAndFeel()->SetNativeStyle(false);
        target->LookAndFeel()->SetKind(looks[i]);
        TTestView* view = NewCellsView(target);
        TTestItemsListBox* list = OpenForm(view);
        list->SetItemIndex(1);
        view->Controller()->CustomizationForm()->SetBounds(10 + i * 195, 130, 180, 300);
    }
    Pump();
    // The whole screen is saved because the customization forms are windows apart from the form
    // that holds the grids.
    ASSERT_TRUE(screen->SaveScreenshot(OutputPath("grid_customization_forms.png")));
}

}  // namespace
}  // namespace grid::testing
