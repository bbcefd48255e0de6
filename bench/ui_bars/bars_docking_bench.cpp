// Times the bars' hint window, shadows and dock sites against the
// platform's own pieces, and prints the ratios: refreshing the shadow of a
// 300 x 600 menu (and of one that changes size) against one
// UpdateLayeredWindow of a 300 x 600 picture;
// showing a hint against the platform's hint window showing the same text;
// laying out the main form's top site after a resize against one
// SetWindowPos per bar window; docking one more toolbar into a site of 200
// bars in 40 rows against one of 20 bars in 4 rows.
#include <cstdio>
#include <memory>
#include <string>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/forms/custom_control.h"
#include "platform/forms/form.h"
#include "platform/forms/hint_window.h"
#include "platform/gdi/gdi.h"
#include "platform/user/input.h"
#include "platform/user/paint.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/core/bar.h"
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/docking/dock_control.h"
#include "ui/bars/items/bar_buttons.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/windows/toolbar_control.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/foundation/graphics/bitmap32.h"

using namespace bars;

namespace {

// A bare popup window whose extended style is chosen by the caller. It serves once as the menu
// that casts the shadow and once, layered, as the target of the reference call.
class Popup : public platform::Derive<Popup, platform::TCustomControl> {
public:
    // The control starts hidden; Shadow creates the handle itself and shows the menu with
    // ShowWindow, without activating it. CreateParams reads exStyle_, so the handle must not be
    // created before this constructor has finished.
    explicit Popup(platform::DWORD exStyle) : Derive(nullptr), exStyle_(exStyle) { SetVisible(false); }

protected:
    void CreateParams(platform::TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        // Both styles are assigned, not combined, so whatever the base class chose is dropped. The
        // base call has to come first, or it would overwrite them.
        params.Style = platform::WS_POPUP;
        params.ExStyle = exStyle_;
    }

private:
    platform::DWORD exStyle_;
};

// Measures two cases with one shadow: a refresh with nothing changed, and a change of height on
// each run. Both are set against the same reference time.
void Shadow() {
    Popup menu(0);
    menu.SetBounds(100, 80, 300, 600);
    menu.HandleNeeded();
    platform::ShowWindow(menu.WindowHandle(), platform::SW_SHOWNOACTIVATE);
    TdxBarShadow shadow(&menu);
    shadow.SetRects({}, menu.BoundsRect());
    shadow.SetVisible(true);
    const double ours = bench::BestMilliseconds(20, [&] { shadow.Refresh(); });

    // UpdateLayeredWindow works on windows with the layered style, so this popup is created with
    // it.
    Popup layered(platform::WS_EX_LAYERED);
    layered.SetBounds(100, 80, 300, 600);
    layered.HandleNeeded();
    // The picture is made once, outside the timed body, so the reference holds just the update
    // call.
    foundation::TcxBitmap32 picture(300, 600, true);
    const double reference = bench::BestMilliseconds(20, [&] {
        platform::SIZE size{300, 600};
        platform::POINT source{0, 0};
        // A constant alpha of 255 adds no fading of its own and AC_SRC_ALPHA takes the
        // transparency from the picture's pixels. The null position in the call below leaves the
        // window where it is.
        platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, 255, platform::AC_SRC_ALPHA};
        platform::UpdateLayeredWindow(layered.WindowHandle(), nullptr, nullptr, &size, picture.Canvas()->Handle(),
                                      &source, 0, &blend, platform::ULW_ALPHA);
    });
    bench::ReportRatio("shadow refresh, 300 x 600 menu", ours, "UpdateLayeredWindow 300 x 600", reference, 1);
    // A menu that changes size builds its strips' pictures again.
    int height = 600;
    const double resized = bench::BestMilliseconds(20, [&] {
        // The height flips between 601 and 600, so no run repeats the size before it. The bottom
        // edge passed on is 681, then 680, and the width stays 300.
        height = height == 600 ? 601 : 600;
        shadow.SetRects({}, {100, 80, 400, 80 + height});
    });
    bench::ReportRatio("shadow of a 300 x 600 menu resized", resized, "UpdateLayeredWindow 300 x 600", reference);
}

void Hint() {
    auto* form = new platform::TForm(nullptr);
    auto* manager = new TdxBarManager(form);
    const std::string hint = "Записать маршрут в ККМ";
    const std::string shortCut = " (Ctrl+W)";
    platform::SetCursorPos(200, 200);
    manager->ActivateHint(true, hint, nullptr);
    TdxBarHintWindow ours(nullptr);
    const double bars = bench::BestMilliseconds(50, [&] {
        ours.ActivateForItem(manager, hint, shortCut);
        // Hiding the window inside the timed body makes the next run show it again from the hidden
        // state; the reference does the same.
        platform::ShowWindow(ours.WindowHandle(), platform::SW_HIDE);
    });
    platform::THintWindow plain(nullptr);
    const std::string text = hint + shortCut;
    const double reference = bench::BestMilliseconds(50, [&] {
        platform::TRect r = plain.CalcHintRect(1024, text, nullptr);
        // CalcHintRect gives only a size placed at the origin, so the rectangle is moved to the
        // cursor position set above.
        platform::OffsetRect(&r, 200, 200);
        plain.ActivateHint(r, text);
        platform::ShowWindow(plain.WindowHandle(), platform::SW_HIDE);
    });
    bench::ReportRatio("showing a bar hint", bars, "THintWindow, same text", reference, 2);
    delete form;
}

