// The read-only view of a tab control that its painter reads, and the free
// geometry helpers of the painters.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/geometry.h"
#include "ui/controls/tabs/tab_types.h"

namespace platform {
class TFont;
class TWinControl;
}  // namespace platform

namespace foundation {
class TcxCanvas;
}

namespace controls {

class TcxCustomTabControl;
class TcxTab;

class TcxPCPainterParentInfo {
public:
    explicit TcxPCPainterParentInfo(TcxCustomTabControl* control) : control_(control) {}

    // The active page (a page control's), or none.
    platform::TWinControl* ParentActivePage() const;
    foundation::TcxCanvas* ParentCanvas() const;
    platform::TFont* ParentControlFont() const;
    bool TabsApart() const;
    std::uint32_t ParentControlColor() const;
    const platform::TRect& TrailingRowsRect() const;
    const platform::TRect& LeadingRowsRect() const;
    int ParentHeight() const;
    int ParentWidth() const;
    bool ParentHideTabs() const;
    int ParentImageBorder() const;
    int MainTabVisibleIndex() const;
    bool ParentMultiLine() const;
    TcxPCNavigatorButtons VisibleNavigatorButtons() const;
    TcxPCNavigatorButtonState NavigatorButtonState(TcxPCNavigatorButton button) const;
    TcxPCNavigatorPosition ParentNavigatorPosition() const;
    TcxPCOptions ParentOptions() const;
    bool ParentRaggedRight() const;
    bool ParentRotate() const;
    int RowCount() const;
    bool ParentShowFrame() const;
    std::int16_t ParentTabHeight() const;
    std::int16_t ParentTabWidth() const;
    // Rows lie on the side opposite TabPosition.
    bool HasOppositeRows() const;
    TcxTabPosition ParentTabPosition() const;
    int LeadingRowCount() const;
    TcxTab* VisibleTabAt(int visibleIndex) const;
    // The page of a visible tab (a page control's), or none.
    platform::TWinControl* TabPage(int visibleIndex) const;
    // The tab's colour, or its page's when it has none and the options or
    // the painter ask for page colours (never from a page with ParentColor).
    std::uint32_t TabEffectiveColor(int visibleIndex, bool painterUsesPageColor) const;

private:
    TcxCustomTabControl* control_;
};

// The first and last visible index of the line: all tabs when multi-line,
// else the shown range (last -2 when none is shown).
void VisibleTabRangeOfLine(TcxCustomTabControl* control, int& first, int& last);
// Maps a point laid out for a top tab into the same rectangle for another
// side (kind 1 below, 2 left, 3 right).
platform::TPoint TurnPoint(const platform::TRect& rect, const platform::TPoint& point, int kind);
// The extent of a tab's text in a font (the control's font when none).
platform::TSize MeasureTabText(TcxTab* tab, const std::string& text, platform::TFont* font = nullptr);

}  // namespace controls
