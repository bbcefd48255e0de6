// The keyboard navigation of the bars: the element selected from the
// keyboard outside a bar window, the key tips (waiting for them after a lone
// Alt, showing them, narrowing them by typed letters, running the element of
// a complete tip) and the keys that move the selection. One controller lives
// in the process.
#pragma once

#include <memory>
#include <string>

#include "ui/bars/access/key_tip_data.h"
#include "ui/bars/core/bar_types.h"

namespace foundation {
class TcxTimer;
}

namespace bars {

class TdxBarAccessibilityHelper;

class TdxBarNavigationController {
public:
    TdxBarNavigationController();
    ~TdxBarNavigationController();
    TdxBarNavigationController(const TdxBarNavigationController&) = delete;
    TdxBarNavigationController& operator=(const TdxBarNavigationController&) = delete;

    // A key for the selected element (`selected` and `parent` stand for the
    // controller's own when null).
    void HandleKey(unsigned key, unsigned shift, TdxBarAccessibilityHelper* selected = nullptr,
                   TdxBarAccessibilityHelper* parent = nullptr);
    bool WantsKey(unsigned key, unsigned shift);
    bool IsMenuKey(unsigned key);
    // The arrows, and Tab while Ctrl is up.
    static bool IsArrowOrTabKey(unsigned key, unsigned shift);

    // Raises EdxException for no root, and for another root while waiting.
    void StartKeyTipsWaiting(TdxBarAccessibilityHelper* root);
    void StopKeyTipsWaiting(bool show);
    void ShowKeyTips(TdxBarAccessibilityHelper* container, const std::string& typedText);
    void EndKeyTips();
    void StopKeyboardHandling();
    void SelectDefault(TdxBarAccessibilityHelper* root);
    void ChangeSelectedObject(bool byTab, TdxBarAccessibilityHelper* next, TdxBarAccessibilityHelper* old);
    void UnassignObject(TdxBarAccessibilityHelper* object);
    // The base helpers' own selection.
    void AssignSelected(TdxBarAccessibilityHelper* object, TdxBarAccessibilityHelper* parent);

    // The selected element of the navigation window, else the remembered
    // one; likewise its parent.
    TdxBarAccessibilityHelper* SelectedObject();
    TdxBarAccessibilityHelper* SelectedObjectParent();
    bool HasRememberedSelection() const { return selected_ || selectedParent_; }
    // The active bar window unless it is customizing or has no helper.
    TCustomdxBarControl* NavigationBarControl();
    bool IsNavigationBarControl(TCustomdxBarControl* control);

    bool KeyTipsWaiting() const { return waitingRoot_ != nullptr; }
    bool InKeyTipMode() const { return activeContainer_ != nullptr; }
    bool NavigationMode() const { return navigationMode_; }
    void ResetNavigationMode() { navigationMode_ = false; }
    TdxBarAccessibilityHelper* ActiveContainer() const { return activeContainer_; }
    const std::string& TypedText() const { return typedText_; }
    const TdxBarKeyTipDataList& KeyTips() const { return keyTips_; }

private:
    // A tip that begins with the typed text was found; a complete enabled
    // one runs (a copy: running may rebuild the tips).
    struct Match {
        bool accepted = false;
        bool found = false;
        bool runs = false;
        TdxBarKeyTipInfo tip;
    };
    Match MatchKeyTip(unsigned key, unsigned shift);
    void ProcessKeyTipChar(unsigned key, unsigned shift, const Match& match);
    void EscapeKeyTips();
    void HideKeyTips();
    void ShowTipWindows();
    void WaitingTimerFired();
    void DropTimer();
    std::string KeyCharacter(unsigned key, unsigned shift) const;

    TdxBarAccessibilityHelper* selected_ = nullptr;
    TdxBarAccessibilityHelper* selectedParent_ = nullptr;
    bool navigationMode_ = false;
    TdxBarAccessibilityHelper* waitingRoot_ = nullptr;
    std::unique_ptr<foundation::TcxTimer> waitingTimer_;
    TdxBarAccessibilityHelper* activeContainer_ = nullptr;
    TdxBarKeyTipDataList keyTips_;
    std::string typedText_;
    bool handlingKey_ = false;
};

// The controller of the process.
TdxBarNavigationController& BarNavigationController();

}  // namespace bars
