// The contact sheet of the built-in skin: every element of every group in
// every state and image index, named, written as one PNG into the build
// tree for a person to look at. It also checks that every element draws
// something and stays inside its cell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/codecs.h"
#include "platform/gdi/gdi.h"
#include "ui/foundation/painters/skin_painters.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/user_skin.h"
#include "skin_painter_support.h"

namespace skins::testing {
namespace {

using namespace platform;

// Draws the built-in skin's elements onto one large bitmap, a row per element and a cell per image
// index and state. CellSize and ShownStates decide what a row holds. A first pass over the groups
// collects the rows and adds up the sheet's size, and a second pass paints them. In that second
// pass an element is first painted alone in a small bitmap with a border, where its pixels are
// checked, and then painted again on the sheet, which is saved at the end.
constexpr int LabelWidth = 190, Gap = 4, RowGap = 3;
constexpr COLORREF Paper = RGB(255, 255, 255), Cell = RGB(236, 236, 228);
// Indexed by the numeric state value, so the order must follow TdxSkinElementState.
const char* const StateNames[SkinStateCount] = {"N", "H", "P", "D", "A", "F", "DD", "C", "HC", "AD", "CP"};

// The size an element is shown at: stretchable images wider and taller than
// their frame, unscaled ones at their frame.
TSize CellSize(TdxSkinElement& element) {
    TSize frame = element.FrameSize();
    // An element without an image is measured by its glyph, and one with neither by zero.
    if (element.Image().IsEmpty()) frame = element.Glyph().IsEmpty() ? TSize{0, 0} : element.Glyph().FrameSize();
    const TSize least = element.MinSize().AsSize();
    int w = std::max({frame.cx, least.cx, 16}), h = std::max({frame.cy, least.cy, 16});
    // Lines and bands keep their thickness.
    if (element.Image().IsEmpty() || element.Image().Stretch() != smNoResize) {
        // A frame of 20 by 20 is shown at 36 by 26. A side of 1 to 8 pixels skips the enlargement
        // and keeps the minimum of 16 or the element's own least size. The cap of 96 also holds
        // for larger frames.
        if (frame.cx == 0 || frame.cx > 8) w = std::min(std::max(w + 14, 36), 96);
        if (frame.cy == 0 || frame.cy > 8) h = std::min(std::max(h + 6, 22), 96);
    }
    return {w, h};
}

std::vector<int> ShownStates(TdxSkinElement& element) {
    // A state counts if either the image or the glyph has it.
    TdxSkinElementStates states = element.Image().States() | element.Glyph().States();
    std::vector<int> shown;
    for (int s = 0; s < SkinStateCount; ++s)
        if (HasState(states, s)) shown.push_back(s);
    // An element that declares no states still gets one cell, so it is not left out of the checks.
    if (shown.empty()) shown.push_back(esNormal);
    return shown;
}

class ContactSheetTest : public SkinPainterTest {};

TEST_F(ContactSheetTest, EveryElementInEveryStateAndImageIndex) {
    // A fatal check, because the next line dereferences the pointer.
    ASSERT_NE(UserSkinInfo(), nullptr);
    TdxSkin& skin = *UserSkinInfo()->Skin();
    struct Row {
        TdxSkinElement* element;
        std::string label;
        TSize cell;
        std::vector<int> states;
    };
    std::vector<Row> rows;
    int width = 0, height = 0;
    for (int g = 0; g < skin.GroupCount(); ++g)
        for (int e = 0; e < skin.Groups(g)->Count(); ++e) {
            TdxSkinElement* element = skin.Groups(g)->Items(e);
            Row row{element, skin.Groups(g)->Name() + "." + element->Name(), CellSize(*element), ShownStates(*element)};
            const int cells = static_cast<int>(row.states.size()) * element->ImageCount();
            // Three states and two images at 36 wide need 190 + 6 * 40 = 430 pixels. The widest
            // row sets the sheet's width.
            width = std::max(width, LabelWidth + cells * (row.cell.cx + Gap));
            // A row is at least 14 high to fit its label. The drawing pass must advance y by the
            // same amount or the rows would not fit the sheet.
            height += std::max(row.cell.cy, 14) + RowGap;
            rows.push_back(row);
        }
    TBitmap sheet;
    sheet.SetPixelFormat(pf32bit);
    sheet.SetSize(width + Gap, height + RowGap);
    HDC dc = sheet.Canvas()->Handle();
    TRect all{0, 0, sheet.Width(), sheet.Height()};
    HBRUSH paper = CreateSolidBrush(Paper), cell = CreateSolidBrush(Cell);
    FillRect(dc, &all, paper);
    int y = RowGap;
    for (const Row& row : rows) {
        sheet.Canvas()->Brush()->SetStyle(bsClear);
        // Centres a label taken as 13 pixels high: a cell 26 high puts it 6 pixels down.
        sheet.Canvas()->TextOut(Gap, y + (row.cell.cy - 13) / 2, row.label);
        int x = LabelWidth;
        for (int index = 0; index < row.element->ImageCount(); ++index)
            for (int state : row.states) {
                const TRect r{x, y, x + row.cell.cx, y + row.cell.cy};
                FillRect(dc, &r, cell);
                // Each alone first: something is drawn, and only inside.
                TBitmap alone;
                alone.SetPixelFormat(pf32bit);
                // Leaves a margin of 4 pixels on each side of the cell, where stray drawing can be
                // seen.
                alone.SetSize(row.cell.cx + 8, row.cell.cy + 8);
                HDC adc = alone.Canvas()->Handle();
                TRect whole{0, 0, alone.Width(), alone.Height()};
                FillRect(adc, &whole, cell);
                row.element->PaintElement(adc, {4, 4, 4 + row.cell.cx, 4 + row.cell.cy}, index,
                                          static_cast<TdxSkinElementState>(state));
                bool outside = false, inside = false;
                for (int py = 0; py < alone.Height(); ++py)
                    for (int px = 0; px < alone.Width(); ++px) {
                        const bool in = px >= 4 && py >= 4 && px < 4 + row.cell.cx && py < 4 + row.cell.cy;
                        // Drawn means different from the cell colour, so pixels an element paints
                        // in exactly that colour do not count.
                        const bool drawn = GetPixel(adc, px, py) != Cell;
                        (in ? inside : outside) |= drawn;
                    }
                EXPECT_TRUE(inside) << row.label << " image " << index << " state " << StateNames[state];
                EXPECT_FALSE(outside) << row.label << " image " << index << " state " << StateNames[state];
                row.element->PaintElement(dc, r, index, static_cast<TdxSkinElementState>(state));
                x += row.cell.cx + Gap;
            }
        y += std::max(row.cell.cy, 14) + RowGap;
    }
    // The expectations above do not leave the function when they fail, so both brushes are still
    // released.
    DeleteObject(paper);
    DeleteObject(cell);
    EXPECT_TRUE(SaveBitmapPNG(sheet.Handle(), std::string(SKINS_TEST_OUTPUT_DIR) + "/userskin_contact_sheet.png"));
}

}  // namespace
}  // namespace skins::testing
