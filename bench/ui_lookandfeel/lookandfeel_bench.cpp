// Times SetKind on the root look-and-feel with N following look-and-feel
// objects against a loop of N virtual calls, for N = 1 000 and 10 000, and
// prints how each grows from the smaller N to the larger: a tenfold N
// should cost about tenfold time, at most twelvefold.
#include "bench/common/bench_timing.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/backend/headless/headless_backend.h"
#include "platform/forms/screen.h"
#include "platform/rtl/units.h"
#include "ui/foundation/core/platform_flags.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"
#include "ui/foundation/theme/office11_colors.h"

using namespace platform;
using namespace foundation;

namespace {

// Compares how two kinds of notification scale: a kind change on the root look-and-feel and a
// plain virtual call made through Callee. Each timing function creates its own n objects, makes
// ten passes per timed call and destroys the objects on return, so the 1 000 of one size are gone
// before the 10 000 of the next are made. The printed times therefore cover ten passes, not one.
struct Callee {
    virtual ~Callee() = default;
    virtual void Changed(int value) = 0;
};
struct Counter : Callee {
    int sum = 0;
    void Changed(int value) override { sum += value; }
};

double TimeSetKind(int n) {
    std::vector<std::unique_ptr<TcxLookAndFeel>> followers;
    // The followers are never touched again, but must stay alive until the timing ends, since they
    // are what the root has to notify.
    for (int i = 0; i < n; ++i) followers.push_back(std::make_unique<TcxLookAndFeel>());
    TcxLookAndFeel* root = RootLookAndFeelInstance();
    int k = 0;
    return bench::BestMilliseconds(7, [&] {
        // k carries on across timed calls, so the kinds alternate. Ten changes start with
        // lfStandard and end with lfFlat, so the next timed call also begins with a real change.
        for (int r = 0; r < 10; ++r) root->SetKind((k++ % 2) ? lfFlat : lfStandard);
    });
}

double TimeVirtualCalls(int n) {
    std::vector<std::unique_ptr<Callee>> callees;
    for (int i = 0; i < n; ++i) callees.push_back(std::make_unique<Counter>());
    volatile int sink = 0;
    const double t = bench::BestMilliseconds(7, [&] {
        for (int r = 0; r < 10; ++r)
            for (auto& c : callees) c->Changed(r);
    });
    // Reading the sums into a volatile gives the timed calls a visible result, so the optimizer
    // cannot drop them. One timed call adds 0 + 1 + ... + 9 = 45 to each counter.
    for (auto& c : callees) sink = sink + static_cast<Counter*>(c.get())->sum;
    return t;
}

}  // namespace

int main() {
    HeadlessBackend screen(640, 480);
    // The backend is set before forms and units start, and the units are added before
    // InitializeUnits. The end of main undoes this in reverse, detaching the backend before
    // `screen` is destroyed.
    SetBackend(&screen);
    InitializeForms();
    ComputePlatformFlags();
    RegisterOffice11Pictures();
    AddPainterUnits();
    AddLookAndFeelUnits();
    InitializeUnits();

    const double small = TimeSetKind(1000), large = TimeSetKind(10000);
    const double refSmall = TimeVirtualCalls(1000), refLarge = TimeVirtualCalls(10000);
    // For example, 0.5 ms growing to 5.5 ms gives 11 and passes, while 6.5 ms gives 13 and is
    // marked.
    const double ratio = large / small;
    std::printf("SetKind on the root, 1 000 followers   %9.3f ms   1 000 virtual calls   %9.3f ms\n", small, refSmall);
    std::printf("SetKind on the root, 10 000 followers  %9.3f ms   10 000 virtual calls  %9.3f ms\n", large, refLarge);
    std::printf("t(10 000)/t(1 000): SetKind %.2f (at most 12)%s, virtual calls %.2f\n", ratio,
                ratio <= 12.0 ? "" : "  OVER", refLarge / refSmall);

    FinalizeUnits();
    FinalizeForms();
    SetBackend(nullptr);
    return 0;
}
