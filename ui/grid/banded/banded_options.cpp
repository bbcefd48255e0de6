// The banded view's options, styles and background bitmaps.
#include "ui/grid/banded/banded_options.h"

#include <algorithm>

#include "ui/foundation/painters/custom_painter.h"
#include "ui/grid/banded/banded_table_view.h"
#include "ui/grid/banded/bands.h"
#include "ui/grid/core/store_value.h"
#include "ui/grid/table/custom_table_styles.h"

namespace grid {

namespace {

// The band area's colours and the separator's when no colour is set.
constexpr platform::TColor kBandAreaColor = platform::clBtnShadow;
constexpr platform::TColor kBandAreaTextColor = platform::clBtnFace;
// SeparatorColor falls back to this while the option still holds clDefault.
constexpr platform::TColor kFixedSeparatorColor = platform::clBtnText;

}  // namespace

// Like the other setters here, it asks the view for an update only when Store returns true. The
// argument of Changed says how much has to be redone, so an option that starts to affect sizes
// needs a stronger one than vcRepaint.
void TcxGridBandedTableOptionsBehavior::SetBandHeaderHints(bool value) {
    if (Store(bandHeaderHints_, value)) Changed(vcRepaint);
}

// The band option is taken from a source of this same class, through the setter so that the view
// hears of it. The table's part runs for every source, so a plain table's options can be assigned
// too.
void TcxGridBandedTableOptionsBehavior::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableOptionsBehavior*>(source))
        SetBandHeaderHints(other->BandHeaderHints());
    TcxGridTableOptionsBehavior::Assign(source);
}

// --- Customizing -------------------------------------------------------------------------

void TcxGridBandedTableOptionsCustomize::SetBandHiding(bool value) {
    if (Store(bandHiding_, value)) Changed(vcRepaint);
}
void TcxGridBandedTableOptionsCustomize::SetBandMoving(bool value) {
    if (Store(bandMoving_, value)) Changed(vcRepaint);
}
void TcxGridBandedTableOptionsCustomize::SetBandSizing(bool value) {
    if (Store(bandSizing_, value)) Changed(vcRepaint);
}
void TcxGridBandedTableOptionsCustomize::SetBandsQuickCustomization(bool value) {
    // Asks for vcSize, where the neighbouring band switches are content with vcRepaint.
    if (Store(bandsQuickCustomization_, value)) Changed(vcSize);
}
void TcxGridBandedTableOptionsCustomize::SetBandsQuickCustomizationMaxDropDownCount(int value) {
    // Clamped before it is stored, so -3 arrives as 0 and the field is never negative.
    if (Store(bandsQuickCustomizationMaxDropDownCount_, std::max(value, 0))) Changed(vcRepaint);
}
void TcxGridBandedTableOptionsCustomize::SetBandsQuickCustomizationReordering(
    TcxGridQuickCustomizationReordering value) {
    if (Store(bandsReordering_, value)) Changed(vcRepaint);
}
void TcxGridBandedTableOptionsCustomize::SetColumnVertSizing(bool value) {
    if (Store(columnVertSizing_, value)) Changed(vcLayout);
}
void TcxGridBandedTableOptionsCustomize::SetNestedBands(bool value) {
    if (Store(nestedBands_, value)) Changed(vcRepaint);
}

// Reordering needs a flat, unfixed list. One band that is not a leaf, or a fixed band, rules it
// out even in design mode. After that, design mode or qcrEnabled allows it, and qcrDefault follows
// band moving. With the starting values (qcrDefault, moving on) and three unfixed leaf bands the
// answer is true; SetBandMoving(false) makes it false, while qcrEnabled would keep it true.
bool TcxGridBandedTableOptionsCustomize::BandsReorderingAllowed() const {
    auto* view = static_cast<TcxGridBandedTableView*>(GridView());
    TcxGridBands* bands = view->Bands();
    for (int i = 0; i < bands->Count(); ++i)
        if (!bands->Items(i)->IsLeaf()) return false;
    if (bands->HasFixedBands()) return false;
    return view->InDesignMode() || bandsReordering_ == qcrEnabled || (bandsReordering_ == qcrDefault && bandMoving_);
}

