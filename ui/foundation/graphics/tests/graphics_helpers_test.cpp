// Helpers the painters share: image-list fields with their change links,
// glyph and image tests and the predefined brushes.
#include <gtest/gtest.h>

#include "platform/forms/change_link.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/graphics_helpers.h"

namespace foundation {
namespace {

using namespace platform;

// Checks the small helpers by their effects: assigning a list to a field moves the change link
// along with it, and a counter in the link's handler shows when news arrives. Assigning another
// list counts as a change, assigning the same one does not, and after a move only the new list
// reaches the link. The other tests cover empty or missing glyphs and images, and the brushes
// between their creation and release.
TEST(GraphicsHelpers, AnImageListFieldMovesItsChangeLink) {
    TCustomImageList first(nullptr, 8, 8), second(nullptr, 8, 8);
    TChangeLink link;
    int changes = 0;
    link.OnChange = [&](TObject*) { ++changes; };
    TCustomImageList* field = nullptr;
    AssignImageListField(&first, field, &link, nullptr);
    EXPECT_EQ(field, &first);
    EXPECT_EQ(link.Sender(), &first);
    EXPECT_EQ(changes, 1);
    AssignImageListField(&first, field, &link, nullptr);  // the same list: nothing
    EXPECT_EQ(changes, 1);
    AssignImageListField(&second, field, &link, nullptr);
    EXPECT_EQ(link.Sender(), &second);
    EXPECT_EQ(changes, 2);
    TcxBitmap32 image(8, 8);
    first.Add(&image, nullptr);  // the old list no longer tells the link
    EXPECT_EQ(changes, 2);
    second.Add(&image, nullptr);
    EXPECT_EQ(changes, 3);
    AssignImageListField(nullptr, field, &link, nullptr);
    EXPECT_EQ(field, nullptr);
}

TEST(GraphicsHelpers, GlyphsImagesAndSizes) {
    TcxBitmap empty, glyph(2, 2);
    EXPECT_FALSE(HasGlyph(nullptr));
    EXPECT_FALSE(HasGlyph(&empty));
    EXPECT_TRUE(HasGlyph(&glyph));
    TCustomImageList list(nullptr, 2, 2);
    list.Add(&glyph, nullptr);
    EXPECT_TRUE(HasImage(&list, 0));
    EXPECT_FALSE(HasImage(&list, 1));
    // Only index 0 exists, so the index one past the end and the negative one must both be
    // refused.
    EXPECT_FALSE(HasImage(&list, -1));
    EXPECT_FALSE(HasImage(nullptr, 0));
    EXPECT_TRUE(RectsSameSize({0, 0, 4, 5}, {10, 10, 14, 15}));
    EXPECT_FALSE(RectsSameSize({0, 0, 4, 5}, {0, 0, 5, 4}));
}

TEST(GraphicsHelpers, PredefinedBrushes) {
    CreatePredefinedBrushes();
    EXPECT_EQ(SystemColorBrush(COLOR_BTNFACE), GetSysColorBrush(COLOR_BTNFACE));
    EXPECT_EQ(SystemColorBrush(31), nullptr);
    ASSERT_NE(CheckerboardBrush(), nullptr);
    TcxBitmap32 surface(4, 2);
    HDC dc = surface.Canvas()->Handle();
    // A monochrome pattern takes its two colours from the DC during the fill, so they have to be
    // set before it.
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    const TRect all{0, 0, 4, 2};
    FillRect(dc, &all, CheckerboardBrush());
    // Rows 0xAA, 0x55: the set bits take the background colour.
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
    // 0xAA is 10101010 in bits, so its second pixel is clear and takes the text colour; 0x55
    // starts with a clear bit.
    EXPECT_EQ(GetPixel(dc, 1, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 0, 1), RGB(0, 0, 0));
    FreePredefinedBrushes();
    EXPECT_EQ(CheckerboardBrush(), nullptr);
}

}  // namespace
}  // namespace foundation
