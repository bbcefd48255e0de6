// Times the bars while customizing: one step of a link drag across a
// toolbar (the loop's hit test of the bar under the mouse, the link under
// it, the cursor and the inverted mark) against a plain loop that
// hit-tests the same rectangles and draws the mark's six lines twice, a
// toolbar of 2 000 links against one of 200; and a toolbar button's
// customizing popup built and shown to its first paint against a plain
// window listing as many texts.
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/gdi/gdi.h"
#include "platform/user/keys.h"
#include "platform/user/paint.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "platform/forms/std_listbox.h"
#include "ui/bars/design/customizing_popup.h"
#include "ui/bars/design/item_drag.h"
#include "ui/bars/menus/internal_sub_menu.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"

using namespace bars;

namespace {

void Pump() { platform::Application->ProcessMessages(); }

// Sets up a form with one top toolbar of `count` links, already in customizing mode. `rects` keeps
// the laid-out link rectangles in client coordinates of the bar window; both DragStep and
// PlainStep take their mouse points from it, so they aim at the same places.
struct Toolbar {
    explicit Toolbar(int count) {
        form = new platform::TForm(nullptr);
        form->SetBounds(0, 0, 1000, 700);
        form->Show();
        manager = new TdxBarManager(form);
        bar = manager->Bars()->Add();
        bar->SetCaption("Остановки");
        bar->SetDockingStyle(dsTop);
        bar->SetMultiLine(true);
        bar->SetWholeRow(true);
        for (int i = 0; i < count; ++i) {
            auto* button = new TdxBarButton(form);
            button->SetCaption("№" + std::to_string(i));
            bar->ItemLinks()->AddItem(button);
        }
        bar->SetVisible(true);
        manager->SetCustomizing(true);
        // Pending messages are handled before the rectangles are read, so that ItemRect reflects
        // the finished layout.
        Pump();
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
            const platform::TRect rect = bar->ItemLinks()->LinkAt(i)->ItemRect();
            // Links with no width are left out, so an index into `rects` need not equal a link's
            // index in ItemLinks.
            if (rect.Right > rect.Left) rects.push_back(rect);
        }
    }
    ~Toolbar() {
        // Customizing ends while the bar and its window still exist, before the form is deleted.
        manager->SetCustomizing(false);
        delete form;
    }
    // Milliseconds per step of a drag that moves over `steps` links.
    double DragStep(platform::HeadlessBackend& screen, int steps) {
        TCustomdxBarControl* window = bar->Control();
        const double total = bench::BestMilliseconds(5, [&] {
            // The drag starts two pixels inside the first rectangle. Rectangles are relative to
            // the bar window while MoveMouse takes screen positions, hence the conversion here and
            // for the later points.
            const platform::TPoint start = window->ClientToScreen(platform::TPoint{rects[0].Left + 2, rects[0].Top + 2});
            screen.MoveMouse(start.X, start.Y);
            Pump();
            TdxBarDragInfo drag(manager);
            drag.BeginDrag(bar->ItemLinks()->LinkAt(0)->Item(), bar->ItemLinks()->LinkAt(0));
            for (int i = 0; i < steps; ++i) {
                // A stride of 7 makes neighbouring points land on different links. With 200
                // rectangles the indexes run 0, 7, 14 up to 196, then 3, 10 and so on; 7 shares no
                // factor with 200, so 200 steps name each rectangle once.
                const platform::TRect& rect = rects[static_cast<std::size_t>((i * 7) % rects.size())];
                const platform::TPoint p =
                    window->ClientToScreen(platform::TPoint{(rect.Left + rect.Right) / 2 + 3, rect.Top + 3});
                screen.MoveMouse(p.X, p.Y);
            }
            // Escape is entered before the loop is started, because this code gets no turn again
            // until RunDragLoop returns. With the key already waiting, the loop finds its end
            // without further input.
            screen.KeyDown(platform::VK_ESCAPE);
            drag.RunDragLoop();
            drag.EndDrag();
            // The key is released after the drag, so the next run does not begin with Escape held
            // down.
            screen.KeyUp(platform::VK_ESCAPE);
            Pump();
        });
        // The total also holds the opening move, BeginDrag, EndDrag and the pumping, so a small
        // share of that set-up is spread over the steps.
        return total / steps;
    }
    // The same steps by hand: hit-test every rectangle, then draw the mark's
    // six lines twice on the window.
    double PlainStep(int steps) {
        TCustomdxBarControl* window = bar->Control();
        const double total = bench::BestMilliseconds(5, [&] {
            platform::HDC dc = platform::GetDC(window->WindowHandle());
            // R2_NOT inverts the pixels under the pen, so drawing a shape a second time brings the
            // old picture back. The previous mode is kept so it can be set again before the
            // context is released.
            const int saved = platform::SetROP2(dc, platform::R2_NOT);
            for (int i = 0; i < steps; ++i) {
                const platform::TRect& target = rects[static_cast<std::size_t>((i * 7) % rects.size())];
                // The same point as in DragStep: a rectangle from 10 to 40 gives x = 25 + 3 = 28.
                // PtInRect leaves out the right and bottom edges, so a rectangle must be at least
                // 7 wide and 4 high to contain its own point; when no rectangle contains it, the
                // step draws nothing.
                const platform::POINT p{(target.Left + target.Right) / 2 + 3, target.Top + 3};
                const platform::TRect* hit = nullptr;
                // The search does not stop at a match, so a step tests all the rectangles and its
                // cost grows with their number.
                for (const platform::TRect& rect : rects)
                    if (platform::PtInRect(&rect, p)) hit = &rect;
                if (!hit) continue;
                // The first pass draws the mark and the second removes it, so the window looks as
                // before when the step ends.
                for (int pass = 0; pass < 2; ++pass) {
                    const int x = hit->Left, top = hit->Top, bottom = hit->Bottom;
                    // LineTo leaves out its end point, so x to x + 6 paints six pixels. The two
                    // upright strokes therefore stop above the row bottom - 2; if they ran into
                    // it, the shared pixels would be inverted twice within one pass and vanish
                    // from the mark.
                    const int lines[6][4] = {{x, top, x + 6, top},         {x + 1, top + 1, x + 5, top + 1},
                                             {x + 2, top + 2, x + 2, bottom - 2}, {x + 3, top + 2, x + 3, bottom - 2},
                                             {x + 1, bottom - 2, x + 5, bottom - 2}, {x, bottom - 1, x + 6, bottom - 1}};
                    for (const auto& l : lines) {
                        platform::MoveToEx(dc, l[0], l[1], nullptr);
                        platform::LineTo(dc, l[2], l[3]);
                    }
                }
            }
            platform::SetROP2(dc, saved);
            platform::ReleaseDC(window->WindowHandle(), dc);
        });
        return total / steps;
    }
    // The popup shown and closed again.
    double CustomizingPopup(int& entries) {
        TdxBarItemLink* link = bar->ItemLinks()->LinkAt(1);
        return bench::BestMilliseconds(10, [&] {
            TdxBarCustomizingPopup* popup = ShowCustomizingPopupFor(bar->Control(), link);
            if (!popup) return;
            // The count is read while the popup is open, before CloseByEscape.
            entries = popup->ItemLinks()->Count();
            popup->CloseByEscape();
            Pump();
        });
    }
    platform::TForm* form;
    TdxBarManager* manager;
    TdxBar* bar;
    std::vector<platform::TRect> rects;
};