// Each value passes through its setter, so the limits hold and a changed option notifies on its
// own. A new option has to be added here as well, or it is lost when settings are copied.
void TcxGridBandedTableOptionsCustomize::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableOptionsCustomize*>(source)) {
        SetBandHiding(other->BandHiding());
        SetBandMoving(other->BandMoving());
        SetBandSizing(other->BandSizing());
        SetBandsQuickCustomization(other->BandsQuickCustomization());
        SetBandsQuickCustomizationMaxDropDownCount(other->BandsQuickCustomizationMaxDropDownCount());
        SetBandsQuickCustomizationReordering(other->BandsQuickCustomizationReordering());
        SetColumnVertSizing(other->ColumnVertSizing());
        SetNestedBands(other->NestedBands());
    }
    TcxGridTableOptionsCustomize::Assign(source);
}

// --- View --------------------------------------------------------------------------------

void TcxGridBandedTableOptionsView::SetBandCaptionsInColumnAlternateCaption(bool value) {
    // Leaves early on an unchanged value, because two things follow a change here: the new sizes
    // and the refresh of the customization lists.
    if (!Store(bandCaptionsInColumnAlternateCaption_, value)) return;
    Changed(vcSize);
    // The cast gives null both for no view and for a view of another kind; neither has lists to
    // refresh.
    if (auto* view = dynamic_cast<TcxGridBandedTableView*>(GridView())) view->CustomizationListsChanged();
}
void TcxGridBandedTableOptionsView::SetBandHeaderEndEllipsis(bool value) {
    if (Store(bandHeaderEndEllipsis_, value)) Changed(vcLayout);
}
void TcxGridBandedTableOptionsView::SetBandHeaderHeight(int value) {
    // A negative height becomes 0, which is also the starting value.
    if (Store(bandHeaderHeight_, std::max(value, 0))) Changed(vcSize);
}
void TcxGridBandedTableOptionsView::SetBandHeaderLineCount(int value) {
    // A header has at least one line: 0 and -2 are both stored as 1.
    if (Store(bandHeaderLineCount_, std::max(value, 1))) Changed(vcSize);
}
void TcxGridBandedTableOptionsView::SetBandHeaders(bool value) {
    if (Store(bandHeaders_, value)) Changed(vcLayout);
}
void TcxGridBandedTableOptionsView::SetFixedBandSeparatorColor(platform::TColor value) {
    if (Store(fixedBandSeparatorColor_, value)) Changed(vcLayout);
}
void TcxGridBandedTableOptionsView::SetFixedBandSeparatorWidth(int value) {
    // A negative width becomes 0. The width asks for vcSize, the colour for vcLayout.
    if (Store(fixedBandSeparatorWidth_, std::max(value, 0))) Changed(vcSize);
}

// clDefault is resolved at each call and not when it is set. FixedBandSeparatorColor therefore
// keeps reporting clDefault, and Assign copies that rather than the resolved clBtnText.
platform::TColor TcxGridBandedTableOptionsView::SeparatorColor() const {
    return fixedBandSeparatorColor_ == platform::clDefault ? kFixedSeparatorColor : fixedBandSeparatorColor_;
}

void TcxGridBandedTableOptionsView::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableOptionsView*>(source)) {
        SetBandCaptionsInColumnAlternateCaption(other->BandCaptionsInColumnAlternateCaption());
        SetBandHeaderEndEllipsis(other->BandHeaderEndEllipsis());
        SetBandHeaderHeight(other->BandHeaderHeight());
        SetBandHeaderLineCount(other->BandHeaderLineCount());
        SetBandHeaders(other->BandHeaders());
        SetFixedBandSeparatorColor(other->FixedBandSeparatorColor());
        SetFixedBandSeparatorWidth(other->FixedBandSeparatorWidth());
    }
    TcxGridTableOptionsView::Assign(source);
}

// --- Styles ------------------------------------------------------------------------------

void TcxGridBandedTableViewStyles::SetOnGetBandHeaderStyle(const TcxGridBandGetHeaderStyle& handler) {
    onGetBandHeaderStyle_ = handler;
    if (GridView()) GridView()->Changed(vcRepaint);
}

