// The fixture of the customization dialog tests: a manager with three
// toolbars, four categories and thirty commands with Russian captions, the
// categories interleaved in the manager's item list; the real dialog behind
// the manager's customizing switch; a designer that plays the form
// designer while designing; and recorded message boxes.
#pragma once

#include <string>
#include <vector>

#include "ui/bars/customize/bar_designer.h"
#include "ui/bars/windows/tests/windows_test_support.h"

namespace platform {
class TCustomListBox;
}

namespace bars {
class TdxBarCustomizationForm;
}

namespace bars::testing {

// The designer of the development environment as the dialog sees it.
class FakeDesigner : public IdxBarDesigner {
public:
    bool CanDeleteComponent(platform::TComponent* component) override;
    void FillSelection(TdxComponentVector& list) override { list.insert(list.end(), selection.begin(), selection.end()); }
    bool SelectedState(platform::TComponent* component) override { return HasInSelection(component); }
    bool HasInSelection(platform::TComponent* component) override;
    void ChangeSelection(platform::TComponent* component, int) override { selection = {component}; }
    void ReplaceSelection(const TdxComponentVector& list) override;
    void DesignerRequest(platform::TComponent* component) override { requests.push_back(component); }
    std::string UniqueComponentName(const std::string& base) override { return base + "1"; }

    TdxComponentVector selection;
    TdxComponentVector requests;
    std::vector<platform::TComponent*> undeletable;
    int replacements = 0;
};

class CustomizeTest : public WindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    // Switches the manager into design mode with the fake designer.
    void Design();
    // Opens the dialog through the manager's customizing switch.
    TdxBarCustomizationForm* Open();
    void CloseDialog();
    // The rows of a list as their texts.
    static std::vector<std::string> Rows(platform::TCustomListBox* list);
    // The captions of the manager's items of a category, in item-list order.
    std::vector<std::string> CategoryCaptions(int category);
    void SaveWindow(platform::TWinControl* control, const std::string& name);

    std::vector<TdxBar*> bars;
    std::vector<TdxBarButton*> items;
    FakeDesigner designer;
};

// The message boxes asked, and the answer each gets.
struct RecordedBoxes {
    static std::vector<std::string> texts;
    static int answer;
};

}  // namespace bars::testing
