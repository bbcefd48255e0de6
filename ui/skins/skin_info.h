// The skin lookup table: every group, element, colour and property that the
// skinned painters use, looked up once per skin change and kept as direct
// references; missing elements become visible red-cross placeholders.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "ui/foundation/core/interfaces.h"
#include "ui/skins/skin_objects.h"

namespace foundation {
// A forward declaration is enough here because this header names the class only as the pointee of
// a returned unique_ptr. Code that calls CreatePlaceholderImage and lets the result be destroyed
// needs the complete type.
class TdxGPImage;
}

namespace skins {

// An element and an image index for one scroll-bar part.
class TdxSkinScrollInfo : public platform::Derive<TdxSkinScrollInfo, platform::TObject> {
public:
    // Both arguments are stored unchecked. A null element is a legal value: the object then stands
    // for a part that PaintPart reports as not painted.
    TdxSkinScrollInfo(TdxSkinElement* element, int imageIndex) : element_(element), imageIndex_(imageIndex) {}
    TdxSkinElement* Element() const { return element_; }
    int ImageIndex() const { return imageIndex_; }
    // Whether it painted (it does when it has an element).
    bool PaintPart(platform::HDC dc, const platform::TRect& rect, TdxSkinElementState state) const;

private:
    // A plain pointer that this object neither frees nor keeps alive. It refers to an element
    // found through the table, so the object is only good until the table is next looked up or
    // released.
    TdxSkinElement* element_;
    int imageIndex_;
};

// The entries, by group. Null where the skin lacks them (or there is no
// skin); elements named by the painters are created as placeholders.
struct TdxSkinBarsEntries {
    // The group comes first in this struct and in the others that have one. It is null without a
    // skin, so code that reaches further into the group than the entries below must test it first.
    TdxSkinControlGroup* Group = nullptr;
    // The star and the initialiser belong to a single name, not to the whole list, so a new entry
    // needs both its own * and its own = nullptr. Without the initialiser a default-constructed
    // struct, which stands for the table with no skin, would hold an indeterminate pointer.
    TdxSkinElement *Bar = nullptr, *BarCustomize = nullptr, *BarCustomizeVertical = nullptr,
                   *BarDragGrip = nullptr, *BarDragGripVertical = nullptr, *MDIButtonClose = nullptr,
                   *MDIButtonMinimize = nullptr, *MDIButtonRestore = nullptr, *BarSeparator = nullptr,
                   *BarVertical = nullptr, *BarSeparatorVertical = nullptr, *Dock = nullptr, *FloatBar = nullptr,
                   *ItemSeparator = nullptr, *LinkStatic = nullptr, *LinkSelected = nullptr, *MainMenu = nullptr,
                   *MainMenuCustomize = nullptr, *MainMenuDrag = nullptr, *MainMenuLinkSelected = nullptr,
                   *MainMenuVertical = nullptr, *PopupMenu = nullptr, *PopupMenuCheck = nullptr,
                   *PopupMenuExpandButton = nullptr, *PopupMenuLinkSelected = nullptr, *PopupMenuSeparator = nullptr,
                   *PopupMenuSideStrip = nullptr, *PopupMenuSideStripNonRecent = nullptr,
                   *PopupMenuDropDownButtonLabel = nullptr, *PopupMenuDropDownButtonArrow = nullptr,
                   *StatusBar = nullptr, *ScreenTipWindow = nullptr, *ScreenTipSeparator = nullptr;
    // Colours get no placeholder as elements do. A skin that lacks the colour leaves null here,
    // and the painter has to fall back to a colour of its own.
    TdxSkinColor* DisabledTextColor = nullptr;
    TdxSkinColor *ScreenTipItem = nullptr, *ScreenTipTitleItem = nullptr;
};

// Parts that are not tied to one kind of control: buttons, group panels, headers, scroll bars and
// splitters. The arrays at its end carry empty braces so that their pointers start as null; a
// std::array member without them would be left indeterminate.
struct TdxSkinCommonEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *Button = nullptr, *GroupPanelNoBorder = nullptr, *GroupExpandButton = nullptr,
                   *GroupPanel = nullptr, *Header = nullptr, *HeaderSpecial = nullptr, *ScrollButton = nullptr,
                   *ScrollThumbVert = nullptr, *ScrollThumbHorz = nullptr, *ScrollContentVert = nullptr,
                   *ScrollContentHorz = nullptr, *SizeGrip = nullptr;
    TdxSkinColor* ButtonDisabledText = nullptr;
    // By caption position: 0 top, 1 bottom, 2 left, 3 right.
    std::array<TdxSkinElement*, 4> GroupPanelCaptions{}, GroupPanelFrames{};
    // By a horizontal flag.
    std::array<TdxSkinElement*, 2> Splitters{};
};

