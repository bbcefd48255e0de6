// The tab image list: the index error, the size as rotated tabs see it,
// rotated copies made once per background colour and turned, and a freed
// base list leaving the control without images.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/image_list.h"
#include "ui/controls/tabs/tests/tab_fixture.h"
#include "ui/foundation/core/exception.h"
#include "ui/foundation/graphics/bitmap32.h"

namespace controls::testing {
namespace {

using platform::TBitmap;
using platform::TCustomImageList;

// A list of `count` images of w x h: each image red in its top row and
// green elsewhere, so that a turn shows where the top went.
TCustomImageList* MakeImages(platform::TComponent* owner, int count, int w, int h) {
    auto* list = new TCustomImageList(owner, w, h);
    for (int i = 0; i < count; ++i) {
        foundation::TcxBitmap32 image(w, h);
        image.Canvas()->Brush()->SetColor(0x00FF00);
        image.Canvas()->FillRect(platform::Rect(0, 0, w, h));
        image.Canvas()->Brush()->SetColor(0x0000FF);
        image.Canvas()->FillRect(platform::Rect(0, 0, w, 1));
        list->Add(&image, nullptr);
    }
    return list;
}

TEST_F(TabTest, DrawingImageFiveOfFiveNamesTheLastIndex) {
    TcxPCImageList images;
    foundation::TcxBitmap32 target(40, 40);
    try {
        images.Draw(target.Canvas(), 0, 0, 0, 0, true);
        FAIL();
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "TcxPCImageList.Draw: BaseImages is not assigned");
    }
    TCustomImageList* list = MakeImages(form, 5, 16, 16);
    images.SetBaseImages(list);
    try {
        images.Draw(target.Canvas(), 0, 0, 5, 0, true);
        FAIL();
    } catch (const foundation::EdxException& e) {
        EXPECT_STREQ(e.what(), "TcxPCImageList.Draw: Index (5) must be between 0 and 4");
    }
}

TEST_F(TabTest, RotatedCopiesAreBuiltOncePerColourAndTurned) {
    TcxPCImageList images;
    int changes = 0;
    images.OnChange = [&] { ++changes; };
    images.SetBaseImages(MakeImages(form, 2, 16, 24));
    EXPECT_EQ(images.GetImageSize(), (platform::TSize{16, 24}));
    images.SetRotationAngle(1);
    EXPECT_EQ(images.GetImageSize(), (platform::TSize{24, 16}));
    EXPECT_EQ(changes, 2);
    foundation::TcxBitmap32 target(40, 40);
    const platform::TColor outside = target.Canvas()->Pixels(5, 20);
    images.Draw(target.Canvas(), 0, 0, 1, 0xFFFFFF, true);
    images.Draw(target.Canvas(), 0, 0, 1, 0xFFFFFF, true);
    EXPECT_EQ(images.BuiltCopies(), 1);
    images.Draw(target.Canvas(), 0, 0, 1, 0x000000, true);
    EXPECT_EQ(images.BuiltCopies(), 2);
    // A counter-clockwise turn puts the image's top row on its left edge.
    EXPECT_EQ(target.Canvas()->Pixels(0, 5) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target.Canvas()->Pixels(5, 5) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(target.Canvas()->Pixels(5, 20), outside);  // 16 high now, not 24
}

TEST_F(TabTest, FreeingTheImagesLeavesTheControlWithoutThem) {
    auto* c = MakeTabs(400, 200, 3);
    TCustomImageList* list = MakeImages(form, 3, 16, 16);
    c->SetImages(list);
    EXPECT_EQ(c->GetTabImageIndex(2), 2);
    c->OnGetImageIndex = [](platform::TObject*, int, int& index) { index = 7; };
    EXPECT_EQ(c->GetTabImageIndex(2), -1);
    c->OnGetImageIndex = nullptr;
    c->SetTabPosition(tpLeft);
    EXPECT_EQ(c->ImageList()->RotationAngle(), 1);
    c->SetOptions(c->Options() | pcoTopToBottomText);
    EXPECT_EQ(c->ImageList()->RotationAngle(), 2);
    delete list;
    EXPECT_EQ(c->Images(), nullptr);
    EXPECT_EQ(c->GetTabImageIndex(2), -1);
}

}  // namespace
}  // namespace controls::testing
