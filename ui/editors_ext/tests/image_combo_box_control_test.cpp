// The image combo box on a form and in cells: where the picture and the
// text go, the value chosen from the list, rows wrapped with
// MultiLineText, a freed image list, the filter helper, and a picture of
// image combos with open lists and of cells in the four looks.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/rtl/units.h"
#include "platform/user/keys.h"
#include "platform/user/system.h"
#include "ui/data/values/value_types.h"
#include "ui/editors/edit_style.h"
#include "ui/editors/tests/editors_test_support.h"
#include "ui/editors_ext/image_combo_box.h"
#include "ui/editors_ext/image_combo_box_list.h"
#include "ui/editors_ext/image_combo_box_view.h"
#include "ui/foundation/graphics/bitmap32.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"

namespace ui {
namespace {

using namespace platform;

// Checks the image combo box at three levels: the function that places picture and text, a live
// combo driven by keys on a form, and cells painted without a control. The fixture supplies a
// form, a list of four pictures and a combo with seven items; tests that need pictures attach the
// list themselves. Cells follow one order: view data is made from the properties and a style, the
// layout is calculated, the value is turned into text and image index, and then the view info
// paints. The last test saves pictures to be looked at and checks little beyond the saving.
const char* const kKinds[] = {"Не определен",          "Городской",
                              "Пригородный-ручной",    "Междугородный",
                              "Городской расширенный", "Пригородный расширенный",
                              "Междугородный расширенный"};

// Squares of one colour each, with a dark frame.
TCustomImageList* MakeImages(TComponent* owner, int count, int w, int h) {
    static const TColor colours[] = {0x0000C0, 0x00A000, 0xC00000, 0x00A0C0};
    auto* list = new TCustomImageList(owner, w, h);
    for (int i = 0; i < count; ++i) {
        foundation::TcxBitmap32 image(w, h);
        // The whole square is filled dark and then all but its outer pixel is covered with the
        // colour, which leaves a frame one pixel wide.
        image.Canvas()->Brush()->SetColor(0x404040);
        image.Canvas()->FillRect(Rect(0, 0, w, h));
        image.Canvas()->Brush()->SetColor(colours[i % 4]);
        image.Canvas()->FillRect(Rect(1, 1, w - 1, h - 1));
        list->Add(&image, nullptr);
    }
    return list;
}

// Values run from -1 to 5, so an item's index is its value plus one. Value 3 is item 4, with the
// text kKinds[4] and image 4 % 4 = 0. Tests rely on this shift when they name indexes.
void AddRouteKinds(TcxCustomImageComboBoxProperties* props, bool withImages) {
    for (int k = -1; k <= 5; ++k) {
        TcxImageComboBoxItem* item = props->Items()->Add();
        item->SetValue(Variant(k));
        item->SetDescription(kKinds[k + 1]);
        if (withImages) item->SetImageIndex((k + 1) % 4);
    }
}

class ImageComboBoxControlTest : public editors::testing::EditorsTest {
protected:
    void SetUp() override {
        EditorsTest::SetUp();
        StartControlUnits();
        form = new TForm(Application);
        form->SetBounds(20, 20, 420, 300);
        // The form owns the list, so it is freed with the form unless a test deletes it earlier.
        images = MakeImages(form, 4, 16, 16);
        combo = new TcxImageComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 200, 21);
        // The items get image indexes here although no image list is attached to the combo yet.
        AddRouteKinds(combo->Properties(), true);
        form->Show();
        RunPostedMessages();
    }
    void TearDown() override {
        delete form;
        EditorsTest::TearDown();
    }
    // Pumps the messages after the key, so that whatever the key posted has taken effect before
    // the next check.
    void Press(UINT vk) {
        screen->PressKey(vk);
        RunPostedMessages();
    }