// This struct mixes pointers, which can be null, with a colour and three integers held by value,
// which always have something to read. A painter tests the first kind and can use the second
// directly.
struct TdxSkinDockingEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *TabHeaderBackground = nullptr, *TabHeaderLine = nullptr, *TabHeaderAutoHideBar = nullptr,
                   *DockWindowButton = nullptr, *DockWindowButtonGlyphs = nullptr, *TabHeader = nullptr,
                   *AutoHideBar = nullptr, *AutoHideBarLeft = nullptr, *AutoHideBarRight = nullptr,
                   *AutoHideBarBottom = nullptr, *DockWindowCaption = nullptr, *DockWindowBorder = nullptr;
    // Held as a plain colour, so absence shows as clDefault and not as null. Compare with
    // clDefault before painting with it.
    TColor InactiveCaptionTextColor = clDefault;
    // Zero until a lookup fills them in, so arithmetic with them changes nothing when there is no
    // skin.
    int ActiveTabHeaderDownGrow = 0, ActiveTabHeaderHGrow = 0, ActiveTabHeaderUpGrow = 0;
    TdxSkinColor *TabHeaderTextColor = nullptr, *TabHeaderTextColorActive = nullptr;
};

struct TdxSkinEditorsEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *Checkbox = nullptr, *ClockFace = nullptr, *ClockGlass = nullptr, *LabelLine = nullptr,
                   *LabelLineVert = nullptr, *EditorButton = nullptr, *CloseButton = nullptr, *Navigator = nullptr,
                   *NavigatorVert = nullptr, *ProgressBorder = nullptr, *ProgressBorderVert = nullptr,
                   *ProgressChunk = nullptr, *ProgressChunkVert = nullptr, *RadioButton = nullptr;
    // By the painter's editor-button kind.
    std::array<TdxSkinElement*, 8> EditButtonGlyphs{};
    // Held by value, so a missing setting can't be told apart from one that is false.
    bool EditButtonMergeBorders = false;
    // By button number 0 to 27.
    std::array<TdxSkinColor*, 28> CalcButtonTextColors{};
    // Separate pointers, so a skin may supply some of these and lack others. Test the one about to
    // be used; a neighbour that is present says nothing about it.
    TdxSkinColor *CalendarDayTextColor = nullptr, *CalendarHolidayTextColor = nullptr,
                 *CalendarInactiveDayTextColor = nullptr, *CalendarSelectedDayTextColor = nullptr,
                 *CalendarSelectedDayColor = nullptr, *CalendarSeparatorColor = nullptr,
                 *CalendarTodayFrameColor = nullptr, *CalendarTodayTextColor = nullptr;
    TdxSkinColor* HyperLinkTextColor = nullptr;
    TdxSkinColor *ProgressBarEmptyTextColor = nullptr, *ProgressBarFilledTextColor = nullptr;
    // By editor state: 0 normal, 1 disabled, 2 inactive, 3 read-only.
    std::array<TdxSkinColor*, 4> TextColors{}, BackgroundColors{};
    // By a horizontal flag, then the kind: 0 up, 1 plain, 2 both.
    std::array<std::array<TdxSkinElement*, 3>, 2> TrackBarThumbs{};
    // One dimension where the thumbs have two, so the kind of thumb plays no part in choosing a
    // track. For example, the horizontal thumb of kind "both" is TrackBarThumbs[1][2], while a
    // track takes a single index of 0 or 1.
    std::array<TdxSkinElement*, 2> TrackBarTracks{};
};

