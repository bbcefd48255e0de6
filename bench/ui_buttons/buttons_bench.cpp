// Times painting 1 000 buttons with a glyph and a caption on a memory DC
// against 1 000 push buttons drawn with DrawFrameControl plus DrawText (at
// most 3x), and checks that no glyph image is prepared after the first
// round; and relaying out a radio group of 200 items (at most 5 ms).
#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/bitmap.h"
#include "platform/forms/application.h"
#include "platform/forms/canvas.h"
#include "platform/forms/graphics_objects.h"
#include "platform/forms/screen.h"
#include "platform/gdi/drawing.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/text.h"
#include "platform/rtl/units.h"
#include "platform/user/messages.h"
#include "ui/controls/buttons/button.h"
#include "platform/forms/form.h"
#include "ui/controls/buttons/button_glyph.h"
#include "ui/controls/buttons/radio_group.h"
#include "ui/editors/units.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

using namespace platform;
using namespace controls;

namespace {

constexpr int kCount = 1000, kColumns = 10, kWidth = 80, kHeight = 24;

// Ten columns and twenty rows fill the surface, and button 200 starts again at the top left. For i
// = 237 the column is 7 and the row 23 % 20 = 3, which gives (560, 72).
TPoint Origin(int i) { return {i % kColumns * kWidth, i / kColumns % 20 * kHeight}; }

std::string Caption(int i) { return "Кнопка " + std::to_string(i); }

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddButtonsUnits);

    TBitmap surface;
    // Exactly the area Origin can return plus one button, 800 x 480, so no button is clipped at
    // the edge of the bitmap.
    surface.SetSize(kColumns * kWidth, 20 * kHeight);
    HDC dc = surface.Canvas()->Handle();

    TBitmap glyph;
    glyph.SetSize(16, 16);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(TRect{0, 0, 16, 16});
    glyph.Canvas()->Brush()->SetColor(clGreen);
    glyph.Canvas()->FillRect(TRect{3, 3, 13, 13});

    std::vector<std::unique_ptr<TcxButton>> buttons;
    for (int i = 0; i < kCount; ++i) {
        // The buttons have neither owner nor parent, so the unique_ptr alone frees them, and they
        // are painted by message instead of by a window on the screen.
        auto b = std::make_unique<TcxButton>(nullptr);
        b->SetBounds(0, 0, kWidth, kHeight);
        b->SetCaption(Caption(i));
        b->SetGlyph(&glyph);
        buttons.push_back(std::move(b));
    }
    // Built beforehand so that the system loop does not pay for making strings while it is timed.
    std::vector<std::string> captions;
    for (int i = 0; i < kCount; ++i) captions.push_back(Caption(i));

    const double system = bench::BestMilliseconds(10, [&] {
        for (int i = 0; i < kCount; ++i) {
            const TPoint o = Origin(i);
            TRect r{o.X, o.Y, o.X + kWidth, o.Y + kHeight};
            DrawFrameControl(dc, &r, DFC_BUTTON, DFCS_BUTTONPUSH);
            SetBkMode(dc, TRANSPARENT);
            DrawText(dc, captions[static_cast<std::size_t>(i)], &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    });

    auto paintAll = [&] {
        for (int i = 0; i < kCount; ++i) {
            const TPoint o = Origin(i);
            // Moving the origin lets each button paint at its own (0, 0), so the item rectangle
            // stays the same for all of them and matches the bounds set above.
            SetViewportOrgEx(dc, o.X, o.Y, nullptr);
            DRAWITEMSTRUCT item;
            item.CtlType = ODT_BUTTON;
            item.itemAction = ODA_DRAWENTIRE;
            item.hDC = dc;
            item.rcItem = TRect{0, 0, kWidth, kHeight};
            // Perform hands the message straight to the control and returns when it is handled, so
            // a structure on the stack is enough. CN_DRAWITEM is the form in which a control
            // receives the owner-draw request.
            buttons[static_cast<std::size_t>(i)]->Perform(CN_DRAWITEM, 0, reinterpret_cast<LPARAM>(&item));
        }
        // The last button leaves the origin at (720, 456); without the reset, later drawing on
        // this DC would be shifted.
        SetViewportOrgEx(dc, 0, 0, nullptr);
    };
    // The first round runs outside the clock so that preparing the glyph images does not count.
    // BuildCount is summed before and after the timed rounds, and the difference should be 0 if
    // the images are kept.
    paintAll();
    int builtBefore = 0;
    for (auto& b : buttons) builtBefore += b->GlyphObject()->BuildCount();
    const double ours = bench::BestMilliseconds(10, paintAll, false);
    int builtAfter = 0;
    for (auto& b : buttons) builtAfter += b->GlyphObject()->BuildCount();

    bench::ReportRatio("1 000 buttons with glyph and caption", ours, "DrawFrameControl + DrawText", system, 3);
    std::printf("glyph images prepared: %d in the first round, %d after it\n", builtBefore,
                builtAfter - builtBefore);

    buttons.clear();

    auto* form = new TForm(Application);
    form->SetBounds(0, 0, 900, 700);
    form->Show();
    auto* group = new TcxRadioGroup(form);
    group->SetParent(form);
    group->SetBounds(0, 0, 880, 680);
    group->RadioProperties()->SetColumns(4);
    // The lock groups the 200 additions and caption changes, so the group can respond to them
    // together at EndUpdate.
    group->RadioProperties()->Items()->BeginUpdate();
    for (int i = 0; i < 200; ++i) group->RadioProperties()->Items()->Add()->SetCaption(Caption(i));
    group->RadioProperties()->Items()->EndUpdate();
    int width = 880;
    const double relayout = bench::BestMilliseconds(20, [&] {
        // Setting the same bounds again would change nothing, so the width switches between 870
        // and 880. The group starts at 880, which makes the first round a real change too.
        width = width == 880 ? 870 : 880;
        group->SetBounds(0, 0, width, 680);
    });
    // This limit is an absolute time, not a ratio, so it depends on the machine. Going over it
    // adds OVER to the line, and the exit code stays 0.
    std::printf("%-48s %8.3f ms   (at most 5 ms)%s\n", "relayout of a 200-item radio group", relayout,
                relayout > 5 ? "   OVER" : "");
    delete form;

    return 0;
}
