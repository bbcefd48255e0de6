// Drop-down editors: a combo box of 10 000 items opened until its list is
// shown, one step of resizing its open list by the grip, and 10 000 check
// box marks painted against as many platform check buttons.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/form.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/rtl/stringlist.h"
#include "platform/rtl/units.h"
#include "ui/editors/check_drawing.h"
#include "ui/editors/combo_box.h"
#include "ui/editors/edit_popup_window.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/graphics/canvas.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;

namespace {

// Also the number of "Add" calls and the count printed in the report, so changing it alters what
// the limit of 50 ms is judged on.
constexpr int kItems = 10000;
constexpr int kCells = 10000;

// Gives fractional milliseconds, since the duration is held in a double. The steady clock does not
// go backwards, so a change of the system time cannot produce a negative result.
double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
    // Declared outside the two inner blocks, so the form, the bitmap and the canvas are gone
    // before the screen is destroyed.
    bench::EditorsScreen screen(1024, 768);
    {
        auto* form = new TForm(Application);
        form->SetBounds(20, 20, 400, 300);
        auto* combo = new editors::TcxComboBox(form);
        combo->SetParent(form);
        combo->SetBounds(10, 10, 200, 21);
        TStringList* items = combo->Properties()->Items();
        // The bracket holds back change notifications, so the list is not reported as changed once
        // for each of the 10 000 additions.
        items->BeginUpdate();
        for (int i = 0; i < kItems; ++i) items->Add("Маршрут № " + std::to_string(i + 1));
        items->EndUpdate();
        form->Show();
        combo->SetFocus();
        // Handles the messages left by showing and focusing, which would otherwise be charged to
        // the first timed opening.
        HeadlessBackend::ProcessMessages();

        double best = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto start = std::chrono::steady_clock::now();
            // The timed span covers the call and the message pump after it, because the list
            // counts as shown only once its pending messages have been handled.
            combo->SetDroppedDown(true);
            HeadlessBackend::ProcessMessages();
            const double ms = Since(start);
            // Tested after the clock has been read, so the check and its output stay out of the
            // figure.
            if (!combo->DroppedDown()) std::printf("the list did not open\n");
            best = std::min(best, ms);
            // Closing is untimed, and its messages are pumped here, so that the next run starts
            // from a closed list.
            combo->SetDroppedDown(false);
            HeadlessBackend::ProcessMessages();
        }
        std::printf("combo box of %d items opened until shown: %.2f ms (at most 50)%s\n", kItems, best,
                    best > 50 ? "  OVER" : "");

        // Each round opens the list at its first size and drags the grip
        // through the same steps, from a few rows to the monitor's height. A
        // step's time is its best over the rounds, so a step that merely lost
        // the processor to another program does not count as slow, while work
        // a step does in every round still does.
        combo->Properties()->SetDropDownSizeable(true);
        constexpr int kRounds = 5, kSteps = 40;
        // One slot for each step of the drag, not for each round: slot i gathers the fastest time
        // of step i. The large seed is replaced in the first round.
        std::vector<double> bestStep(kSteps, 1e9);
        double total = 0;
        for (int round = 0; round < kRounds; ++round) {
            // All three resets are needed before opening: the drag of the previous round leaves a
            // size behind, and step i is comparable between rounds only if each starts from the
            // same size.
            combo->SetPopupWasSized(false);
            combo->Properties()->SetPopupWidth(0);
            combo->Properties()->SetPopupHeight(0);
            combo->SetDroppedDown(true);
            HeadlessBackend::ProcessMessages();
            // Fetched and laid out anew in each round, after the pump, because the grip's
            // rectangle is read from the opened window.
            editors::TcxCustomEditPopupWindow* popup = combo->PopupWindow();
            popup->LiveResize = true;
            const TRect grip = popup->EditViewInfo()->GripHitRect;
            // The hit rectangle is in client coordinates while the backend's mouse works in screen
            // ones. Three pixels in from the corner puts the press inside the grip and not on its
            // edge.
            TPoint p = popup->ClientToScreen({grip.Left + 3, grip.Top + 3});
            screen.Backend().MouseDown(p.X, p.Y);
            HeadlessBackend::ProcessMessages();
            for (int i = 0; i < kSteps; ++i) {
                // The pointer moves 2 pixels right at each step and 20 down at odd ones only, so
                // even steps change the width alone. Over 40 steps that makes 80 pixels across and
                // 20 * 20 = 400 down.
                p.X += 2;
                p.Y += (i % 2) ? 20 : 0;
                const auto start = std::chrono::steady_clock::now();
                screen.Backend().MoveMouse(p.X, p.Y);
                HeadlessBackend::ProcessMessages();
                const double ms = Since(start);
                // The total takes all 200 samples, disturbed ones included, whereas "bestStep"
                // keeps the minimum. The printed average can therefore exceed the printed worst
                // step.
                total += ms;
                bestStep[i] = std::min(bestStep[i], ms);
            }
            // Ends the drag before the list is closed, so the next round's press begins a new one.
            screen.Backend().MouseUp(p.X, p.Y);
            HeadlessBackend::ProcessMessages();
            combo->SetDroppedDown(false);
            HeadlessBackend::ProcessMessages();
        }
        // The slowest of the per-step minima: a step counts as slow only if it was slow in all
        // rounds.
        const double worst = *std::max_element(bestStep.begin(), bestStep.end());
        std::printf("one resize step of its open list: %.3f ms on average, %.3f at worst (best of %d rounds; at "
                    "most 2)%s\n",
                    total / (kRounds * kSteps), worst, kRounds, worst > 2 ? "  OVER" : "");
        // The form owns the combo box, which was created with it as owner, so this frees both. The
        // pump then handles what the destruction left in the queue.
        delete form;
        HeadlessBackend::ProcessMessages();
    }
    {
        TBitmap bitmap;
        bitmap.SetPixelFormat(pf32bit);
        bitmap.SetSize(400, 400);
        foundation::TcxCanvas canvas(bitmap.Canvas());
        // Places 13 x 13 marks, 3 pixels into the squares of a 20 x 20 grid that fills the 400 x
        // 400 bitmap. Cell 45 is column 5, row 2, hence {103, 43, 116, 56}; cell 400 falls on cell
        // 0 again, so each square is painted 25 times.
        auto cell = [](int i) {
            const int x = (i % 20) * 20, y = (i / 20 % 20) * 20;
            return TRect{x + 3, y + 3, x + 16, y + 16};
        };
        auto marks = [&] {
            // Shared by the whole pass, with only the state changing from mark to mark, so
            // building the parameters is not counted per mark.
            editors::TcxCheckBoxCheckParams params;
            for (int i = 0; i < kCells; ++i) {
                params.State = static_cast<foundation::TcxCheckBoxState>(i % 3);
                editors::cxDrawCheckBoxCheck(&canvas, cell(i), params);
            }
        };
        auto buttons = [&] {
            HDC dc = canvas.DCHandle();
            for (int i = 0; i < kCells; ++i) {
                TRect r = cell(i);
                // Follows the same cycle of three as the marks: remainder 0 is unchecked, 1
                // checked, and 2 the third state, which needs both flags.
                const UINT state = i % 3 == 1 ? DFCS_CHECKED : i % 3 == 2 ? DFCS_BUTTON3STATE | DFCS_CHECKED : 0;
                DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONCHECK | state);
            }
        };
        const double ours = bench::BestMilliseconds(5, marks);
        const double reference = bench::BestMilliseconds(5, buttons);
        bench::ReportRatio("10000 check box marks", ours, "DrawFrameControl check buttons", reference, 2);
    }
    return 0;
}
