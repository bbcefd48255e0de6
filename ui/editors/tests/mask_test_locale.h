// The fixture of the mask tests: Russian case mapping and the fixed default
// format settings, whatever the process locale.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/rtl/formatsettings.h"
#include "platform/rtl/textcase.h"

namespace editors::testing {

class MaskLocaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLocale_ = platform::CollationLocale();
        platform::SetCollationLocale("ru");
    }
    void TearDown() override { platform::SetCollationLocale(savedLocale_); }

private:
    std::string savedLocale_;
    platform::TFormatSettingsGuard settings_{platform::DefaultFormatSettings()};
};

}  // namespace editors::testing
