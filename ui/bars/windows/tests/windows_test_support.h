// The fixture of the bar window tests: a headless form with a bar manager
// drawn by the base painter, button and separator controls registered, and
// dock sites that stand in for the real ones: a panel per side that stacks
// its bars one per row and cuts a bar to its width.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/forms/image_list.h"
#include "platform/forms/panel.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/bars/core/tests/bars_test_support.h"

namespace bars {
class TdxBarButton;
class TdxBarControl;
}  // namespace bars

namespace bars::testing {

// A stand-in dock site: a panel aligned to its side of the form.
struct TestDockSite {
    platform::TPanel* panel = nullptr;
    std::weak_ptr<void> panelAlive;
    TdxBarManager* manager = nullptr;
    TdxBarDockingStyle side = dsTop;
    bool automatic = true;
    bool acceptsBars = true;
    std::vector<TdxBarControl*> windows;
};

class TestDockSeams : public RecordingServices {
public:
    TestDockSite* SiteOf(TdxDockControl* site) { return reinterpret_cast<TestDockSite*>(site); }
    static TdxDockControl* Handle(TestDockSite* site) { return reinterpret_cast<TdxDockControl*>(site); }

    TdxDockControl* CreateAutomaticDockSite(TdxBarManager* manager, TdxBarDockingStyle side) override;
    void FreeDockSite(TdxDockControl* site) override;
    TdxBarManager* DockSiteManager(TdxDockControl* site) override { return SiteOf(site)->manager; }
    TdxBarDockingStyle DockSiteStyle(TdxDockControl* site) override { return SiteOf(site)->side; }
    bool IsAutomaticDockSite(TdxDockControl* site) override { return SiteOf(site)->automatic; }
    bool DockSiteHasWindow(TdxDockControl*) override { return true; }
    platform::TComponent* DockSiteComponent(TdxDockControl* site) override { return SiteOf(site)->panel; }
    void DockBarAt(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT clientPoint) override;
    void UpdateDockSiteLayout(TdxDockControl* site) override;
    bool DockingZoneContains(TdxDockControl* site, platform::POINT screenPoint) override;
    bool DockSiteCanDockBar(TdxDockControl* site, TdxBar*) override { return SiteOf(site)->acceptsBars; }
    void MoveBarInSite(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT screenPoint) override;
    void UndockBar(TdxDockControl* site, TCustomdxBarControl* control, bool layout) override;
    void DockBar(TdxDockControl* site, TCustomdxBarControl* control, platform::POINT screenPoint, bool layout) override;

    std::vector<std::unique_ptr<TestDockSite>> sites;
    std::vector<std::string> calls;
    bool laying = false;
};

class WindowsTest : public BarsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // A button with a caption (and image) linked at the end of the bar.
    TdxBarButton* AddButton(TdxBar* bar, const std::string& caption, int imageIndex = -1, bool beginGroup = false);
    // A bar docked at the side (dsNone floats it), not yet shown.
    TdxBar* AddBar(const std::string& caption, TdxBarDockingStyle side, int row = 0);
    TdxBarControl* WindowOf(TdxBar* bar);
    // Where a client point of the window lies on the screen.
    platform::TPoint ScreenPoint(TdxBarControl* window, platform::TPoint client);
    void SaveScreen(const std::string& name);
    std::uint32_t ScreenPixelAt(TdxBarControl* window, platform::TPoint client);
    // The bounds of the pixels of a client rectangle of the window drawn in
    // the colour (screen order, red in the high byte); empty for none.
    platform::TRect InkIn(TdxBarControl* window, const platform::TRect& rect, std::uint32_t color);
    // The bounds of the dark pixels inside a rectangle of a window: antialiased
    // text in the button text's black need not reach that exact colour.
    platform::TRect DarkInkIn(TdxBarControl* window, const platform::TRect& rect);
    // A system colour in the screen's order.
    static std::uint32_t ScreenColor(int sysColorIndex);
    TestDockSite* Site(TdxBarDockingStyle side);

    // Set before SetUp: the form is an MDI frame.
    bool mdiFrame = false;
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    TestDockSeams seams;
    std::unique_ptr<platform::TCustomImageList> images;
};

}  // namespace bars::testing
