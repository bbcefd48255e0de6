// The extra buttons of a bar's floating caption: each has a glyph, a hint,
// a key tip, a screen tip and a click event, and a state the bar window
// sets from the mouse (normal, disabled, hot, pressed). The collection hit
// tests them and keeps their states in step with the cursor.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/rtl/event.h"
#include "ui/bars/core/bar_types.h"
#include "ui/foundation/core/sorted_collection.h"

namespace platform {
class TBitmap;
class TComponent;
}  // namespace platform

namespace foundation {
class TcxFreeNotificator;
}

namespace bars {

class TdxBarControl;
class TdxBarScreenTip;

enum TdxBarCaptionButtonState : int { cbsNormal = 0, cbsDisabled = 1, cbsHot = 2, cbsPressed = 4 };

class TdxBarCaptionButton : public platform::Derive<TdxBarCaptionButton, foundation::TcxInterfacedCollectionItem> {
public:
    explicit TdxBarCaptionButton(platform::TCollection* collection);
    ~TdxBarCaptionButton() override;
    void Assign(platform::TPersistent* source) override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    const std::string& Hint() const { return hint_; }
    void SetHint(const std::string& value) { hint_ = value; }
    const std::string& KeyTip() const { return keyTip_; }
    void SetKeyTip(const std::string& value) { keyTip_ = value; }
    TdxBarScreenTip* ScreenTip() const { return screenTip_; }
    void SetScreenTip(TdxBarScreenTip* value);
    platform::TBitmap* Glyph() const { return glyph_.get(); }
    void SetGlyph(platform::TBitmap* value);
    const platform::TRect& Rect() const { return rect_; }
    void SetRect(const platform::TRect& rect) { rect_ = rect; }
    int State() const { return state_; }
    void SetState(int state);
    // The button's hint while it is hot; false otherwise.
    bool GetHint(std::string& hint) const;
    void Click();
    // The keyboard navigation has this button selected.
    bool KeyboardSelected() const { return keyboardSelected_; }
    void SetKeyboardSelected(bool value) { keyboardSelected_ = value; }

    platform::TNotifyEvent OnClick;

private:
    bool enabled_ = true;
    std::string hint_;
    std::string keyTip_;
    TdxBarScreenTip* screenTip_ = nullptr;
    std::unique_ptr<platform::TBitmap> glyph_;
    std::unique_ptr<foundation::TcxFreeNotificator> notificator_;
    platform::TRect rect_{};
    int state_ = cbsNormal;
    bool keyboardSelected_ = false;
};

class TdxBarCaptionButtons : public platform::Derive<TdxBarCaptionButtons, foundation::TcxOwnedInterfacedCollection> {
public:
    explicit TdxBarCaptionButtons(platform::TPersistent* owner);
    TdxBarCaptionButton* Add() { return static_cast<TdxBarCaptionButton*>(TCollection::Add()); }
    TdxBarCaptionButton* Items(int index) const { return static_cast<TdxBarCaptionButton*>(TCollection::Items(index)); }
    // Enabled buttons under the point (or selected by the keyboard) become
    // pressed or hot; the others normal. Disabled buttons keep their state.
    void UpdateStates(platform::TPoint point, bool pressed);
    // The first enabled button holding the point; -1 for none.
    int ButtonAt(platform::TPoint point) const;
    // The union of the buttons' rectangles.
    platform::TRect Bounds() const;
};

// Places the caption buttons of the window's bar (window coordinates):
// squares of the close button's size in one line of a floating caption, the
// last ending where the customize or the close button begins. Docked bars
// and buttons without room get empty rectangles.
void LayOutCaptionButtons(TdxBarControl* window);
// The enabled caption buttons under the point (window coordinates) turn
// hot, the others normal; the frame repaints when one changed.
void HotCaptionButtonsAt(TdxBarControl* window, platform::TPoint point);

}  // namespace bars
