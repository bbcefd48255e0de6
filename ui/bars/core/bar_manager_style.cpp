// The bar manager's style, painter, brushes, recent-use count and update
// lock.
#include "platform/base/intmath.h"
#include "platform/forms/change_link.h"
#include "platform/gdi/gdi.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_colors.h"
#include "ui/bars/core/bar_drawing.h"
#include "ui/bars/core/bar_lookup.h"
#include "ui/bars/core/bar_manager.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/core/bar_seams.h"
#include "ui/foundation/lookandfeel/look_and_feel.h"
#include "ui/foundation/theme/color_math.h"
#include "ui/foundation/theme/office11_colors.h"
#include "ui/foundation/theme/theme_manager.h"

namespace bars {

namespace {

// Works out which style the manager really draws in and keeps the painter, brushes and update lock
// that go with it. A change of style runs through StyleChanged, which makes a new painter for
// RealStyle and then has the bar windows, the customization form and the dock controls follow. A
// change of system colors rebuilds the brushes instead and keeps the painter. The lock is a
// counter, so locks nest, and the outermost pair alone switches redrawing; UnlockUpdateEx also
// applies the changes held back meanwhile.
TdxBarManagerStyle StyleOfKind(foundation::TcxLookAndFeelKind kind) {
    switch (kind) {
    case foundation::lfStandard: return bmsStandard;
    case foundation::lfUltraFlat: return bmsFlat;
    case foundation::lfOffice11: return bmsOffice11;
    default: return bmsEnhanced;
    }
}

}  // namespace

TdxBarRealStyle TdxBarManager::RealStyle() const {
    // Under bmsUseLookAndFeel the native style wins over a skin, and a skin over the kind. The
    // casts need both enumerations to give the same number to the same style, so a value inserted
    // in one must be matched in the other.
    switch (style_) {
    case bmsXP: return foundation::AreVisualStylesAvailable() ? brsXP : brsEnhanced;
    case bmsUseLookAndFeel:
        if (lookAndFeel_->NativeStyle() && foundation::AreVisualStylesAvailable()) return brsXP;
        if (lookAndFeel_->SkinPainter()) return brsSkin;
        return static_cast<TdxBarRealStyle>(StyleOfKind(lookAndFeel_->Kind()));
    default: return static_cast<TdxBarRealStyle>(style_);
    }
}

// Unlike RealStyle this does not ask for a skin: with one set, the kind decides what is stored.
TdxBarManagerStyle TdxBarManager::RealStyleForStore() const {
    if (style_ != bmsUseLookAndFeel) return style_;
    if (lookAndFeel_->NativeStyle() && foundation::AreVisualStylesAvailable()) return bmsXP;
    return StyleOfKind(lookAndFeel_->Kind());
}

const platform::TClassInfo* TdxBarManager::PainterClassForStyle() const { return BarPainterClass(RealStyle()).Class; }

const platform::TClassInfo* TdxBarManager::DefaultPainterClass() const { return painterClass_; }

void TdxBarManager::FreePainter() {
    // The release function came with the class that made this painter, so the painter has to go
    // before the three fields are given new values.
    if (painter_ && painterRelease_) painterRelease_(painter_);
    painter_ = nullptr;
    painterClass_ = nullptr;
    painterRelease_ = nullptr;
}

void TdxBarManager::RecreatePainter() {
    themeAvailable_ = foundation::AreVisualStylesAvailable();
    FreePainter();
    const TdxBarPainterClass painterClass = BarPainterClass(RealStyle());
    // With no creator for the style, the manager is left without a painter, as FreePainter has
    // just cleared it.
    if (!painterClass.Create) return;
    painter_ = painterClass.Create(lookAndFeel_->SkinPainter());
    painterClass_ = painterClass.Class;
    painterRelease_ = painterClass.Release;
}

void TdxBarManager::StyleChanged() {
    // RealStyle and RecreatePainter go through lookAndFeel_, which may already be gone during
    // destruction.
    if (IsDestroying() && !lookAndFeel_) return;
    // The former value is put back, not false, so a nested call does not clear the flag for the
    // call around it.
    const bool wasChanging = changingStyle_;
    changingStyle_ = true;
    try {
        // The painter comes first, so that the windows told next already find the new one.
        RecreatePainter();
        BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::ApplyStyle);
        BarSeams().RefreshCustomizationForm();
        RefreshAll();
    } catch (...) {
        changingStyle_ = wasChanging;
        throw;
    }
    changingStyle_ = wasChanging;
}

void TdxBarManager::LookAndFeelChanged(foundation::TcxLookAndFeel*, foundation::TcxLookAndFeelValues) {
    if (!IsDestroying()) StyleChanged();
}

void TdxBarManager::SyncLookAndFeel(foundation::TcxLookAndFeel* target) const {
    if (!target) return;
    // Cleared first because the cases set only what they need: the XP case sets just the native
    // flag, and an earlier skin name would otherwise stay.
    target->ResetAssignedValues();
    target->SetSkinName(std::string());
    switch (RealStyle()) {
    case brsFlat:
        target->SetNativeStyle(false);
        target->SetKind(foundation::lfUltraFlat);
        break;
    case brsXP: target->SetNativeStyle(true); break;
    case brsOffice11:
        target->SetNativeStyle(false);
        target->SetKind(foundation::lfOffice11);
        break;
    case brsSkin: target->Assign(lookAndFeel_.get()); break;
    default:
        target->SetNativeStyle(false);
        target->SetKind(foundation::lfFlat);
        break;
    }
}

