// The blocks of values an item control fills before it calls its painter:
// the common entries, and those of button-like, edit-like, static-like and
// separator controls.
#pragma once

#include <cstdint>
#include <string>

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
};

class TdxBarEditLikeControlDrawParams
    : public platform::Derive<TdxBarEditLikeControlDrawParams, TdxBarItemControlDrawParams> {
public:
    using Derive::Derive;
};

enum TdxBarStaticAlignment : std::uint8_t { saLeft, saRight, saCenter };
enum TdxBarStaticBorderKind : std::uint8_t { sbNone, sbLowered, sbRaised, sbEtched, sbDouble };

class TdxBarStaticLikeControlDrawParams
    : public platform::Derive<TdxBarStaticLikeControlDrawParams, TdxBarItemControlDrawParams> {
public:
    using Derive::Derive;

    TdxBarStaticAlignment Alignment = saLeft;
    TdxBarStaticBorderKind BorderKind = sbNone;
};

class TdxBarSeparatorControlDrawParams
    : public platform::Derive<TdxBarSeparatorControlDrawParams, TdxBarStaticLikeControlDrawParams> {
public:
    using Derive::Derive;

    bool Horizontal = true;
};

}  // namespace bars