// The handler is asked first and may put a style into `style`; without a handler, or if it leaves
// the pointer alone, null goes on to ResolveViewParams. With no band the handler is skipped, so it
// can rely on receiving one.
void TcxGridBandedTableViewStyles::GetBandHeaderParams(TcxGridBand* band, foundation::TcxStyleParams& params) {
    foundation::TcxStyle* style = nullptr;
    if (band && onGetBandHeaderStyle_) onGetBandHeaderStyle_(GridView(), band, style);
    ResolveViewParams(vsBandHeader, band, style, params);
}

void TcxGridBandedTableViewStyles::DefaultViewParamsHook(int index, platform::TObject* data,
                                                         foundation::TcxStyleParams& params) {
    // Indexes other than the two band styles belong to the table, whose hook answers for them in
    // full.
    if (index != vsBandBackground && index != vsBandHeader) {
        TcxGridTableViewStyles::DefaultViewParamsHook(index, data, params);
        return;
    }
    // For the band styles the table's hook is passed over and the general view's is called
    // directly. It has to run first, since the two colours below replace whatever it put there.
    TcxCustomGridViewStyles::DefaultViewParamsHook(index, data, params);
    const foundation::TcxCustomLookAndFeelPainter* painter = ViewPainter(GridView());
    if (index == vsBandBackground) {
        params.Color = kBandAreaColor;
        params.TextColor = kBandAreaTextColor;
    } else {
        // Without a painter the header takes the plain button colours.
        params.Color = painter ? painter->HeaderColor() : platform::clBtnFace;
        params.TextColor = painter ? painter->HeaderTextColor() : platform::clBtnText;
    }
}

// The table's styles come first and from whatever source the base accepts; the two band styles and
// the handler are added when the source is banded as well.
void TcxGridBandedTableViewStyles::Assign(platform::TPersistent* source) {
    TcxGridTableViewStyles::Assign(source);
    if (auto* other = dynamic_cast<TcxGridBandedTableViewStyles*>(source)) {
        SetBandBackground(other->BandBackground());
        SetBandHeader(other->BandHeader());
        onGetBandHeaderStyle_ = other->onGetBandHeaderStyle_;
    }
}

// RecreateStylesObject is called from this body because a virtual call made while the base is
// still being constructed would not reach this class's CreateStylesObject. Styles() relies on
// getting that type.
TcxGridBandedTableViewStyleSheet::TcxGridBandedTableViewStyleSheet(platform::TComponent* owner) : Derive(owner) {
    RecreateStylesObject();
}

// The cast is unchecked and holds because CreateStylesObject makes exactly this type.
TcxGridBandedTableViewStyles* TcxGridBandedTableViewStyleSheet::Styles() const {
    return static_cast<TcxGridBandedTableViewStyles*>(StylesObject());
}

std::unique_ptr<foundation::TcxCustomStyles> TcxGridBandedTableViewStyleSheet::CreateStylesObject() {
    return std::make_unique<TcxGridBandedTableViewStyles>(nullptr);
}

// --- Bitmaps -----------------------------------------------------------------------------

int TcxGridBandedTableBackgroundBitmaps::GetBitmapStyleIndex(int index) {
    // Bitmap kinds and styles are numbered separately, so the band pair is translated: kind 9
    // gives style 19 and kind 10 gives style 20. Other kinds are left to the table's own mapping.
    switch (index) {
        case bbBandBackground: return TcxGridBandedTableViewStyles::vsBandBackground;
        case bbBandHeader: return TcxGridBandedTableViewStyles::vsBandHeader;
        default: return TcxGridTableBackgroundBitmaps::GetBitmapStyleIndex(index);
    }
}

void TcxGridBandedTableBackgroundBitmaps::Assign(platform::TPersistent* source) {
    if (auto* other = dynamic_cast<TcxGridBandedTableBackgroundBitmaps*>(source))
        AssignKinds(other, bbBandBackground, bbBandHeader);
    TcxGridTableBackgroundBitmaps::Assign(source);
}

}  // namespace grid