// The frame elements sit in a two-level array so that a painter can choose the window size class
// first and the side second: Frames[0][1] is the small caption and Frames[1][3] the normal bottom
// edge. Keep that order, as nothing in the types catches swapped indexes except the differing
// lengths.
struct TdxSkinFormEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *FormContent = nullptr, *SmallFormButtonClose = nullptr, *FormButtonClose = nullptr,
                   *FormButtonMinimize = nullptr, *FormButtonMaximize = nullptr, *FormButtonRestore = nullptr,
                   *FormButtonHelp = nullptr;
    // Left, caption, right, bottom: [0] small, [1] normal.
    std::array<std::array<TdxSkinElement*, 4>, 2> Frames{};
    // Rectangles by value, so they can be read even when the matching elements are null.
    std::array<platform::TRect, 2> FrameSizes{};
    // The default is 1, unlike the other integers held by value in these structs, which start at
    // zero. Resetting the struct therefore has to go through its default initialisers and not
    // through clearing its memory.
    int CaptionFontDelta = 1;
    TdxSkinColor *TextColorInactive = nullptr, *TextShadowColor = nullptr;
};

struct TdxSkinGridEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *PlusMinus = nullptr, *FooterCell = nullptr, *FooterPanel = nullptr, *GridFixedLine = nullptr,
                   *CardSeparator = nullptr, *GridGroupPanel = nullptr, *GroupRow = nullptr, *GridLine = nullptr,
                   *IndicatorImages = nullptr, *GridFilterPanel = nullptr, *LayoutViewItem = nullptr,
                   *LayoutViewRecordExpandButton = nullptr;
    // By an active flag.
    std::array<TdxSkinElement*, 2> FilterButtons{};
    // Top, bottom, left, right, the record itself.
    std::array<TdxSkinElement*, 5> LayoutViewRecords{}, LayoutViewRecordCaptions{};
    // These can be null, as no placeholder exists for a colour.
    TdxSkinColor *GroupRowContentColor = nullptr, *GroupRowSeparatorColor = nullptr, *GroupRowTextColor = nullptr;
    // Pointers to the skin's rectangle properties, not copies of the rectangles. Null means the
    // skin has no such property, which a painter can tell apart from a property whose sides are
    // all zero.
    TdxSkinRectProperty *LayoutViewGroupPadding = nullptr, *LayoutViewGroupWithoutBordersPadding = nullptr,
                        *LayoutViewTabbedGroupPadding = nullptr, *LayoutViewRootGroupPadding = nullptr,
                        *LayoutViewRootGroupWithoutBordersPadding = nullptr, *LayoutViewItemPadding = nullptr,
                        *LayoutViewGroupSpacing = nullptr, *LayoutViewGroupWithoutBordersSpacing = nullptr,
                        *LayoutViewTabbedGroupSpacing = nullptr, *LayoutViewRootGroupSpacing = nullptr,
                        *LayoutViewRootGroupWithoutBordersSpacing = nullptr, *LayoutViewItemSpacing = nullptr;
};

struct TdxSkinNavBarEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *Background = nullptr, *GroupClient = nullptr, *Item = nullptr, *GroupHeader = nullptr,
                   *GroupCloseButton = nullptr, *GroupOpenButton = nullptr;
};

// Its two numbers and its flag are kept as property pointers, so each needs a null test before its
// value is read.
struct TdxSkinNavPaneEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *CollapseButton = nullptr, *CollapsedGroupClient = nullptr, *ExpandButton = nullptr,
                   *PopupBorder = nullptr, *PopupSizeGrip = nullptr, *GroupButton = nullptr,
                   *GroupButtonSelected = nullptr, *Caption = nullptr, *Splitter = nullptr,
                   *ScrollUpButton = nullptr, *ScrollDownButton = nullptr, *OverflowPanel = nullptr,
                   *OverflowPanelItem = nullptr, *OverflowPanelExpandItem = nullptr, *GroupClient = nullptr,
                   *Item = nullptr, *ItemSelected = nullptr;
    // Null marks a missing property, so a painter can apply its own default without mistaking a
    // stored zero for absence.
    TdxSkinIntegerProperty *CaptionHeight = nullptr, *CaptionFontSize = nullptr;
    TdxSkinBooleanProperty* OverlapGroupBorders = nullptr;
};

// The page-control indents, in the table's order.
enum TdxSkinPageControlIndent {
    // The values count up from 0, pciRowIndentFar, to 7, pciSelectedHeaderDownGrowBottomRight, and
    // serve as indexes into TdxSkinPageControlEntries::Indents. Inserting or moving a name shifts
    // those after it, so the table that fills the array must change in step, and a ninth name
    // needs a longer array.
    pciRowIndentFar, pciRowIndentNear, pciSelectedHeaderDownGrow, pciSelectedHeaderHGrow,
    pciSelectedHeaderUpGrow, pciHeaderDownGrow, pciHeaderDownGrowBottomRight,
    pciSelectedHeaderDownGrowBottomRight,
};

