// The navigator's layout, painting and mouse handling: one view info per
// visible button, hot, pressed and focused buttons, the auto-repeat of the
// prior and next record buttons, the delayed hint; and the notifier through
// which data controls refresh their navigators.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/rtl/object.h"
#include "ui/controls/lists/navigator_buttons.h"
#include "ui/foundation/painters/painter_types.h"

namespace platform {
class THintWindow;
}

namespace foundation {
class TcxCanvas;
class TcxCustomLookAndFeelPainter;
class TcxTimer;
}

namespace controls {

struct TcxNavigatorButtonViewInfo {
    TcxNavigatorButton* Button = nullptr;
    platform::TRect Bounds{};
    // As last evaluated.
    bool Enabled = true;
    std::string Hint;
};

class TcxNavigatorViewInfo : public platform::Derive<TcxNavigatorViewInfo, platform::TObject> {
public:
    TcxNavigatorViewInfo(IcxNavigatorOwner* host, bool inPlace);
    ~TcxNavigatorViewInfo() override;

    void MarkDirty() { dirty_ = true; }
    bool Dirty() const { return dirty_; }
    // Lays out in the host's bounds, then evaluates each button's enabled
    // state and hint.
    void Recalculate();
    // Sizes the buttons for the given room (the glyph height is added to
    // each button's height when `addGlyphHeight`); `width` and `height`
    // become the navigator's size.
    void Arrange(int& width, int& height, bool addGlyphHeight);

    int ButtonCount() const { return static_cast<int>(buttons_.size()); }
    TcxNavigatorButtonViewInfo* ButtonInfo(int index) const { return buttons_.at(static_cast<std::size_t>(index)).get(); }
    TcxNavigatorButtonViewInfo* ButtonAt(const platform::TPoint& p) const;
    TcxNavigatorButtonViewInfo* FindViewInfo(TcxNavigatorButton* button) const;
    TcxNavigatorButtonViewInfo* HotButton() const { return hot_; }
    TcxNavigatorButtonViewInfo* PressedButton() const { return pressed_; }
    bool Selected() const { return selected_; }
    bool HintShowing() const { return hintShowing_; }
    platform::THintWindow* HintWindow() const { return hintWindow_; }

    void MouseDown(int x, int y);
    void TrackMouseMove(int x, int y);
    void MouseUp(int x, int y);
    void Paint();
    void UpdateEnabledStates();

    foundation::TcxButtonState ButtonState(const TcxNavigatorButtonViewInfo* info) const;
    // Falls back to the first visible button; none without buttons.
    TcxNavigatorButtonViewInfo* FocusedButton();
    void SetFocusedButton(TcxNavigatorButtonViewInfo* info);
    void InvalidateButton(const TcxNavigatorButtonViewInfo* info) const;

private:
    void PaintButton(foundation::TcxCanvas* canvas, TcxNavigatorButtonViewInfo* info, int position);
    void UpdateSelected();
    void PressTimerFired(platform::TObject* sender);
    void HintTimerFired(platform::TObject* sender);
    // Hides the hint and, with `show`, shows the hot button's one.
    void UpdateHint(bool show);
    void HideHint();
    const foundation::TcxCustomLookAndFeelPainter* Painter() const;

    IcxNavigatorOwner* host_;
    bool inPlace_;
    std::vector<std::unique_ptr<TcxNavigatorButtonViewInfo>> buttons_;
    TcxNavigatorButtonViewInfo* hot_ = nullptr;
    TcxNavigatorButtonViewInfo* pressed_ = nullptr;
    bool dirty_ = true;
    TcxNavigatorButton* focused_ = nullptr;
    bool selected_ = false;
    platform::THintWindow* hintWindow_ = nullptr;
    bool hintShowing_ = false;
    std::unique_ptr<foundation::TcxTimer> pressTimer_;
    std::unique_ptr<foundation::TcxTimer> hintTimer_;
};

// What the notifier asks of a registered navigator.
class IcxNavigatorListener {
public:
    // Re-reads the state of the data control.
    virtual void RefreshNavigator() = 0;

protected:
    ~IcxNavigatorListener() = default;
};

class TcxNavigatorControlNotifier : public platform::Derive<TcxNavigatorControlNotifier, platform::TObject> {
public:
    void AddNavigator(IcxNavigatorListener* navigator);
    void RemoveNavigator(IcxNavigatorListener* navigator);
    void NotifyAll();

private:
    std::vector<IcxNavigatorListener*> navigators_;
};

}  // namespace controls
