// Times the toolbar window and prints the ratios: laying out a 200-button
// toolbar (one line docked, several lines floating) against a plain loop
// that measures the 200 captions with GetTextExtentPoint32 and places their
// rectangles in rows, and how that grows from 200 to 2,000 buttons; the
// size of a multi-line bar docked at the left for a width against one
// layout of that bar; painting the program's toolbar (ten buttons, four
// with captions) against FillRect, DrawText and ImageList_Draw per button;
// and how often each of four bar windows is rebuilt for 1,000 changes of
// their buttons in one update lock.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/image_list.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/imagelist.h"
#include "platform/gdi/text.h"
#include "platform/user/paint.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"

using namespace bars;
using platform::TRect;

namespace {

// Callers either wrap the index with % 5 or keep it below the number of entries. Adding or
// removing a caption means changing those places too.
const char* const kCaptions[] = {"Записать в ККМ", "Прочитать", "Тарифы", "Стереть", "Остановки"};

// Plain pointers with no destructor. The functions below release a setup with delete s.form, after
// which the other three pointers must not be used.
struct Setup {
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    TdxBar* bar = nullptr;
    TdxBarControl* window = nullptr;
};

// Builds a shown form with one bar and returns its window ready to be measured. With images set,
// the bar gets the ten-picture toolbar in which only the first four buttons have captions;
// otherwise each button shows a caption alone. The image list is borrowed, so it must outlive the
// form.
Setup MakeBar(int buttons, TdxBarDockingStyle style, bool multiLine, bool images = false,
              platform::TCustomImageList* list = nullptr) {
    Setup s;
    s.form = new platform::TForm(nullptr);
    s.form->SetBounds(0, 0, 1000, 700);
    s.form->Show();
    s.manager = new TdxBarManager(s.form);
    if (list) s.manager->SetImages(list);
    s.bar = s.manager->Bars()->Add();
    s.bar->SetDockingStyle(style);
    s.bar->SetMultiLine(multiLine);
    // The floating size and position are set for docked bars as well, so one function serves both
    // kinds; dsNone is the style that makes the bar float.
    s.bar->SetFloatClientWidth(600);
    s.bar->SetFloatLeft(100);
    s.bar->SetFloatTop(100);
    for (int i = 0; i < buttons; ++i) {
        auto* button = new TdxBarButton(s.form);
        if (images) {
            // The program's toolbar: ten pictures, the register commands captioned.
            button->SetCaption(i < 4 ? kCaptions[i] : "");
            button->SetImageIndex(i % 10);
            // The test i < 4 is the same one that picks the caption, so a button is drawn with a
            // caption exactly when it has one.
            button->SetPaintStyle(i < 4 ? psCaptionGlyph : psStandard);
        } else {
            button->SetCaption(kCaptions[i % 5]);
            button->SetPaintStyle(psCaption);
        }
        // Every seventh button starts a group, first i = 6 and then i = 13, so the layout under
        // test also has to place group breaks.
        s.bar->ItemLinks()->AddItem(button)->SetBeginGroup(i % 7 == 6);
    }
    s.bar->SetVisible(true);
    // The window is fetched last, after the links are in and the bar is visible, so that it is the
    // window actually showing these buttons.
    s.window = dynamic_cast<TdxBarControl*>(RealBarControl(s.bar->Control()));
    return s;
}

// The captions measured one by one and placed in rows of the window's
// width, as a hand-written toolbar would.
double PlainLayout(TdxBarControl* window, int buttons) {
    const platform::HDC dc = platform::GetDC(nullptr);
    // The bar's own font is selected so that the loop measures the same text sizes as the layout
    // it is compared with. The previous object is kept because it has to go back before the DC is
    // released.
    const platform::HGDIOBJ old = platform::SelectObject(dc, window->Font()->Handle());
    // Sized before the clock starts, so the timed loop only writes rectangles and does not
    // allocate the vector.
    std::vector<TRect> rects(static_cast<std::size_t>(buttons));
    const int width = window->ClientWidth();
    const double ms = bench::BestMilliseconds(20, [&] {
        int x = 0, y = 0;
        for (int i = 0; i < buttons; ++i) {
            const std::string& caption = kCaptions[i % 5];
            platform::SIZE size{};
            platform::GetTextExtentPoint32(dc, caption.c_str(), static_cast<int>(caption.size()), &size);
            const int w = size.cx + 12, h = size.cy + 6;
            // A caption that would cross the right edge opens a new row: with a width of 600, x =
            // 560 and w = 70 end at 630, so it moves to x = 0 one row down. The test x > 0 keeps a
            // caption wider than the window from leaving an empty row before it.
            if (x + w > width && x > 0) {
                x = 0;
                y += h;
            }
            rects[static_cast<std::size_t>(i)] = {x, y, x + w, y + h};
            x += w;
        }
    });
    platform::SelectObject(dc, old);
    platform::ReleaseDC(nullptr, dc);
    return ms;
}

double Relayout(TdxBarControl* window) {
    // RebuildViewInfo is called directly, so the figure covers the layout without any painting.
    return bench::BestMilliseconds(20, [&] { window->RebuildViewInfo(); });
}

void Layouts() {
    // The first pass measures a docked single-line bar, the second a floating one with several
    // lines.
    for (const bool multi : {false, true}) {
        Setup s = MakeBar(200, multi ? dsNone : dsTop, multi);
        const double ours = Relayout(s.window);
        const double plain = PlainLayout(s.window, 200);
        const char* name = multi ? "relayout of a 200-button floating toolbar" : "relayout of a 200-button docked toolbar";
        bench::ReportRatio(name, ours, "GetTextExtentPoint32 and placing, 200", plain, 2);
        // Only the time in ours is carried on; the small form goes before the large one is built,
        // so the two never share the screen.
        delete s.form;
        Setup large = MakeBar(2000, multi ? dsNone : dsTop, multi);
        const double grown = Relayout(large.window);
        // Ten times the buttons may take at most twelve times as long. Linear growth gives about
        // 10 and passes, while quadratic growth would give about 100.
        bench::ReportRatio(multi ? "relayout, floating, 2,000 buttons" : "relayout, docked, 2,000 buttons", grown,
                           "200 buttons", ours, 12);
        delete large.form;
    }
}

void SizeForWidth() {
    Setup s = MakeBar(60, dsLeft, true);
    // Three times the present width, so the question differs from the layout the bar already has.
    const int width = s.window->Width() * 3;
    const double ours = bench::BestMilliseconds(20, [&] { (void)s.window->SizeForWidth(dsLeft, width); });
    const double layout = Relayout(s.window);
    bench::ReportRatio("size of a multi-line bar docked left for a width", ours, "one relayout of that bar", layout, 3);
    delete s.form;
}

void Painting() {
    // Declared before the setup and still alive when the form is deleted at the end, because the
    // manager refers to this list.
    platform::TCustomImageList images(nullptr, 16, 16);
    for (int i = 0; i < 10; ++i) {
        platform::TBitmap picture;
        picture.SetPixelFormat(platform::pf24bit);
        picture.SetSize(16, 16);
        picture.Canvas()->Brush()->SetColor(platform::clFuchsia);
        picture.Canvas()->FillRect(TRect{0, 0, 16, 16});
        picture.Canvas()->Brush()->SetColor(static_cast<platform::TColor>(platform::RGB(20 * i, 100, 200 - 15 * i)));
        picture.Canvas()->FillRect(TRect{2, 1, 14, 15});
        images.AddMasked(&picture, platform::clFuchsia);
    }
    Setup s = MakeBar(10, dsTop, false, true, &images);
    const platform::HWND handle = s.window->WindowHandle();
    const double ours = bench::BestMilliseconds(50, [&] {
        // UpdateWindow paints at once, but only if something is invalid. Without this call each
        // round after the first would time an empty update.
        platform::InvalidateRect(handle, nullptr, false);
        platform::UpdateWindow(handle);
    });
    std::vector<TRect> rects;
    std::vector<std::string> captions;
    TdxBarItemLinks* links = s.bar->ItemLinks();
    // The plain loop reuses the rectangles the bar has laid out, so both sides cover the same
    // areas. The i < 4 test repeats the one in MakeBar and must change together with it.
    for (int i = 0; i < links->ShownCount(); ++i) {
        rects.push_back(links->ShownLink(i)->ItemRect());
        captions.push_back(i < 4 ? kCaptions[i] : "");
    }
    const double plain = bench::BestMilliseconds(50, [&] {
        // The DC is fetched and released inside the timed part, since a real paint also has to
        // obtain one for each round.
        const platform::HDC dc = platform::GetDC(handle);
        const platform::HGDIOBJ old = platform::SelectObject(dc, s.window->Font()->Handle());
        platform::SetBkMode(dc, platform::TRANSPARENT);
        for (std::size_t i = 0; i < rects.size(); ++i) {
            TRect r = rects[i];
            platform::FillRect(dc, &r, platform::GetSysColorBrush(platform::COLOR_BTNFACE));
            platform::ImageList_Draw(images.Handle(), static_cast<int>(i % 10), dc, r.Left + 3, r.Top + 3,
                                     platform::ILD_TRANSPARENT);
            r.Left += 23;
            // Six of the ten buttons have no caption and cost only the fill and the glyph.
            if (!captions[i].empty())
                platform::DrawText(dc, captions[i], &r, platform::DT_SINGLELINE | platform::DT_VCENTER);
        }
        platform::SelectObject(dc, old);
        platform::ReleaseDC(handle, dc);
    });
    bench::ReportRatio("painting the program's toolbar", ours, "FillRect + DrawText + ImageList_Draw", plain, 2);
    delete s.form;
}

// The bar windows apply what the lock deferred.
void RebuildsInOneLock() {
    Setup s = MakeBar(5, dsTop, false);
    // The bar from MakeBar is joined by three more of the same manager, because the update lock
    // belongs to the manager. Two end up docked at the top (the first and b = 1) and two floating
    // (b = 2 at left 400 and b = 3 at left 550).
    std::vector<TdxBar*> bars{s.bar};
    for (int b = 1; b < 4; ++b) {
        TdxBar* bar = s.manager->Bars()->Add();
        bar->SetDockingStyle(b < 2 ? dsTop : dsNone);
        bar->SetFloatLeft(100 + 150 * b);
        bar->SetFloatTop(300);
        for (int i = 0; i < 5; ++i) {
            auto* button = new TdxBarButton(s.form);
            button->SetCaption(kCaptions[i]);
            button->SetPaintStyle(psCaption);
            bar->ItemLinks()->AddItem(button);
        }
        bar->SetVisible(true);
        bars.push_back(bar);
    }
    std::vector<int> before;
    // Read after all four bars are filled and visible, so the rebuilds needed to set them up are
    // not counted.
    for (TdxBar* bar : bars) before.push_back(dynamic_cast<TdxBarControl*>(RealBarControl(bar->Control()))->RebuildCount());
    s.manager->BeginUpdate();
    for (int change = 0; change < 1000; ++change) {
        // The changes go round the bars and step to the next button after each round: change 7
        // hits bar 3, button 1. Each bar gets 250 of the 1000 changes.
        TdxBarItemLinks* links = bars[static_cast<std::size_t>(change % 4)]->ItemLinks();
        links->LinkAt(change / 4 % 5)->Item()->SetCaption(kCaptions[change % 5] + std::string(change % 2, ' '));
    }
    s.manager->EndUpdate();
    int most = 0;
    for (std::size_t b = 0; b < bars.size(); ++b) {
        auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(bars[b]->Control()));
        // The largest count is kept, so one bar that rebuilds too often shows even if the other
        // three do not. The limit is only printed; the exit code does not depend on it.
        most = std::max(most, window->RebuildCount() - before[b]);
    }
    std::printf("%-48s %d rebuild(s) of each window (at most 1)\n", "1 000 changes of four bars in one lock", most);
    delete s.form;
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    Layouts();
    SizeForWidth();
    Painting();
    RebuildsInOneLock();
    return 0;
}
