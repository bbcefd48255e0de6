// The fixture of the design tests: the bar window fixture with edit items
// shown (the customizing popup's name edit), and the design controller's
// items freed after each test.
#pragma once

#include "ui/bars/windows/tests/windows_test_support.h"

namespace bars::testing {

class DesignTest : public WindowsTest {
protected:
    void SetUp() override;
    void TearDown() override;
};

}  // namespace bars::testing
