// The fixed-metric test painter.
#include "ui/controls/tabs/tests/test_painter.h"

#include <algorithm>

#include "platform/rtl/exceptions.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls::testing {

using platform::TRect;

// Lets tests drive tab layout and drawing with numbers they set themselves. A test writes the one
// shared TestMetrics, and the painter's overrides read it at each call, so a change takes effect
// when the control next asks. The values live as long as the process and carry over into later
// tests unless put back. PrepareFrameInfo works out where the strip ends, and button hit testing,
// button drawing and tab drawing read that stripLength back from the control, so they depend on a
// layout having run. Two painter classes offer this through factories and differ in rotation
// support.
TestMetrics& Metrics() {
    static TestMetrics m;
    return m;
}

namespace {

constexpr int kButton = 16;

class TestPainter : public TcxPCCustomPainter {
public:
    using TcxPCCustomPainter::TcxPCCustomPainter;
    bool SupportsRotation() override { return Metrics().rotation; }
    int TabWidthFor(TcxTab* tab) override {
        const auto& w = Metrics().widths;
        // With widths {40, 50} the tab at index 1 is 50 wide and the tab at index 2 falls back to
        // 60.
        return tab->Index() < static_cast<int>(w.size()) ? w[tab->Index()] : 60;
    }
    int MinTabWidth(TcxTab*) override { return Metrics().minWidth; }
    TcxPCPair RowMetrics() override { return {Metrics().along, Metrics().across}; }
    bool SelectedRowToFront() override { return Metrics().selectedRowToFront; }
    bool AllowsMultiSelect() override { return Metrics().multiSelect; }
    int TabHeightFor() override { return 20; }
    TcxPCQuad ImageInsets(int) override { return {0, 2, 0, 2}; }
    TcxPCPair ImageOnlyInsets(int) override { return {4, 4}; }
    TcxPCQuad TextInsets(int) override { return {0, 2, 0, 2}; }
    int ImageTextGap(int) override { return 4; }
    std::uint32_t TabBackColor(int vi) override {
        TcxTab* tab = Control()->VisibleTabList()->Tab(vi);
        // The main tab is tested first, so it is white even when disabled.
        return tab->IsMainTab() ? 0xFFFFFF : (tab->Enabled() ? 0xE0C0A0 : 0x909090);
    }
    TcxPCPair TextMargins(int) override { return {6, 6}; }
    TcxPCPair CutTextMargins(int) override { return {2, 2}; }
    bool IsTabRaised(int vi) override { return vi == Control()->MainTab(); }
    void PrepareFrameInfo(TcxPCNavigatorButtons buttons, TcxPCFrameInfo& info) override {
        TcxCustomTabControl* c = Control();
        const bool vertical = IsVerticalPosition(c->TabPosition());
        const int length = vertical ? c->Height() : c->Width();
        const int depth = vertical ? c->Width() : c->Height();
        // The buttons take their room from the end of the strip: a length of 200 with two buttons
        // leaves 200 - 32 = 168 for tabs.
        const int room = length - kButton * CountNavigatorButtons(buttons);
        info.stripLength = room;
        info.rowSpacing = 2;
        info.rowsRect = vertical ? platform::Rect(0, 0, depth, length) : platform::Rect(0, 0, length, depth);
        info.tabsRect = vertical ? platform::Rect(0, 0, depth, room) : platform::Rect(0, 0, room, depth);
    }
    int NavigatorButtonAt(int x, int y) override {
        TcxCustomTabControl* c = Control();
        // Buttons answer only for tabs on top, the one position in which DrawNavigatorButtons
        // paints them; -1 means no button was hit.
        if (c->TabPosition() != tpTop || y >= 20) return -1;
        int left = Control()->FrameInfo().stripLength;
        for (int b = 0; b < 4; ++b) {
            // A hidden button takes no room, because left moves on only past shown ones. With a
            // strip of 168 and buttons 0 and 2 shown, x = 184 hits button 2.
            if (!(c->VisibleNavigatorButtons() & NavButton(static_cast<TcxPCNavigatorButton>(b)))) continue;
            if (x >= left && x < left + kButton) return b;
            left += kButton;
        }
        return -1;
    }
    TRect GoDialogButtonBounds() override { return {}; }
    void DrawNavigatorButtons() override {
        TcxCustomTabControl* c = Control();
        int left = c->FrameInfo().stripLength;
        for (int b = 0; b < 4; ++b) {
            const auto kind = static_cast<TcxPCNavigatorButton>(b);
            if (!(c->VisibleNavigatorButtons() & NavButton(kind)) || c->TabPosition() != tpTop) continue;
            const platform::TColor color = c->NavigatorButtonState(kind) == nbsDisabled ? 0xC0C0C0 : 0x404040;
            c->Canvas()->FillWithColor(platform::Rect(left + 2, 2, left + kButton - 2, 18), color);
            left += kButton;
        }
    }
    void DrawFrame() override {}
    void BeforeLayout() override {
        // Counted before the raise, so a failed pass is included.
        ++Metrics().layouts;
        if (Metrics().failLayout) throw platform::Exception("layout failed");
    }
    void DrawTabs() override {
        TcxCustomTabControl* c = Control();
        const int vc = c->VisibleTabList()->Count();
        for (int i = 0; i < vc; ++i) {
            TcxTab* tab = c->VisibleTabList()->Tab(i);
            TRect r = tab->VisibleBounds();
            // Only a single row of tabs on top is cut at the strip's end: with a strip of 168, a
            // tab from 150 to 190 is painted up to 168 and gets no content.
            const bool cut = c->TabPosition() == tpTop && !c->MultiLine() && r.Right > c->FrameInfo().stripLength;
            if (cut) r.Right = c->FrameInfo().stripLength;
            // A tab that starts at or past the strip's end has no width left after the cut and is
            // skipped.
            if (r.Right <= r.Left || r.Bottom <= r.Top) continue;
            // The black fill shows through as a one-pixel frame around the inner fill.
            c->Canvas()->FillWithColor(r, 0x000000);
            const TRect inner = platform::Rect(r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1);
            c->Canvas()->FillWithColor(inner, TabBackColor(i));
            if (!cut) DrawTabContent(tab, i);
        }
    }
};

std::unique_ptr<TcxPCCustomPainter> Create(TcxCustomTabControl* c) { return std::make_unique<TestPainter>(c); }

class OtherPainter : public TestPainter {
public:
    using TestPainter::TestPainter;
    // Fixed here, so Metrics().rotation has no effect on this painter.
    bool SupportsRotation() override { return false; }
};

std::unique_ptr<TcxPCCustomPainter> CreateOther(TcxCustomTabControl* c) { return std::make_unique<OtherPainter>(c); }

}  // namespace

const TcxPCPainterClass kTestPainterClass{
    [] { return 1; }, [] { return std::string("Test"); },
    [](foundation::TcxLookAndFeel*) { return true; }, [](foundation::TcxLookAndFeel*) { return false; }, &Create};

const TcxPCPainterClass kSecondPainterClass{
    [] { return 2; }, [] { return std::string("Other"); },
    [](foundation::TcxLookAndFeel*) { return false; }, [](foundation::TcxLookAndFeel*) { return false; },
    &CreateOther};

}  // namespace controls::testing