    TForm* form = nullptr;
    TCustomImageList* images = nullptr;
    TcxImageComboBox* combo = nullptr;
};

TEST(ImageComboBoxPlaces, PictureAndTextBesideEachOther) {
    struct Case {
        TSize image;
        bool showDescriptions, right;
        int gap;
        TRect image_, text;
    };
    const TRect client{0, 0, 100, 20};
    // In a client of 100 by 20 a 16 by 16 picture starts at 2 and is centred in height at (20 -
    // 16) / 2 = 2; the text follows at 18 plus the gap. On the right it starts at 100 - 2 - 16 =
    // 82 and the text ends at 80. Without descriptions the side is ignored and the picture is
    // centred at 42. Pictures too high or wide are cut to the client or its margins, and the text
    // is then left empty at 100, even where 98 + 4 would pass the edge.
    const Case cases[] = {
        {{16, 16}, true, false, 2, {2, 2, 18, 18}, {20, 0, 100, 20}},
        {{16, 16}, true, false, 4, {2, 2, 18, 18}, {22, 0, 100, 20}},
        {{16, 16}, true, true, 2, {82, 2, 98, 18}, {0, 0, 80, 20}},
        {{16, 16}, false, true, 2, {42, 2, 58, 18}, {0, 0, 100, 20}},
        {{96, 24}, true, false, 2, {2, 0, 98, 20}, {100, 0, 100, 20}},
        {{120, 16}, true, false, 4, {2, 2, 98, 18}, {100, 0, 100, 20}},
    };
    for (const Case& c : cases) {
        const TcxImageComboBoxPlaces places = cxImageComboBoxPlaces(client, client, c.image, c.showDescriptions,
                                                                    c.right, c.gap);
        EXPECT_EQ(places.Image, c.image_) << c.image.cx << " " << c.gap;
        EXPECT_EQ(places.Text, c.text) << c.image.cx << " " << c.gap;
    }
}

TEST_F(ImageComboBoxControlTest, TheValueIsTheChosenItemsValue) {
    combo->SetEditValue(Variant(3));
    EXPECT_EQ(combo->DisplayText(), "Городской расширенный");
    EXPECT_EQ(combo->ItemIndex(), 4);
    combo->Properties()->SetDefaultDescription("?");
    // No item has the value 9, so the default description is shown, the index is -1 and there is
    // no shown item.
    combo->SetEditValue(Variant(9));
    EXPECT_EQ(combo->DisplayText(), "?");
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->ShownItem(), nullptr);

    combo->SetEditValue(Variant(0));
    combo->SetFocus();
    RunPostedMessages();
    // The list has not been opened: the key steps from item 1 to item 2, and the edit value
    // follows.
    Press(VK_DOWN);
    EXPECT_EQ(combo->EditValue(), Variant(1));
    EXPECT_EQ(combo->DisplayText(), "Пригородный-ручной");

    // Item 2 now has the same value as item 1, so the lookup has two candidates.
    combo->Properties()->Items()->Items(2)->SetValue(Variant(0));
    combo->SetEditValue(Variant(0));
    EXPECT_EQ(combo->ItemIndex(), 1) << "the first item of equal values wins";
}

TEST_F(ImageComboBoxControlTest, ThePictureTakesItsPlaceBesideTheText) {
    combo->Properties()->SetImages(images);
    combo->SetEditValue(Variant(1));
    // Brings the layout up to date before the rectangles are read; the same is done after the
    // alignment changes.
    form->Update();
    const TRect image = combo->ImageRect();
    EXPECT_EQ(image.Right - image.Left, 16);
    // ClientRect is what is left for the text: it begins two pixels after the picture, or ends two
    // pixels before it when the picture is on the right.
    EXPECT_EQ(combo->ViewInfo()->ClientRect.Left, image.Right + 2);
    combo->Properties()->SetImageAlign(iaRight);
    form->Update();
    EXPECT_EQ(combo->ViewInfo()->ClientRect.Right, combo->ImageRect().Left - 2);
}

