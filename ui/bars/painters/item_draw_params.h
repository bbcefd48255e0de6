// The blocks of values an item control fills before it calls its painter:
// the common entries, and those of button-like, edit-like, static-like and
// separator controls.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/rtl/object.h"
#include "ui/bars/painters/bar_paint_sources.h"

namespace platform {
class TCanvas;
}

namespace bars {

// Glyph layouts of large buttons (the item's TdxBarGlyphLayout value).
enum : std::uint8_t { glLayoutLeft, glLayoutRight, glLayoutTop, glLayoutBottom };

class TdxBarItemControlDrawParams : public platform::Derive<TdxBarItemControlDrawParams, platform::TObject> {
public:
    TdxBarItemControlDrawParams() = default;
    explicit TdxBarItemControlDrawParams(IdxBarPaintItem* control) : control_(control) {}

    IdxBarPaintItem* ItemControl() const { return control_; }
    IdxBarPaintItem* OwnerItemControl() const { return control_; }
    int ViewSize() const { return viewSize_; }
    // A different size makes the control drop its cached glyph.
    void SetViewSize(int size);

    platform::TCanvas* Canvas = nullptr;
    std::string Caption;
    std::string Description;
    std::string ShortCut;
    int PaintType = ptHorizontal;
    TdxBarViewStructure ViewStructure = vsIcon | vsText;
    bool Enabled = true;
    bool CanSelect = true;
    bool DrawSelected = false;
    bool DroppedDown = false;
    bool IsDropDown = false;
    int HotPartIndex = -1;
    bool IsCustomizing = false;
    bool Pressed = false;
    bool SelectedByKey = false;
    // The glyph area of a button (width and height).
    platform::TSize GlyphAreaSize{0, 0};

    bool ShowsIcon() const { return (ViewStructure & vsIcon) != 0; }
    bool ShowsText() const { return (ViewStructure & vsText) != 0; }
    bool InMenu() const { return PaintType == ptMenu; }

private:
    IdxBarPaintItem* control_ = nullptr;
    int viewSize_ = vsSmall;
};

enum TdxBarButtonGroupPlace : std::uint8_t { bgpPlaceNone, bgpPlaceStart, bgpPlaceMember };

class TdxBarButtonLikeControlDrawParams
    : public platform::Derive<TdxBarButtonLikeControlDrawParams, TdxBarItemControlDrawParams> {
public:
    using Derive::Derive;

    bool Down = false;
    // The button has a separate arrow part that opens its drop-down.
    bool SplitDropDown = false;
    bool DropDownEnabled = true;
    bool HideArrow = false;
    // Text-colour answers the control took from its painter.
    bool SelectedText = false;
    bool ArrowsUseTextColor = false;
    bool FlatText = false;
    // The caption may use the whole rectangle (flat looks).
    bool FullWidthText = false;
    bool Lowered = false;
    int DropDownArrowWidth = 0;
    int MenuArrowHeight = 0;
    TdxBarButtonGroupPlace ButtonGroupPosition = bgpPlaceNone;
    std::uint8_t GlyphLayout = glLayoutTop;
    // Menu rows: whether the links show descriptions and shortcuts.
    bool ShowsDescription = false;
    bool ShowsShortCut = true;
    // Header items: the band is expanded.
    bool Expanded = false;
};

// The steps of an edit-like item's painting that its control does itself.
class IdxBarPaintEdit {
public:
    // Paints the edit frame through the painter and clips the band away.
    virtual void DrawEditFrame() = 0;
    // Shows the edit window over the edit part, or draws the value there.
    virtual void DrawEditArea() = 0;
    // The item draws its value with the canvas's font and colours.
    virtual void DrawEditValue(platform::TCanvas* canvas, const platform::TRect& rect) = 0;

protected:
    ~IdxBarPaintEdit() = default;
};

// Parts of an edit-like item.
enum : int { epEdit = 0, epGlyph = 1, epCaption = 2, epDropDown = 3, epCustomButton = 4 };
// Spin buttons.
enum : int { sbUp = 1, sbDown = 2 };

class TdxBarEditLikeControlDrawParams
    : public platform::Derive<TdxBarEditLikeControlDrawParams, TdxBarItemControlDrawParams> {
public:
    using Derive::Derive;

    IdxBarPaintEdit* Edit = nullptr;
    // The control's part rectangles, by the part numbers above.
    std::vector<platform::TRect> Parts;
    platform::TRect PartRect(int part) const {
        return part >= 0 && part < static_cast<int>(Parts.size()) ? Parts[static_cast<std::size_t>(part)]
                                                                   : platform::TRect{};
    }
    // The rectangle of the edit box, and the widths of the glyph and caption.
    platform::TRect EditRect{};
    int GlyphWidth = 0;
    int CaptionWidth = 0;
    // The control draws the frame around the whole item itself.
    bool OwnEditFrame = false;
    // The item shows the extra button with three dots.
    bool ShowsCustomButton = false;
    // The part the mouse holds down, -1 for none.
    int PressedPart = -1;
    // Spin items: the arrow's width and height.
    platform::TSize SpinArrow{0, 0};
};

enum TdxBarStaticAlignment : std::uint8_t { saLeft, saRight, saCenter };
enum TdxBarStaticBorderKind : std::uint8_t { sbNone, sbLowered, sbRaised, sbEtched, sbDouble };

class TdxBarStaticLikeControlDrawParams
    : public platform::Derive<TdxBarStaticLikeControlDrawParams, TdxBarItemControlDrawParams> {
public:
    using Derive::Derive;

    TdxBarStaticAlignment Alignment = saLeft;
    TdxBarStaticBorderKind BorderKind = sbNone;
    // Progress items.
    int Position = 0;
    int Min = 0;
    int Max = 100;
    bool Smooth = false;
};

class TdxBarSeparatorControlDrawParams
    : public platform::Derive<TdxBarSeparatorControlDrawParams, TdxBarStaticLikeControlDrawParams> {
public:
    using Derive::Derive;

    bool Horizontal = true;
    // The separator is the first shown item of its links.
    bool FirstShown = false;
};

}  // namespace bars
