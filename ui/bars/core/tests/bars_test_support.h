// The fixture of the bar tests: the control test screen with the bars'
// units started, and seams that record what the manager asks of the bar
// windows, dock sites and hint window.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ui/bars/core/bar_seams.h"
#include "ui/foundation/controls/tests/controls_test_support.h"

namespace bars::testing {

// Records what the manager asks of its hooks, hint window, dock sites, bar
// windows, popup menus and customization form; a fixture lets a group of
// them reach the real answers as well. The pieces' own seams (windows,
// sites, links) keep the real answers unless a fixture's seams override
// them.
class RecordingServices : public TdxBarSeams {
public:
    std::vector<std::string> calls;
    bool hintShowing = false;
    bool throwOnInstallHooks = false;
    // The groups that also reach the real answers.
    bool realHooks = false;             // thread hooks and the shared hint window
    bool realHints = false;             // the hint shown and hidden
    bool realDeferredChanges = false;   // the last unlock's rebuilds
    bool realCustomizationForm = false; // the one dialog of the process

    void InstallHooks() override;
    void RemoveHooks() override;
    void CreateHintWindow() override;
    void FreeHintWindow() override;
    bool IsHintWindowShowing() override;
    void HideHintWindow() override;
    void ShowHint(TdxBarManager* manager, bool show, const std::string& text, platform::TObject* object) override;
    void StopHintTimers(TdxBarManager* manager) override;
    void SetDockControlRedraw(TdxDockControl*, bool redraw) override;
    void DockControlChanged(TdxDockControl*, TdxDockControlChange change) override;
    void BarWindowsChanged(TdxBarManager*, TdxBarWindowsChange change) override;
    void ApplyDeferredBarChanges(TdxBarManager* manager, TCustomdxBarControl* changed, bool full) override;
    void ClearDeferredRepaints(TdxBarManager* manager) override;
    void SetCustomizationFormVisible(TdxBarManager* manager, bool visible) override;
    void RefreshCustomizationFormOptions() override;
    void RefreshCustomizationFormHelpButton() override;
    bool IsBarPopupMenu(platform::TComponent* component) override;
    void PopupMenuAt(platform::TComponent* menu, int x, int y) override;
    TdxBarItemLinks* PopupMenuItemLinks(platform::TComponent* menu) override;
    bool PopupMenuExecuteShortCut(platform::TComponent* menu, unsigned short shortCut) override;
    int Count(const std::string& call) const;

    // The components that count as bar popup menus, and those whose items
    // run a shortcut.
    std::vector<platform::TComponent*> popupMenus;
    std::vector<platform::TComponent*> menusWithShortCut;
    // Runs in place of a popped-up menu's own loop.
    std::function<void()> onPopup;
    // The links a popup menu shows; the menu's own when unset.
    std::function<TdxBarItemLinks*(platform::TComponent*)> menuLinks;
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

    RecordingServices recording;
    // The recording seams installed: these, or a fixture's own.
    RecordingServices* services = nullptr;
};

}  // namespace bars::testing