TEST_F(ImageComboBoxControlTest, AFreedImageListIsLetGoWithoutAChange) {
    combo->Properties()->SetImages(images);
    // The same list is attached in both roles, so freeing it once must clear both pointers.
    combo->Properties()->SetLargeImages(images);
    int changes = 0;
    // Set after the images are attached, so that only changes caused by the freeing are counted.
    combo->Properties()->OnPropertiesChanged = [&](TObject*) { ++changes; };
    // Freed ahead of its owner. A component takes itself off its owner's list when destroyed, so
    // TearDown does not free it a second time.
    delete images;
    EXPECT_EQ(combo->Properties()->Images(), nullptr);
    EXPECT_EQ(combo->Properties()->LargeImages(), nullptr);
    EXPECT_EQ(changes, 0);
    // Painting once more must work with no image list, though the items still carry their image
    // indexes.
    form->Update();
}

TEST_F(ImageComboBoxControlTest, WrappedRowsAreAsHighAsTheirDescriptions) {
    // Item 6 is the last one, value 5; its text is made too long for one line at the popup's
    // width.
    combo->Properties()->Items()->Items(6)->SetDescription(
        "Междугородный расширенный маршрут с остановками по требованию и багажом");
    combo->Properties()->SetMultiLineText(true);
    combo->SetFocus();
    RunPostedMessages();
    Press(VK_F4);
    ASSERT_TRUE(combo->DroppedDown());
    TcxImageComboBoxListBox* list = combo->ImageLookupData()->ImageList();
    ASSERT_NE(list, nullptr);
    EXPECT_FALSE(list->HasScrollBar()) << "seven rows fit the eight of the list";
    const int one = list->GetItemHeight(0);
    // The width without a scroll bar, kept to compare with the narrower one below.
    const int wide = list->MeasuringClientWidth();
    // More than 8 above a plain row, so that a small difference in height does not pass for a
    // wrapped line.
    EXPECT_GT(list->GetItemHeight(6), one + 8) << "the long description takes several lines";
    EXPECT_EQ(combo->PopupWindow()->Width(), combo->Width()) << "the popup takes the editor's width";
    Press(VK_ESCAPE);

    // Three rows cannot show seven items, so a scroll bar appears. The width used for measuring
    // must shrink by the bar, or descriptions would be wrapped for space they do not have. The
    // list pointer from the first drop is used again, so the same list box must serve later ones.
    combo->Properties()->SetDropDownRows(3);
    Press(VK_F4);
    EXPECT_TRUE(list->HasScrollBar());
    EXPECT_EQ(list->MeasuringClientWidth(), wide - GetSystemMetrics(SM_CXVSCROLL));
    Press(VK_ESCAPE);

    combo->Properties()->SetMultiLineText(false);
    Press(VK_F4);
    // The long description stays, but without wrapping it no longer adds height.
    EXPECT_EQ(list->GetItemHeight(6), one);
    EXPECT_FALSE(list->HasScrollBar());
}

