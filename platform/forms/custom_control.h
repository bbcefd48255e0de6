// Controls that paint themselves on a canvas: TCustomControl has a window of
// its own, TGraphicControl is drawn by its parent into the parent's window.
#pragma once

#include <memory>

#include "platform/forms/control_canvas.h"
#include "platform/forms/wincontrol.h"

namespace platform {

class TCustomControl : public Derive<TCustomControl, TWinControl> {
public:
    explicit TCustomControl(TComponent* owner);
    ~TCustomControl() override;
    static void DeclareMessages(TMessageMap<TCustomControl>& map);
    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    virtual void Paint() {}
    void PaintWindow(HDC dc) override;
    void DestroyWnd() override;

private:
    void WMPaint(TMessage& m);
    void WMPrintClient(TMessage& m);
    std::unique_ptr<TControlCanvas> canvas_;
};

class TGraphicControl : public Derive<TGraphicControl, TControl> {
public:
    explicit TGraphicControl(TComponent* owner);
    ~TGraphicControl() override;
    static void DeclareMessages(TMessageMap<TGraphicControl>& map);
    TCanvas* Canvas() const { return canvas_.get(); }

protected:
    virtual void Paint() {}

private:
    void WMPaint(TMessage& m);
    std::unique_ptr<TControlCanvas> canvas_;
};

}  // namespace platform
