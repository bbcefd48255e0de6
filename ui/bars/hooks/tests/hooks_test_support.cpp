// The hook test fixture.
#include "ui/bars/hooks/tests/hooks_test_support.h"

#include <algorithm>
#include <map>

#include "platform/forms/application.h"
#include "platform/forms/form.h"
#include "platform/rtl/shortcut.h"
#include "platform/user/input.h"
#include "platform/user/messages.h"
#include "platform/user/styles.h"
#include "platform/user/window.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_windows.h"
#include "ui/bars/hooks/bar_hooks.h"

namespace bars::testing {

using namespace platform;

namespace {

constexpr const char* RecordingClass = "HookTestRecordingWindow";

// A function-local static is built on first use, so the map is ready whenever the first window
// needs it. Asking for an unknown handle adds an empty list.
std::map<HWND, std::vector<UINT>>& Received() {
    static std::map<HWND, std::vector<UINT>> received;
    return received;
}

// The message is noted before the entry is erased; the other way round the note would create the
// entry again. WM_NCDESTROY is the last message a window gets, so a handle that is used again
// later starts with an empty list.
LRESULT RecordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    Received()[hwnd].push_back(msg);
    if (msg == WM_NCDESTROY) Received().erase(hwnd);
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Distinct addresses that stand for the key-tip roots of the managers.
char RootTokens[8];

}  // namespace

HWND CreateRecordingWindow(HWND parent, const TRect& bounds, bool child) {
    WNDCLASS wc;
    // The class is registered by the first call and found by the later ones, so it outlasts the
    // single test.
    if (!GetClassInfo(nullptr, RecordingClass, &wc)) {
        wc.lpfnWndProc = RecordingProc;
        wc.lpszClassName = RecordingClass;
        RegisterClass(wc);
    }
    HWND window = CreateWindowEx(0, RecordingClass, "", (child ? WS_CHILD : WS_POPUP) | WS_VISIBLE, bounds.Left,
                                 bounds.Top, bounds.Width(), bounds.Height(), parent);
    // Creating the window already sends it messages. They are dropped so that the counts start
    // with what the test does.
    Received()[window].clear();
    return window;
}

// The reference leads into the map and lets a test clear the list. It holds until the window is
// destroyed, since other windows coming and going do not move a map's entries.
std::vector<UINT>& ReceivedMessages(HWND window) { return Received()[window]; }

int CountReceived(HWND window, UINT message) {
    const auto& list = Received()[window];
    return static_cast<int>(std::count(list.begin(), list.end(), message));
}

void RecordingHookSeams::HandleNavigationKey(WPARAM key, unsigned) {
    calls.push_back("Navigate " + std::to_string(key));
}

void RecordingHookSeams::StartKeyTipWait(TdxBarAccessibilityHelper*) { calls.push_back("WaitForKeyTips"); }

// Clears LoneAlt whether or not the tips are shown, so the state of a lone Alt ends with the wait
// in either case.
void RecordingHookSeams::FinishKeyTipWait(bool show) {
    BarHookFlags().LoneAlt = false;
    calls.push_back(show ? "ShowKeyTips" : "StopWaiting");
}

// Turns the token's address back into its index: the root at RootTokens[0] is written as
// "SelectDefault 0", a null root as "SelectDefault none".
void RecordingHookSeams::SelectDefaultElement(TdxBarAccessibilityHelper* root) {
    const auto index = reinterpret_cast<char*>(root) - RootTokens;
    calls.push_back("SelectDefault " + (root ? std::to_string(index) : std::string("none")));
}

// A manager outside withMainMenu has no root. The fixture enters the main manager alone, so Alt
// pressed in the child's form has to find the frame's menu.
TdxBarAccessibilityHelper* RecordingHookSeams::RootKeyTipContainer(TdxBarManager* manager) {
    if (!withMainMenu.count(manager)) return nullptr;
    const int index = manager->Name() == "main" ? 0 : 1;
    return reinterpret_cast<TdxBarAccessibilityHelper*>(&RootTokens[index]);
}

// Closing hands the active place to the parent and the parent's manager, or to nothing when there
// is no parent. onClose runs last and so sees the new active window.
void RecordingHookSeams::CloseBarControl(TCustomdxBarControl* control) {
    FakeBarControl* fake = FakeBarControl::Of(control);
    calls.push_back("Close " + fake->name);
    SetActiveBarWindow(fake->parent ? fake->parent->AsControl() : nullptr,
                       fake->parent ? fake->parent->manager : nullptr);
    if (onClose) onClose();
}

TCustomdxBarControl* RecordingHookSeams::BarControlOfWindow(HWND window) {
    for (FakeBarControl* control : barControls)
        if (window && control->window == window) return control->AsControl();
    return nullptr;
}

void RecordingHookSeams::BarControlMouseMove(TCustomdxBarControl* control, POINT client) {
    calls.push_back("MouseMove " + FakeBarControl::Of(control)->name + " " + std::to_string(client.X) + "," +
                    std::to_string(client.Y));
}

TCustomdxBarControl* RecordingHookSeams::ParentBarControl(TCustomdxBarControl* control) {
    FakeBarControl* parent = FakeBarControl::Of(control)->parent;
    return parent ? parent->AsControl() : nullptr;
}

// The request is recorded before the answer is known, so refused shortcuts show up in the calls
// too. For an accepted one the handler runs inside this call, which is how tests get code to run
// in the middle of the hook.
bool RecordingHookSeams::ExecuteItemShortCut(TdxBarManager* manager, int shortCut) {
    calls.push_back("ShortCut " + Name(manager) + " " + ShortCutToText(static_cast<TShortCut>(shortCut)));
    if (!shortCuts.count(shortCut)) return false;
    if (onShortCut) onShortCut();
    return true;
}

TdxBarItemLink* RecordingHookSeams::FindShortCutLink(TdxBarManager* manager, WPARAM key, unsigned shift) {
    calls.push_back("Accelerator " + Name(manager) + " " + std::to_string(key) + (shift ? " shifted" : ""));
    // Any non-null address stands for a link; the hooks only pass it on.
    return acceleratorKeys.count(key) ? reinterpret_cast<TdxBarItemLink*>(&RootTokens[4]) : nullptr;
}

// Uses another token than FindShortCutLink, so the second link differs from the first. Nothing is
// recorded here.
TdxBarItemLink* RecordingHookSeams::NextLinkWithAccelerator(TdxBarItemLink*, WPARAM key, unsigned) {
    return sharedAccelerators.count(key) ? reinterpret_cast<TdxBarItemLink*>(&RootTokens[5]) : nullptr;
}

// Recording is off unless a test asks for it, as the owner's messages would mix with the call
// lists the tests compare exactly. The callback runs either way.
void RecordingHookSeams::HandleOwnerMessage(TdxBarManager* manager, HWND, UINT message, WPARAM, LPARAM) {
    if (recordOwnerMessages) calls.push_back("Owner " + Name(manager) + " " + std::to_string(message));
    if (onOwnerMessage) onOwnerMessage(manager, message);
}

void RecordingHookSeams::OwnerWindowHook(TdxBarManager* manager, HWND, UINT message, WPARAM, LPARAM) {
    if (recordOwnerMessages) calls.push_back("Children of " + Name(manager) + " " + std::to_string(message));
}

void RecordingHookSeams::CheckMDIState(TdxBarManager* manager, LPARAM) { calls.push_back("MDIState " + Name(manager)); }

// The seams go in before the first manager is made, because the first manager brings the hooks and
// the hint window with it. At the end the focus lies in routeEdit and the record of calls is
// empty.
void HooksTest::SetUp() {
    BarsTest::SetUp();
    // The real hooks put in.
    seams.realHooks = true;
    // The seams object is also the recording services, so counts such as that of CreateHintWindow
    // are read from the same object.
    services = &seams;
    SetBarHookSeams(&seams);
    SetBarSeams(&seams);
    // The lambda compares with the fixture's fields when it is called, so it may be set while both
    // managers are still null.
    seams.nameOf = [this](TdxBarManager* manager) {
        return manager == mainManager ? std::string("main") : manager == childManager ? std::string("child") : "other";
    };

    frame = Application->CreateForm<TForm>();
    frame->SetBounds(0, 0, 640, 480);
    frame->SetFormStyle(fsMDIForm);
    frame->Show();
    Pump();
    mainManager = new TdxBarManager(frame);
    mainManager->SetName("main");
    seams.withMainMenu.insert(mainManager);

    routeList = new TForm(Application);
    routeList->SetBounds(10, 10, 300, 200);
    routeList->SetFormStyle(fsMDIChild);
    Pump();
    childManager = new TdxBarManager(routeList);
    childManager->SetName("child");
    routeListButton = CreateRecordingWindow(routeList->Handle(), {0, 0, 100, 24});

    // This form gets no manager. Keys typed into its edit have to reach the frame's manager, which
    // is the case most key tests start from.
    routeWindow = new TForm(Application);
    routeWindow->SetBounds(40, 40, 300, 200);
    routeWindow->SetFormStyle(fsMDIChild);
    Pump();
    routeEdit = CreateRecordingWindow(routeWindow->Handle(), {10, 10, 150, 34});
    SetFocus(routeEdit);
    Pump();
    TakeCalls();
}

void HooksTest::TearDown() {
    SetActiveBarWindow(nullptr, nullptr);
    delete routeWindow;
    delete routeList;
    SetBarHookSeams(nullptr);
    SetBarSeams(nullptr);
    BarHookFlags() = TdxBarHookFlags{};
    BarsTest::TearDown();
}

void HooksTest::Down(UINT vk) {
    screen->KeyDown(vk);
    Pump();
}

void HooksTest::Up(UINT vk) {
    screen->KeyUp(vk);
    Pump();
}

// The swap empties the record as it is read, so two calls in a row never return the same entries.
std::vector<std::string> HooksTest::TakeCalls() {
    std::vector<std::string> taken;
    taken.swap(seams.calls);
    return taken;
}

// Counts the WM_SYSKEY messages as well, because keys pressed with Alt, and F10, arrive in that
// form. One key pressed and released counts 2.
int HooksTest::KeyMessages(HWND window) const {
    return CountReceived(window, WM_KEYDOWN) + CountReceived(window, WM_KEYUP) + CountReceived(window, WM_SYSKEYDOWN) +
           CountReceived(window, WM_SYSKEYUP);
}

}  // namespace bars::testing
