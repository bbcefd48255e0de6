// The fixture of the manager tests: the main form's bars on an MDI frame
// (a menu bar and a toolbar whose buttons count their clicks), the real
// thread hooks and hint window, and route-list children with managers of
// their own.
#pragma once

#include <map>
#include <string>

#include "platform/rtl/shortcut.h"
#include "ui/bars/windows/tests/windows_test_support.h"

namespace bars {
class TdxBarButton;
}

namespace bars::testing {

// A route-list window: an MDI child with its own manager and toolbar.
struct RouteChild {
    platform::TForm* form = nullptr;
    TdxBarManager* manager = nullptr;
    TdxBar* toolBar = nullptr;
    TdxBar* menuBar = nullptr;
};

class ManagerRoadTest : public WindowsTest {
protected:
    ManagerRoadTest() { mdiFrame = true; }
    void SetUp() override;
    void TearDown() override;

    // A button that counts its clicks under its caption.
    TdxBarButton* CountingButton(TdxBar* bar, const std::string& caption, platform::TShortCut shortCut = 0);
    // An MDI child with its own manager, a toolbar with one counting button
    // and, when asked, a main menu bar.
    RouteChild AddChild(const std::string& caption, bool withMenu = false);
    void Press(platform::UINT vk);
    void Chord(platform::UINT modifier, platform::UINT vk);
    platform::TPoint Centre(TCustomdxBarControl* window, TdxBarItemLink* link);
    TdxBarItemControl* Selected(TdxBar* bar);

    TdxBar* menuBar = nullptr;
    TdxBar* toolBar = nullptr;
    std::map<std::string, int> clicks;
};

}  // namespace bars::testing
