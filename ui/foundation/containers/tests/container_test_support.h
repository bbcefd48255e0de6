// The fixture of the container tests: the headless screen and the forms,
// with the painters, the look-and-feel, the control units, the container
// utilities and the popup hooks started.
#pragma once

#include "platform/forms/tests/forms_test_support.h"
#include "platform/rtl/units.h"
#include "ui/foundation/containers/container_utils.h"
#include "ui/foundation/containers/custom_popup_window.h"
#include "ui/foundation/controls/message_windows.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/painters/painter_resources.h"

namespace foundation::testing {

class ContainerUnitsTest : public platform::testing::FormsTest {
protected:
    void SetUp() override {
        FormsTest::SetUp();
        AddPainterUnits();
        AddLookAndFeelUnits();
        AddControlsUnits();
        AddContainerUtilityUnits();
        AddPopupWindowUnits();
        platform::InitializeUnits();
    }
    void TearDown() override {
        platform::FinalizeUnits();
        FormsTest::TearDown();
    }
};

}  // namespace foundation::testing