struct TdxSkinPageControlEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *TabHeader = nullptr, *TabButtonHorz = nullptr, *TabButtonVert = nullptr,
                   *TabHeaderCloseButton = nullptr, *TabPane = nullptr;
    // One pointer for each text state. They are independent, so a skin with a normal colour may
    // still leave the hot or disabled one null.
    TdxSkinColor *TextColor = nullptr, *TextColorSelected = nullptr, *TextColorDisabled = nullptr,
                 *TextColorHot = nullptr;
    // Indexed by TdxSkinPageControlIndent, for example Indents[pciHeaderDownGrow] is element 5.
    // The empty braces set all eight to zero, so the indents have no effect until a lookup stores
    // values.
    std::array<int, 8> Indents{};
};

struct TdxSkinPrintingEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *PageBorder = nullptr, *PreviewBackground = nullptr;
};

struct TdxSkinRibbonEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *AppMenuBackground = nullptr, *FormAppButton = nullptr, *FormAppButton2010 = nullptr,
                   *AppMenuBackgroundBottom = nullptr, *AppMenuBackgroundTop = nullptr,
                   *BackstageViewBackground = nullptr, *BackstageViewMenuBackground = nullptr,
                   *BackstageViewMenuButton = nullptr, *BackstageViewTabHeader = nullptr,
                   *BackstageViewTopLine = nullptr, *TabGroupCollapsed = nullptr, *TabGroupCollapsedBox = nullptr,
                   *FormCaption = nullptr, *FormFrameBottom = nullptr, *DialogFrameBottom = nullptr,
                   *FormFrameLeft = nullptr, *DialogFrameLeft = nullptr, *FormFrameRight = nullptr,
                   *DialogFrameRight = nullptr, *MinimizeButtonGlyph = nullptr, *Tab = nullptr, *TabPanel = nullptr,
                   *TabGroupButton = nullptr, *TabSeparatorLine = nullptr, *TabGroup = nullptr,
                   *TabGroupCaption = nullptr, *TabGroupItemsSeparator = nullptr, *DropDownGalleryBackground = nullptr,
                   *InRibbonGalleryButtonDown = nullptr, *InRibbonGalleryButtonDropDown = nullptr,
                   *InRibbonGalleryButtonUp = nullptr, *DropDownGalleryGroupHeader = nullptr,
                   *InRibbonGalleryPane = nullptr, *DropDownGallerySizePanel = nullptr,
                   *DropDownGallerySizeGrip = nullptr, *TabBackground = nullptr, *TabBackgroundOnGlass = nullptr,
                   *Button = nullptr, *SplitButtonLeft = nullptr, *SplitButtonRight = nullptr, *KeyTip = nullptr,
                   *LargeButton = nullptr, *LargeSplitButtonTop = nullptr, *LargeSplitButtonBottom = nullptr,
                   *ButtonArrow = nullptr, *ButtonGroup = nullptr, *StatusBarBackground = nullptr,
                   *StatusBarButton = nullptr, *StatusBarSeparator = nullptr, *QATInRibbonBackground = nullptr,
                   *QATAboveBackground = nullptr, *QATBelowBackground = nullptr, *QATButtonGlyph = nullptr,
                   *QATOverflow = nullptr, *QATCustomizeButton = nullptr, *ButtonGroupButton = nullptr,
                   *ButtonGroupSeparator = nullptr, *TabGroupLeftScrollButton = nullptr,
                   *TabGroupRightScrollButton = nullptr, *ContextualTabLabel = nullptr,
                   *ContextualTabLabelOnGlass = nullptr, *ContextualTabSeparator = nullptr,
                   *ContextualTabHeader = nullptr, *ContextualTabPanel = nullptr;
    TdxSkinColor* ContextualTabLabelShadowColor = nullptr;
    // [0] above the ribbon, [1] in it.
    std::array<TdxSkinBooleanProperty*, 2> QATDisplayCustomizeButtonOutside{};
    // Two entries, each null when the skin lacks the property; one can be present without the
    // other.
    std::array<TdxSkinIntegerProperty*, 2> QATIndentBeforeCustomizeButton{};
    // Kept as properties, so test for null before reading a value.
    TdxSkinIntegerProperty *CaptionFontDelta = nullptr, *SpaceBetweenTabGroups = nullptr,
                           *TabHeaderDownGrow = nullptr;
    TdxSkinBooleanProperty* TabAeroSupport = nullptr;
    TdxSkinColor *EditorBackground = nullptr, *AppMenuExtraPaneColor = nullptr,
                 *AppMenuExtraPaneHeaderSeparator = nullptr;
    // Unlike the colours above, these are copied out as plain values, with clDefault standing for
    // "none". They can't be null, but a painter must replace clDefault with a real colour before
    // drawing. Being copies, they follow a change in the skin only when the table is looked up
    // again.
    TColor CaptionTextColorInactive = clDefault, DocumentNameTextColor = clDefault, TabTextColorHot = clDefault,
           TabTextColorSelected = clDefault, ContextualTabTextColorSelected = clDefault,
           ContextualTabTextColorHot = clDefault, StatusBarTextColor = clDefault, StatusBarTextColorHot = clDefault,
           StatusBarTextColorDisabled = clDefault, ButtonDisabledTextColor = clDefault,
           CaptionTextColor = clDefault, TabTextColor = clDefault, ContextualTabTextColor = clDefault,
           ButtonTextColor = clDefault;
};

