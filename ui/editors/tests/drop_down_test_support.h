// The fixture of the drop-down editor tests: a shown form on the headless
// screen, key presses and clicks that run the loop until the posted popup
// show has arrived, and a drop-down kind whose popup content has a fixed
// size.
#pragma once

#include <memory>

#include "platform/forms/form.h"
#include "ui/editors/drop_down_edit.h"
#include "ui/editors/tests/editors_test_support.h"

namespace editors::testing {

class TFixedContentEdit : public TcxCustomDropDownEdit {
public:
    explicit TFixedContentEdit(platform::TComponent* owner, bool isInplace = false)
        : TcxCustomDropDownEdit(owner, isInplace) {}
    bool CanDropDown() override { return true; }
    void GetPopupContentSize(platform::TSize& size) override { size = content; }
    platform::TSize content{120, 60};
};

class DropDownTest : public EditorsTest {
protected:
    void SetUp() override;
    void TearDown() override;
    void Focus(platform::TWinControl* control);
    void Press(unsigned vk);
    void PressWith(unsigned modifier, unsigned vk);
    void Type(const std::string& text);
    // Screen point of a control's client point.
    platform::TPoint ScreenOf(platform::TControl* control, platform::TPoint p);
    void ClickAt(platform::TControl* control, platform::TPoint p);
    void Run() { platform::HeadlessBackend::ProcessMessages(); }
    // Dispatches the queued messages up to the first of the kind, leaving
    // what was posted while handling it.
    static void DispatchThrough(unsigned message);

    platform::TForm* form = nullptr;
};

}  // namespace editors::testing
