// Styles 2 "Buttons" (3D push buttons) and 3 "FlatButtons" (flat buttons
// framed only when hot, pressed or selected, with etched separators): tabs
// that behave as buttons.
#pragma once

#include "ui/controls/tabs/standard_tab_painter.h"

namespace controls {

class TcxPCButtonedPainter : public TcxPCStandardPainter {
public:
    using TcxPCStandardPainter::TcxPCStandardPainter;

    platform::TRect TabStripExtension() override;
    std::uint32_t TabBackColor(int visibleIndex) override;
    TcxPCPair TextMargins(int visibleIndex) override;
    TcxPCPair CutTextMargins(int visibleIndex) override { return TextMargins(visibleIndex); }
    platform::TRect ApartTabsMargins() override { return platform::Rect(2, 2, 2, 0); }
    bool IsTabRaised(int visibleIndex) override;
    int NavigatorEdgeOffset() override;
    int NavigatorEndOffset() override;
    platform::TPoint NavigatorGlyphOffset(TcxPCNavigatorButton kind) override;
};

class TcxPCButtonsPainter : public TcxPCButtonedPainter {
public:
    using TcxPCButtonedPainter::TcxPCButtonedPainter;
    static const TcxPCPainterClass kClass;

    int StandardStyle() override { return 1; }
    bool IsTabRaised(int visibleIndex) override;
    void DrawTabShape(TcxTab* tab, int visibleIndex) override;
};

class TcxPCFlatButtonsPainter : public TcxPCButtonedPainter {
public:
    using TcxPCButtonedPainter::TcxPCButtonedPainter;
    static const TcxPCPainterClass kClass;

    int StandardStyle() override { return 2; }
    void DrawTab(int visibleIndex) override;
    void DrawTabShape(TcxTab* tab, int visibleIndex) override;
    // A separator follows the tab (none after the last tab of a row).
    bool HasSeparatorAfter(int visibleIndex);

private:
    void DrawSeparator(int visibleIndex);
};

}  // namespace controls
