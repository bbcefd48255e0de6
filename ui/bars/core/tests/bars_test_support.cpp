// The bar test fixture.
#include "ui/bars/core/tests/bars_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <unistd.h>

#include "platform/rtl/component.h"

#include "ui/bars/core/bar_item_registry.h"
#include "ui/bars/core/units.h"
#include "ui/foundation/theme/units.h"

namespace bars::testing {

// Records requests made through the bar seams as plain strings and sets up the surroundings of a
// bar test. Most overrides log the call first and then, if the flag of their group is on, pass it
// to TdxBarSeams; with the flag off the log is all that happens. Some answer from lists or
// functions the test fills in. BarsTest installs the recorder for the length of a test, and
// ScratchSettingsDir redirects the settings folder while it exists.
void RecordingServices::InstallHooks() {
    calls.push_back("InstallHooks");
    // Thrown after the call is logged and before the real hooks are touched, so a test sees the
    // attempt and nothing is left installed.
    if (throwOnInstallHooks) throw std::runtime_error("hooks refused");
    if (realHooks) TdxBarSeams::InstallHooks();
}

void RecordingServices::RemoveHooks() {
    calls.push_back("RemoveHooks");
    // realHooks has to keep its value between installing and removing; switched off in between,
    // the real hooks would stay.
    if (realHooks) TdxBarSeams::RemoveHooks();
}

void RecordingServices::CreateHintWindow() {
    calls.push_back("CreateHintWindow");
    if (realHooks) TdxBarSeams::CreateHintWindow();
}

void RecordingServices::FreeHintWindow() {
    calls.push_back("FreeHintWindow");
    if (realHooks) TdxBarSeams::FreeHintWindow();
}

// A query, so it is not logged. Without realHints the answer is the flag kept by ShowHint and
// HideHintWindow.
bool RecordingServices::IsHintWindowShowing() { return realHints ? TdxBarSeams::IsHintWindowShowing() : hintShowing; }

void RecordingServices::HideHintWindow() {
    calls.push_back("HideHintWindow");
    hintShowing = false;
    if (realHints) TdxBarSeams::HideHintWindow();
}

void RecordingServices::ShowHint(TdxBarManager* manager, bool show, const std::string& text, platform::TObject* object) {
    // The text is part of the entry: hiding a hint "Open" is logged as "HideHint Open".
    calls.push_back(std::string(show ? "ShowHint " : "HideHint ") + text);
    hintShowing = show;
    if (realHints) TdxBarSeams::ShowHint(manager, show, text, object);
}

void RecordingServices::StopHintTimers(TdxBarManager* manager) {
    calls.push_back("StopHintTimers");
    if (realHints) TdxBarSeams::StopHintTimers(manager);
}

void RecordingServices::SetDockControlRedraw(TdxDockControl*, bool redraw) {
    calls.push_back(redraw ? "Redraw on" : "Redraw off");
}

void RecordingServices::DockControlChanged(TdxDockControl*, TdxDockControlChange change) {
    // The change is logged as its number in the enum, so reordering the enum alters the strings
    // tests compare with.
    calls.push_back("DockControlChanged " + std::to_string(static_cast<int>(change)));
}

void RecordingServices::BarWindowsChanged(TdxBarManager*, TdxBarWindowsChange change) {
    calls.push_back("BarWindowsChanged " + std::to_string(static_cast<int>(change)));
}

void RecordingServices::ApplyDeferredBarChanges(TdxBarManager* manager, TCustomdxBarControl* changed, bool full) {
    calls.push_back(full ? "Apply full" : "Apply");
    if (realDeferredChanges) TdxBarSeams::ApplyDeferredBarChanges(manager, changed, full);
}

void RecordingServices::ClearDeferredRepaints(TdxBarManager* manager) {
    calls.push_back("ClearDeferredRepaints");
    if (realDeferredChanges) TdxBarSeams::ClearDeferredRepaints(manager);
}

void RecordingServices::SetCustomizationFormVisible(TdxBarManager* manager, bool visible) {
    calls.push_back(visible ? "CustomizationForm shown" : "CustomizationForm hidden");
    if (realCustomizationForm) TdxBarSeams::SetCustomizationFormVisible(manager, visible);
}

void RecordingServices::RefreshCustomizationFormOptions() {
    calls.push_back("RefreshCustomizationFormOptions");
    if (realCustomizationForm) TdxBarSeams::RefreshCustomizationFormOptions();
}

void RecordingServices::RefreshCustomizationFormHelpButton() {
    calls.push_back("RefreshCustomizationFormHelpButton");
    if (realCustomizationForm) TdxBarSeams::RefreshCustomizationFormHelpButton();
}

// Only components the test has put in popupMenus count; the real seams are not asked.
bool RecordingServices::IsBarPopupMenu(platform::TComponent* component) {
    return std::find(popupMenus.begin(), popupMenus.end(), component) != popupMenus.end();
}

void RecordingServices::PopupMenuAt(platform::TComponent* menu, int x, int y) {
    calls.push_back("Popup " + menu->Name() + " at " + std::to_string(x) + "," + std::to_string(y));
    // Returns at once when onPopup is unset, so no menu loop holds up the test.
    if (onPopup) onPopup();
}

TdxBarItemLinks* RecordingServices::PopupMenuItemLinks(platform::TComponent* menu) {
    return menuLinks ? menuLinks(menu) : TdxBarSeams::PopupMenuItemLinks(menu);
}

bool RecordingServices::PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short) {
    calls.push_back("ShortCut " + menu->Name());
    // Logged whatever the answer. The shortcut itself is ignored: a listed menu accepts any key.
    return std::find(menusWithShortCut.begin(), menusWithShortCut.end(), menu) != menusWithShortCut.end();
}

