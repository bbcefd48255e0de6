// Times the tab layout of 1 000 tabs against measuring their 1 000 captions
// with GetTextExtentPoint32: on one scrolling line (at most 2x), in rows on
// strips of 1 000 and 3 000 px with widths of 42-200 and 1-500 px (at most
// 5x and 20 ms), and 1 000 Tabs.Add outside an update (at most 200 ms);
// inside an update the adds cost one layout.
#include "bench/common/bench_timing.h"

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/screen.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "ui/controls/tabs/painters_factory.h"
#include "ui/controls/tabs/tab_control.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;
using namespace controls;

namespace {

// Created in main before the first control and deleted after the last one; Measure needs it in
// between.
HDC measureDC = nullptr;
// Tabs whose index lies past its end keep their measured width, so an empty vector means measured
// widths throughout.
std::vector<int> fixedWidths;  // when set, the width of tab i after measuring
// Runs on across the whole program and is not reset, so a reader takes the difference between two
// readings.
int layouts = 0;

int Measure(const std::string& text) {
    TSize size{};
    GetTextExtentPoint32(measureDC, text.c_str(), static_cast<int>(text.size()), &size);
    return size.cx;
}

// A painter that measures each caption, as the real styles do.
class MeasuringPainter : public TcxPCCustomPainter {
public:
    using TcxPCCustomPainter::TcxPCCustomPainter;
    int TabWidthFor(TcxTab* tab) override {
        const int w = Measure(tab->Caption()) + 12;
        // The caption is measured even when a fixed width replaces the result, so the row cases
        // still carry the measuring cost they are compared with. The term w & 0 is zero: with
        // fixedWidths[3] at 150, tab 3 is 150 wide whatever its caption.
        return tab->Index() < static_cast<int>(fixedWidths.size()) ? fixedWidths[tab->Index()] + (w & 0) : w;
    }
    int MinTabWidth(TcxTab*) override { return 10; }
    void PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) override {
        const int w = Control()->Width();
        // Each navigator button takes 16 px off the strip: a 400 px control with two buttons
        // leaves 368 px for tabs, while rowsRect keeps the full 400.
        info.stripLength = w - 16 * CountNavigatorButtons(buttons);
        info.rowsRect = Rect(0, 0, w, Control()->Height());
        info.tabsRect = Rect(0, 0, info.stripLength, Control()->Height());
    }
    void BeforeLayout() override { ++layouts; }
    int TabHeightFor() override { return 20; }
    TcxPCQuad ImageInsets(int) override { return {}; }
    TcxPCPair ImageOnlyInsets(int) override { return {}; }
    TcxPCQuad TextInsets(int) override { return {}; }
    int ImageTextGap(int) override { return 0; }
    // From here on the overrides return neutral values or draw nothing, so they add next to no
    // cost of their own to the timings.
    std::uint32_t TabBackColor(int) override { return 0; }
    TcxPCPair TextMargins(int) override { return {}; }
    TcxPCPair CutTextMargins(int) override { return {}; }
    bool IsTabRaised(int) override { return false; }
    int NavigatorButtonAt(int, int) override { return -1; }
    void DrawNavigatorButtons() override {}
    void DrawFrame() override {}
    void DrawTabs() override {}
    TRect GoDialogButtonBounds() override { return {}; }
};

// Registered and unregistered by address, so it lives at namespace scope and outlasts both calls.
const TcxPCPainterClass kMeasuring{
    [] { return 1; }, [] { return std::string("Measuring"); },
    [](foundation::TcxLookAndFeel*) { return true; }, [](foundation::TcxLookAndFeel*) { return false; },
    [](TcxCustomTabControl* c) -> std::unique_ptr<TcxPCCustomPainter> { return std::make_unique<MeasuringPainter>(c); }};

std::vector<std::string> Captions() {
    std::vector<std::string> out;
    // 37 and 1000 share no factor, so the numbers 0 to 999 each occur once in scattered order: 0,
    // 37, 74 and so on to 999 at i = 27, then 36.
    for (int i = 0; i < 1000; ++i) out.push_back("Тариф " + std::to_string(i * 37 % 1000));
    return out;
}

