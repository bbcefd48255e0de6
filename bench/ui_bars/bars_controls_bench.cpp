// Times the item controls of a toolbar and prints the ratio: measuring and
// painting 1 000 buttons with glyph and caption on a 32-bit memory DC
// against a plain loop of GetTextExtentPoint32, FillRect, DrawText and
// ImageList_Draw per button (at most 2x). It also counts the glyph images
// that paints after the first build (none), and how often a relayout of a
// toolbar of 200 buttons measures each control's width.
#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/text.h"
#include "ui/bars/controls/button_controls.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/glyph_cache.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/bar_control.h"

using namespace platform;
using namespace bars;

namespace {

std::map<TdxBarItemControl*, int>& WidthMeasures() {
    // Made on first use and shared by the counting controls, which are created by the bars and not
    // by this bench, so they have no other place to report to.
    static std::map<TdxBarItemControl*, int> measures;
    return measures;
}

// A button control that counts how often its width is worked out.
class CountingButtonControl : public Derive<CountingButtonControl, TdxBarButtonControl> {
public:
    using CreateArg = TdxBarItemLink*;
    explicit CountingButtonControl(TdxBarItemLink* link) : Derive(link) {}
    // Drops the entry with the control, so the map holds no dead pointers and a new control at the
    // same address starts from 0.
    ~CountingButtonControl() override { WidthMeasures().erase(this); }
    int GetWidth() override {
        // The first call for a control creates its entry at 0 and raises it to 1. The width itself
        // still comes from the base class.
        ++WidthMeasures()[this];
        return TdxBarButtonControl::GetWidth();
    }
};

// Makes the bars create CountingButtonControl for TdxBarButton items; main hands this function
// over before it builds a toolbar.
void RegisterCountingButtons(TdxBarItemList& list) {
    list.Register(TdxBarButton::StaticClass(), CountingButtonControl::StaticClass(), true);
}

void Pump() { Application->ProcessMessages(); }

// Every third caption is long and numbered, the others short, so widths vary along a row. The
// reference loop calls it with the same indexes to draw the same texts.
std::string Caption(int i) { return i % 3 == 0 ? "Записать в ККМ №" + std::to_string(i) : "Стереть"; }

// A shown form with one docked, multi-line toolbar of count buttons. The image list, manager and
// buttons are created with the form as owner, so deleting the form in the destructor is the only
// cleanup.
struct Toolbar {
    explicit Toolbar(int count) {
        form = new TForm(nullptr);
        form->SetBounds(0, 0, 1000, 700);
        form->Show();
        images = new TCustomImageList(form, 16, 16);
        for (int i = 0; i < 10; ++i) {
            TBitmap picture;
            picture.SetPixelFormat(pf24bit);
            picture.SetSize(16, 16);
            const TRect all{0, 0, 16, 16};
            const HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
            FillRect(picture.Canvas()->Handle(), &all, magenta);
            DeleteObject(magenta);
            // The mark's top edge moves with i % 4 and its colour with i: picture 3 starts at row
            // 5 in RGB(60, 128, 195). The green part stays at 128, so no mark matches the magenta
            // that AddMasked turns transparent.
            const TRect mark{2, 2 + i % 4, 14, 14};
            const HBRUSH ink = CreateSolidBrush(RGB(20 * i, 128, 255 - 20 * i));
            FillRect(picture.Canvas()->Handle(), &mark, ink);
            DeleteObject(ink);
            images->AddMasked(&picture, static_cast<TColor>(RGB(255, 0, 255)));
        }
        manager = new TdxBarManager(form);
        manager->SetImages(images);
        bar = manager->Bars()->Add();
        bar->SetCaption("Bar");
        bar->SetDockingStyle(dsTop);
        bar->SetMultiLine(true);
        bar->SetWholeRow(true);
        TdxBarItemLinks* links = bar->ItemLinks();
        links->BeginUpdate();
        for (int i = 0; i < count; ++i) {
            auto* button = new TdxBarButton(form);
            button->SetCaption(Caption(i));
            button->SetImageIndex(i % 10);
            button->SetPaintStyle(psCaptionGlyph);
            links->AddItem(button);
        }
        links->EndUpdate();
        bar->SetVisible(true);
        // Lets waiting messages run before the constructor returns, since Controls() finds only
        // links that already have a control.
        Pump();
    }
    ~Toolbar() { delete form; }
    std::vector<TdxBarItemControl*> Controls() const {
        std::vector<TdxBarItemControl*> controls;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
            if (TdxBarItemControl* control = bar->ItemLinks()->LinkAt(i)->Control()) controls.push_back(control);
        return controls;
    }

