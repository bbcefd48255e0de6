// How an item control may be sized on its bar and where the bar's layout
// put it: the view levels its link allows, the level used in a button
// group, the width at each level (measured once), the current level and
// the values the layout stores.
#pragma once

#include <cstdint>
#include <string>

#include "platform/base/geometry.h"
#include "ui/foundation/core/interfaces.h"

namespace bars {

class TdxBarItemControlViewInfo;

// View levels from the largest to the most compact (bit n of a set for
// level n): large icon with text 0, small icon with text 1, small icon 2,
// control only 3.
using TdxViewLevelSet = std::uint8_t;

// What the view info needs of its item control and the control's link.
class IdxBarViewInfoControl {
public:
    virtual std::string ControlClassName() = 0;
    virtual TdxViewLevelSet PossibleViewLevels() = 0;
    virtual TdxViewLevelSet LinkViewLevels() = 0;
    virtual int WidthAtViewLevel(int level) = 0;
    virtual bool LinkDistributed() = 0;
    virtual void SetLinkDistributed(bool value) = 0;
    // Whether Distributed was set through the property since the last
    // layout.
    virtual bool LinkDistributedChanged() = 0;
    // The link's position on its row (begins a row, a column, continues).
    virtual int LinkPosition() = 0;
    virtual bool LinkBeginsGroup() = 0;
    // The link's place in a button group (0 none, 1 start, 2 member) for
    // button-like controls, else 0.
    virtual int LinkButtonGroup() = 0;
    // The view info goes: the bar window drops it from its layout unless the
    // window is being destroyed.
    virtual void ViewInfoFreed(TdxBarItemControlViewInfo* viewInfo) = 0;

protected:
    ~IdxBarViewInfoControl() = default;
};

// Offered by view infos of controls that lay out in several columns.
class IdxBarMultiColumnItemControlViewInfo {
public:
    virtual bool IsCollapsed() = 0;
    virtual int SizeAtViewLevel(int level) = 0;

protected:
    ~IdxBarMultiColumnItemControlViewInfo() = default;
};

class TdxBarItemControlViewInfo
    : public platform::Derive<TdxBarItemControlViewInfo, foundation::TcxInterfacedPersistent> {
public:
    // Raises EdxException when the control has no possible level.
    explicit TdxBarItemControlViewInfo(IdxBarViewInfoControl* control);
    ~TdxBarItemControlViewInfo() override;

    IdxBarViewInfoControl* Control() const { return control_; }
    TdxViewLevelSet AllowedViewLevels() const { return allowed_; }
    int MostCompactViewLevel() const { return mostCompact_; }
    int ButtonGroupViewLevel() const { return buttonGroupLevel_; }
    // The width at an allowed level; another level raises EdxException.
    int CachedViewLevelSize(int level);
    virtual void ClearCache();
    // The multi-column interface this view info offers; none here.
    virtual IdxBarMultiColumnItemControlViewInfo* MultiColumn() { return nullptr; }
    // Whether the view info lays out in columns (and, when asked to check,
    // is not collapsed); the interface in `multiColumn`.
    bool IsMultiColumn(bool checkCollapsed, IdxBarMultiColumnItemControlViewInfo*& multiColumn);

    int ViewLevel() const { return viewLevel_; }
    void SetViewLevel(int level) { viewLevel_ = level; }
    int RealButtonGroupPosition() const { return realButtonGroup_; }
    void SetRealButtonGroupPosition(int value) { realButtonGroup_ = value; }
    int LayoutValue(int index) const { return layoutValues_[index & 1]; }
    void SetLayoutValue(int index, int value) { layoutValues_[index & 1] = value; }
    const platform::TRect& Bounds() const { return bounds_; }
    void SetBounds(const platform::TRect& bounds) { bounds_ = bounds; }
    const platform::TRect& ImageBounds() const { return imageBounds_; }
    void SetImageBounds(const platform::TRect& bounds) { imageBounds_ = bounds; }

    // The link's values as the layout reads and sets them.
    bool Distributed() { return control_->LinkDistributed(); }
    void SetDistributed(bool value) { control_->SetLinkDistributed(value); }
    bool DistributedChanged() { return control_->LinkDistributedChanged(); }
    int Position() { return control_->LinkPosition(); }
    bool BeginsGroup() { return control_->LinkBeginsGroup(); }
    int ButtonGroup() { return control_->LinkButtonGroup(); }

private:
    struct CacheEntry {
        bool valid = false;
        int width = 0;
    };
    IdxBarViewInfoControl* control_;
    TdxViewLevelSet allowed_ = 0;
    int mostCompact_ = 0;
    int buttonGroupLevel_ = 0;
    int viewLevel_ = 0;
    int realButtonGroup_ = 0;
    int layoutValues_[2] = {0, 0};
    platform::TRect bounds_{};
    platform::TRect imageBounds_{};
    CacheEntry cache_[4];
};

}  // namespace bars
