// Non-client metrics tests: the fonts and sizes reported, the record size
// check, and the broadcast of a change.
#include <cstring>

#include "platform/user/system.h"
#include "platform/user/tests/test_support.h"

namespace platform::testing {
namespace {

using Strings = std::vector<std::string>;

// Reads the non-client metrics through SystemParametersInfo, checks them against expected values,
// then writes a changed record and checks that a window is told. The test that writes keeps the
// record it read first and puts it back at the end.
class MetricsTest : public WindowTest {};

TEST_F(MetricsTest, NonClientMetricsGiveTheMessageFontAndRefuseAWrongRecordSize) {
  NONCLIENTMETRICS m;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  EXPECT_STREQ(m.lfMessageFont.lfFaceName, "Tahoma");
  EXPECT_EQ(m.lfMessageFont.lfHeight, -11);
  EXPECT_EQ(m.lfCaptionFont.lfWeight, FW_BOLD);
  EXPECT_EQ(m.iScrollWidth, GetSystemMetrics(SM_CXVSCROLL));
  NONCLIENTMETRICS wrong;
  // Four bytes more than the record holds: the call must fail on the size the record itself
  // states.
  wrong.cbSize = sizeof wrong + 4;
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, &wrong, 0));
  EXPECT_FALSE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, 0, nullptr, 0));
}

TEST_F(MetricsTest, SettingNonClientMetricsIsBroadcast) {
  Make("T", WS_POPUP, 0, 0, 10, 10);
  NONCLIENTMETRICS m;
  ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof m, &m, 0));
  NONCLIENTMETRICS saved = m;
  m.lfMessageFont.lfHeight = -13;
  // Drops what was logged before the change, so the log read below shows only what followed the
  // set call.
  ClearLog();
  ASSERT_TRUE(SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof m, &m, 0));
  EXPECT_EQ(Log({WM_SETTINGCHANGE}), Strings{"T:0x001A"});
  NONCLIENTMETRICS now;
  SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof now, &now, 0);
  EXPECT_EQ(now.lfMessageFont.lfHeight, -13);
  SystemParametersInfo(SPI_SETNONCLIENTMETRICS, sizeof saved, &saved, 0);
}

}  // namespace
}  // namespace platform::testing
