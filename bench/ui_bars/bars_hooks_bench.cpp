// Times the bars' thread hooks against no hooks, in alternating rounds of
// processor time, each kind keeping its best round: posted messages to the
// main form with the program's two managers (and with twenty), mouse moves
// over a toolbar, and keys typed into an edit of a route window.
#include <algorithm>
#include <ctime>
#include <functional>
#include <memory>
#include <vector>

#include "bench/common/bench_timing.h"
#include "bench/common/editors_screen.h"
#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/user/input.h"
#include "platform/user/keys.h"
#include "platform/user/message_loop.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/units.h"
#include "ui/bars/hooks/bar_hooks.h"

using namespace platform;
using namespace bars;

namespace {

// Leaves everything to the default handling, so the target window adds next to no work of its own
// to the mouse timing.
LRESULT PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(window, message, wParam, lParam);
}

// Handles the thread's waiting messages and returns once the queue is empty, without blocking for
// new ones.
void DispatchAll() {
    MSG msg;
    while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
    }
}

// The best processor time of each kind over alternating rounds: the hooks
// out, then in.
void Compare(const char* name, const char* reference, double limit, double scale, int rounds,
             const std::function<void()>& work) {
    // std::clock counts processor time, so waiting does not add to the result. `scale` converts a
    // run to the amount named in the report: post sends 100 x 1 000 = 100 000 messages, and a
    // scale of 1000 / 100 = 10 turns that into the time for 1 000 000.
    auto milliseconds = [&] {
        const std::clock_t start = std::clock();
        work();
        return 1000.0 * static_cast<double>(std::clock() - start) / CLOCKS_PER_SEC * scale;
    };
    // An untimed run first, so that neither kind pays for cold caches or first-time set-up.
    work();
    double plain = 1e30, hooked = 1e30;
    // Taking turns spreads slow drift of the machine over both kinds, and the minimum drops
    // disturbed rounds. A round ends with the hooks installed, so they are in place again when
    // this function returns.
    for (int round = 0; round < rounds; ++round) {
        RemoveBarHooks();
        plain = std::min(plain, milliseconds());
        InstallBarHooks();
        hooked = std::min(hooked, milliseconds());
    }
    bench::ReportRatio(name, hooked, reference, plain, limit);
}

}  // namespace

int main() {
    bench::EditorsScreen screen(1024, 768, &AddBarsUnits);
    HeadlessBackend& backend = screen.Backend();

    auto* frame = Application->CreateForm<TForm>();
    frame->SetBounds(0, 0, 800, 600);
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    auto* routeList = new TForm(Application);
    routeList->SetFormStyle(fsMDIChild);
    routeList->SetBounds(10, 10, 400, 300);
    auto* routeWindow = new TForm(Application);
    routeWindow->SetFormStyle(fsMDIChild);
    routeWindow->SetBounds(40, 40, 400, 300);
    DispatchAll();
    // The frame and the route list get a manager; the route window, which holds the edit for the
    // typing test, has none of its own.
    std::vector<TdxBarManager*> managers = {new TdxBarManager(frame), new TdxBarManager(routeList)};

    WNDCLASS wc{};
    wc.lpszClassName = "BarsHooksBenchTarget";
    wc.lpfnWndProc = &PlainProc;
    RegisterClass(wc);
    HWND target = CreateWindowEx(0, "BarsHooksBenchTarget", "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 26,
                                 frame->Handle());
    HWND edit = CreateWindowEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE, 10, 10, 300, 24, routeWindow->Handle());
    // Typed keys go to the window with the focus, so the edit must have it before the typing test.
    SetFocus(edit);
    DispatchAll();

    constexpr int batches = 100;
    auto post = [&] {
        for (int batch = 0; batch < batches; ++batch) {
            // Posting in batches of 1 000 and emptying the queue in between keeps it short,
            // however many messages are sent in total.
            for (int i = 0; i < 1000; ++i) PostMessage(frame->Handle(), WM_USER, 0, 0);
            DispatchAll();
        }
    };
    Compare("1 000 000 posted messages to the main form, two managers' hooks", "the same without hooks", 1.15,
            1000.0 / batches, 40, post);
    std::vector<std::unique_ptr<TForm>> forms;
    // Eighteen more managers, each on a form of its own, bring the two above to twenty.
    for (int i = 0; i < 18; ++i) {
        forms.push_back(std::make_unique<TForm>(nullptr));
        managers.push_back(new TdxBarManager(forms.back().get()));
    }
    Compare("1 000 000 posted messages to the main form, 20 managers' hooks", "the same without hooks", 1.2,
            1000.0 / batches, 40, post);
    // The extra managers are deleted while their forms still exist; the forms follow two lines
    // down.
    for (std::size_t i = 2; i < managers.size(); ++i) delete managers[i];
    // Drops the pointers just deleted, so the loop at the end does not delete them a second time.
    managers.resize(2);
    forms.clear();

    POINT origin{0, 0};
    ClientToScreen(target, &origin);
    // Each move is delivered before the next: the platform folds moves that
    // wait in the queue together.
    Compare("100 000 mouse moves over the main toolbar", "the same without hooks", 1.3, 1, 5, [&] {
        for (int i = 0; i < 100000; ++i) {
            // x runs from 5 to 504 and y from 5 to 11, inside the 600 x 26 target. x differs
            // between consecutive moves, so the mouse really changes place each time.
            backend.MoveMouse(origin.X + 5 + i % 500, origin.Y + 5 + i % 7);
            HeadlessBackend::ProcessMessages();
        }
    });
    Compare("10 000 keys typed into a route window's edit", "the same without hooks", 1.3, 1, 10, [&] {
        for (int i = 0; i < 10000; ++i) {
            // Letter keys have the codes of the capital letters, so i = 27 presses B. Every
            // fiftieth key is a Backspace, and the text is then cleared, which keeps the edit from
            // growing over the 10 000 keys.
            backend.PressKey(i % 50 == 49 ? static_cast<UINT>(VK_BACK) : static_cast<UINT>('A' + i % 26));
            if (i % 50 == 49) SetWindowText(edit, "");
            if (i % 20 == 19) HeadlessBackend::ProcessMessages();
        }
        HeadlessBackend::ProcessMessages();
    });
    // The two remaining managers go before the route windows. The frame was created through
    // Application and is not deleted here.
    for (TdxBarManager* manager : managers) delete manager;
    delete routeWindow;
    delete routeList;
    return 0;
}
