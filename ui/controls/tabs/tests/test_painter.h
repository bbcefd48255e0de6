// A painter of fixed metrics for the tab tests: tab widths from a table
// (by tab index), height 20, 16-pixel navigator buttons at the strip's end,
// flat drawing; registered as style 1 "Test".
#pragma once

#include <vector>

#include "ui/controls/tabs/tab_painter.h"
#include "ui/controls/tabs/tab_control.h"

namespace controls::testing {

struct TestMetrics {
    std::vector<int> widths;  // by Tabs index; missing entries are 60
    int along = 0;            // spacing between tabs of a row
    int across = 0;           // spacing between rows
    int minWidth = 10;
    bool rotation = true;
    bool selectedRowToFront = true;
    int layouts = 0;  // layout passes begun
    bool failLayout = false;  // a layout pass raises
    bool multiSelect = false;
};

TestMetrics& Metrics();
extern const TcxPCPainterClass kTestPainterClass;
extern const TcxPCPainterClass kSecondPainterClass;  // style 2 "Other", no rotation

}  // namespace controls::testing
