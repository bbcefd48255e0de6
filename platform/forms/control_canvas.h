// Canvases on windows. The canvas of a control draws on the control's
// window, or for a control without a window on its part of the parent's
// window; its DC is taken when first drawn on and given back by FreeHandle
// (the application gives back every unlocked one when it goes idle). The
// screen canvas draws on the whole screen and serves for measuring text.
#pragma once

#include "platform/forms/canvas.h"
#include "platform/user/types.h"

namespace platform {

class TControl;

class TControlCanvas : public Derive<TControlCanvas, TCanvas> {
public:
    TControlCanvas();
    ~TControlCanvas() override;

    TControl* Control() const { return control_; }
    void SetControl(TControl* control);
    void FreeHandle();
    // Gives back the DCs of every control canvas that is not locked.
    static void FreeDeviceContexts();

protected:
    void CreateHandle() override;

private:
    TControl* control_ = nullptr;
    HDC ownDC_ = nullptr;
    HWND window_ = nullptr;
};

class TScreenCanvas : public Derive<TScreenCanvas, TCanvas> {
public:
    ~TScreenCanvas() override;
    void FreeHandle();

protected:
    void CreateHandle() override;

private:
    HDC screenDC_ = nullptr;
};

}  // namespace platform
