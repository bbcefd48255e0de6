// Canvases shared by the whole library: the screen canvas that measures
// text (its screen DC is given back after each use) and the paint canvas
// that painters bind to a DC or to another platform canvas for the length
// of a paint.
#pragma once

#include <memory>
#include <vector>

#include "ui/foundation/graphics/canvas.h"

namespace platform {
class TScreenCanvas;
}

namespace foundation {

class TcxScreenCanvas : public platform::Derive<TcxScreenCanvas, TcxCanvas> {
public:
    TcxScreenCanvas();
    ~TcxScreenCanvas() override;
    // Gives the screen DC back.
    void ReleaseDC();

private:
    std::unique_ptr<platform::TScreenCanvas> screen_;
};

class TcxPaintCanvas : public platform::Derive<TcxPaintCanvas, TcxCanvas> {
public:
    TcxPaintCanvas();
    // Undoes the bindings still pushed.
    ~TcxPaintCanvas() override;

    // Binds the canvas to `dc` (saving the DC's state and the canvas's
    // former binding and objects) until the matching PopCanvas.
    void PushDC(platform::HDC dc);
    // Draws on `canvas` until the matching PopCanvas.
    void PushCanvas(platform::TCanvas* canvas);
    // Nothing when nothing is pushed.
    void PopCanvas();
    int PushCount() const { return static_cast<int>(entries_.size()); }

private:
    struct Entry {
        platform::TCanvas* previousCanvas = nullptr;
        platform::HDC previousHandle = nullptr;
        platform::HDC dc = nullptr;
        int saved = 0;
        bool statePushed = false;
    };
    std::unique_ptr<platform::TCanvas> own_;
    std::vector<Entry> entries_;
};

// Created on first use; null once the library's shut-down has begun.
TcxScreenCanvas* SharedScreenCanvas();
TcxPaintCanvas* SharedPaintCanvas();
// Frees both and stops them from being made again.
void FreeSharedCanvases();
// Lets them be made again (start-up).
void AllowSharedCanvases();

}  // namespace foundation