TEST_F(ImageComboBoxControlTest, CellsShowTheItemsPictureAndDescription) {
    TcxImageComboBoxProperties props(nullptr);
    AddRouteKinds(&props, true);
    props.SetImages(images);
    // Used below for the value 9, which no item has.
    props.SetDefaultImageIndex(3);
    foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
    auto* style = static_cast<editors::TcxEditStyle*>(styles.NormalStyle());
    editors::testing::CanvasSurface surface(200, 40);
    std::unique_ptr<editors::TcxCustomEditViewData> data(props.CreateViewData(style, true));
    std::unique_ptr<editors::TcxCustomEditViewInfo> base(props.CreateViewInfo());
    // Confirms that the properties create the combo's own view info, whose image fields are read
    // below.
    auto* info = dynamic_cast<TcxImageComboBoxViewInfo*>(base.get());
    ASSERT_NE(info, nullptr);
    auto* textData = static_cast<editors::TcxCustomTextEditViewData*>(data.get());
    textData->CalculateLayout(surface.canvas(), {0, 0, 160, 20}, {-1, -1}, false, info, false);
    textData->EditValueToDrawValue(surface.canvas(), Variant(3), info);
    EXPECT_EQ(info->Text, "Городской расширенный");
    // Value 3 sits at index 4, and 4 % 4 gives image 0.
    EXPECT_EQ(info->ImageIndex, 0);
    // Cells leave four pixels between picture and text, where the edit on the form leaves two.
    EXPECT_EQ(info->TextRect.Left, info->ImageRect.Right + 4);
    textData->EditValueToDrawValue(surface.canvas(), Variant(9), info);
    EXPECT_EQ(info->Text, "");
    EXPECT_EQ(info->ImageIndex, 3) << "the default image";
    info->Paint(surface.canvas());
    // The middle of the 16 by 16 picture has the colour of image 3, and its top left pixel has the
    // frame's; together they show that the default image was painted in its place.
    EXPECT_EQ(surface.At(info->ImageRect.Left + 8, info->ImageRect.Top + 8), ColorToRGB(0x00A0C0));
    EXPECT_EQ(surface.At(info->ImageRect.Left, info->ImageRect.Top), ColorToRGB(0x404040));

    props.SetShowDescriptions(false);
    // The layout is calculated again because hiding the descriptions moves the picture.
    textData->CalculateLayout(surface.canvas(), {0, 0, 160, 20}, {-1, -1}, false, info, false);
    textData->EditValueToDrawValue(surface.canvas(), Variant(3), info);
    EXPECT_EQ(info->Text, "");
    const TRect client = info->ClientRect;
    // The picture is centred between margins of two pixels: a client from 0 to 160 would give 2 +
    // (160 - 4 - 16) / 2 = 72.
    EXPECT_EQ(info->ImageRect.Left, client.Left + 2 + (client.Right - client.Left - 4 - 16) / 2) << "centred";
    // This is the real description of value 0, yet it is not accepted as a lookup text while
    // descriptions are hidden.
    EXPECT_FALSE(props.IsLookupItem("Городской"));
}

TEST_F(ImageComboBoxControlTest, TheFilterHelperOffersEqualityBlanksAndLists) {
    AddImageComboBoxUnit();
    InitializeUnits();
    editors::TcxCustomFilterEditHelperClass helper =
        editors::FilterEditHelperRegistry()->HelperClassFor(TcxImageComboBoxProperties::StaticClass());
    ASSERT_EQ(helper, TcxFilterImageComboBoxHelper::Class());
    using editors::FilterOperatorBit;
    const auto basic = FilterOperatorBit(1) | FilterOperatorBit(2) | FilterOperatorBit(9) | FilterOperatorBit(10);
    EXPECT_EQ(helper->GetOfferedOperators(combo->Properties(), nullptr, false), basic);
    // The last argument adds two operators and takes none of the basic ones away.
    EXPECT_EQ(helper->GetOfferedOperators(combo->Properties(), nullptr, true),
              basic | FilterOperatorBit(13) | FilterOperatorBit(14));
    TcxImageComboBoxProperties value(nullptr);
    // The source is set against what a filter value needs. The helper must take over its seven
    // items but still show descriptions, use a fixed list and drop down at once.
    combo->Properties()->SetShowDescriptions(false);
    combo->Properties()->SetDropDownListStyle(editors::lsEditList);
    helper->PrepareValueProperties(&value, combo->Properties(), false);
    EXPECT_EQ(value.Items()->Count(), 7);
    EXPECT_EQ(value.DropDownListStyle(), editors::lsFixedList);
    EXPECT_TRUE(value.ImmediateDropDown());
    EXPECT_TRUE(value.ShowDescriptions());
}

