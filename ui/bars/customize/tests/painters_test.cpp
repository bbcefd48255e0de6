// The customization painters: which one a bar painter gets, the geometry of
// a drop-down entry, the focus rectangle of each, the check boxes, and a
// sheet of every painter's entries.
#include <gtest/gtest.h>

#include "platform/backend/headless/headless_backend.h"
#include "platform/base/colors.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/customize/customization_painters.h"
#include "ui/bars/customize/tests/customize_test_support.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/bar_combo_items.h"
#include "ui/bars/items/bar_edit_items.h"
#include "ui/bars/items/bar_sub_items.h"

namespace bars::testing {
namespace {

using platform::COLORREF;
using platform::TRect;

// Checks the customization painters through what they calculate and what they draw. NewSheet
// prepares an off-screen bitmap, a painter draws on its canvas, and At reads single pixels back;
// SaveSheet writes the whole sheet as a picture. The sheet has to exist before At or SaveSheet is
// used. The test of the class mapping draws nothing and compares painters by identity.
class CustomizationPaintersTest : public CustomizeTest {
protected:
    void NewSheet(int width, int height) {
        // A new bitmap each time, so no ink from an earlier painter is left to be counted.
        sheet = std::make_unique<platform::TBitmap>();
        sheet->SetPixelFormat(platform::pf24bit);
        sheet->SetSize(width, height);
        sheet->Canvas()->Brush()->SetColor(platform::clWhite);
        // White is the blank state: the focus test treats pixels of another colour as drawn.
        sheet->Canvas()->FillRect({0, 0, width, height});
        sheet->Canvas()->Font()->Assign(manager->Font());
    }
    COLORREF At(int x, int y) { return platform::GetPixel(sheet->Canvas()->Handle(), x, y); }
    void SaveSheet(const std::string& name) {
        constexpr int scale = 2;
        const int width = sheet->Width(), height = sheet->Height();
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < height * scale; ++y)
            for (int x = 0; x < width * scale; ++x) {
                // Enlarges by repeating pixels: the integer division takes output columns 0 and 1
                // both from source column 0, so edges stay sharp.
                const COLORREF c = At(x / scale, y / scale);
                // A COLORREF keeps red in its lowest byte, while the picture wants opaque alpha,
                // red, green, blue from the top down: pure red, 0x000000FF, becomes 0xFFFF0000.
                pixels.push_back(0xFF000000u | (platform::GetRValue(c) << 16) | (platform::GetGValue(c) << 8) |
                                 platform::GetBValue(c));
            }
        ASSERT_TRUE(platform::WritePng(OutputPath(name), pixels.data(), width * scale, height * scale, false));
    }
    std::unique_ptr<platform::TBitmap> sheet;
};

TEST_F(CustomizationPaintersTest, ThePainterFollowsTheBarPaintersExactClass) {
    // Three names have a painter of their own. The others, the empty name included, fall back to
    // the standard one.
    const std::pair<const char*, TdxBarCustomizationFormPainterClass> cases[] = {
        {"TdxBarFlatPainter", FlatCustomizationPainter()},
        {"TdxBarOffice11Painter", Office11CustomizationPainter()},
        {"TdxBarXPPainter", XPCustomizationPainter()},
        {"TdxBarPainter", StandardCustomizationPainter()},
        {"TdxBarStandardPainter", StandardCustomizationPainter()},
        {"TdxBarEnhancedPainter", StandardCustomizationPainter()},
        {"", StandardCustomizationPainter()},
    };
    for (const auto& [name, painter] : cases) EXPECT_EQ(CustomizationPainterForBarPainter(name), painter) << name;
    EXPECT_EQ(CustomizationPainterOf(manager), StandardCustomizationPainter());
}

TEST_F(CustomizationPaintersTest, ADropDownEntryReservesItsArrowPart) {
    auto* button = new TdxBarButton(form);
    button->SetCaption("Вставить");
    const TRect entry{0, 0, 180, 22};
    TRect arrow, text, strip;
    for (bool dropDown : {false, true}) {
        // One button is switched between the styles, so the differences in the rectangles come
        // from the style alone.
        button->SetButtonStyle(dropDown ? bsDropDown : bsDefault);
        // The strip is a square of the row's height, 22, and the text starts 5 pixels after it, at
        // 27. A drop-down gives up 13 pixels on the right, so its text ends at 180 - 13 = 167;
        // otherwise the arrow part is empty and the text runs to 180.
        StandardCustomizationPainter()->CalcEntryRects(button, entry, arrow, text, strip);
        EXPECT_EQ(strip, (TRect{0, 0, 22, 22}));
        EXPECT_EQ(text.Left, 27);
        EXPECT_EQ(text.Right, dropDown ? 167 : 180);
        EXPECT_EQ(arrow.Width(), dropDown ? 13 : 0);
        EXPECT_EQ(TdxBarCustomizationFormPainter::HasArrow(button), dropDown);
    }
    // The mark: 9 pixels left of the entry's right edge, centred in the row.
    NewSheet(180, 22);
    StandardCustomizationPainter()->DrawButtonEntry(sheet->Canvas(), entry, false, button->Caption(), button);
    // System colours are resolved to plain RGB first, because GetPixel returns RGB values.
    const COLORREF ink = platform::ColorToRGB(platform::clBtnText);
    // The probes outline a mark pointing right: its left edge is inked at rows 7 and 13, and its
    // tip lies halfway between them, at row 10, three pixels further right. The pixel after the
    // tip must be free.
    EXPECT_EQ(At(171, 7), ink);
    EXPECT_EQ(At(171, 13), ink);
    EXPECT_EQ(At(174, 10), ink);
    EXPECT_NE(At(175, 10), ink);
}

TEST_F(CustomizationPaintersTest, OnlyTheStandardAndThemedPaintersDrawAFocusRectangle) {
    auto* button = new TdxBarButton(form);
    const TRect row{0, 0, 60, 22};
    struct Case {
        TdxBarCustomizationFormPainterClass painter;
        // How many rows at the top of the entry must stay blank: with 2, rows 0 and 1 are checked.
        int inset;  // -1: nothing drawn
    };
    for (const Case& c : {Case{StandardCustomizationPainter(), 2}, Case{FlatCustomizationPainter(), -1},
                          Case{Office11CustomizationPainter(), -1}}) {
        NewSheet(60, 22);
        c.painter->DrawFocus(sheet->Canvas(), row, button);
        // Counts pixels that are no longer white, so a painter that draws no focus must give
        // exactly zero.
        int inked = 0;
        for (int y = 0; y < 22; ++y)
            for (int x = 0; x < 60; ++x) inked += At(x, y) != platform::RGB(255, 255, 255);
        if (c.inset < 0) {
            EXPECT_EQ(inked, 0);
        } else {
            EXPECT_GT(inked, 0);
            // Column 30 is the middle of the row, away from the side edges, so it meets just the
            // top edge of the rectangle.
            for (int d = 0; d < c.inset; ++d) EXPECT_EQ(At(30, d), platform::RGB(255, 255, 255)) << d;
        }
    }
}

TEST_F(CustomizationPaintersTest, EntrySheetsOfTheFourPainters) {
    // The image indexes set below refer to this list, so the manager needs it before anything is
    // drawn.
    manager->SetImages(images.get());
    auto* plain = new TdxBarButton(form);
    plain->SetCaption("Открыть файл");
    plain->SetImageIndex(2);
    auto* dropDown = new TdxBarButton(form);
    dropDown->SetCaption("Вставить");
    dropDown->SetButtonStyle(bsDropDown);
    dropDown->SetImageIndex(5);
    auto* sub = new TdxBarSubItem(form);
    sub->SetCaption("Последние файлы");
    auto* edit = new TdxBarEdit(form);
    edit->SetCaption("Поиск:");
    auto* combo = new TdxBarCombo(form);
    combo->SetCaption("Шрифт:");
    const TdxBarCustomizationFormPainterClass painters[] = {StandardCustomizationPainter(), FlatCustomizationPainter(),
                                                             Office11CustomizationPainter(), XPCustomizationPainter()};
    TdxBarItem* entries[] = {plain, dropDown, sub, edit, combo};
    constexpr int column = 200, rowHeight = 22;
    // Four columns of 200 make 800 pixels. Five entries in two states take ten rows of 22, which
    // is 220, and 24 more hold the check boxes.
    NewSheet(column * 4, rowHeight * 10 + 24);
    for (int p = 0; p < 4; ++p) {
        int top = 0;
        for (TdxBarItem* entry : entries)
            for (bool selected : {false, true}) {
                // Each entry stops 4 pixels short of its column, which keeps neighbouring painters
                // apart in the picture.
                const TRect rect{p * column, top, p * column + column - 4, top + rowHeight};
                painters[p]->DrawItemEntry(sheet->Canvas(), rect, selected, entry);
                if (selected) painters[p]->DrawFocus(sheet->Canvas(), rect, entry);
                top += rowHeight;
            }
        // The two low bits of `state` run through the four combinations of the two flags. The
        // boxes are 16 wide and 20 apart, at 0, 20, 40 and 60 within the column, and begin at 220
        // + 4 = 224.
        for (int state = 0; state < 4; ++state) {
            const TRect box{p * column + state * 20, top + 4, p * column + state * 20 + 16, top + 20};
            painters[p]->DrawBarCheckBox(sheet->Canvas(), box, state & 1, state & 2);
        }
    }
    SaveSheet("customize_painter_entries.png");
    // The checked box differs from the unchecked one, the inactive from the active.
    const TRect unchecked{4, 224, 14, 236};
    // Counts pixels of the window text colour in a strip 10 wide. `left` picks the box: 4 is
    // inside the first, and 64 is the same place in the fourth, which starts at 60.
    auto ink = [&](int left) {
        int count = 0;
        for (int y = unchecked.Top; y < unchecked.Bottom; ++y)
            for (int x = left; x < left + 10; ++x) count += At(x, y) == platform::ColorToRGB(platform::clWindowText);
        return count;
    };
    EXPECT_EQ(ink(4), 0);   // unchecked, inactive
    EXPECT_GT(ink(64), 0);  // checked, active
}

}  // namespace
}  // namespace bars::testing