int RecordingServices::Count(const std::string& call) const {
    // Counts entries equal to the whole string, so "Apply" does not include "Apply full".
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
}

ScratchSettingsDir::ScratchSettingsDir(const std::string& kind) {
    // The name joins kind, process id and test name, so test processes running side by side do not
    // share a folder. It needs a running test, as current_test_info is null outside one.
    path_ = std::filesystem::temp_directory_path() /
            (kind + "_" + std::to_string(::getpid()) + "_" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears what an earlier run may have left. A second object of the same kind in one test would
    // get the same path and empty it.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
    // Copied before setenv, which may invalidate the pointer from getenv. A variable that was not
    // set leaves savedConfig_ without a value, and the destructor then unsets it again.
    if (const char* config = std::getenv("XDG_CONFIG_HOME")) savedConfig_ = config;
    setenv("XDG_CONFIG_HOME", path_.c_str(), 1);
}

ScratchSettingsDir::~ScratchSettingsDir() {
    if (savedConfig_)
        setenv("XDG_CONFIG_HOME", savedConfig_->c_str(), 1);
    else
        unsetenv("XDG_CONFIG_HOME");
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void BarsTest::SetUp() {
    ControlsTest::SetUp();
    // Each test registers the kinds it shows, some through stand-in controls.
    SetBarItemKindsRegistration([](TdxBarItemList&) {});
    bars::AddBarsUnits();
    // services has to name the recorder that is installed; a fixture that installs its own must
    // change both.
    services = &recording;
    SetBarSeams(&recording);
}

void BarsTest::TearDown() {
    // Taken out before the base TearDown, so calls made while it cleans up no longer reach the
    // recorder.
    SetBarSeams(nullptr);
    services = nullptr;
    ControlsTest::TearDown();
    SetBarItemKindsRegistration(nullptr);
}

std::string BarsTest::OutputPath(const std::string& name) const {
    // Only joins the path; it does not create the folder.
    return std::string(BARS_TEST_OUTPUT_DIR) + "/" + name;
}

}  // namespace bars::testing
