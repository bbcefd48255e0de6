// The root tab painter: the display and frame rectangles and the order in
// which the parts of a tab control are painted.
#include "ui/controls/tabs/tab_painter.h"

#include "ui/controls/tabs/tab_control.h"
#include "ui/foundation/graphics/canvas.h"

namespace controls {

using platform::TRect;

TcxPCCustomPainter::TcxPCCustomPainter(TcxCustomTabControl* control)
    : control_(control), parentInfo_(std::make_unique<TcxPCPainterParentInfo>(control)) {}

TcxPCCustomPainter::~TcxPCCustomPainter() = default;

std::uint32_t TcxPCCustomPainter::ClientAreaColor() {
    platform::TWinControl* page = parentInfo_->ParentActivePage();
    if (page == nullptr || page->ParentColor()) return control_->Color();
    return page->Color();
}

void TcxPCCustomPainter::FillClientArea() {
    foundation::TcxCanvas* canvas = control_->Canvas();
    canvas->FillWithColor(DisplayRect(), ClientAreaColor());
}

TRect TcxPCCustomPainter::TabStripExtension() {
    TcxCustomTabControl* c = control_;
    TRect r{};
    if (c->HideTabs() || c->RowCount() == 0) return r;
    const TRect& lead = c->NearRowsRect();
    const TRect& trail = c->FarRowsRect();
    const bool allNear = c->NearRowCount() == c->RowCount();
    switch (c->TabPosition()) {
        case tpTop:
            r.Top = lead.Bottom;
            if (!allNear) r.Bottom = c->Height() - trail.Top;
            break;
        case tpBottom:
            r.Top = c->FrameInfo().stripLength < 1 ? lead.Top : c->Height() - trail.Top;
            if (c->NearRowCount() > 0) r.Bottom = lead.Bottom;
            break;
        case tpLeft:
            r.Top = lead.Right;
            if (!allNear) r.Bottom = c->Width() - trail.Left;
            break;
        case tpRight:
            r.Top = c->FrameInfo().stripLength < 1 ? lead.Left : c->Width() - trail.Left;
            if (c->NearRowCount() > 0) r.Bottom = lead.Right;
            break;
    }
    return r;
}

TRect TcxPCCustomPainter::DisplayInsets() {
    TRect r = TabStripExtension();
    if (FrameVisible()) {
        const int w = FrameWidth();
        r = platform::Rect(r.Left + w, r.Top + w, r.Right + w, r.Bottom + w);
    }
    return r;
}

bool TcxPCCustomPainter::FrameVisible() { return control_->ShowFrame(); }

static TRect Shrink(const TcxCustomTabControl* c, const TRect& insetsForTop) {
    const TRect in = TurnRectToTabSide(insetsForTop, c->TabPosition());
    return NormalizedRect(platform::Rect(in.Left, in.Top, c->Width() - in.Right, c->Height() - in.Bottom));
}

TRect TcxPCCustomPainter::DisplayRect() { return Shrink(control_, DisplayInsets()); }

TRect TcxPCCustomPainter::FrameAreaRect() { return Shrink(control_, TabStripExtension()); }

void TcxPCCustomPainter::PaintParts() {
    if (!control_->HideTabs()) {
        DrawNavigatorButtons();
        DrawTabs();
    }
    DrawFrameAndClient();
}

void TcxPCCustomPainter::DrawFrameAndClient() {
    if (FrameVisible()) DrawFrame();
    FillClientArea();
}

}  // namespace controls
