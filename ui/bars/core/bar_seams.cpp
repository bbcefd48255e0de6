// The installed seams of the bars, the live managers' hooks and hint
// window, and the painters' answer for the frame of a floating bar.
#include "ui/bars/core/bar_seams.h"

#include "ui/bars/hooks/bar_hooks.h"
#include "ui/bars/painters/bar_painter.h"

namespace bars {

namespace {

TdxBarSeams& Defaults() {
    static TdxBarSeams defaults;
    return defaults;
}

TdxBarSeams* installed = nullptr;

}  // namespace

void TdxBarSeams::InstallHooks() { InstallBarHooks(); }

void TdxBarSeams::RemoveHooks() { RemoveBarHooks(); }

void TdxBarSeams::CreateHintWindow() { CreateSharedHintWindow(); }

void TdxBarSeams::FreeHintWindow() { FreeSharedHintWindow(); }

platform::SIZE TdxBarSeams::FloatBorderSize(TdxBarPainter* painter, TdxBar* bar, bool sizeGrip) {
    if (!painter) return {0, 0};
    platform::TRect sizes;
    painter->BarBorderSizes(bar, dsNone, sizeGrip, sizes);
    return {sizes.Left + sizes.Right, sizes.Top + sizes.Bottom};
}

TdxBarSeams& BarSeams() { return installed ? *installed : Defaults(); }

void SetBarSeams(TdxBarSeams* seams) { installed = seams; }

}  // namespace bars
