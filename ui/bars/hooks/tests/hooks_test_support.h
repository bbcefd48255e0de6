// The fixture of the hook tests: the main road's forms (the MDI frame with
// its manager, the route-list child with its own, a route window without
// one) whose focus lies in a recording window, real thread hooks, and
// recording seams that stand in for the navigation controller, the bar
// windows and the managers' handlers.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/user/types.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/tests/bars_test_support.h"
#include "ui/bars/hooks/bar_hook_seams.h"

namespace platform {
class TForm;
}

namespace bars::testing {

// Windows that keep the messages they receive.
platform::HWND CreateRecordingWindow(platform::HWND parent, const platform::TRect& bounds, bool child = true);
std::vector<platform::UINT>& ReceivedMessages(platform::HWND window);
int CountReceived(platform::HWND window, platform::UINT message);

// A stand-in for a bar window: its window handle, manager and parent.
struct FakeBarControl {
    platform::HWND window = nullptr;
    TdxBarManager* manager = nullptr;
    FakeBarControl* parent = nullptr;
    std::string name;
    bool focusedEdit = false;
    bool selectedControl = false;
    // The chain of open windows ends here (a popup of another manager).
    bool chainStops = false;
    // A window of its selected item control (a combo's list).
    platform::HWND ownedWindow = nullptr;
    TCustomdxBarControl* AsControl() { return reinterpret_cast<TCustomdxBarControl*>(this); }
    static FakeBarControl* Of(TCustomdxBarControl* control) { return reinterpret_cast<FakeBarControl*>(control); }
};

class RecordingHookSeams : public TdxBarHookSeams, public RecordingServices {
public:
    std::vector<std::string> calls;
    // The customization form counts as open; a customized bar shows in
    // the control given.
    bool customizationFormOpen = false;
    TdxBar* customizedBar = nullptr;
    TCustomdxBarControl* customizedControl = nullptr;
    // Manager names by pointer, for the records.
    std::function<std::string(TdxBarManager*)> nameOf;
    // Managers with a main menu bar (a key-tip root) and the shortcuts that
    // run an item; the keys the navigation wants.
    std::set<TdxBarManager*> withMainMenu;
    std::set<int> shortCuts;
    std::set<platform::WPARAM> navigationKeys;
    // A link answers the accelerator of these keys; shared ones select.
    std::set<platform::WPARAM> acceleratorKeys;
    std::set<platform::WPARAM> sharedAccelerators;
    std::function<void()> onShortCut;
    std::function<void()> onClose;
    std::function<void(TdxBarManager*, platform::UINT)> onOwnerMessage;
    std::vector<FakeBarControl*> barControls;
    bool recordOwnerMessages = false;

    bool IsKeyboardIdle() override { return navigationKeys.empty() && TdxBarHookSeams::IsKeyboardIdle(); }
    bool NavigationWantsKey(platform::WPARAM key) override { return navigationKeys.count(key) != 0; }
    void HandleNavigationKey(platform::WPARAM key, unsigned) override;
    void StartKeyTipWait(TdxBarAccessibilityHelper* root) override;
    void FinishKeyTipWait(bool show) override;
    void SelectDefaultElement(TdxBarAccessibilityHelper* root) override;
    void EndKeyboardMode() override { calls.push_back("EndKeyboardMode"); }
    TdxBarAccessibilityHelper* RootKeyTipContainer(TdxBarManager* manager) override;
    bool SupportsKeyTips(TdxBarAccessibilityHelper* container) override { return container != nullptr; }

    platform::HWND BarControlWindow(TCustomdxBarControl* control) override { return FakeBarControl::Of(control)->window; }
    TdxBarManager* BarControlManager(TCustomdxBarControl* control) override {
        return FakeBarControl::Of(control)->manager;
    }
    bool HasFocusedEditControl(TCustomdxBarControl* control) override { return FakeBarControl::Of(control)->focusedEdit; }
    void CloseBarControl(TCustomdxBarControl* control) override;
    TCustomdxBarControl* BarControlOfWindow(platform::HWND window) override;
    bool HasSelectedControl(TCustomdxBarControl* control) override {
        return FakeBarControl::Of(control)->selectedControl;
    }
    void BarControlMouseMove(TCustomdxBarControl* control, platform::POINT client) override;
    TCustomdxBarControl* ParentBarControl(TCustomdxBarControl* control) override;
    bool ChainGoesOnAbove(TCustomdxBarControl* control) override { return !FakeBarControl::Of(control)->chainStops; }
    bool IsSelectedControlWindow(TCustomdxBarControl* control, platform::HWND window) override {
        return window && FakeBarControl::Of(control)->ownedWindow == window;
    }

    bool ExecuteItemShortCut(TdxBarManager* manager, int shortCut) override;
    TdxBarItemLink* FindShortCutLink(TdxBarManager* manager, platform::WPARAM key, unsigned shift) override;
    TdxBarItemLink* NextLinkWithAccelerator(TdxBarItemLink* link, platform::WPARAM key, unsigned shift) override;
    bool IsLinkItemEnabled(TdxBarItemLink* link) override { return link != nullptr; }
    bool ActsOnAccelerator(TdxBarItemLink*) override { return true; }
    void SelectLinkControl(TdxBarItemLink*) override { calls.push_back("SelectLink"); }
    void ClickLinkControl(TdxBarItemLink*) override { calls.push_back("ClickLink"); }
    void HandleOwnerMessage(TdxBarManager* manager, platform::HWND window, platform::UINT message,
                            platform::WPARAM wParam, platform::LPARAM lParam) override;
    void OwnerWindowHook(TdxBarManager* manager, platform::HWND window, platform::UINT message,
                         platform::WPARAM wParam, platform::LPARAM lParam) override;
    void CheckMDIState(TdxBarManager* manager, platform::LPARAM lParam) override;
    void CustomizationFormFollowOwner(const platform::WINDOWPOS& position) override {
        calls.push_back("Follow " + std::to_string(position.x) + "," + std::to_string(position.y));
    }
    void ComboIndexChosen(TdxBarCustomCombo*, int index) override { calls.push_back("Chosen " + std::to_string(index)); }

    bool CustomizationFormExists() override { return customizationFormOpen; }
    TCustomdxBarControl* BarControlOfBar(TdxBar* bar) override {
        return bar && bar == customizedBar ? customizedControl : nullptr;
    }

    std::string Name(TdxBarManager* manager) const { return manager && nameOf ? nameOf(manager) : "none"; }
};

class HooksTest : public BarsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Delivers the key now.
    void Down(platform::UINT vk);
    void Up(platform::UINT vk);
    void Press(platform::UINT vk) { Down(vk), Up(vk); }
    std::vector<std::string> TakeCalls();
    // The key messages the focused recording window received.
    int KeyMessages(platform::HWND window) const;

    RecordingHookSeams seams;
    platform::TForm* frame = nullptr;
    platform::TForm* routeList = nullptr;
    platform::TForm* routeWindow = nullptr;
    TdxBarManager* mainManager = nullptr;
    TdxBarManager* childManager = nullptr;
    platform::HWND routeEdit = nullptr;
    platform::HWND routeListButton = nullptr;
};

}  // namespace bars::testing
