// Times the skinned painters against their plain counterparts in the same
// run: 50 column headers through the "UserSkin" look-and-feel painter
// against the Office 11 painter (at most 2x), a page control of 20 tabs in
// style 11 against the Tabs style (at most 2x), and an unchanged page pane
// without a gradient (the panes the cache serves) repainted from the tab
// painter's frame cache against a BitBlt of its size and, as its picture
// has alpha, against a composite of a see-through picture of its size (at
// most 1.1x each).
#include "bench/common/bench_timing.h"

#include <cstdio>
#include <string>
#include <algorithm>
#include <cstdint>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/canvas.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/rtl/units.h"
#include "platform/user/messages.h"
#include "platform/user/system.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/controls/tabs/tab_painters_unit.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/graphics/gdiplus_binding.h"
#include "ui/foundation/graphics/png_image.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/office11_painter.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/skins/skin_info.h"
#include "ui/skins/skin_painter.h"
#include "ui/skins/skin_rendering.h"
#include "ui/skins/skin_stream.h"
#include "ui/skins/skin_tab_painter.h"
#include "ui/skins/user_skin.h"

using namespace platform;
using namespace controls;

namespace {

constexpr int kWidth = 900, kHeight = 400;

double Headers(const foundation::TcxCustomLookAndFeelPainter& painter, foundation::TcxCanvas* canvas) {
    static const char* const captions[] = {"№", "Остановка", "Расстояние, км", "Тариф", "Багаж"};
    return bench::BestMilliseconds(20, [&] {
        for (int i = 0; i < 50; ++i) {
            const TRect r{(i % 10) * 88, (i / 10) * 22, (i % 10) * 88 + 88, (i / 10) * 22 + 22};
            painter.PaintHeader(canvas, r, TRect{r.Left + 3, r.Top + 2, r.Right - 3, r.Bottom - 2}, foundation::bLeft,
                                painter.HeaderSidesFor(foundation::bLeft), foundation::cxbsNormal,
                                taLeftJustify, foundation::vaCenter, false, true, captions[i % 5], nullptr,
                                foundation::clcxDefault, foundation::clcxDefault);
        }
    });
}

TcxTabControl* Pages(TForm* form, int style, bool skinned) {
    auto* c = new TcxTabControl(form);
    c->SetParent(form);
    if (skinned) {
        c->LookAndFeel()->SetNativeStyle(false);
        c->LookAndFeel()->SetSkinName("UserSkin");
    }
    c->SetStyle(style);
    c->SetBounds(0, 0, kWidth, kHeight);
    c->SetMultiLine(true);
    c->Tabs()->BeginUpdate();
    for (int i = 0; i < 20; ++i) c->Tabs()->Add("Маршрут " + std::to_string(100 + i * 7));
    c->Tabs()->EndUpdate();
    c->SetTabIndex(3);
    return c;
}

// A paint message with the DC in its first parameter paints into that DC.
double PaintTime(TcxTabControl* c, HDC dc) {
    return bench::BestMilliseconds(20, [&] {
        for (int i = 0; i < 10; ++i) c->Perform(WM_PAINT, reinterpret_cast<WPARAM>(dc), 0);
    });
}

}  // namespace

