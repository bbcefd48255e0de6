// The lookup table: entries with and without a skin, red-cross placeholders
// for missing elements (never for those looked up without creating), the
// colour adjustments, the scroll-bar parts, a property of the wrong class,
// and the refresh on every change and load of the skin.
#include <gtest/gtest.h>

#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/skins/skin_info.h"
#include "skin_test_support.h"

namespace skins::testing {
namespace {

using namespace platform;

// Checks that the lookup table mirrors the skin it is attached to. Building a TdxSkinInfo on a
// skin resolves its typed entries by group, element and property name and may add what is absent
// to that same skin, so the tests inspect both the table and the skin afterwards. Later edits and
// loads of the skin must reach the table without a call from the test. The helper here sums the
// elements over all groups, which lets a test tell whether a refresh added more.
int ElementCount(TdxSkin& skin) {
    int count = 0;
    for (int i = 0; i < skin.GroupCount(); ++i) count += skin.Groups(i)->Count();
    return count;
}

class SkinInfoTest : public SkinTest {};

// With no skin there is nowhere to put placeholders, so element and colour pointers are null while
// plain values keep their defaults, such as a caption font delta of 1. Scroll-bar parts can be
// asked for in this state too and give null.
TEST_F(SkinInfoTest, WithoutASkinEveryEntryIsEmpty) {
    TdxSkinInfo info(nullptr);
    EXPECT_EQ(info.Common.Group, nullptr);
    EXPECT_EQ(info.Common.Button, nullptr);
    EXPECT_EQ(info.PageControl.TabPane, nullptr);
    EXPECT_EQ(info.Colors.ContentColor, nullptr);
    EXPECT_EQ(info.PageControl.Indents, (std::array<int, 8>{}));
    EXPECT_EQ(info.Form.CaptionFontDelta, 1);
    EXPECT_EQ(info.Docking.InactiveCaptionTextColor, clDefault);
    for (int orientation = 0; orientation < 2; ++orientation)
        for (int part = 0; part < 6; ++part) EXPECT_EQ(info.ScrollBarParts(orientation, part), nullptr);
}

// A skin lacking groups and elements gains them as placeholders; elements
// looked up without creating stay absent.
TEST_F(SkinInfoTest, MissingEntriesBecomePlaceholdersOrStayAbsent) {
    // Only one element exists beforehand, with an image and a colour of its own, so what the table
    // creates can be told apart from what it found.
    auto* skin = new TdxSkin();
    skin->AddGroup("Grid")->AddElement("GridGroupPanel");
    FillTexture(skin->FindGroup("Grid")->FindElement("GridGroupPanel")->Image(), 4, 4);
    skin->FindGroup("Grid")->FindElement("GridGroupPanel")->SetColor(0x00123456);
    TdxSkinInfo info(skin);

    ASSERT_NE(skin->FindGroup("Form"), nullptr);
    TdxSkinElement* content = skin->FindGroup("Form")->FindElement("FormContent");
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(info.Form.FormContent, content);
    EXPECT_EQ(content->Image().Texture().Width(), 32);
    EXPECT_EQ(content->Image().States(), StateBit(esNormal));
    // Two colour outcomes: a created tab button carries clDefault, while the group panel that
    // already existed loses its 0x00123456 and becomes clNone. Attaching the table therefore
    // alters elements the skin brought along.
    EXPECT_EQ(info.PageControl.TabButtonHorz->Color(), clDefault);
    EXPECT_EQ(info.Bars.MainMenuCustomize, nullptr);
    // Looks in the skin itself as well, since a null table entry alone would not show that nothing
    // was created.
    EXPECT_EQ(skin->FindGroup("Bars")->FindElement("MainMenuCustomize"), nullptr);
    EXPECT_EQ(info.Scheduler.TimeGridCurrentTimeIndicator, nullptr);
    EXPECT_EQ(info.Grid.GridGroupPanel->Color(), clNone);
    EXPECT_EQ(skin->GroupCount(), 13);
    EXPECT_EQ(info.Form.FrameSizes[1], (TRect{32, 0, 32, 32}));

    // The placeholder shows a red cross on white.
    TBitmap bitmap;
    bitmap.SetPixelFormat(pf32bit);
    bitmap.SetSize(32, 32);
    // Painted at the placeholder's own 32 by 32 size, so the pixels tested below map one to one.
    // (10, 10) lies on one diagonal and (21, 10) on the other, as 21 + 10 = 31; (16, 8) falls
    // between the arms, above the centre.
    content->PaintElement(bitmap.Canvas()->Handle(), {0, 0, 32, 32});
    EXPECT_EQ(GetPixel(bitmap.Canvas()->Handle(), 10, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(bitmap.Canvas()->Handle(), 21, 10), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(bitmap.Canvas()->Handle(), 16, 8), RGB(255, 255, 255));
}

// One ScrollButton element supplies four images, numbered orientation * 2 + part - 1: orientation
// 1, part 2 gives image 3. Thumb and content have an element per orientation, and parts 4 and 5
// share the content element. Part 0 has no entry.
TEST_F(SkinInfoTest, ScrollBarPartsNameTheirElementsAndImages) {
    TdxSkinInfo info(new TdxSkin());
    struct Case {
        int orientation, part;
        TdxSkinElement* element;
        int image;
    } cases[] = {
        {0, 1, info.Common.ScrollButton, 0},      {0, 2, info.Common.ScrollButton, 1},
        {0, 3, info.Common.ScrollThumbVert, 0},   {0, 4, info.Common.ScrollContentVert, 0},
        {0, 5, info.Common.ScrollContentVert, 0}, {1, 1, info.Common.ScrollButton, 2},
        {1, 2, info.Common.ScrollButton, 3},      {1, 3, info.Common.ScrollThumbHorz, 0},
        {1, 4, info.Common.ScrollContentHorz, 0}, {1, 5, info.Common.ScrollContentHorz, 0},
    };
    for (const Case& c : cases) {
        TdxSkinScrollInfo* part = info.ScrollBarParts(c.orientation, c.part);
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(part->Element(), c.element);
        EXPECT_EQ(part->ImageIndex(), c.image);
    }
    EXPECT_EQ(info.ScrollBarParts(0, 0), nullptr);
    EXPECT_EQ(info.ScrollBarParts(1, 0), nullptr);
}

// A known name holding a property of another class counts as absent; the
// refresh completes and later entries are right.
TEST_F(SkinInfoTest, APropertyOfAnotherClassCountsAsAbsent) {
    auto* skin = new TdxSkin();
    TdxSkinControlGroup* pages = skin->AddGroup("PageControl");
    // A colour stands where an integer is looked up. The next line adds a correct integer in the
    // same group, so the test shows that one bad property does not spoil its neighbour.
    pages->Properties().AddColor("RowIndentFar", 7);
    pages->Properties().Add<TdxSkinIntegerProperty>("RowIndentNear")->SetValue(5);
    skin->AddGroup("Editors")->AddElement("EditorButton")->Properties().Add<TdxSkinIntegerProperty>("MergeBorders");
    skin->AddGroup("Form")->Properties().Add<TdxSkinBooleanProperty>("TextColorInactive");
    TdxSkinInfo info(skin);
    EXPECT_EQ(info.PageControl.Indents[pciRowIndentFar], 0);
    EXPECT_EQ(info.PageControl.Indents[pciRowIndentNear], 5);
    EXPECT_FALSE(info.Editors.EditButtonMergeBorders);
    EXPECT_EQ(info.Form.TextColorInactive, nullptr);
    // These entries are checked to show that the refresh went on past the mismatches instead of
    // stopping at the first.
    EXPECT_NE(info.VerticalGrid.RowHeader, nullptr);
    EXPECT_NE(info.ScrollBarParts(1, 5), nullptr);

    // A reload that brings such a property refreshes completely too.
    TdxSkin source;
    // Copied after the table was built, so the source already holds the Common group and its
    // Button, which the next line relies on.
    source.Assign(skin);
    source.FindGroup("Common")->FindElement("Button")->Properties().Add<TdxSkinBooleanProperty>("DisabledText");
    LoadBytes(*skin, SkinBytes(source));
    EXPECT_EQ(info.Common.ButtonDisabledText, nullptr);
    // The load goes into the same skin object, so the table has to be compared with elements
    // looked up afresh, not with pointers kept from before.
    EXPECT_EQ(info.Common.Button, skin->FindGroup("Common")->FindElement("Button"));
    EXPECT_EQ(info.ScrollBarParts(0, 1)->Element(), skin->FindGroup("Common")->FindElement("ScrollButton"));
}

TEST_F(SkinInfoTest, ChangesAndLoadsRefreshEveryEntry) {
    auto* skin = new TdxSkin();
    TdxSkinInfo info(skin);
    const int elements = ElementCount(*skin);
    // Kept only to compare addresses after the load; it must not be dereferenced then, because
    // loading replaces the elements.
    TdxSkinElement* oldButton = info.Common.Button;
    const std::uint64_t count = info.SkinChangeCount();

    // Changing a property is enough to refresh the table. The counter is only required to differ,
    // so a single edit may raise it by more than one.
    skin->FindGroup("PageControl")->Properties().Add<TdxSkinIntegerProperty>("SelectedHeaderUpGrow")->SetValue(2);
    EXPECT_EQ(info.PageControl.Indents[pciSelectedHeaderUpGrow], 2);
    EXPECT_NE(info.SkinChangeCount(), count);

    TdxSkin source;
    source.Assign(skin);
    // An empty group makes the loaded skin differ from the present one without changing the
    // element count compared below.
    source.AddGroup("Extra");
    LoadBytes(*skin, SkinBytes(source));
    EXPECT_NE(info.Common.Button, oldButton);
    EXPECT_EQ(info.Common.Button, skin->FindGroup("Common")->FindElement("Button"));
    EXPECT_EQ(info.PageControl.Indents[pciSelectedHeaderUpGrow], 2);
    // The loaded skin had every entry already: nothing was added.
    EXPECT_EQ(ElementCount(*skin), elements);

    // The table leaves the skin it drops.
    auto* other = new TdxSkin();
    info.SetSkin(other);
    EXPECT_EQ(info.Common.Group, other->FindGroup("Common"));
    // Edits and then deletes the dropped skin while the table is still alive, so a table still
    // listening to it would be called here. The delete also relies on SetSkin not having freed the
    // old skin.
    skin->Colors().AddColor("Unheard", 0);
    delete skin;
}

}  // namespace
}  // namespace skins::testing
