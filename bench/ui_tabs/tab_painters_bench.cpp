// Times painting 300 tabs in rows on a 1 600 x 1 000 control into a 32-bit
// memory DC in each built-in style, against a reference that fills each tab,
// draws its edge with DrawEdge and its caption with DrawText (at most 3x for
// the six plain styles, 5x for Office11, Slanted and OneNote); and a paint
// with vertical captions against a horizontal one (at most 1.5x).
#include "bench/common/bench_timing.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "platform/user/messages.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;
using namespace controls;

namespace {

constexpr int kWidth = 1600, kHeight = 1000, kTabs = 300;

TcxTabControl* Filled(TForm* form, int style) {
    auto* c = new TcxTabControl(form);
    c->SetParent(form);
    c->SetStyle(style);
    c->SetBounds(0, 0, kWidth, kHeight);
    c->SetMultiLine(true);
    c->Tabs()->BeginUpdate();
    for (int i = 0; i < kTabs; ++i) c->Tabs()->Add("Tab " + std::to_string(i * 37 % 1000));
    c->Tabs()->EndUpdate();
    c->SetTabIndex(5);
    return c;
}

// A paint message with the DC in its first parameter paints into that DC.
void Paint(TcxTabControl* c, HDC dc) { c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0); }

}  // namespace

int main(int argc, char** argv) {
    // An optional style number paints only that style.
    const int only = argc > 1 ? std::atoi(argv[1]) : 0;
    HeadlessBackend screen(kWidth, kHeight);
    SetBackend(&screen);
    InitializeForms();
    foundation::ComputePlatformFlags();
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    AddTabPainterUnits();
    InitializeUnits();

    auto* form = new TForm(Application);
    form->SetBounds(0, 0, kWidth + 20, kHeight + 40);
    form->Show();
    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(kWidth, kHeight);
    HDC dc = target.Canvas()->Handle();

    // The reference: each tab's cell filled, edged and captioned.
    TcxTabControl* layout = Filled(form, 1);
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const double reference = bench::BestMilliseconds(30, [&] {
        for (int vi = 0; vi < layout->VisibleTabList()->Count(); ++vi) {
            TcxTab* tab = layout->VisibleTabList()->Tab(vi);
            TRect r = tab->NormalRect();
            FillRect(dc, &r, face);
            DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
            std::string caption = tab->Caption();
            DrawText(dc, caption, &r, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        }
    });
    delete layout;

    struct Style {
        int id;
        const char* name;
        double limit;
    };
    const Style styles[] = {{1, "Tabs", 3},       {2, "Buttons", 3},  {3, "FlatButtons", 3},
                            {5, "ExtraFlat", 3},  {6, "UltraFlat", 3}, {7, "Flat", 3},
                            {8, "Office11", 5},   {9, "Slanted", 5},  {10, "OneNote", 5}};
    for (const Style& s : styles) {
        if (only != 0 && s.id != only) continue;
        TcxTabControl* c = Filled(form, s.id);
        const double t = bench::BestMilliseconds(30, [&] { Paint(c, dc); });
        const std::string name = std::string("300 tabs, ") + s.name;
        bench::ReportRatio(name.c_str(), t, "fill, DrawEdge, DrawText", reference, s.limit);
        delete c;
    }

    // Vertical captions (left tabs) against horizontal ones (rotated left tabs).
    TcxTabControl* vertical = Filled(form, 1);
    vertical->SetTabPosition(tpLeft);
    const double upright = bench::BestMilliseconds(30, [&] { Paint(vertical, dc); });
    vertical->SetRotate(true);
    const double across = bench::BestMilliseconds(30, [&] { Paint(vertical, dc); });
    bench::ReportRatio("300 left tabs, vertical captions", upright, "horizontal captions", across, 1.5);
    delete vertical;

    delete form;
    FinalizeUnits();
    FinalizeForms();
    SetBackend(nullptr);
    return 0;
}
