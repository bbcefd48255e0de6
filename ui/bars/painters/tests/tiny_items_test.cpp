// Every drawing of the base look at 0 x 0, 1 x 1, 3 x 3 and 12 x 12: nothing
// is drawn outside the item and no GDI object is left behind.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/base/colors.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/painters/tests/painter_stubs.h"

namespace bars::testing {
namespace {

using namespace platform;

// The blank border left on each side of the item. A drawing that strays by up to 14 pixels lands
// on it and is counted; one that falls wholly beyond it misses the bitmap and goes unseen.
constexpr int kMargin = 14;
// The scan recognises untouched pixels by this exact colour, so a stray drawing in the same colour
// would not be noticed.
constexpr COLORREF kSentinel = RGB(1, 2, 3);

// Paints with the base painter itself, so what is checked here is the drawing that derived looks
// fall back on.
class TinyItemsTest : public PainterTest {
protected:
    TdxBarPainter painter;
};

TEST_F(TinyItemsTest, NoDrawingLeavesItsItem) {
    // One set of params serves the whole run. Only its canvas is replaced for each sheet, so a
    // field set by one drawing is still set for the drawings after it and for the next size.
    auto edit = std::make_unique<TdxBarEditLikeControlDrawParams>(&item);
    auto separator = std::make_unique<TdxBarSeparatorControlDrawParams>(&item);
    StubItem last;
    last.window = &window;
    last.changesRecentGroup = true;
    using Draw = std::function<void(const TRect&)>;
    // The lambdas capture by reference and run in this order for each size. State they put on the
    // window or the params carries over, so a new entry should set the fields it depends on and
    // put back those that would disturb later entries.
    const std::vector<std::pair<std::string, Draw>> drawings = {
        {"bar separator, vertical", [&](const TRect& r) { painter.PaintBarSeparator(&window, dc, r, nullptr, false); }},
        {"bar separator, horizontal", [&](const TRect& r) { painter.PaintBarSeparator(&window, dc, r, nullptr, true); }},
        {"mark on a horizontal bar", [&](const TRect& r) {
             window.truncated = true;
             window.dockingStyle = dsTop;
             painter.PaintMark(&window, sheet->Canvas(), r, nullptr);
         }},
        {"mark on a vertical bar", [&](const TRect& r) {
             window.truncated = true;
             window.dockingStyle = dsLeft;
             // The client area is made the item itself, so glyphs placed by the client area are
             // held to the same bounds.
             window.client = r;
             painter.PaintMarkGlyphs(&window, dc, r);
         }},
        {"caption drop arrow", [&](const TRect& r) { painter.PaintCaptionDropArrow(&window, dc, r); }},
        {"caption button face", [&](const TRect& r) { painter.PaintCaptionButtonFace(&window, dc, r, 1); }},
        {"status-bar top strip", [&](const TRect& r) { painter.PaintStatusBarTopBorder(&window, dc, r, nullptr); }},
        {"status-bar size grip", [&](const TRect& r) { painter.PaintStatusBarSizeGrip(&window, dc, r, nullptr); }},
        {"submenu border", [&](const TRect& r) {
             window.detachCaptionShown = true;
             painter.PaintSubMenuBorder(&window, dc, r);
         }},
        {"menu separator", [&](const TRect& r) { painter.PaintMenuSeparator(&window, &item, sheet->Canvas(), r); }},
        {"scroll buttons", [&](const TRect& r) {
             window.itemsRect = r;
             window.lastItem = &last;
             // The separator over the last item reaches one pixel past it.
             window.lastRect = TRect{r.Left + 1, r.Top, r.Right - 1, r.Bottom};
             painter.PaintSubMenuScrollButton(&window, sheet->Canvas(), true);
             painter.PaintSubMenuScrollButton(&window, sheet->Canvas(), false);
         }},
        {"expand button", [&](const TRect& r) {
             // A mark of 14 is larger than even the 12 x 12 item, so the button has to fit the
             // item at each of the sizes.
             window.markSize = 14;
             painter.PaintExpandButton(&window, r, true);
         }},
        {"expand chevrons", [&](const TRect& r) {
             window.markSize = 14;
             painter.PaintExpandChevrons(&window, dc, r, false);
         }},
        {"edit frame", [&](const TRect& r) {
             // The frame painter takes its rectangle by reference and may change it, so it gets a
             // copy.
             TRect frame = r;
             edit->DrawSelected = true;
             painter.PaintEditFrame(edit.get(), frame);
         }},
        {"edit caption", [&](const TRect& r) {
             edit->Caption = "Маршрут";
             painter.PaintEditCaption(edit.get(), r);
         }},
        {"combo button", [&](const TRect& r) { painter.PaintComboButton(edit.get(), r); }},
        {"combo list line", [&](const TRect& r) { painter.PaintComboItem(nullptr, sheet->Canvas(), -1, r, false); }},
        {"list border", [&](const TRect& r) { painter.PaintDropDownListBorder(dc, clHighlight, r); }},
        {"extra button", [&](const TRect& r) { painter.PaintCustomButton(edit.get(), r); }},
        {"extra button frame", [&](const TRect& r) { painter.PaintCustomButtonFrame(edit.get(), r); }},
        {"spin buttons", [&](const TRect& r) {
             // The arrow is sized for this height before either button is painted; the params
             // outlive the sheet and would otherwise bring the arrow of the previous size.
             painter.SpinArrowSize(r.Height(), edit->SpinArrow);
             painter.PaintSpinButton(edit.get(), r, sbUp);
             edit->Enabled = false;
             painter.PaintSpinButton(edit.get(), r, sbDown);
             // The down button was drawn disabled. Without this reset, the edit drawings of the
             // next size would be disabled too.
             edit->Enabled = true;
         }},
        {"static item", [&](const TRect& r) {
             separator->Caption = "Порт";
             separator->Alignment = saRight;
             painter.PaintStaticItem(separator.get(), r);
         }},
        {"static frames", [&](const TRect& r) {
             for (auto kind : {sbLowered, sbRaised, sbEtched, sbDouble}) {
                 // Each border kind starts from the full item again, since the rectangle is passed
                 // by reference and one kind's result must not feed the next.
                 TRect frame = r;
                 separator->BorderKind = kind;
                 painter.PaintStaticFrame(separator.get(), frame, 1, 1);
             }
         }},
        {"captioned separator", [&](const TRect& r) {
             separator->PaintType = ptMenu;
             separator->ViewStructure = vsText;
             painter.PaintSeparatorItem(separator.get(), r);
         }},
        {"progress", [&](const TRect& r) {
             separator->Position = 70;
             painter.PaintProgressBar(separator.get(), r, clHighlight);
             separator->Smooth = true;
             painter.PaintProgressBar(separator.get(), r, clHighlight);
         }},
        {"header", [&](const TRect& r) {
             auto* p = Params(ptMenu);
             p->Caption = "Порт";
             p->MenuArrowHeight = 4;
             p->DropDownArrowWidth = 12;
             painter.PaintHeader(p, r);
         }},
        {"calendar buttons", [&](const TRect& r) {
             painter.PaintCalendarButton(nullptr, dc, r, "15", false);
             painter.PaintCalendarButton(nullptr, dc, r, "15", true);
         }},
    };
    // 0 and 1 are the sizes where insets turn a rectangle inside out: 1 x 1 shrunk by one pixel a
    // side becomes {1, 1, 0, 0}. At 3 a one-pixel border leaves a single pixel of content.
    for (int size : {0, 1, 3, 12}) {
        for (const auto& [name, draw] : drawings) {
            SCOPED_TRACE(name + " at " + std::to_string(size));
            // A fresh sheet for each drawing keeps one drawing's stray pixels out of the next
            // one's count. For size 3 it is 28 + 3 = 31 pixels square.
            NewSheet(2 * kMargin + size, 2 * kMargin + size);
            const TRect all{0, 0, 2 * kMargin + size, 2 * kMargin + size};
            HBRUSH sentinel = CreateSolidBrush(kSentinel);
            FillRect(dc, &all, sentinel);
            DeleteObject(sentinel);
            edit->Canvas = separator->Canvas = sheet->Canvas();
            // The canvas makes its brush once; that is no drawing's leftover.
            sheet->Canvas()->Brush()->Handle();
            // The item's own coordinates start at the margin.
            SetWindowOrgEx(dc, -kMargin, -kMargin, nullptr);
            // Started only after the sentinel brush is deleted and the canvas brush exists, so the
            // difference it reports belongs to the drawing alone.
            GdiProbe probe;
            draw(TRect{0, 0, size, size});
            EXPECT_EQ(probe.Leaked(), 0);
            // A drawing may leave a clip region behind. Dropping it and moving the origin back
            // returns the scan to bitmap coordinates, where the item's corner is pixel (14, 14).
            SelectClipRgn(dc, nullptr);
            SetWindowOrgEx(dc, 0, 0, nullptr);
            int outside = 0;
            for (int y = 0; y < all.Bottom; ++y)
                for (int x = 0; x < all.Right; ++x) {
                    // Right and bottom edges are exclusive: size 3 covers pixels 14 to 16. At size
                    // 0 no pixel is inside, so a single painted pixel fails the drawing.
                    const bool inside =
                        x >= kMargin && x < kMargin + size && y >= kMargin && y < kMargin + size;
                    if (!inside && At(x, y) != kSentinel) ++outside;
                }
            EXPECT_EQ(outside, 0);
        }
    }
}

}  // namespace
}  // namespace bars::testing