void TdxBarManager::RefreshAll() {
    for (TdxDockControl* control : dockControls_)
        BarSeams().DockControlChanged(control, TdxDockControlChange::ManagerChanged);
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::Refresh);
}

platform::TColor TdxBarManager::LightColor(int p1, int p2, int p3) const {
    return foundation::MixSystemLightColor(p1, p2, p3);
}

void TdxBarManager::CreateBrushes() {
    // Lets a repeated call neither leak the old brushes nor register as a user of the Office 11
    // colors twice.
    FreeBrushes();
    const platform::TColor colors[5] = {FlatToolbarBorderColor(), FlatToolbarFaceColor(), FlatToolbarMixColor1(),
                                        FlatToolbarMixColor2(), FlatToolbarMixColor3()};
    // ColorToRGB turns a system color into its present value, so the brush does not follow later
    // changes. SystemColorsChanged therefore makes them anew.
    for (int i = 0; i < 5; ++i) flatBrushes_[i] = platform::CreateSolidBrush(platform::ColorToRGB(colors[i]));
    if (foundation::AreVisualStylesAvailable()) themedBrush_ = platform::CreateSolidBrush(ThemedToolbarFill());
    foundation::AddOffice11ColorsUser();
    office11ColorsUser_ = true;
}

void TdxBarManager::FreeBrushes() {
    for (platform::HBRUSH& brush : flatBrushes_) {
        if (brush) platform::DeleteObject(brush);
        brush = nullptr;
    }
    if (themedBrush_) platform::DeleteObject(themedBrush_);
    themedBrush_ = nullptr;
    // The flag pairs each removal with one registration, so freeing twice is harmless to the count
    // of users.
    if (office11ColorsUser_) foundation::RemoveOffice11ColorsUser();
    office11ColorsUser_ = false;
}

void TdxBarManager::SystemColorsChanged() {
    // The brushes and color tables are renewed before RefreshAll, so the repaint does not use the
    // old ones.
    UpdateScreenColorDepth();
    RebuildDitheredBrush();
    CreateBrushes();
    foundation::RecalcOffice11Colors();
    RefreshAll();
    BarSeams().BarWindowsChanged(this, TdxBarWindowsChange::Shadows);
}

void TdxBarManager::CalcRecentUseCount() {
    const int p = mostRecentItemsPercents_;
    // From 100 up the loop below would never end, as its product could not become positive.
    if (p >= 100) {
        recentUseCount_ = 0;
        return;
    }
    // Finds the smallest n for which n * (100 - p) / 100 reaches 1 in whole numbers: 80 percent
    // gives 5, since 4 * 20 / 100 is still 0, and 95 percent gives 20.
    int n = 1;
    while (n * (100 - p) / 100 <= 0) ++n;
    recentUseCount_ = n;
}

// ---- Update lock ---------------------------------------------------------

void TdxBarManager::SetRedrawOfDockControls(bool redraw) {
    for (TdxDockControl* control : dockControls_) BarSeams().SetDockControlRedraw(control, redraw);
}

void TdxBarManager::LockUpdate(bool suspendRedraw) {
    // Only the first lock can suspend redrawing; the argument of a nested call has no effect.
    if (++lockUpdate_ == 1 && suspendRedraw) SetRedrawOfDockControls(false);
}

void TdxBarManager::UnlockUpdate(bool resumeRedraw) {
    // An unlock without its lock is ignored, so the count does not fall below zero.
    if (lockUpdate_ == 0) return;
    if (--lockUpdate_ == 0 && resumeRedraw && !IsDestroying()) SetRedrawOfDockControls(true);
}

void TdxBarManager::UnlockUpdateEx(bool full, bool resumeRedraw) {
    if (lockUpdate_ == 0) return;
    // The count goes down during destruction too, but then the dock controls and pending changes
    // are left alone.
    if (--lockUpdate_ != 0 || IsDestroying()) return;
    if (resumeRedraw) SetRedrawOfDockControls(true);
    ApplyPendingChanges(full);
}

void TdxBarManager::ApplyPendingChanges(bool full) {
    // Taken out of the field before the calls below, so a submenu noted while they run is kept for
    // the next unlock.
    TCustomdxBarControl* changed = changedSubMenu_;
    changedSubMenu_ = nullptr;
    try {
        BarSeams().ApplyDeferredBarChanges(this, changed, full);
        for (auto it = dockControls_.rbegin(); it != dockControls_.rend(); ++it)
            BarSeams().DockControlChanged(*it, TdxDockControlChange::AfterUpdate);
    } catch (...) {
        // The deferred repaints are dropped on failure as well as on success, so none is left over
        // for a later update.
        BarSeams().ClearDeferredRepaints(this);
        throw;
    }
    BarSeams().ClearDeferredRepaints(this);
}

}  // namespace bars
