// The layouts that measure and paint the bars' hints: the plain framed
// hint and the one-text hint in the screen-tip look. The full screen tip
// with its bands is in screen_tip_view_info.h.
#pragma once

#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/object.h"
#include "ui/bars/core/bar_types.h"

namespace platform {
class TCanvas;
}

namespace bars {

class TdxBarHintWindow;

class TdxBarCustomHintViewInfo : public platform::Derive<TdxBarCustomHintViewInfo, platform::TObject> {
public:
    explicit TdxBarCustomHintViewInfo(TdxBarManager* manager) : manager_(manager) {}

    TdxBarManager* BarManager() const { return manager_; }
    const platform::TRect& Bounds() const { return bounds_; }

    virtual void CalcBounds(platform::TCanvas* canvas) { (void)canvas; }
    virtual bool IsScreenTipStyle() { return false; }
    virtual void Paint(platform::TCanvas* canvas) { (void)canvas; }
    // The window takes this layout's shape and gets its handle.
    virtual void ApplyToWindow(TdxBarHintWindow* window);

protected:
    TdxBarManager* manager_;
    platform::TRect bounds_;
};

class TdxBarHintViewInfo : public platform::Derive<TdxBarHintViewInfo, TdxBarCustomHintViewInfo> {
public:
    // The text is the hint followed by the shortcut text; none without a hint.
    TdxBarHintViewInfo(TdxBarManager* manager, const std::string& hint, const std::string& shortCut);

    const std::string& Text() const { return text_; }
    void CalcBounds(platform::TCanvas* canvas) override;
    void Paint(platform::TCanvas* canvas) override;
    void ApplyToWindow(TdxBarHintWindow* window) override;

    virtual void AddMargins(platform::TSize& size);
    virtual platform::TRect TextRect();
    virtual void DrawHintText(platform::TCanvas* canvas);
    // The manager's font, or the system status font, in the hint colour.
    virtual void ApplyHintFont(TdxBarHintWindow* window);

private:
    std::string text_;
};

// One text in the painter's screen-tip look.
class TdxBarLikeHintScreenTipViewInfo
    : public platform::Derive<TdxBarLikeHintScreenTipViewInfo, TdxBarHintViewInfo> {
public:
    TdxBarLikeHintScreenTipViewInfo(TdxBarManager* manager, TdxBarPainter* painter, const std::string& hint,
                                    const std::string& shortCut);

    bool IsScreenTipStyle() override { return true; }
    void Paint(platform::TCanvas* canvas) override;
    void AddMargins(platform::TSize& size) override;
    platform::TRect TextRect() override;

private:
    TdxBarPainter* painter_;
};

// The work area of the monitor under the mouse, where hints wrap.
platform::TRect HintWorkArea();

}  // namespace bars
