// Times a check list box of 10 000 items in the states-string format:
// adding them inside one update (at most 50 ms), one toggle (at most 1 ms),
// setting the edit value (at most 10 ms), and painting 1 000 px of the list
// against drawing its visible lines as system check boxes and captions (at
// most 2x).
#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/units.h"
#include "platform/user/paint.h"
#include "ui/controls/lists/check_list_box.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;
using namespace controls;

namespace {

// Runs four measurements in turn on one check list box and prints each against its bound. They
// share state: the items left by the last adding run are the ones toggled, given new states and
// painted, so adding must come first. A missed bound only adds a mark to the printed line; the
// exit code stays 0.
constexpr int ItemCount = 10000;

double Milliseconds(const std::function<void()>& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void Limit(const char* name, double ms, double limit) {
    std::printf("%-44s %10.3f ms  (at most %.0f ms)%s\n", name, ms, limit, ms <= limit ? "" : "  OVER");
}

std::string Caption(int i) { return "Остановка " + std::to_string(i + 1); }

}  // namespace

int main() {
    bench::EditorsScreen screen(800, 1200);

    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 360, 1100);
    auto* list = new TcxCheckListBox(form);
    list->SetParent(form);
    list->SetBounds(0, 0, 300, 1004);
    list->SetEditValueFormat(editors::cvfStatesString);
    form->Show();
    Application->ProcessMessages();

    // Keeps the fastest of three runs. Clearing happens outside the timed part, while building the
    // caption strings is inside it. The third run leaves its 10 000 items in place for the later
    // measurements.
    double add = 1e9;
    for (int run = 0; run < 3; ++run) {
        list->ClearItems();
        add = std::min(add, Milliseconds([&] {
            list->Items()->BeginUpdate();
            for (int i = 0; i < ItemCount; ++i) list->Items()->Add()->SetCaption(Caption(i));
            list->Items()->EndUpdate();
        }));
    }
    Limit("adding 10 000 items in one update", add, 50);

    TcxCustomInnerCheckListBox* inner = list->InnerCheckListBox();
    int next = 0;
    // Walks through items 5000 to 5006 and wraps, so consecutive calls toggle different items.
    const double toggle = bench::BestMilliseconds(50, [&] { inner->Toggle(5000 + (next++ % 7)); });
    Limit("one toggle of 10 000", toggle, 1);

    std::string a(ItemCount, '0'), b(ItemCount, '0');
    // The strings start "012012" and "101010". They differ in four of every six places, so
    // switching between them changes about two thirds of the states.
    for (int i = 0; i < ItemCount; ++i) {
        a[static_cast<std::size_t>(i)] = static_cast<char>('0' + i % 3);
        b[static_cast<std::size_t>(i)] = static_cast<char>('0' + (i + 1) % 2);
    }
    bool flip = false;
    const double value = bench::BestMilliseconds(20, [&] {
        // Sets b first and then alternates, so no call sets the string that the previous one set.
        list->SetEditValue(Variant(flip ? a : b));
        flip = !flip;
    });
    Limit("setting the edit value of 10 000 states", value, 10);

    // Painting the 1 000 px of the inner list against drawing its visible
    // lines as system check boxes with their captions.
    list->SetTopIndex(100);
    // Handles messages left from scrolling now, so their cost stays out of the paint timing.
    Application->ProcessMessages();
    const double paint = bench::BestMilliseconds(20, [&] {
        inner->Invalidate();
        // Update makes the invalidated list paint within the timed call instead of at some later
        // message.
        inner->Update();
    });
    const int top = inner->TopIndex(), lineHeight = inner->ItemHeight();
    // The extra line covers a partly visible last one: 1000 px at 17 px a line holds 58 whole
    // lines, so 59 are drawn.
    const int lines = inner->ClientHeight() / lineHeight + 1;
    const TSize check = foundation::CheckBoxSize();
    HDC dc = GetDC(inner->Handle());
    const double reference = bench::BestMilliseconds(20, [&] {
        for (int i = 0; i < lines; ++i) {
            TRect line{0, i * lineHeight, inner->ClientWidth(), (i + 1) * lineHeight};
            // A system color index plus one, cast to HBRUSH, is the Windows way to name a system
            // brush without creating one.
            FillRect(dc, &line, reinterpret_cast<HBRUSH>(static_cast<std::uintptr_t>(COLOR_WINDOW + 1)));
            TRect box{line.Left + 1, line.Top + 1, line.Left + 1 + check.cx, line.Top + 1 + check.cy};
            // Odd items are drawn checked, so the reference pays for both looks: with top at 100,
            // the first line is clear and the second checked.
            DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | ((top + i) % 2 ? static_cast<UINT>(DFCS_CHECKED) : 0u));
            TRect text{box.Right + 3, line.Top, line.Right, line.Bottom};
            // Built from the same index as the item's own caption, so both sides draw the same
            // text.
            std::string caption = Caption(top + i);
            DrawText(dc, caption, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        }
    });
    // Released while the window still exists; deleting the form comes later.
    ReleaseDC(inner->Handle(), dc);
    bench::ReportRatio("painting 1 000 px of the list", paint, "system checks and captions", reference, 2);

    delete form;
    return 0;
}
