// The fixture of the bar tests: the control test screen with the bars'
// units started, and a services object that records what the manager asks
// of the bar windows, dock sites and hint window.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "ui/bars/core/bar_services.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace bars::testing {

class RecordingServices : public TdxBarServices {
public:
    std::vector<std::string> calls;
    bool hintShowing = false;
    bool throwOnInstallHooks = false;

    void InstallHooks() override;
    void RemoveHooks() override { calls.push_back("RemoveHooks"); }
    void CreateHintWindow() override { calls.push_back("CreateHintWindow"); }
    void FreeHintWindow() override { calls.push_back("FreeHintWindow"); }
    bool IsHintWindowShowing() override { return hintShowing; }
    void HideHintWindow() override;
    void ShowHint(TdxBarManager* manager, bool show, const std::string& text, platform::TObject* object) override;
    void StopHintTimers(TdxBarManager*) override { calls.push_back("StopHintTimers"); }
    void SetDockControlRedraw(TdxDockControl*, bool redraw) override;
    void DockControlChanged(TdxDockControl*, TdxDockControlChange change) override;
    void BarWindowsChanged(TdxBarManager*, TdxBarWindowsChange change) override;
    void ApplyDeferredBarChanges(TdxBarManager*, TCustomdxBarControl*, bool full) override;
    void ClearDeferredRepaints(TdxBarManager*) override { calls.push_back("ClearDeferredRepaints"); }
    void SetCustomizationFormVisible(TdxBarManager*, bool visible) override;
    void RefreshCustomizationFormOptions() override { calls.push_back("RefreshCustomizationFormOptions"); }
    void RefreshCustomizationFormHelpButton() override { calls.push_back("RefreshCustomizationFormHelpButton"); }
    bool IsBarPopupMenu(platform::TComponent* component) override;
    void PopupMenuAt(platform::TComponent* menu, int x, int y) override;
    bool PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short shortCut) override;
    int Count(const std::string& call) const;

    // The components that count as bar popup menus, and those whose items
    // run a shortcut.
    std::vector<platform::TComponent*> popupMenus;
    std::vector<platform::TComponent*> menusWithShortCut;
};

// A folder of its own for the running test that also stands in for the
// user's settings folder (where the registry is kept); both end with it.
class ScratchSettingsDir {
public:
    explicit ScratchSettingsDir(const std::string& kind);
    ~ScratchSettingsDir();
    ScratchSettingsDir(const ScratchSettingsDir&) = delete;
    ScratchSettingsDir& operator=(const ScratchSettingsDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
    std::optional<std::string> savedConfig_;
};

class BarsTest : public foundation::testing::ControlsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string OutputPath(const std::string& name) const;

    RecordingServices* services = nullptr;
};

}  // namespace bars::testing
