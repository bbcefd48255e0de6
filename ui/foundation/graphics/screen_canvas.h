// Canvases shared by the whole library: the screen canvas that measures
// text (its DC is taken from the desktop window's cache and given back
// after each use) and the paint canvas that painters bind to a DC or to
// another platform canvas for the length of a paint.
#pragma once

#include <memory>
#include <vector>

#include "platform/user/types.h"
#include "ui/foundation/graphics/canvas.h"

namespace foundation {

// The desktop window's DC: GetDCEx(desktop, no region, DCX_CACHE |
// DCX_LOCKWINDOWUPDATE).
class TScreenCanvas : public platform::Derive<TScreenCanvas, platform::TCanvas> {
public:
    ~TScreenCanvas() override;
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    platform::HWND window_ = nullptr;
    platform::HDC dc_ = nullptr;
};

class TcxScreenCanvas : public platform::Derive<TcxScreenCanvas, TcxCanvas> {
public:
    TcxScreenCanvas();
    ~TcxScreenCanvas() override;
    // Gives the screen DC back.
    void ReleaseDC();

private:
    std::unique_ptr<TScreenCanvas> screen_;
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