// The control has no owner, so the caller deletes it. Widths in fixedWidths must be set before the
// call, because the tabs are added here.
TcxTabControl* Filled(int width, bool multiLine) {
    auto* c = new TcxTabControl(nullptr);
    c->SetBounds(0, 0, width, 2000);
    c->SetMultiLine(multiLine);
    c->Tabs()->BeginUpdate();
    for (const std::string& s : Captions()) c->Tabs()->Add(s);
    c->Tabs()->EndUpdate();
    return c;
}

}  // namespace

int main() {
    HeadlessBackend screen(640, 480);
    SetBackend(&screen);
    InitializeForms();
    foundation::ComputePlatformFlags();
    foundation::AddPainterUnits();
    foundation::AddLookAndFeelUnits();
    InitializeUnits();
    measureDC = CreateCompatibleDC(nullptr);
    RegisterPCPainterClass(&kMeasuring);

    const std::vector<std::string> captions = Captions();
    const double measure = bench::BestMilliseconds(20, [&] {
        int sum = 0;
        for (const std::string& s : captions) sum += Measure(s);
        // Using the sum keeps the measuring loop from being discarded as dead code; a line is
        // printed only if the widths add up to zero.
        if (sum == 0) std::puts("");
    });

    TcxTabControl* line = Filled(400, false);
    const double oneLine = bench::BestMilliseconds(20, [&] { line->RequestLayout(); });
    bench::ReportRatio("1 000 tabs, one line", oneLine, "measuring 1 000 captions", measure, 2);
    delete line;

    // The fixed seed repeats the same widths on every run. All row cases draw from this one
    // generator, so reordering them changes their widths.
    std::mt19937 random(1);
    struct RowCase {
        const char* name;
        int strip, lo, hi;
    };
    const RowCase rowCases[] = {
        {"rows, 1 000 px, widths 42-200", 1000, 42, 200},
        {"rows, 3 000 px, widths 42-200", 3000, 42, 200},
        {"rows, 1 000 px, widths 1-500", 1000, 1, 500},
        {"rows, 3 000 px, widths 1-500", 3000, 1, 500},
    };
    double worstRows = 0;
    for (const RowCase& k : rowCases) {
        std::uniform_int_distribution<int> width(k.lo, k.hi);
        fixedWidths.clear();
        for (int i = 0; i < 1000; ++i) fixedWidths.push_back(width(random));
        TcxTabControl* rows = Filled(k.strip, true);
        const double t = bench::BestMilliseconds(10, [&] { rows->RequestLayout(); });
        bench::ReportRatio(k.name, t, "measuring 1 000 captions", measure, 5);
        // The 20 ms limit applies to the slowest of the cases, apart from the ratio reported for
        // each.
        worstRows = std::max(worstRows, t);
        delete rows;
    }
    // Returns the add tests below to measured caption widths.
    fixedWidths.clear();
    std::printf("slowest rows layout %.3f ms (at most 20 ms)%s\n", worstRows, worstRows <= 20 ? "" : "  OVER");

    // Creating and deleting the control are part of the time taken.
    const double adds = bench::BestMilliseconds(3, [&] {
        auto* c = new TcxTabControl(nullptr);
        c->SetBounds(0, 0, 400, 200);
        for (const std::string& s : captions) c->Tabs()->Add(s);
        delete c;
    }, false);
    std::printf("1 000 Tabs.Add outside an update %.3f ms (at most 200 ms)%s\n", adds, adds <= 200 ? "" : "  OVER");
    {
        auto* c = new TcxTabControl(nullptr);
        c->SetBounds(0, 0, 400, 200);
        // Read after SetBounds, so layouts from earlier tests and from sizing this control stay
        // out of the difference.
        const int before = layouts;
        c->Tabs()->BeginUpdate();
        for (const std::string& s : captions) c->Tabs()->Add(s);
        c->Tabs()->EndUpdate();
        std::printf("1 000 Tabs.Add inside an update: %d layout(s) (expected 1)\n", layouts - before);
        delete c;
    }

    UnregisterPCPainterClass(&kMeasuring);
    DeleteDC(measureDC);
    FinalizeUnits();
    FinalizeForms();
    // The backend is a local of main, so its pointer is withdrawn before it goes out of scope, and
    // only after the finalizers have run.
    SetBackend(nullptr);
    return 0;
}