struct TdxSkinSchedulerEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *TimeGridHeader = nullptr, *TimeGridHeaderSelected = nullptr, *DefaultTimeLine = nullptr,
                   *Ruler = nullptr, *MoreButton = nullptr, *AppointmentRightBorder = nullptr,
                   *Appointment = nullptr, *AllDayArea = nullptr, *AllDayAreaSelected = nullptr,
                   *CurrentTimeIndicator = nullptr, *AppointmentBottomShadow = nullptr,
                   *AppointmentRightShadow = nullptr, *AppointmentMask = nullptr,
                   *TimeGridCurrentTimeIndicator = nullptr;
    // By a next flag.
    std::array<TdxSkinElement*, 2> NavButtons{}, NavButtonArrows{};
    // Null when absent, which differs from a border size of zero.
    TdxSkinIntegerProperty* AppointmentBorderSize = nullptr;
    TdxSkinColor *AppointmentSeparatorColor = nullptr, *NavigatorColor = nullptr;
};

struct TdxSkinVerticalGridEntries {
    TdxSkinControlGroup* Group = nullptr;
    TdxSkinElement *Category = nullptr, *GridLine = nullptr, *BandBorder = nullptr, *RowHeader = nullptr;
};

// The only entry struct without a group pointer: it gathers colours alone, and each is null when
// the skin doesn't define it.
struct TdxSkinColorEntries {
    TdxSkinColor *ContainerBorderColor = nullptr, *ContainerHighlightBorderColor = nullptr, *ContentColor = nullptr,
                 *ContentEvenColor = nullptr, *ContentOddColor = nullptr, *ContentTextColor = nullptr,
                 *DockControlHiddenBarTextColor = nullptr, *DockControlHiddenBarTextHotColor = nullptr,
                 *HeaderBackgroundColor = nullptr, *HeaderBackgroundTextColor = nullptr,
                 *LayoutControlColor = nullptr, *SelectionColor = nullptr, *SelectionTextColor = nullptr;
};