int main() {
    HeadlessBackend screen(kWidth + 40, kHeight + 60);
    SetBackend(&screen);
    InitializeForms();
    SetOptionalFunctionPresent("gdiplus", true);
    foundation::ComputePlatformFlags();
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    AddTabPainterUnits();
    InitializeUnits();
    foundation::RegisterPNGGraphic();
    skins::RegisterSkinClasses();
    RegisterUserSkinResource();
    skins::RegisterUserSkinPainter();
    skins::RegisterSkinTabPainter();
    if (!skins::UserSkinInfo()) return 1;

    TBitmap target;
    target.SetPixelFormat(pf32bit);
    target.SetSize(kWidth, kHeight);
    HDC dc = target.Canvas()->Handle();
    foundation::TcxCanvas canvas(target.Canvas());

    const double skinnedHeaders = Headers(*skins::TdxSkinsUserSkinPainter::Class(), &canvas);
    const double office = Headers(*foundation::TcxOffice11LookAndFeelPainter::Class(), &canvas);
    bench::ReportRatio("50 skinned column headers", skinnedHeaders, "Office 11 painter", office, 2.0);

    auto* form = new TForm(Application);
    form->SetBounds(0, 0, kWidth + 20, kHeight + 40);
    form->Show();
    TcxTabControl* skinned = Pages(form, 11, true);
    TcxTabControl* tabs = Pages(form, 1, false);
    bench::ReportRatio("20-tab control, style Skin", PaintTime(skinned, dc), "style Tabs", PaintTime(tabs, dc), 2.0);

    // The pane as the frame cache keeps it, drawn again unchanged. The
    // cache serves panes without a gradient (the painter draws a gradient
    // pane itself every time): the skin's pane, whose image has one, is
    // timed through a copy without it.
    auto* painter = dynamic_cast<skins::TcxPCSkinPainter*>(skinned->TabPainter());
    skins::TdxSkinElement* skinPane = painter ? painter->PaneElement() : nullptr;
    if (!skinPane) return 1;
    skins::TdxSkinElement plainPane(skinPane->GetOwner());
    plainPane.Assign(skinPane);
    plainPane.Image().SetGradientBeginColor(clNone);
    skins::TdxSkinElement* pane = &plainPane;
    std::printf("pane image with a gradient: %s; without it the picture %s alpha\n",
                skinPane->Image().HasGradient() ? "yes" : "no", pane->IsAlphaUsed() ? "uses" : "has no");
    const TRect area = painter->FrameAreaRect();
    TBitmap source;
    source.SetPixelFormat(pf32bit);
    source.SetSize(area.Width(), area.Height());
    constexpr int Count = 2000;
    painter->FrameContentCache().PaintCached(dc, pane, 0, skins::esNormal, area);
    const double cached = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < Count; ++i) painter->FrameContentCache().PaintCached(dc, pane, 0, skins::esNormal, area);
    });
    const double blit = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < Count; ++i)
            BitBlt(dc, area.Left, area.Top, area.Width(), area.Height(), source.Canvas()->Handle(), 0, 0, SRCCOPY);
    });
    bench::ReportRatio("unchanged pane from the frame cache x2000", cached, "BitBlt of its size", blit, 1.1);
    // A picture with alpha is blended, not copied, where it is neither
    // opaque nor clear: beside the copy, a composite of a see-through
    // picture of its size over the target, what blending it whole costs.
    GpBitmap* seeThrough = nullptr;
    GdipCreateBitmapFromScan0(area.Width(), area.Height(), 0, PixelFormat32bppPARGB, nullptr, &seeThrough);
    const GpRect all{0, 0, area.Width(), area.Height()};
    BitmapData bits;
    if (GdipBitmapLockBits(seeThrough, &all, ImageLockModeWrite, PixelFormat32bppPARGB, &bits) == GpStatus::Ok) {
        for (int y = 0; y < area.Height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(bits.Scan0) +
                                                         static_cast<std::ptrdiff_t>(y) * bits.Stride);
            std::fill(row, row + area.Width(), 0x80402010u);
        }
        GdipBitmapUnlockBits(seeThrough, &bits);
    }
    const double composite = bench::BestMilliseconds(5, [&] {
        for (int i = 0; i < Count; ++i) {
            foundation::TGPGraphicsPtr graphics = foundation::CreateGraphicsForDC(dc);
            GdipDrawImageRectI(graphics.get(), seeThrough, area.Left, area.Top, area.Width(), area.Height());
        }
    });
    GdipDisposeImage(seeThrough);
    bench::ReportRatio("", cached, "composite of a see-through picture", composite, 1.1);

    delete form;
    skins::UnregisterSkinTabPainter();
    skins::UnregisterUserSkinPainter();
    FinalizeUnits();
    return 0;
}
