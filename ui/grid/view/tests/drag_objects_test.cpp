// Moving an item: the cursor by acceptance and by whether dropping outside
// removes the item, and the two arrows shown only while there is a place.
#include <gtest/gtest.h>

#include "ui/foundation/controls/drag_images.h"
#include "ui/grid/view/drag_objects.h"
#include "ui/grid/view/tests/view_test_support.h"

namespace grid::testing {
namespace {

using platform::TRect;

// Answers the base class's questions from plain fields, so a test can change removable or
// destination between two calls on one object. The two using declarations make BeginDragAndDrop
// and EndDragAndDrop callable from the tests.
class TTestMovingObject : public platform::Derive<TTestMovingObject, TcxCustomGridMovingObject> {
public:
    using Derive::Derive;
    bool CanRemove() override { return removable; }
    // The place argument is ignored, so both arrows get the same rectangle, 1 pixel wide and 24
    // high.
    void GetArrowPlace(foundation::TcxArrowPlace, TRect& r) override { r = {100, 20, 101, 44}; }
    platform::TWinControl* GetCustomizationListBox() override { return nullptr; }
    bool IsFromCustomizationForm() override { return false; }
    bool HasDestination() override { return destination; }
    TcxCustomGridCellViewInfo* GetMovedItemCell() override { return cell; }
    bool removable = false;
    bool destination = true;
    // Has to be set before a drag begins. The cursor test leaves it null because it starts none.
    TcxCustomGridCellViewInfo* cell = nullptr;
    using TcxCustomGridMovingObject::BeginDragAndDrop;
    using TcxCustomGridMovingObject::EndDragAndDrop;
};

using MovingObjectTest = ViewTest;

TEST_F(MovingObjectTest, CursorsByAcceptanceAndRemoval) {
    TTestView* view = NewCellsView();
    TTestMovingObject object(view->Site());
    EXPECT_EQ(object.GetDragAndDropCursor(true), platform::crArrow);
    EXPECT_EQ(object.GetDragAndDropCursor(false), GridNoDropCursor);
    // The same object and the same false argument now give another cursor, so the answer must be
    // worked out at the time of the request and not kept from the first one.
    object.removable = true;
    EXPECT_EQ(object.GetDragAndDropCursor(false), GridRemoveCursor);
}

TEST_F(MovingObjectTest, TheArrowsShowOnlyWithADestinationAndGoWithTheDrag) {
    TTestView* view = NewCellsView();
    TTestMovingObject object(view->Site());
    object.cell = view->TestViewInfo()->Cell(1, 0);
    object.Init(Middle(object.cell), nullptr);
    object.BeginDragAndDrop();
    ASSERT_NE(object.ItemDragImage(), nullptr);
    // The image of the moved item is as wide as the cell the drag started from.
    EXPECT_EQ(object.ItemDragImage()->Width(), object.cell->CellBounds.Width());
    ASSERT_NE(object.PlaceArrows(0), nullptr);
    EXPECT_TRUE(object.PlaceArrows(0)->DragImageVisible());
    // Index 0 is the arrow above the place and index 1 the one below it.
    EXPECT_EQ(object.PlaceArrows(0)->Place(), foundation::TcxArrowPlace::apTop);
    EXPECT_EQ(object.PlaceArrows(1)->Place(), foundation::TcxArrowPlace::apBottom);
    object.destination = false;
    // Setting the plain field sends no notice, so the test calls this itself before it looks at
    // the arrows. They are hidden but still exist, which is why they can be asked whether they are
    // visible; ending the drag is what makes PlaceArrows return null.
    object.DestinationChanged();
    EXPECT_FALSE(object.PlaceArrows(0)->DragImageVisible());
    EXPECT_FALSE(object.PlaceArrows(1)->DragImageVisible());
    object.EndDragAndDrop(false);
    EXPECT_EQ(object.ItemDragImage(), nullptr);
    EXPECT_EQ(object.PlaceArrows(0), nullptr);
}

}  // namespace
}  // namespace grid::testing