class TdxSkinInfo : public platform::Derive<TdxSkinInfo, foundation::TcxIUnknownObject>,
                    public IdxSkinChangeListener {
public:
    // The table owns the skin (null: no skin, every entry null).
    explicit TdxSkinInfo(TdxSkin* skin);
    // The table owns its skin through a raw pointer, so no member destructor frees it and the
    // release has to be done explicitly. By the time this runs, parts belonging to derived classes
    // are already gone, and a virtual call made from here reaches this class's version and not an
    // override.
    ~TdxSkinInfo() override;

    TdxSkin* Skin() const { return skin_; }
    // Ownership of the new skin passes to the table, so the caller must not delete it. Entries
    // point at objects reached through the current skin, which is why the skin and the entries
    // have to be replaced together; a pointer that a painter copied from the old table is no
    // longer valid afterwards.
    void SetSkin(TdxSkin* skin);
    // Changes with every change of the skin and every change of skin:
    // pictures cached from the table compare it.
    std::uint64_t SkinChangeCount() const { return skin_ ? skin_->ChangeSerial() : 0; }

    // Virtual so that a derived table can look up entries of its own along with these. While the
    // constructor of this class runs, a call still reaches this version, so an override can't
    // count on being called for the first lookup.
    virtual void LookUpAll();
    // The counterpart of LookUpAll. An override that adds entries there has to drop them here as
    // well, or they would go on pointing into a skin that the table no longer holds.
    virtual void ReleaseAll();
    // The listener callback, through which the table learns that the contents of a skin changed
    // while the skin object stayed the same. Elements and properties may have been replaced by
    // then, so pointers found earlier can't be relied on.
    void SkinChanged(TdxSkin* skin) override;

    // The entry structs are public and read directly, without accessors that could check for null.
    // Painters should read them afresh at each painting and not store the pointers, since a skin
    // change may replace them all.
    TdxSkinBarsEntries Bars;
    TdxSkinCommonEntries Common;
    TdxSkinDockingEntries Docking;
    TdxSkinEditorsEntries Editors;
    TdxSkinFormEntries Form;
    TdxSkinGridEntries Grid;
    TdxSkinNavBarEntries NavBar;
    TdxSkinNavPaneEntries NavPane;
    TdxSkinPageControlEntries PageControl;
    TdxSkinPrintingEntries PrintingSystem;
    TdxSkinRibbonEntries Ribbon;
    TdxSkinSchedulerEntries Scheduler;
    TdxSkinVerticalGridEntries VerticalGrid;
    TdxSkinColorEntries Colors;
    // [orientation: 0 vertical, 1 horizontal][part: 0 none .. 5 page down
    // or right]; null without a skin and for part 0.
    TdxSkinScrollInfo* ScrollBarParts(int orientation, int part) const {
        // The mask keeps the orientation within 0 and 1, so 2 reads as vertical and 3 as
        // horizontal. The part has no such guard: the index operator doesn't check its range, and
        // a negative number becomes a huge index, so callers must pass 0 to 5. ScrollBarParts(1,
        // 5), for example, gives the horizontal page-right part. The table keeps ownership of the
        // result, which must not be deleted or held across a skin change.
        return scrollBarParts_[orientation & 1][static_cast<std::size_t>(part)].get();
    }

protected:
    // The result leaves through a void pointer, which carries no type. As the class has two bases,
    // the listener interface may lie at a different address from the object itself, so a pointer
    // must be converted to the requested interface before it is stored.
    bool GetInterface(foundation::TInterfaceID iid, void** object) override;

private:
    // Private and not virtual, so a derived table can't call or extend it; its own entries are
    // handled in ReleaseAll.
    void ClearEntries();
    // Owned, although the type doesn't show it. Null is the normal state for "no skin", in which
    // SkinChangeCount returns 0.
    TdxSkin* skin_ = nullptr;
    // Two orientations of six parts, owned here and null from the start. Slot 0 of each row stays
    // null so that a part number can be used as an index without subtracting one. The infos belong
    // to the table, but the elements they point to do not.
    std::array<std::array<std::unique_ptr<TdxSkinScrollInfo>, 6>, 2> scrollBarParts_;
};

// Adds no state or behaviour to the table and takes over its constructors, so it is built from a
// skin in the same way. It serves as a distinct type and as the base of the built-in skin's table.
class TdxSkinLookAndFeelPainterInfo : public platform::Derive<TdxSkinLookAndFeelPainterInfo, TdxSkinInfo> {
public:
    using Derive::Derive;
};

// The table of the built-in skin: a change of its skin also makes every
// look-and-feel repaint.
class TdxSkinUserLookAndFeelPainterInfo
    : public platform::Derive<TdxSkinUserLookAndFeelPainterInfo, TdxSkinLookAndFeelPainterInfo> {
public:
    using Derive::Derive;
    // Replaces the inherited callback, so the entries are refreshed only if the base version is
    // called as well. That has to happen before the repaint is requested, or painters could read
    // entries from before the change.
    void SkinChanged(TdxSkin* skin) override;
};

// The red-cross picture of a placeholder element, 32 x 32.
std::unique_ptr<foundation::TdxGPImage> CreatePlaceholderImage();

}  // namespace skins