TEST_F(ImageComboBoxControlTest, PictureOfImageCombosWithAnOpenListAndOfCellsInTheFourLooks) {
    form->SetBounds(0, 0, 640, 420);
    // The fixture's combo would lie under the first one of the grid.
    combo->SetVisible(false);
    const foundation::TcxLookAndFeelKind looks[] = {foundation::lfStandard, foundation::lfFlat,
                                                    foundation::lfUltraFlat, foundation::lfOffice11};
    TcxImageComboBox* opened = nullptr;
    for (int l = 0; l < 4; ++l) {
        for (int row = 0; row < 4; ++row) {
            auto* e = new TcxImageComboBox(form);
            e->SetParent(form);
            e->SetBounds(8 + l * 156, 8 + row * 28, 148, 21);
            e->GetStyle()->GetLookAndFeel()->SetKind(looks[l]);
            AddRouteKinds(e->Properties(), true);
            e->Properties()->SetImages(images);
            // Row 0 is the plain case, row 1 has the picture on the right, row 2 has no
            // descriptions and row 3 has a value without an item.
            e->Properties()->SetImageAlign(row == 1 ? iaRight : iaLeft);
            e->Properties()->SetShowDescriptions(row != 2);
            e->Properties()->SetDefaultDescription("не задан");
            // For rows 0 to 2 the sum is at most 2 + 3 = 5, the last item's value, so only the 9
            // falls back to the default description.
            e->SetEditValue(Variant(row == 3 ? 9 : row + l));
            // The top combo of the flat column is the one to be opened.
            if (l == 1 && row == 0) opened = e;
        }
    }
    opened->Properties()->SetMultiLineText(true);
    opened->Properties()->Items()->Items(6)->SetDescription("Междугородный расширенный маршрут с багажом");
    form->Show();
    opened->SetFocus();
    RunPostedMessages();
    Press(VK_F4);
    ASSERT_TRUE(opened->DroppedDown());
    // Moves the choice in the open list before the screenshot is taken, so the picture shows a row
    // other than the first chosen.
    Press(VK_DOWN);
    EXPECT_TRUE(screen->SaveScreenshot(std::string(EDITORS_EXT_TEST_OUTPUT_DIR) + "/image_combos.png"));
    Press(VK_ESCAPE);

    TcxImageComboBoxProperties props(nullptr);
    AddRouteKinds(&props, true);
    props.SetImages(images);
    props.SetDefaultDescription("не задан");
    // Room for four columns of 160 and five rows of 20 with gaps of 4, which makes 660 by 124.
    editors::testing::CanvasSurface sheet(4 * 164 + 4, 5 * 24 + 4);
    for (int l = 0; l < 4; ++l) {
        foundation::TcxContainerStyles styles(nullptr, &foundation::NewContainerStyle<editors::TcxEditStyle>);
        auto* style = static_cast<editors::TcxEditStyle*>(styles.NormalStyle());
        style->GetLookAndFeel()->SetKind(looks[l]);
        for (int row = 0; row < 5; ++row) {
            // The extra fifth row shows the cells with the other button transparency.
            style->SetButtonTransparency(row == 4 ? editors::ebtNone : editors::ebtHideInactive);
            props.SetImageAlign(row == 1 ? iaRight : iaLeft);
            props.SetShowDescriptions(row != 2);
            // Made anew for each cell, after the style and the properties have been set for that
            // row.
            std::unique_ptr<editors::TcxCustomEditViewData> data(props.CreateViewData(style, true));
            TcxImageComboBoxViewInfo info;
            auto* textData = static_cast<editors::TcxCustomTextEditViewData*>(data.get());
            const int x = 4 + l * 164, y = 4 + row * 24;
            textData->CalculateLayout(sheet.canvas(), {x, y, x + 160, y + 20}, {-1, -1}, false, &info, false);
            // In row 4 the values run from 4 to 7, so its last two columns also have no item and
            // show the default description.
            textData->EditValueToDrawValue(sheet.canvas(), Variant(row == 3 ? 9 : row + l), &info);
            info.Paint(sheet.canvas());
        }
    }
    EXPECT_TRUE(sheet.Save("image_combo_cells.png"));
}

}  // namespace
}  // namespace ui
