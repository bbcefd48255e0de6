// The fixture of the menu tests: the main form of the program on an MDI
// frame, drawn by the enhanced painter with the stored XP style (so menus
// are personalised), its menu bar of four sub-items and their menus.
#pragma once

#include <string>
#include <vector>

#include "ui/bars/windows/tests/windows_test_support.h"

namespace platform {
struct TClassInfo;
}

namespace bars {
class TdxBarSubItem;
class TdxBarSubMenuControl;
}  // namespace bars

namespace bars::testing {

class MenusTest : public WindowsTest {
protected:
    MenusTest() { mdiFrame = true; }
    void SetUp() override;
    void TearDown() override;

    // A sub-item with the caption linked at the end of the links.
    TdxBarSubItem* AddSubItem(TdxBarItemLinks* links, const std::string& caption);
    TdxBarButton* AddCommand(TdxBarItemLinks* links, const std::string& caption, bool beginGroup = false);
    // The open menu of the sub-item, null when closed.
    TdxBarSubMenuControl* MenuOf(TdxBarSubItem* subItem);
    // The screen centre of the link's row in the window that shows it.
    platform::TPoint CentreOf(TdxBarItemLink* link);
    void ClickOn(TdxBarItemLink* link);
    void MoveTo(TdxBarItemLink* link);
    void Key(unsigned vk);
    // The sub-items of the menu bar whose menus are open, by caption.
    std::vector<std::string> OpenMenus();
    // Takes the item kind out of the registry a test put it in.
    static void UnregisterItemClass(const platform::TClassInfo& itemClass);

    TdxBar* menuBar = nullptr;
    TdxBar* toolBar = nullptr;
    // "Маршрут", "Порт", "Окно", "Помощь".
    std::vector<TdxBarSubItem*> menus;
    std::vector<TdxBarButton*> ports;
    std::vector<std::string> clicks;
};

}  // namespace bars::testing
