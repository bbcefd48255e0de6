// The option, style and background-bitmap objects of the banded view:
// band header hints, band moving, sizing, hiding and nesting, the band
// headers and the fixed-band separator, and the band area and band header
// styles.
#pragma once

#include <memory>

#include "ui/grid/banded/band.h"
#include "ui/grid/table/custom_table_options.h"
#include "ui/grid/table/table_options.h"
#include "ui/grid/table/table_styles.h"

namespace grid {

class TcxGridBandedTableView;

// Adds a single option to the table's behaviour; changing it costs a repaint and no new layout.
class TcxGridBandedTableOptionsBehavior
    : public platform::Derive<TcxGridBandedTableOptionsBehavior, TcxGridTableOptionsBehavior> {
public:
    using Derive::Derive;
    bool BandHeaderHints() const { return bandHeaderHints_; }
    void SetBandHeaderHints(bool value);
    void Assign(platform::TPersistent* source) override;

private:
    bool bandHeaderHints_ = true;
};

// What the user may do with bands, on top of the table's customizing options. The setters store
// and notify; BandsReorderingAllowed is the one member that combines options with the state of the
// view's bands.
class TcxGridBandedTableOptionsCustomize
    : public platform::Derive<TcxGridBandedTableOptionsCustomize, TcxGridTableOptionsCustomize> {
public:
    using Derive::Derive;
    bool BandHiding() const { return bandHiding_; }
    void SetBandHiding(bool value);
    bool BandMoving() const { return bandMoving_; }
    void SetBandMoving(bool value);
    bool BandSizing() const { return bandSizing_; }
    void SetBandSizing(bool value);
    bool BandsQuickCustomization() const { return bandsQuickCustomization_; }
    void SetBandsQuickCustomization(bool value);
    // The setter clamps, so callers can count on 0 or more.
    int BandsQuickCustomizationMaxDropDownCount() const { return bandsQuickCustomizationMaxDropDownCount_; }
    void SetBandsQuickCustomizationMaxDropDownCount(int value);
    TcxGridQuickCustomizationReordering BandsQuickCustomizationReordering() const { return bandsReordering_; }
    void SetBandsQuickCustomizationReordering(TcxGridQuickCustomizationReordering value);
    bool ColumnVertSizing() const { return columnVertSizing_; }
    void SetColumnVertSizing(bool value);
    bool NestedBands() const { return nestedBands_; }
    void SetNestedBands(bool value);
    // Columns are never reordered in the columns popup of a banded view.
    bool SupportsItemsQuickCustomizationReordering() const { return false; }
    // Worked out at every call and not cached: fixing a band or nesting one changes the answer
    // without a setter of this class being called. It needs a banded view as the owner, since the
    // view is cast without a check.
    bool BandsReorderingAllowed() const;
    void Assign(platform::TPersistent* source) override;

private:
    bool bandHiding_ = false;
    bool bandMoving_ = true;
    bool bandSizing_ = true;
    bool bandsQuickCustomization_ = false;
    int bandsQuickCustomizationMaxDropDownCount_ = 0;
    // qcrDefault defers to bandMoving_, so with both starting values reordering is allowed unless
    // the bands themselves prevent it.
    TcxGridQuickCustomizationReordering bandsReordering_ = qcrDefault;
    bool columnVertSizing_ = true;
    bool nestedBands_ = true;
};

// How the band headers and the fixed-band separator look. The numbers are clamped in the setters,
// so readers may rely on a header height and separator width of at least 0 and a line count of at
// least 1.
class TcxGridBandedTableOptionsView
    : public platform::Derive<TcxGridBandedTableOptionsView, TcxGridTableOptionsView> {
public:
    using Derive::Derive;
    bool BandCaptionsInColumnAlternateCaption() const { return bandCaptionsInColumnAlternateCaption_; }
    void SetBandCaptionsInColumnAlternateCaption(bool value);
    bool BandHeaderEndEllipsis() const { return bandHeaderEndEllipsis_; }
    void SetBandHeaderEndEllipsis(bool value);
    int BandHeaderHeight() const { return bandHeaderHeight_; }
    void SetBandHeaderHeight(int value);
    int BandHeaderLineCount() const { return bandHeaderLineCount_; }
    void SetBandHeaderLineCount(int value);
    bool BandHeaders() const { return bandHeaders_; }
    void SetBandHeaders(bool value);
    // The value as set, which may be clDefault and is then no colour to draw with; drawing code
    // wants SeparatorColor.
    platform::TColor FixedBandSeparatorColor() const { return fixedBandSeparatorColor_; }
    void SetFixedBandSeparatorColor(platform::TColor value);
    int FixedBandSeparatorWidth() const { return fixedBandSeparatorWidth_; }
    void SetFixedBandSeparatorWidth(int value);
    // The separator colour in effect.
    platform::TColor SeparatorColor() const;
    void Assign(platform::TPersistent* source) override;

private:
    bool bandCaptionsInColumnAlternateCaption_ = false;
    bool bandHeaderEndEllipsis_ = false;
    int bandHeaderHeight_ = 0;
    int bandHeaderLineCount_ = 1;
    bool bandHeaders_ = true;
    // Stands for "not set" and stays in the field, so that copied options remain unset too.
    platform::TColor fixedBandSeparatorColor_ = platform::clDefault;
    int fixedBandSeparatorWidth_ = 2;
};

// Extends the table's styles by two slots and an event. A band header gets its look from the
// event, then from the BandHeader style, and its base colours from DefaultViewParamsHook.
class TcxGridBandedTableViewStyles
    : public platform::Derive<TcxGridBandedTableViewStyles, TcxGridTableViewStyles> {
public:
    // These are slots in the same numbering as the table's styles, reached through StyleAt and
    // SetStyleAt, so they must not coincide with one of those. The hook and GetBitmapStyleIndex
    // depend on them as well.
    static constexpr int vsBandBackground = 19;
    static constexpr int vsBandHeader = 20;
    using Derive::Derive;
    foundation::TcxStyle* BandBackground() const { return StyleAt(vsBandBackground); }
    void SetBandBackground(foundation::TcxStyle* style) { SetStyleAt(vsBandBackground, style); }
    foundation::TcxStyle* BandHeader() const { return StyleAt(vsBandHeader); }
    void SetBandHeader(foundation::TcxStyle* style) { SetStyleAt(vsBandHeader, style); }
    const TcxGridBandGetHeaderStyle& OnGetBandHeaderStyle() const { return onGetBandHeaderStyle_; }
    void SetOnGetBandHeaderStyle(const TcxGridBandGetHeaderStyle& handler);
    // The event's style over BandHeader, resolved for the band (none: the
    // header of no band).
    void GetBandHeaderParams(TcxGridBand* band, foundation::TcxStyleParams& params);
    // Answers for the two band slots itself and hands every other index to the table.
    void DefaultViewParamsHook(int index, platform::TObject* data, foundation::TcxStyleParams& params) override;
    void Assign(platform::TPersistent* source) override;

protected:
    // Both steps to a cell's content are the table's.
    const platform::TClassInfo& OwnCellLookupClass() const override { return StaticClass(); }

private:
    // May be empty; GetBandHeaderParams tests it before calling.
    TcxGridBandGetHeaderStyle onGetBandHeaderStyle_;
};

// A style sheet whose styles object is of the banded kind, so that band styles can be shared in
// the same way as the others.
class TcxGridBandedTableViewStyleSheet
    : public platform::Derive<TcxGridBandedTableViewStyleSheet, foundation::TcxCustomStyleSheet> {
public:
    // Written out instead of inheriting the base's constructor because the styles object has to be
    // made once this class is in place.
    explicit TcxGridBandedTableViewStyleSheet(platform::TComponent* owner);
    TcxGridBandedTableViewStyles* Styles() const;
    // The caller owns the result. It is built without a view, so code in the styles class must
    // cope with GridView() being null.
    std::unique_ptr<foundation::TcxCustomStyles> CreateStylesObject() override;
};

// Adds a bitmap for the band area and one for the band headers. A non-empty bitmap of either kind
// also keeps the table painter from scrolling sideways by moving the image.
class TcxGridBandedTableBackgroundBitmaps
    : public platform::Derive<TcxGridBandedTableBackgroundBitmaps, TcxGridTableBackgroundBitmaps> {
public:
    // Kinds of bitmap, not style slots: 9 and 10 here correspond to styles 19 and 20. They
    // continue the table's numbering and must stay distinct from its kinds.
    static constexpr int bbBandBackground = 9;
    static constexpr int bbBandHeader = 10;
    using Derive::Derive;
    // Finds the style slot that goes with a bitmap kind; unknown kinds go on to the table.
    int GetBitmapStyleIndex(int index) override;
    void Assign(platform::TPersistent* source) override;
};

}  // namespace grid