    TForm* form = nullptr;
    TCustomImageList* images = nullptr;
    TdxBarManager* manager = nullptr;
    TdxBar* bar = nullptr;
};

// Draws the toolbar's own controls onto a bitmap instead of its window, so both loops work on the
// same memory DC.
void MeasureAndPaint() {
    Toolbar toolbar(1000);
    const std::vector<TdxBarItemControl*> controls = toolbar.Controls();
    TBitmap surface;
    surface.SetPixelFormat(pf32bit);
    surface.SetSize(1200, 800);
    TCanvas* canvas = surface.Canvas();
    // The canvas gets the manager's font before its handle is taken, as the reference loop
    // measures and writes its text on that DC.
    canvas->Font()->Assign(toolbar.manager->Font());
    const HDC dc = canvas->Handle();
    const auto paintAll = [&] {
        int x = 0;
        int y = 0;
        for (TdxBarItemControl* control : controls) {
            const int width = control->WidthWithMinimum();
            const int height = control->HeightWithMinimum();
            if (x + width > 1200) {
                x = 0;
                // Starts a new row and folds it back to the top near the lower edge, so that 1 000
                // buttons stay on the 800-pixel surface. With rows 22 high, the one after y = 770
                // would start at 792 % 780 = 12.
                y = (y + height) % 780;
            }
            control->DrawInRect(canvas, TRect{x, y, x + width, y + height}, 0);
            x += width;
        }
    };
    const auto built = [&] {
        int count = 0;
        for (TdxBarItemControl* control : controls) count += control->GlyphCache()->BuildCount();
        return count;
    };
    // This paint builds the glyph images before the timing. The count taken after it is subtracted
    // from the one after the repaints, which leaves the images built again.
    paintAll();
    const int afterFirst = built();
    const double ours = bench::BestMilliseconds(5, paintAll);
    const int afterRepaints = built();

    std::vector<std::string> captions;
    // Caption i fits control i as long as every link has a control, because Controls() leaves out
    // links without one and later positions would shift.
    for (int i = 0; i < static_cast<int>(controls.size()); ++i) captions.push_back(Caption(i));
    // A system brush, which belongs to the system and must not be deleted here.
    const HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const double reference = bench::BestMilliseconds(5, [&] {
        int x = 0;
        int y = 0;
        for (std::size_t i = 0; i < captions.size(); ++i) {
            SIZE extent{};
            GetTextExtentPoint32(dc, captions[i].data(), static_cast<int>(captions[i].size()), &extent);
            // The glyph takes columns 3 to 18, a gap of 4 follows, text starts at 23 and 4 pixels
            // close the button: a text 50 wide gives 77. The height of 22 is the 16-pixel glyph
            // with 3 above and below.
            const int width = 23 + extent.cx + 4;
            if (x + width > 1200) {
                x = 0;
                y = (y + 22) % 780;
            }
            TRect r{x, y, x + width, y + 22};
            FillRect(dc, &r, face);
            ImageList_Draw(toolbar.images->Handle(), static_cast<int>(i % 10), dc, r.Left + 3, r.Top + 3, ILD_TRANSPARENT);
            // Moved only after the fill and the glyph, which need the button's full left edge; the
            // text then starts behind the glyph.
            r.Left += 23;
            SetBkMode(dc, TRANSPARENT);
            DrawText(dc, captions[i], &r, DT_SINGLELINE | DT_VCENTER);
            x += width;
        }
    });
    std::printf("%-48s %d\n", "button controls measured and painted", static_cast<int>(controls.size()));
    bench::ReportRatio("1 000 toolbar buttons measured and painted", ours,
                       "GetTextExtentPoint32 + FillRect + DrawText + ImageList_Draw", reference, 2);
    std::printf("%-48s %d in the first paint, %d in the repaints after it (none)\n", "glyph images built", afterFirst,
                afterRepaints - afterFirst);
}

void Relayout() {
    Toolbar toolbar(200);
    // Building the toolbar has already measured widths; clearing here leaves just the calls made
    // by the rebuild.
    WidthMeasures().clear();
    TCustomdxBarControl* window = BarControlOfBar(toolbar.bar);
    if (!window) {
        std::puts("relayout: the toolbar has no window");
        return;
    }
    window->Rebuild();
    // Layout work that the rebuild leaves to a message is counted too.
    Pump();
    int most = 0;
    int total = 0;
    // Controls whose width was not asked for have no entry, and those destroyed during the rebuild
    // have lost theirs, so the printed number of controls is that of the measured ones still
    // alive.
    for (const auto& [control, count] : WidthMeasures()) {
        most = std::max(most, count);
        total += count;
    }
    std::printf("%-48s %d controls, %d measures, at most %d for one control\n", "relayout of a toolbar of 200 buttons",
                static_cast<int>(WidthMeasures().size()), total, most);
}

}  // namespace

int main() {
    // Comes before the screen, which is given the function that adds the bars' units, so that the
    // toolbars' buttons get counting controls. They also serve MeasureAndPaint, whose time
    // therefore includes a map lookup for each GetWidth call.
    SetBarItemKindsRegistration(&RegisterCountingButtons);
    bench::EditorsScreen screen(1280, 1024, &AddBarsUnits);
    MeasureAndPaint();
    Relayout();
    return 0;
}