// Shows a form sized to its list, at 18 pixels a row: 13 texts give a list 234 high in a form 242
// high. Creating and deleting the form both fall within the timed body.
double PlainListOf(const std::vector<std::string>& texts) {
    return bench::BestMilliseconds(10, [&] {
        auto* plain = new platform::TForm(nullptr);
        plain->SetBounds(100, 50, 200, static_cast<int>(texts.size()) * 18 + 8);
        auto* list = new platform::TListBox(plain);
        list->SetParent(plain);
        list->SetBounds(0, 0, 190, static_cast<int>(texts.size()) * 18);
        for (const std::string& text : texts) list->Items()->Add(text);
        plain->Show();
        Pump();
        delete plain;
        Pump();
    });
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    const int steps = 200;
    // Declared outside the block because the 200-link result is needed again for the last ratio,
    // after its toolbar is gone. The blocks make sure the first toolbar is destroyed before the
    // second is built.
    double small = 0;
    {
        Toolbar toolbar(200);
        std::printf("toolbar of 200 links: %zu laid out\n", toolbar.rects.size());
        small = toolbar.DragStep(screen.Backend(), steps);
        bench::ReportRatio("one drag step across 200 links", small, "hit test and six mark lines", toolbar.PlainStep(steps),
                           3);
        int entries = 0;
        const double popup = toolbar.CustomizingPopup(entries);
        std::vector<std::string> texts = {"&Reset", "&Delete", "&Name:", "Defa&ult style", "&Text Only (Always)",
                                                "Text &Only (in Menus)", "Image &and Text", "Begin a &Group",
                                                "&Visible", "Add &SubItem", "Add &Button", "Add L&argeButton",
                                                "Add &Item"};
        // The plain list must have as many rows as the popup had entries. Of the 13 texts, surplus
        // ones are cut off; a larger count is filled up with empty strings.
        texts.resize(static_cast<std::size_t>(entries));
        std::printf("customizing popup: %d entries\n", entries);
        bench::ReportRatio("a button's customizing popup", popup, "a plain list of as many texts", PlainListOf(texts),
                           3);
    }
    double large = 0;
    {
        Toolbar toolbar(2000);
        std::printf("toolbar of 2 000 links: %zu laid out\n", toolbar.rects.size());
        large = toolbar.DragStep(screen.Backend(), steps);
    }
    // Ten times the links at linear cost gives a ratio of about 10, so 12 allows some noise but
    // not quadratic growth.
    bench::ReportRatio("one drag step across 2 000 links", large, "across 200", small, 12);
    return 0;
}
