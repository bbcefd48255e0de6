// The hint window: a small top-level popup of our own drawing that shows a
// tool tip under the mouse without taking the activation, and the record
// the application fills before it shows one.
#pragma once

#include <string>

#include "platform/forms/custom_control.h"

namespace platform {

class THintWindow : public Derive<THintWindow, TCustomControl> {
public:
    explicit THintWindow(TComponent* owner);
    static void DeclareMessages(TMessageMap<THintWindow>& map);

    // Shows the text in the screen rectangle (kept on the screen), above
    // every other window and without activating.
    virtual void ActivateHint(TRect rect, const std::string& text);
    // As ActivateHint; descendants use the data.
    virtual void ActivateHintData(TRect rect, const std::string& text, void* data);
    // The window's size for the text wrapped at `maxWidth`, at (0, 0).
    virtual TRect CalcHintRect(int maxWidth, const std::string& text, void* data);
    // Hides the window by destroying it; the next activation makes it again.
    void ReleaseHandle();
    // Whether the window is shown now.
    bool IsHintShowing();

protected:
    void CreateParams(TCreateParams& params) override;
    void Paint() override;

private:
    void WMNCHitTest(TMessage& m);
};

using THintWindowClass = ClassRef<THintWindow>;

// What the application knows of a hint about to be shown; CM_HINTSHOW
// carries a pointer to it in LParam and OnShowHint may change it.
struct THintInfo {
    TControl* HintControl = nullptr;
    THintWindowClass HintWindowClass;
    TPoint HintPos;             // the window's top-left on the screen
    int HintMaxWidth = 0;       // where the text wraps
    TColor HintColor = clInfoBk;
    TRect CursorRect;           // the hint stays while the mouse is in it (client coordinates)
    TPoint CursorPos;           // the mouse in the control's client coordinates
    int ReshowTimeout = 0;      // when above 0, the hint is asked for again after this long
    int HideTimeout = 0;        // the hint hides after this long
    std::string HintStr;
    void* HintData = nullptr;
};

}  // namespace platform