// Adds a visible top-docked bar on the given row. Every third button gets the caption and the rest
// an empty one: 10 buttons have it at 0, 3, 6 and 9, while 3 buttons have it once. The buttons
// belong to `owner`, and the bar is shown after its links are in place.
TdxBar* Toolbar(TdxBarManager* manager, platform::TComponent* owner, int row, int buttons, const char* caption) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetDockingStyle(dsTop);
    bar->SetRow(row);
    for (int i = 0; i < buttons; ++i) {
        auto* button = new TdxBarButton(owner);
        button->SetCaption(i % 3 == 0 ? caption : "");
        button->SetPaintStyle(psCaptionGlyph);
        bar->ItemLinks()->AddItem(button);
    }
    bar->SetVisible(true);
    return bar;
}

// Both timed bodies resize the form, so the ratio compares resize plus layout with resize plus one
// SetWindowPos per bar.
void TopSiteAfterResize() {
    auto* form = new platform::TForm(nullptr);
    form->SetBounds(0, 0, 640, 400);
    form->Show();
    auto* manager = new TdxBarManager(form);
    TdxBar* menu = Toolbar(manager, form, 0, 4, "Маршрут");
    menu->SetIsMainMenu(true);
    TdxBar* tools = Toolbar(manager, form, 1, 10, "Сохранить");
    TdxDockControl* top = manager->Bars()->AutomaticDockSite(dsTop);
    int width = 640;
    const double ours = bench::BestMilliseconds(20, [&] {
        // Alternating between 700 and 640 makes each run a real change of width. The variable is
        // shared with the reference below, which carries on from the last value used here.
        width = width == 640 ? 700 : 640;
        form->SetClientWidth(width);
        top->UpdateLayout();
    });
    TCustomdxBarControl* windows[2] = {RealBarControl(menu->Control()), RealBarControl(tools->Control())};
    const double reference = bench::BestMilliseconds(20, [&] {
        width = width == 640 ? 700 : 640;
        form->SetClientWidth(width);
        for (TCustomdxBarControl* window : windows)
            platform::SetWindowPos(window->WindowHandle(), nullptr, 0, 0, width, window->Height(),
                                   platform::SWP_NOACTIVATE | platform::SWP_NOZORDER);
    });
    bench::ReportRatio("top site laid out after a resize", ours, "SetWindowPos per bar window", reference, 2);
    delete form;
}

// Fills `rows` rows with `perRow` bars and times taking one further bar out of the middle row and
// putting it back. That bar comes on top of the grid, so the site holds 201 bars in the large case
// and 21 in the small one.
double DockOneMore(int rows, int perRow) {
    auto* form = new platform::TForm(nullptr);
    form->SetBounds(0, 0, 1000, 700);
    form->Show();
    auto* manager = new TdxBarManager(form);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < perRow; ++c) {
            TdxBar* bar = Toolbar(manager, form, r, 3, "Порт");
            bar->SetOneOnRow(c == 0);
        }
    TdxBar* extra = Toolbar(manager, form, rows / 2, 3, "Окно");
    auto* window = dynamic_cast<TdxBarControl*>(RealBarControl(extra->Control()));
    TdxDockControl* top = manager->Bars()->AutomaticDockSite(dsTop);
    // The drop point lies 500 pixels from the site's left edge and two below the top of the middle
    // row, row 20 of 40 or row 2 of 4. It is worked out once, while the extra bar is still docked.
    const platform::TPoint at = top->ClientToScreen({500, top->RowRect(rows / 2).Top + 2});
    const double ms = bench::BestMilliseconds(10, [&] {
        // Undocking and docking form one run, so a run leaves the bar docked for the next.
        top->UndockBar(window, false);
        top->DockBar(window, at, true);
    });
    delete form;
    return ms;
}

void Docking() {
    const double large = DockOneMore(40, 5);
    const double small = DockOneMore(4, 5);
    // The large site has ten times the bars and rows of the small one, so linear cost gives about
    // 10 and the limit of 12 leaves room for noise.
    bench::ReportRatio("docking one more toolbar, 200 bars in 40 rows", large, "20 bars in 4 rows", small, 12);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    Shadow();
    Hint();
    TopSiteAfterResize();
    Docking();
    return 0;
}
