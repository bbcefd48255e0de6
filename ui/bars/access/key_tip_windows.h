// The small windows that show key tips over the bar elements while the
// keyboard navigation is in key-tip mode, and the set of them that a window
// showing key tips hands to the navigation.
#pragma once

#include <string>
#include <vector>

#include "platform/forms/hint_window.h"
#include "ui/bars/access/key_tip_data.h"

namespace bars {

// One tip: its text centred in a framed box in the hint colours, greyed for
// a disabled element. It never takes the focus and lets the mouse through.
class TdxBarKeyTipWindow : public platform::Derive<TdxBarKeyTipWindow, platform::THintWindow> {
public:
    TdxBarKeyTipWindow(const std::string& text, bool enabled);

    const std::string& Text() const { return text_; }
    bool Enabled() const { return enabled_; }
    // The window's size for its text: never narrower than high.
    platform::TSize TipSize();
    // Shows the window placed against the base point (screen) by the
    // alignment codes, kept on the screen.
    void ShowAt(const platform::TPoint& basePoint, int horzAlign, int vertAlign);

    // Where a tip of the size stands against the base point: code 2 centres
    // it on the point, 3 ends it there, any other code starts it there.
    static platform::TRect PlaceTip(const platform::TSize& size, const platform::TPoint& basePoint, int horzAlign,
                                    int vertAlign);

protected:
    void Paint() override;

private:
    std::string text_;
    bool enabled_;
};

// The key-tip windows of one window that shows key tips: made and freed as
// the navigation shows and hides the tips; those still shown go with it.
class TdxBarKeyTipWindowsManager : public IdxBarKeyTipWindowsManager {
public:
    TdxBarKeyTipWindowsManager() = default;
    ~TdxBarKeyTipWindowsManager();
    TdxBarKeyTipWindowsManager(const TdxBarKeyTipWindowsManager&) = delete;
    TdxBarKeyTipWindowsManager& operator=(const TdxBarKeyTipWindowsManager&) = delete;

    platform::TObject* CreateKeyTipWindow(const std::string& text, const platform::TPoint& basePoint, int horzAlign,
                                          int vertAlign, bool enabled) override;
    void DestroyKeyTipWindow(platform::TObject* window) override;

    // The windows shown now, in the order they were made.
    const std::vector<TdxBarKeyTipWindow*>& Windows() const { return windows_; }

private:
    std::vector<TdxBarKeyTipWindow*> windows_;
};

}  // namespace bars
