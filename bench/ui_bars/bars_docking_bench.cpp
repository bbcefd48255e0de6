// Times the bars' hint window and shadows against the platform's own
// pieces, and prints the ratios: refreshing the shadow of a 300 x 600 menu
// against one UpdateLayeredWindow of a 300 x 600 picture; showing a hint
// against the platform's hint window showing the same text.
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
#include "ui/bars/docking/bar_shadow.h"
#include "ui/bars/hints/hint_window.h"
#include "ui/foundation/graphics/bitmap32.h"

using namespace bars;

namespace {

class Popup : public platform::Derive<Popup, platform::TCustomControl> {
public:
    explicit Popup(platform::DWORD exStyle) : Derive(nullptr), exStyle_(exStyle) { SetVisible(false); }

protected:
    void CreateParams(platform::TCreateParams& params) override {
        TCustomControl::CreateParams(params);
        params.Style = platform::WS_POPUP;
        params.ExStyle = exStyle_;
    }

private:
    platform::DWORD exStyle_;
};

void Shadow() {
    Popup menu(0);
    menu.SetBounds(100, 80, 300, 600);
    menu.HandleNeeded();
    platform::ShowWindow(menu.WindowHandle(), platform::SW_SHOWNOACTIVATE);
    TdxBarShadow shadow(&menu);
    shadow.SetRects({}, menu.BoundsRect());
    shadow.SetVisible(true);
    const double ours = bench::BestMilliseconds(20, [&] { shadow.Refresh(); });

    Popup layered(platform::WS_EX_LAYERED);
    layered.SetBounds(100, 80, 300, 600);
    layered.HandleNeeded();
    foundation::TcxBitmap32 picture(300, 600, true);
    const double reference = bench::BestMilliseconds(20, [&] {
        platform::SIZE size{300, 600};
        platform::POINT source{0, 0};
        platform::BLENDFUNCTION blend{platform::AC_SRC_OVER, 0, 255, platform::AC_SRC_ALPHA};
        platform::UpdateLayeredWindow(layered.WindowHandle(), nullptr, nullptr, &size, picture.Canvas()->Handle(),
                                      &source, 0, &blend, platform::ULW_ALPHA);
    });
    bench::ReportRatio("shadow refresh, 300 x 600 menu", ours, "UpdateLayeredWindow 300 x 600", reference, 1);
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
        platform::ShowWindow(ours.WindowHandle(), platform::SW_HIDE);
    });
    platform::THintWindow plain(nullptr);
    const std::string text = hint + shortCut;
    const double reference = bench::BestMilliseconds(50, [&] {
        platform::TRect r = plain.CalcHintRect(1024, text, nullptr);
        platform::OffsetRect(&r, 200, 200);
        plain.ActivateHint(r, text);
        platform::ShowWindow(plain.WindowHandle(), platform::SW_HIDE);
    });
    bench::ReportRatio("showing a bar hint", bars, "THintWindow, same text", reference, 2);
    delete form;
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    Shadow();
    Hint();
    return 0;
}
