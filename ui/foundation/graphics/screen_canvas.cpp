// The shared screen and paint canvases.
#include "ui/foundation/graphics/screen_canvas.h"

#include "platform/forms/control_canvas.h"
#include "platform/gdi/gdi.h"

namespace foundation {

using namespace platform;

namespace {

// Keeps one screen canvas and one paint canvas for the whole program, made on first request and
// refused once they have been freed, until they are allowed again. The paint canvas works as a
// stack: each push redirects it to a DC or to another canvas, and the matching pop brings back the
// earlier target and state, so pushes and pops must pair up in reverse order.
struct Shared {
    std::unique_ptr<TcxScreenCanvas> screen;
    std::unique_ptr<TcxPaintCanvas> paint;
    bool finalized = false;
};

Shared& SharedCanvases() {
    static Shared shared;
    return shared;
}

}  // namespace

TcxScreenCanvas::TcxScreenCanvas() : Derive(nullptr), screen_(std::make_unique<platform::TScreenCanvas>()) {
    SetCanvas(screen_.get());
}

TcxScreenCanvas::~TcxScreenCanvas() = default;

void TcxScreenCanvas::ReleaseDC() { screen_->FreeHandle(); }

TcxPaintCanvas::TcxPaintCanvas() : Derive(nullptr), own_(std::make_unique<TCanvas>()) { SetCanvas(own_.get()); }

TcxPaintCanvas::~TcxPaintCanvas() {
    while (!entries_.empty()) PopCanvas();
}

void TcxPaintCanvas::PushDC(HDC dc) {
    Entry entry;
    entry.dc = dc;
    if (Canvas()->HandleAllocated()) {
        // The state is saved only when a handle was in use; the flag tells PopCanvas whether there
        // is one to restore.
        PushState();
        entry.statePushed = true;
        entry.previousHandle = Canvas()->Handle();
    }
    entry.saved = SaveDC(dc);
    entries_.push_back(entry);
    Canvas()->SetHandle(nullptr);
    ReadObjectsFromDC(dc);
    Canvas()->SetHandle(dc);
}

void TcxPaintCanvas::PushCanvas(TCanvas* canvas) {
    Entry entry;
    entry.previousCanvas = Canvas();
    entries_.push_back(entry);
    SetCanvas(canvas);
    // Pushed after the switch, so it is the new canvas's state that is saved; PopCanvas therefore
    // restores it before switching back.
    PushState();
}

void TcxPaintCanvas::PopCanvas() {
    if (entries_.empty()) return;
    const Entry entry = entries_.back();
    entries_.pop_back();
    // Only PushCanvas fills previousCanvas, so it tells the two kinds of entry apart.
    if (entry.previousCanvas) {
        PopState();
        SetCanvas(entry.previousCanvas);
        return;
    }
    // The earlier DC may have been destroyed in the meantime; GetObjectType returns 0 for an
    // invalid handle, and the canvas is then left without one.
    const bool previousAlive = entry.previousHandle && GetObjectType(entry.previousHandle) != 0;
    Canvas()->SetHandle(previousAlive ? entry.previousHandle : nullptr);
    RestoreDC(entry.dc, entry.saved);
    if (Canvas()->HandleAllocated() && entry.statePushed) PopState();
}

TcxScreenCanvas* SharedScreenCanvas() {
    Shared& shared = SharedCanvases();
    if (shared.finalized) return nullptr;
    if (!shared.screen) shared.screen = std::make_unique<TcxScreenCanvas>();
    return shared.screen.get();
}

TcxPaintCanvas* SharedPaintCanvas() {
    Shared& shared = SharedCanvases();
    if (shared.finalized) return nullptr;
    if (!shared.paint) shared.paint = std::make_unique<TcxPaintCanvas>();
    return shared.paint.get();
}

void FreeSharedCanvases() {
    Shared& shared = SharedCanvases();
    // Set before the canvases go, so a request made during their destruction gets null instead of
    // a new canvas.
    shared.finalized = true;
    shared.paint.reset();
    shared.screen.reset();
}

void AllowSharedCanvases() { SharedCanvases().finalized = false; }

}  // namespace foundation
