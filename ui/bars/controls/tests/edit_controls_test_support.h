// The fixture of the in-place edit tests: the main road's frame and bars
// with the real hooks, and a toolbar of its own holding a captioned edit
// and a combo of route kinds, driven by injected mouse and keys.
#pragma once

#include <string>
#include <vector>

#include "ui/bars/manager/tests/manager_test_support.h"

namespace bars {
class TdxBarCombo;
class TdxBarComboControl;
class TdxBarEdit;
class TdxBarEditControl;
}  // namespace bars

namespace bars::testing {

class EditControlsTest : public ManagerRoadTest {
protected:
    void SetUp() override;

    TdxBarItemLink* LinkOf(TdxBarItem* item);
    TdxBarEditControl* EditControl();
    TdxBarComboControl* ComboControl();
    // Clicks the middle of a part of the item's control.
    void ClickPart(TdxBarItem* item, int part);
    // Starts editing the item by a click on its edit box.
    void BeginEditing(TdxBarItem* item);
    platform::HWND EditWindowOf(TdxBarItem* item);
    // The text the item's edit window holds.
    std::string WindowText(TdxBarItem* item);

    TdxBar* editBar = nullptr;
    TdxBarEdit* edit = nullptr;
    TdxBarCombo* combo = nullptr;
    TdxBarItemLink* editLink = nullptr;
    TdxBarItemLink* comboLink = nullptr;
    std::vector<std::string> events;
};

}  // namespace bars::testing
