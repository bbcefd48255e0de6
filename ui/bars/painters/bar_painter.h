// The base of every bar painter: the object that draws and measures what
// bar windows, submenus, dock sites and item controls show, and answers
// their layout questions. It keeps no state, so one instance serves every
// bar of its look. The virtual operations are declared in their fixed slot
// order; the painters of the other looks override them by position.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"
#include "ui/bars/core/bar_painter_classes.h"
#include "ui/bars/painters/bar_paint_sources.h"
#include "ui/foundation/core/interfaces.h"

namespace platform {
// The two platform classes appear in this header just as pointers, so naming them is enough. Code
// that calls into a canvas or a window control has to include the full definition itself.
class TCanvas;
class TWinControl;
}  // namespace platform

namespace foundation {
// Named for InitLookAndFeel, which takes a pointer to it. The painter class handle used at the end
// of the header is a separate type.
class TcxLookAndFeel;
}

namespace bars {

class IdxBarHintOwner;
// CreateHintViewInfo returns a pointer to this type. While it is incomplete a caller can store or
// pass on the pointer, but needs the full class before using or deleting the object.
class TdxBarCustomHintViewInfo;
class TdxBarExtraPaneControl;
// The parameter types of the drawing calls are left incomplete here, so the compiler knows no
// relation between them. Code that hands a button-like or edit-like object to an operation
// declared for the general item type must see the full definitions, or the pointer conversion will
// not compile.
class TdxBarItemControlDrawParams;
class TdxBarButtonLikeControlDrawParams;
class TdxBarEditLikeControlDrawParams;
class TdxBarStaticLikeControlDrawParams;
class TdxBarSeparatorControlDrawParams;

// The interface of painters that fade items between their normal and hot
// images.
inline constexpr foundation::TInterfaceID IID_IdxFadingPainter = "{B97FA518-6C2E-4219-9430-19546EF91A1F}";

// What such a painter offers: whether fading images need an opaque alpha
// channel, and the mark and item looks drawn for the fade.
class IdxBarFadingPainter : public foundation::IInterface {
public:
    // This and the two drawing calls are pure, so a painter that offers the interface has to
    // implement the three of them before it can be instantiated.
    virtual bool ImagesNeedOpaqueAlpha() = 0;
    // The mark background of the window in the mark state.
    virtual void DrawMarkImage(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                               int markState) = 0;
    // The look of a button-like item in the state its parameters give.
    virtual void DrawItemImage(TdxBarButtonLikeControlDrawParams* params) = 0;

protected:
    // Being protected, the destructor stops callers from deleting a painter through this
    // interface. It is not virtual either, so the painter's lifetime is managed through its own
    // class, and a pointer to this interface is a borrowed one.
    ~IdxBarFadingPainter() = default;
};

// Marker colours.
constexpr platform::TColor dxNoColor = static_cast<platform::TColor>(0x1FFFFFFF);
// The two markers are neighbouring values: 0x1FFFFFFF plus 1 is 0x20000000. They share no set bit,
// and both lie above the 24 bits of a plain RGB colour, so neither equals one. Compare against
// them for equality before handing a colour to GDI; they are markers and not something to draw
// with.
constexpr platform::TColor dxDefaultColor = static_cast<platform::TColor>(0x20000000);

// Text alignments of DrawItemText.
enum : int { taLeftText = 0, taCenterText = 1, taRightText = 2 };
// Arrow directions of PaintLargeArrow.
enum : int { adDown = 1, adRight = 3 };

// The states of an item's glyph.
using TdxBarGlyphStates = std::uint8_t;
// Each state is one bit, so they combine with the or operator: selected, dropped down and split
// together are 1 + 8 + 16 = 25. Test a state by masking, because comparing the whole value with
// gsSelected fails as soon as a second bit is set.
constexpr TdxBarGlyphStates gsSelected = 1;
// Down and pressed are separate bits and may be set together. PressedGlyphShift takes a down flag
// for the same reason: the two conditions are told apart.
constexpr TdxBarGlyphStates gsDown = 2;
// Masks on this type are computed as int. Clearing the bit with states & ~gsPressed therefore
// gives an int, which needs a cast back to the eight-bit type where narrowing is not allowed, as
// in a braced initializer.
constexpr TdxBarGlyphStates gsPressed = 4;
// With the split bit the five states use the values up to 16, which leaves 32, 64 and 128 free in
// the eight-bit type. A larger flag would be cut off on conversion without a runtime error.
constexpr TdxBarGlyphStates gsDroppedDown = 8;
// The button has a separate arrow part.
constexpr TdxBarGlyphStates gsSplitDropDown = 16;

// How DrawItemText draws.
struct TdxBarTextState {
    // Alignment is an int because the alignment constants belong to an unnamed enum. The compiler
    // does not check the range, so keep to 0, 1 and 2. A default state means left-aligned, enabled
    // text with the other options off.
    int Alignment = taLeftText;
    // The member order matters to positional initialization: { taCenterText, true, false, true }
    // is centred, enabled, not selected and vertical. A new bool placed between the others would
    // shift the meaning of such lists and still compile.
    bool Enabled = true;
    bool SelectedText = false;
    bool Vertical = false;
    bool Clip = false;
    bool FlatText = false;
};

// How an arrow is drawn.
struct TdxBarArrowState {
    // Positional initialization depends on this order too: { true, false, true } is an enabled,
    // unselected, flat arrow. The members are three bools, so exchanged values are not reported.
    bool Enabled = true;
    bool Selected = false;
    bool Flat = false;
};

// Derive receives the class itself as its first argument. None of the operations declared below is
// pure, so a look overrides just those in which it differs and inherits the rest. When a signature
// changes here, change it in the derived painters as well: an old signature left there declares a
// new virtual function and the base version runs instead, unless the override keyword makes the
// compiler object.
class TdxBarPainter : public platform::Derive<TdxBarPainter, foundation::TcxIUnknownObject> {
public:
    // There is nothing to set up, since the class declares no data members. It has to stay
    // callable without arguments because BarPainterClassOf creates painters with new P().
    TdxBarPainter() = default;

    // ---- Bar window frame, buffering, glyph state and arrows -------------
    virtual void FillBarWindowClient(IdxBarPaintWindow* window);
    // Unlike FillBarWindowClient, which is given just the window, this one draws on a device
    // context the caller supplies. The caller therefore decides which part of the window the
    // context covers.
    virtual void PaintBarNonClient(IdxBarPaintWindow* window, platform::HDC dc);
    // The window's rectangle is input and the caption's comes back in rect. PaintFloatingCaption
    // later takes both, but in the opposite order, caption first; as the types are the same, a
    // mix-up compiles.
    virtual void FloatingCaptionRect(const platform::TRect& windowRect, platform::TRect& rect);
    virtual bool OwnsBarNonClient();
    virtual bool WantsDoubleBuffer();
    virtual bool AllowsLargeIcons();
    // Three results come back: the returned int, the text rectangle and the alignment. The glyph's
    // rectangle is input here, while CalcGlyphRect takes the text's rectangle as input and yields
    // the glyph's. When changing either, check which of the two rectangles the caller has settled
    // first.
    virtual int CalcButtonTextRect(TdxBarButtonLikeControlDrawParams* params, platform::TRect& textRect,
                                   const platform::TRect& glyphRect, int& alignment);
    // The split flag is passed beside the states, although the states have a gsSplitDropDown bit
    // of their own. Nothing in the signature ties the two together, so a caller has to keep them
    // consistent. Three separate bools also make the argument order worth checking at each call.
    virtual void PaintGlyphFrame(IdxBarPaintItem* item, platform::HDC dc, platform::HBRUSH brush, bool needsBorder,
                                 const platform::TRect& rect, int paintType, bool glyphEmpty, TdxBarGlyphStates states,
                                 bool split);
    // Takes a position and a scale, where PaintCheckMark takes the glyph's rectangle together with
    // the checked flag. No checked flag arrives here, so whether to draw at all has to be decided
    // before the call.
    virtual void PaintCheckGlyph(IdxBarPaintItem* item, platform::HDC dc, int x, int y, int scale);
    virtual void PaintCheckMark(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& glyphRect,
                                int paintType, bool checked);
    // Direction 1 points down, 3 right.
    virtual void PaintDropArrow(platform::HDC dc, const platform::TRect& rect, int direction,
                                const TdxBarArrowState& state, platform::TColor color);
    // Direction and size are adjacent ints, so swapping them goes unnoticed: direction 1 with size
    // 3 is a small arrow pointing down, while direction 3 with size 1 is a still smaller one
    // pointing right.
    virtual void PaintLargeArrow(platform::HDC dc, const platform::TRect& rect, int direction, int size,
                                 const TdxBarArrowState& state, platform::TColor color);
    virtual void PaintHotFrame(platform::HDC dc, const platform::TRect& rect);
    // Has the same parameters as ItemTextColor but its own slot. A painter that overrides one of
    // the two does not thereby change the other's override.
    virtual platform::TColor ItemTextSysColor(IdxBarPaintItem* item, bool selected, bool flat);
    // Returns the text colour first and the shadow second. ItemTextColors gives them the other way
    // round, shadow before text, so results cannot be forwarded between the two by position.
    virtual void DisabledTextColorPair(IdxBarPaintItem* item, bool selected, bool flat, platform::TColor& text,
                                       platform::TColor& shadow);
    virtual platform::TColor ItemTextColor(IdxBarPaintItem* item, bool selected, bool flat);
    virtual platform::TColor ArrowColor(TdxBarButtonLikeControlDrawParams* params);
    virtual bool FadesDisabledImages(IdxBarPaintWindow* window);
    virtual bool PaintsNonRecentRowsItself();
    // A separate question from FadingPainter, which hands out the interface and can return null.
    // Code that goes on to draw a fade still has to test that pointer before calling through it.
    virtual bool SupportsFading();
    // The painter's fading interface; null when it offers none.
    IdxBarFadingPainter* FadingPainter();
    virtual bool SubItemTextSelected(IdxBarPaintItem* item);
    virtual bool ArrowsUseTextColor();
    // Where a hint goes for a point over the window's rectangle.
    virtual void HintPosition(IdxBarPaintWindow* window, const platform::TRect& rect, const platform::TPoint& point,
                              int height, platform::TPoint& result);
    // Hint text and shortcut are adjacent strings, so their order is not checked. The screen tip
    // arrives as a general component; an implementation that needs more than that has to convert
    // it to the concrete type first.
    virtual TdxBarCustomHintViewInfo* CreateHintViewInfo(TdxBarManager* manager, const std::string& hint,
                                                         const std::string& shortCut, platform::TComponent* screenTip);

    // ---- Floating caption and mark ------------------------------------------
    virtual bool IsSmallMark(IdxBarPaintWindow* window, const platform::TRect& rect);
    // The active flag comes from the caller, as it does for PaintFloatingBorder. Both need the
    // same value in one paint pass, or the caption and the border around it would show different
    // activation states.
    virtual platform::TColor FloatingCaptionColor(IdxBarPaintWindow* window, bool active);
    virtual platform::TColor CaptionTextColor(IdxBarPaintWindow* window);
    virtual platform::TColor CaptionGlyphColor(IdxBarPaintWindow* window, int state);
    virtual void PaintSizeGrip(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect, int state);
    virtual void PaintCaptionDropArrow(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect);
    // PaintMark works on a canvas, but the drawing steps for the mark's background, chevrons and
    // glyphs take a bare device context. An implementation that builds the mark from them has to
    // take the context from its canvas.
    virtual void PaintMarkChevrons(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                   int position);
    virtual void PaintMarkBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                     platform::HBRUSH brush);
    virtual void PaintMarkGlyphs(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect);
    // Both the text's start and the caption's rectangle are passed by non-const reference. Give
    // them their starting values before the call, and keep a copy of the rectangle if the full
    // caption is needed afterwards.
    virtual void FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, platform::TRect& captionRect);
    // The result is a plain int and not the TColor that CaptionGlyphColor returns, so treat the
    // two as different kinds of value and do not exchange them.
    virtual int MarkGlyphSysColor(IdxBarPaintWindow* window);

    // ---- Captions, widths and small parts of items --------------------------
    virtual void DrawItemCaptionText(TdxBarItemControlDrawParams* params, const platform::TRect& rect,
                                     int alignment, platform::UINT flags);
    // The rectangle carries four amounts, one for each side, and not a position. The same holds
    // for the other operations that return indents, offsets, insets or widths in a TRect: they
    // must not be drawn, moved or intersected as an area.
    virtual void ButtonTextIndents(platform::TRect& indents);
    virtual void CaptionTextExtent(TdxBarItemControlDrawParams* params, platform::TRect& rect);
    // The width is passed by reference for the drop-down part to be added to it, so it must hold
    // the width so far before the call. A variable left uninitialized would give a meaningless
    // total.
    virtual void AddDropDownWidth(TdxBarButtonLikeControlDrawParams* params, int& width);
    virtual int EllipsisDotLift(int dotSize);
    // The rect argument is the area to work in and result receives the button's part of it.
    // CustomButtonWidth answers the width question alone, from the paint type and a rectangle,
    // without needing the item's parameters.
    virtual void CalcCustomButtonRect(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect,
                                      platform::TRect& result);
    virtual int CustomButtonWidth(int paintType, const platform::TRect& rect);
    // Draws a single dot, while PaintEllipsisDots is the call for the group. A look that changes
    // the shape of the dot can override this one and leave the other alone, provided the group is
    // drawn through it.
    virtual void PaintEllipsisDot(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintEllipsisDots(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintComboArrow(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect, int size,
                                 platform::TColor color);
    virtual void FillColorRect(platform::TCanvas* canvas, const platform::TRect& rect, platform::TColor color);

    // ---- Submenu scroll and expand buttons ----------------------------------
    virtual void PaintScrollArrow(IdxBarPaintWindow* window, platform::TCanvas* canvas, const platform::TRect& rect,
                                  platform::TColor color, int direction);
    // The flag chooses between the two scroll buttons: true is the bottom one, false the top one.
    // The calls for the neighbour, the separator and the button's rectangle use the same sense, so
    // one value can be passed through them.
    virtual void PaintSubMenuScrollButton(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom);
    virtual void PaintScrollButtonNeighbour(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom);
    virtual void PaintScrollButtonSeparator(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool bottom);
    // Gives the area of the button that the same flag selects for painting. Drawing and hit
    // testing should both start from this rectangle, or the button would react somewhere other
    // than where it is seen.
    virtual void SubMenuScrollButtonRect(IdxBarPaintWindow* subMenu, bool bottom, platform::TRect& rect);
    virtual int SubMenuScrollButtonHeight(IdxBarPaintWindow* subMenu);
    virtual int ScrollArrowSize(int textSize);
    virtual void PaintExpandChevrons(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                                     bool hot);
    virtual void PaintExpandButton(IdxBarPaintWindow* subMenu, const platform::TRect& rect, bool hot);
    virtual void PaintExpandButtonFrame(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect);
    // This answer concerns layout as well as drawing. A look that changes it should be checked
    // together with the scroll button's rectangle and height, which describe the room the buttons
    // take.
    virtual bool SubMenuInlineScrollButtons();
    virtual void EditTextAreaRect(IdxBarPaintItem* edit, platform::TRect& rect);
    // The point is what SpinArrowPosition yields for the same direction, and SpinArrowSize gives
    // the arrow's extent. A look that changes the size has to revise the position too, or the
    // arrow leaves its place in the button.
    virtual void PaintSpinArrow(TdxBarEditLikeControlDrawParams* params, const platform::TPoint& point,
                                int direction);
    virtual void PaintCalendarButtonText(platform::HDC dc, const platform::TRect& rect, int shift,
                                         const std::string& text, bool opaque);

    // ---- Part layouts, text colours and item glyphs ----------------------
    virtual void CalcButtonPartRects(TdxBarButtonLikeControlDrawParams* params, std::vector<platform::TRect>& parts,
                                     int lastPartIndex, const platform::TRect& bounds);
    // Receives a paint type and no bounds, so the rectangles have to be worked out from the item's
    // parameters. CalcComboPartRectsInRect is the form for a caller that has its own rectangle.
    virtual void CalcComboPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<platform::TRect>& layout,
                                    int paintType);
    virtual void CalcComboPartRectsInRect(TdxBarEditLikeControlDrawParams* params,
                                          std::vector<platform::TRect>& layout, const platform::TRect& rect);
    // Uses the same last-index convention as the button version: an index of 0 means one part. The
    // vector is the caller's and is filled or changed in place, so a stale layout must not be
    // mistaken for a new one.
    virtual void CalcEditPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<platform::TRect>& parts,
                                   int lastPartIndex, const platform::TRect& bounds);
    virtual void CalcItemPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<platform::TRect>& layout,
                                   const platform::TRect& rect);
    // Takes an enabled flag before selected and flat, which ItemTextColor does not have. Three
    // adjacent bools make an omitted or shifted argument hard to see, and the outputs run shadow
    // first, then text.
    virtual void ItemTextColors(IdxBarPaintItem* item, bool enabled, bool selected, bool flat,
                                platform::TColor& shadow, platform::TColor& text);
    // The docking style is given apart from the bar, so sizes can be asked for a style other than
    // the one the bar has now. BarBorderWidths follows the same pattern but has no size grip
    // argument.
    virtual void BarBorderSizes(TdxBar* bar, TdxBarDockingStyle style, bool sizeGrip, platform::TRect& sizes);
    virtual int ToolbarsAutoAlignOffset();
    virtual int SubMenuPopupOffset(IdxBarPaintWindow* window);
    virtual int IconAreaSize(IdxBarPaintWindow* window);
    virtual int HalfFontHeight(IdxBarPaintItem* item);
    virtual int BarTextSize(platform::TCanvas* canvas);
    virtual int PopupBorderWidth();
    // The text's rectangle is input and the glyph's rectangle is the result. Layout is an
    // eight-bit number and view size an int, so integer arguments convert freely between them and
    // a wrong order is not reported as an error.
    virtual void CalcGlyphRect(TdxBarButtonLikeControlDrawParams* params, const platform::TSize& glyphSize,
                               const platform::TRect& textRect, platform::UINT textFlags, std::uint8_t layout,
                               int viewSize, platform::TRect& rect);
    // The brush and the permission to use it are two arguments, here and in FrameItemBackground.
    // Pass both on unchanged when forwarding; a handle that is not null does not by itself replace
    // the flag.
    virtual void FillItemBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect,
                                    platform::HBRUSH brush, bool useBrush);
    virtual void FrameItemBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect,
                                     platform::HBRUSH brush, bool useBrush);
    virtual void PaintDisabledShadow(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect);
    virtual void FillParentBackground(IdxBarPaintItem* item, platform::TCanvas* canvas, const platform::TRect& rect,
                                      platform::HBRUSH brush);
    // Of the three rectangles just the image's can be modified, as it is the one without const. A
    // caller that reuses it after the call gets whatever position the painting left in it.
    virtual void PaintGlyphArea(TdxBarButtonLikeControlDrawParams* params, platform::HDC dc,
                                const platform::TRect& areaRect, platform::TRect& imageRect,
                                const platform::TRect& textRect, TdxBarGlyphStates states);
    // Takes the glyph's own rectangle first and the surrounding area second. They have the same
    // type, so an exchange would compile and draw the glyph over the whole area.
    virtual void PaintGlyph(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& glyphRect,
                            const platform::TRect& areaRect, const TdxBarGlyphSource& source, int paintType,
                            TdxBarGlyphStates states);
    virtual void PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void DrawItemText(IdxBarPaintItem* item, platform::HDC dc, const std::string& text,
                              const platform::TRect& rect, const TdxBarTextState& state, platform::UINT flags);
    // The rectangle is not const, so the painter may reduce it while drawing the edge. A caller
    // that needs the outer bounds later keeps a copy. LoweredBorderWidth is the matching measure
    // and has to agree with what is drawn.
    virtual void PaintLowered(platform::HDC dc, platform::TRect& rect);
    virtual void PaintComboButtonBackground(IdxBarPaintItem* item, platform::HDC dc, const platform::TRect& rect,
                                            bool enabled, bool selected, bool pressed);
    virtual void CaptionOffsets(platform::TRect& offsets);
    // Returns a bare GDI handle, which carries no ownership. This class has no field to remember a
    // brush in, so before deleting a returned one, or creating one in an override, check who is
    // responsible for its lifetime.
    virtual platform::HBRUSH GlyphBrush(IdxBarPaintItem* item, TdxBarGlyphStates states);
    virtual int DownGlyphShift();
    virtual int PressedGlyphShift(bool down);
    virtual bool GlyphFlatFlag();
    virtual bool IsFlatStyle();
    virtual bool UsesFlatSelection();
    virtual bool ButtonTextSelected(IdxBarPaintItem* item);
    // Depends on the glyph and its states, while GlyphBackgroundWanted is asked about the item
    // alone. They are two independent slots, so a look that wants a consistent answer has to
    // consider both.
    virtual bool GlyphNeedsBackground(IdxBarPaintItem* item, bool glyphEmpty, TdxBarGlyphStates states);
    virtual bool GlyphDrawModeFlag();
    virtual bool GlyphBackgroundWanted(IdxBarPaintItem* item);
    virtual bool PressedUsesSelectedLook();
    virtual int LoweredBorderWidth(IdxBarPaintItem* item);
    virtual int MenuItemIndent(IdxBarPaintItem* item);

    // ---- Bar windows: grips, borders, brushes, separators, captions, marks --
    virtual int GripGap();
    virtual int FrameWidthX();
    virtual int FrameWidthY();
    virtual int GriplessIndent();
    virtual int GripAreaSize(IdxBarPaintWindow* window);
    virtual int GripSize(IdxBarPaintWindow* window);
    virtual int ButtonArrowWidth(TdxBarManager* manager);
    virtual int LargeButtonArrowWidth(TdxBarManager* manager);
    virtual int SubMenuBeginGroupIndent();
    // The three rectangles come in the order destination, origin, bounds and share one type. A
    // wrong order would compile and shift or clip the background instead of failing.
    virtual void DrawDockBackground(TdxDockControl* site, platform::HDC dc, const platform::TRect& destRect,
                                    const platform::TRect& originRect, const platform::TRect& boundsRect,
                                    platform::HBRUSH brush, platform::TColor color);
    virtual bool HasOwnDockBackground();
    virtual int BarExtraIndent(IdxBarPaintWindow* window);
    virtual bool BarUsesFlatFrame(IdxBarPaintWindow* window);
    virtual bool BarFrameFlat(IdxBarPaintWindow* window);
    virtual platform::HBRUSH BarWindowOwnerBrush(TdxBarManager* manager);
    virtual int DockRowSpacing();
    // Shares its argument list with FillBarBackground, PaintBarBackground and the non-virtual
    // PaintDockBehindBar: window, context, rectangle, origin rectangle, brush, colour. Arguments
    // can thus be passed on unchanged between the four, and a change to one list affects the
    // others.
    virtual void DrawDockBackgroundUnderBar(IdxBarPaintWindow* window, platform::HDC dc,
                                            const platform::TRect& rect, const platform::TRect& originRect,
                                            platform::HBRUSH brush, platform::TColor color);
    virtual void FillBarBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                   const platform::TRect& originRect, platform::HBRUSH brush, platform::TColor color);
    virtual void FillBarWindowRect(IdxBarPaintWindow* window, platform::HDC dc);
    virtual platform::HBRUSH BarBrush(IdxBarPaintWindow* window);
    // Has the same signature as BarBrushEx, so calling the wrong one compiles. BarBrush takes no
    // state at all. The three are overridden independently.
    virtual platform::HBRUSH BarBrushOf(IdxBarPaintWindow* window, int state);
    virtual platform::HBRUSH CheckedBrush(IdxBarPaintWindow* window);
    virtual platform::HBRUSH SubMenuBrush(IdxBarPaintWindow* window);
    virtual platform::HBRUSH SelectedBrush(IdxBarPaintWindow* window);
    virtual int ComboArrowWidthForText(IdxBarPaintWindow* window, int zeroWidth);
    virtual int EditHeightForText(IdxBarPaintWindow* window, int zeroHeight);
    // Around an edit's text, left and right, top and bottom.
    virtual void EditBorderSize(int& horizontal, int& vertical);
    virtual void BarResized(IdxBarPaintWindow* window);
    virtual bool HasSubMenuBackBrush();
    virtual bool ShowsQuickCustomizeMark();
    virtual int BarSeparatorMargin(IdxBarPaintWindow* window);
    virtual int BarSeparatorSize();
    // Gives one width per side, while DockedBarFrameWidth returns a single number for a frame.
    // Only one letter separates the names, but the argument lists differ, so the compiler catches
    // a mix-up.
    virtual void DockedBarFrameWidths(IdxBarPaintWindow* window, platform::TRect& widths);
    virtual int DockedBarFrameWidth();
    virtual void BarBorderWidths(TdxBar* bar, TdxBarDockingStyle style, platform::TRect& widths);
    // Asks about the bar and not its window, so the height can be computed without a window at
    // hand.
    virtual int FloatingCaptionBandHeight(TdxBar* bar);
    virtual void PaintCaptionBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                        platform::HBRUSH brush);
    virtual int SmallCaptionHeight();
    virtual bool CaptionHasBackground();
    virtual void CloseButtonSize(platform::TSize& size);
    virtual void PaintBarBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                    const platform::TRect& originRect, platform::HBRUSH brush,
                                    platform::TColor color);
    // The flag tells which way the separator runs; PaintExtraPaneSeparator has the same one in the
    // same last position.
    virtual void PaintBarSeparator(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                   platform::HBRUSH brush, bool horizontal);
    virtual void PaintCaptionButtonFace(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                        int state);
    // No button state is passed, unlike PaintCaptionButtonFace. An override that wants to show a
    // hot or pressed button has to obtain that from the window.
    virtual void PaintCloseButton(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect);
    virtual void PaintDockedBarBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                      platform::HBRUSH brush);
    // The window's rectangle precedes the second one here, whereas PaintFloatingCaption puts the
    // window's rectangle last. Keep the two orders apart when calling both in one paint pass.
    virtual void PaintFloatingBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& windowRect,
                                     const platform::TRect& rect, bool active);
    virtual void PaintFloatingCaption(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& captionRect,
                                      const platform::TRect& windowRect, platform::HBRUSH brush);
    virtual void PaintCaptionCustomizeButton(IdxBarPaintWindow* window, platform::HDC dc,
                                             const platform::TRect& rect);
    virtual void PaintMark(IdxBarPaintWindow* window, platform::TCanvas* canvas, const platform::TRect& rect,
                           platform::HBRUSH brush);
    // Buttons 0 minimize, 1 restore, 2 close.
    virtual void PaintMDIButton(IdxBarPaintWindow* window, int button, int state, platform::HDC dc,
                                const platform::TRect& rect);
    virtual void PaintStatusBarSizeGrip(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                        platform::HBRUSH brush);
    virtual void PaintStatusBarTopBorder(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                         platform::HBRUSH brush);
    virtual int FloatingSideIndent();
    // MarkBounds and MarkRect have the same signature and return a rectangle each, so the compiler
    // cannot tell a wrong choice. Keep painting, hit testing and InvalidateMark on matching areas,
    // or parts of an old mark could stay on screen.
    virtual void MarkBounds(IdxBarPaintWindow* window, platform::TRect& rect);
    virtual void MarkRect(IdxBarPaintWindow* window, platform::TRect& rect);
    virtual void InvalidateMark(IdxBarPaintWindow* window);
    virtual int FloatingTopIndent();
    virtual int FloatingBottomIndent();
    virtual int MarkSize(IdxBarPaintWindow* window);
    // Has the arguments of PaintBarBackground with a frame rectangle inserted before the brush, so
    // a list meant for one cannot be forwarded to the other as it is.
    virtual void PaintStatusBarBackground(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                                          const platform::TRect& originRect, const platform::TRect& frameRect,
                                          platform::HBRUSH brush, platform::TColor color);
    virtual void StatusBarContentOffsets(platform::TRect& offsets);
    virtual int StatusBarTopBorderHeight(IdxBarPaintWindow* window);
    virtual void SizeGripSize(IdxBarPaintWindow* window, platform::TSize& size);
    virtual platform::HBRUSH BarBrushEx(IdxBarPaintWindow* window, int state);

    // ---- Item metrics, buttons, arrows and combo buttons ------------------
    virtual int SquareRect(IdxBarPaintItem* row, platform::HDC dc, platform::TRect& rect, int& right, bool flag);
    virtual void PaintQuickCustomizeCheckFrame(IdxBarPaintItem* row, platform::HDC dc, const platform::TRect& rect,
                                               const platform::TRect& checkRect, bool flag);
    virtual bool QuickCustomizeFloatingLayout();
    virtual int ParentTextSize(TdxBarItemControlDrawParams* params);
    virtual void MenuTextIndents(TdxBarItemControlDrawParams* params, int kind, platform::TRect& indents);
    virtual platform::HBRUSH ItemBrush(TdxBarItemControlDrawParams* params);
    virtual bool ArrowPartUsesBrush(TdxBarItemControlDrawParams* params);
    virtual bool ItemDrawnSelected(TdxBarItemControlDrawParams* params);
    virtual bool FlatPressedLook();
    virtual bool RepaintAfterDropDown();
    virtual int ButtonHeightPadding();
    virtual int ButtonWidthPadding();
    virtual int ButtonHeightForImage(int imageSize, int viewSize);
    virtual int ButtonWidthForImage(int imageSize, int viewSize);
    // Fills in both dimensions at once, while ButtonHeightForImage and ButtonWidthForImage answer
    // for one each from the same inputs. A look that overrides one of the three should keep the
    // others in agreement.
    virtual void ButtonSizeForImage(int imageSize, int viewSize, platform::TSize& size);
    virtual void SmallArrowSize(platform::TSize& size);
    // Works on the caller's value, so the measured height goes in and the corrected one comes out.
    // AdjustItemWidth does the same for the width.
    virtual void AdjustItemHeight(int& height);
    virtual void AdjustItemWidth(int& width);
    // Changes the rectangle in place. Shift a copy when the unshifted bounds are still needed, for
    // instance for the button's background, so that the content moves and its frame stays.
    virtual void ShiftPressedContent(bool pressed, bool droppedDown, platform::TRect& rect);
    virtual void ShiftDownContent(bool pressed, platform::TRect& rect);
    virtual void PaintButton(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintButtonCaption(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintButtonArrow(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    // The brush arrives from the caller here, but PaintSplitArrowPart receives none. An override
    // of the latter that fills through this call has to find the brush first, for which ItemBrush
    // takes the general item parameters.
    virtual void PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect,
                                          platform::HBRUSH brush);
    virtual void PaintSplitArrowPart(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintSubItemArrow(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual platform::TColor ComboArrowColor(TdxBarEditLikeControlDrawParams* params);
    virtual platform::HBRUSH ComboButtonBrush(TdxBarEditLikeControlDrawParams* params);
    virtual int ComboButtonGap(IdxBarPaintWindow* window, const std::vector<platform::TRect>& layout);
    virtual void ComboFrameWidths(int paintType, platform::TRect& widths);
    // The rectangle is const here, but PaintComboButtonFace needs one it can change, so an
    // implementation passes a copy to the face. The face goes first: it covers the background and
    // leaves the area in which PaintComboArrow then draws.
    virtual void PaintComboButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    // Leaves `rect` where the arrow goes.
    virtual void PaintComboButtonFace(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect,
                                      platform::HBRUSH brush);
    // The size reserved here and the border drawn by PaintDropDownListBorder have to match.
    // Changing one alone would leave a gap or let the border run over the list's entries.
    virtual int DropDownListBorderSize();
    virtual void PaintDropDownListBorder(platform::HDC dc, platform::TColor color, const platform::TRect& rect);

    // ---- Submenus, application menu and extra pane ----------------------
    virtual bool SubMenuHasIconStrip(TdxBarItemControlDrawParams* params, int part);
    virtual bool SubMenuOffsetsRecentGroup();
    virtual int SubMenuArrowIndent();
    virtual int ArrowWidthForTextSize(int textSize);
    virtual int SubMenuGroupGap(IdxBarPaintWindow* subMenu);
    virtual int SubMenuFrameTotal(IdxBarPaintWindow* subMenu, bool withCaption);
    virtual int SubMenuInnerBorder();
    virtual int SubMenuBorderWidth();
    // Two measures come back through adjacent int references, the arrow's width first and the
    // mark's size second. Exchanged variables would compile and give a submenu with wrong columns.
    virtual void CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth, int& markSize);
    virtual void SubMenuBorderWidths(IdxBarPaintWindow* subMenu, platform::TRect& widths);
    virtual int DetachCaptionHeight(IdxBarPaintWindow* subMenu);
    virtual int SubMenuIconAreaWidth(IdxBarPaintWindow* subMenu);
    virtual int SubMenuTextStart(IdxBarPaintWindow* subMenu);
    virtual int MenuTextVerticalInset(TdxBarItemControlDrawParams* params, const platform::TRect& rect);
    virtual int ArrowSizeForHeight(int height);
    virtual int BaseTextSize();
    // Needs just the item's rectangle and the size of the icon area, so it can be used without
    // drawing parameters. MenuItemTextRect covers the text and does take them.
    virtual void MenuItemIconRect(const platform::TRect& itemRect, int iconAreaSize, platform::TRect& rect);
    virtual void MenuItemTextRect(TdxBarItemControlDrawParams* params, const platform::TRect& itemRect,
                                  platform::TRect& rect);
    virtual int MenuItemTextIndent(TdxBarItemControlDrawParams* params);
    // Calculates the area that PaintMenuSeparator afterwards draws in. The item's full rectangle
    // is input; the separator may occupy less of it, so do not pass the item's rectangle straight
    // to the painter.
    virtual void MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item,
                                   const platform::TRect& itemRect, platform::TRect& rect);
    virtual void SubMenuDetachCaptionRect(IdxBarPaintWindow* subMenu, platform::TRect& rect);
    // The flag is declared as top here, while the other scroll button calls take bottom. A value
    // passed through from them has to be negated, or the frame is drawn for the opposite button.
    virtual void PaintScrollButtonFrame(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, bool top);
    virtual void FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas,
                                       const platform::TRect& rect, platform::HBRUSH brush, platform::TColor color);
    virtual void PaintSubMenuBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect);
    virtual void PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect,
                                          platform::HBRUSH brush);
    virtual void PaintDetachCaption(IdxBarPaintWindow* subMenu, platform::HDC dc, const platform::TRect& rect);
    virtual void PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                                    const platform::TRect& rect);
    virtual void PaintMenuItemFrame(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, const platform::TRect& rect);
    virtual void PaintSubMenuSeparator(platform::TCanvas* canvas, const platform::TRect& rect);
    // Answers twice: the bool says whether there is a brush and the reference receives it. Test
    // the result before using the handle. SubMenuBackBrush returns the handle directly and so has
    // no separate way to say no.
    virtual bool SubMenuBackBrushOf(IdxBarPaintWindow* subMenu, platform::HBRUSH& brush);
    virtual int SubMenuTextSize(platform::TCanvas* canvas);
    virtual platform::HBRUSH SubMenuBackBrush(IdxBarPaintWindow* subMenu);
    virtual void PaintAppMenuBorder(IdxBarPaintWindow* appMenu, platform::HDC dc, const platform::TRect& rect);
    virtual void PaintAppMenuButtonBackground();
    virtual void PaintAppMenuBackground(IdxBarPaintWindow* appMenu, platform::TCanvas* canvas,
                                        platform::TColor color, const platform::TRect& rect);
    virtual void AppMenuContentOffsets(platform::TRect& offsets);
    virtual void PaintExtraPaneBackground(TdxBarExtraPaneControl* pane, platform::TCanvas* canvas,
                                          const platform::TRect& rect, platform::HBRUSH brush,
                                          platform::TColor color);
    virtual void PaintExtraPaneSeparator(TdxBarExtraPaneControl* pane, platform::TCanvas* canvas,
                                         const platform::TRect& rect, platform::HBRUSH brush, bool horizontal);

    // ---- Edit-like items --------------------------------------------------
    virtual void PaintWindowItemText(IdxBarPaintItem* edit, TdxBarItem* item, platform::TCanvas* canvas,
                                     const platform::TRect& rect, platform::HWND editWindow);
    // Configures the look-and-feel object it is given, on behalf of the manager. The painter
    // itself keeps nothing from the call, as this class has no fields.
    virtual void InitLookAndFeel(TdxBarManager* manager, foundation::TcxLookAndFeel* lookAndFeel);
    virtual platform::TColor EditBackColor();
    virtual platform::TColor BarBrushColor(IdxBarPaintItem* item);
    virtual platform::TColor EditBackColorOf(TdxBarEditLikeControlDrawParams* params);
    virtual platform::TColor EditTextColor();
    virtual platform::TColor EditDisabledTextColor();
    virtual platform::TColor EditTextColorOf(IdxBarPaintItem* edit);
    // Text colour comes first and background second, both by reference. EditTextColorOf and
    // EditBackColorOf answer for one colour each but take different argument types, the item in
    // the first case and its drawing parameters in the second.
    virtual void EditColors(IdxBarPaintItem* edit, platform::TColor& text, platform::TColor& background);
    virtual bool ItemIsSelected(TdxBarItemControlDrawParams* params);
    // `shifted`: the line's text stands two pixels lower (flat look).
    virtual void PaintComboItem(TdxBarItem* combo, platform::TCanvas* canvas, int index, const platform::TRect& rect,
                                bool shifted);
    virtual void PaintEdit(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    // One width for each side, chosen by the paint type. With 2 on each side, an edit of 0, 0,
    // 100, 20 keeps 2, 2, 98, 18 for its content, which is the calculation ContentRectOfKind
    // stands for.
    virtual void EditBorderWidths(int paintType, platform::TRect& widths);
    virtual void PaintEditParts(TdxBarEditLikeControlDrawParams* params, int part);
    // May change the rectangle, while PaintEdit receives a const one. PaintEdit therefore has to
    // hand over a copy, which afterwards tells where the frame has left room for the content.
    virtual void PaintEditFrame(TdxBarEditLikeControlDrawParams* params, platform::TRect& rect);
    virtual void PaintEditCaption(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintEditSelection(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintEditGlyph(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    virtual bool EditCaptionHasBackground(TdxBarEditLikeControlDrawParams* params);
    virtual bool EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params);
    virtual void PaintEditContent(IdxBarPaintItem* edit, platform::TCanvas* canvas, const platform::TRect& rect);
    virtual bool EditShowsIcon(TdxBarEditLikeControlDrawParams* params);
    virtual void EditPartIndents(TdxBarEditLikeControlDrawParams* params, int part, platform::TRect& indents);
    virtual int EditCaptionIndent(TdxBarEditLikeControlDrawParams* params);
    virtual int EditMenuCaptionIndent(TdxBarItemControlDrawParams* params);
    virtual int EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params);
    virtual int EditCaptionGap();
    virtual void EditMenuGlyphIndents(TdxBarEditLikeControlDrawParams* params, platform::TRect& indents);
    virtual platform::HBRUSH EditCaptionBrush(TdxBarItemControlDrawParams* params);
    virtual int EditGlyphValue(IdxBarPaintItem* item);
    virtual void EditTextChanged(IdxBarPaintItem* edit, platform::HWND editWindow, bool changed);
    virtual bool ComboButtonInFrame();
    virtual bool HasCustomButtonPart(TdxBarEditLikeControlDrawParams* params);
    // Besides its yes or no, it gets the layout by non-const reference and can move parts in it.
    // Calling it merely as a test may therefore alter the layout.
    virtual bool CustomButtonOffset(TdxBarEditLikeControlDrawParams* params, std::vector<platform::TRect>& layout);
    virtual void CustomButtonInsets(int paintType, platform::TRect& insets);
    virtual void PaintCustomButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);
    // Run this before PaintDropDownSysPanel, because the corner it yields is an input there. The
    // choice about the panel must also be the same in both calls, or the space calculated for the
    // window will not fit what is drawn.
    virtual void CalcDropDownWindowRect(platform::TWinControl* window, platform::TRect& rect, int& corner,
                                        TdxBarItem* item, bool withSysPanel);
    // The frame and system panel of a drop-down window on its window DC;
    // corner as CalcDropDownWindowRect gives it. The grip's and the close
    // button's screen rectangles come back (empty without a panel).
    virtual void PaintDropDownSysPanel(platform::HWND window, bool drawPanel, int corner, bool closeHot,
                                       bool closeDown, platform::TRect& gripRect, platform::TRect& closeButtonRect);
    // The height belongs to the panel that PaintDropDownSysPanel draws. An override has to keep
    // the room added to the window and the drawn panel equal.
    virtual int SysPanelHeight();
    virtual bool IsCalendarFlat();
    // The pushed state is a bool here, but PaintCalendarButtonText takes a shift in its place. An
    // implementation that draws the text through that call has to turn one into the other.
    virtual void PaintCalendarButton(TdxBarItem* item, platform::HDC dc, const platform::TRect& rect,
                                     const std::string& text, bool pushed);
    virtual platform::TColor CalendarHeaderColor();
    virtual void SpinArrowPosition(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect,
                                   int direction, platform::TPoint& point);
    // Takes the whole layout and can modify it, so it works on rectangles that have already been
    // calculated. Calculating the layout again afterwards would undo its change.
    virtual void SpinTextRight(TdxBarEditLikeControlDrawParams* params, std::vector<platform::TRect>& layout);
    virtual void SpinArrowSize(int buttonHeight, platform::TSize& size);
    // The index selects which of the buttons is meant, as in SpinButtonState and PaintSpinButton.
    // Use the same number in the three calls, so that the state shown belongs to the button at
    // that place.
    virtual void SpinButtonRect(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect, int which,
                                platform::TRect& result);
    virtual void SpinButtonInsets(int paintType, platform::TRect& insets);
    virtual int SpinButtonWidth(int paintType, const platform::TRect& rect);
    virtual int SpinButtonState(TdxBarEditLikeControlDrawParams* params, int button);
    virtual void PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect, int button);
    virtual void PaintSpinBackground(TdxBarEditLikeControlDrawParams* params, const platform::TRect& rect);

    // ---- Progress, header and static items, separators and screen tips --
    virtual platform::TColor ProgressColor();
    virtual int ProgressBarHeight();
    // Starts from a colour, whereas the block and solid variants take a brush. An implementation
    // that leads to them needs a brush of that colour, and a GDI brush created for it must be
    // deleted once the drawing is done.
    virtual void PaintProgressBar(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect,
                                  platform::TColor color);
    // The rectangle can be changed, so that the bar may be drawn inside what the background
    // leaves. PaintProgressBar has a const rectangle and must pass a copy.
    virtual void PaintProgressBackground(TdxBarStaticLikeControlDrawParams* params, platform::TRect& rect);
    virtual void PaintProgressBlocks(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect,
                                     platform::HBRUSH brush);
    virtual void PaintProgressSolid(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect,
                                    platform::HBRUSH brush);
    virtual void PaintProgressBlock(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect,
                                    platform::HBRUSH brush);
    virtual platform::HBRUSH HeaderBrush();
    virtual int HeaderTextSize(TdxBarItemControlDrawParams* params);
    virtual int HeaderTextIndent();
    virtual bool HeaderSelected(TdxBarItemControlDrawParams* params);
    virtual bool HeaderArrowHighlighted(TdxBarItemControlDrawParams* params);
    // Direction precedes the rectangle here, unlike in PaintDropArrow and PaintLargeArrow. The
    // types differ, so a wrong order does not compile, but the constants adDown and adRight are
    // not checked.
    virtual void PaintHeaderArrow(TdxBarButtonLikeControlDrawParams* params, int direction, const platform::TRect& rect);
    virtual void PaintHeaderBackground(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintHeader(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintStaticBackground(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect);
    // Can alter the rectangle, as PaintStaticFrame can, while PaintStaticItem is given a const
    // one. Frame a copy first and then draw the content in what remains of it.
    virtual void PaintControlFrame(TdxBarStaticLikeControlDrawParams* params, platform::TRect& rect);
    virtual void PaintStaticItem(TdxBarStaticLikeControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintStaticFrame(TdxBarStaticLikeControlDrawParams* params, platform::TRect& rect, int leading,
                                  int trailing);
    virtual bool StaticHasOwnBrush(TdxBarStaticLikeControlDrawParams* params);
    virtual void FrameWidthsOfKind(IdxBarPaintWindow* window, int borderKind, platform::TRect& widths);
    // The meaning of the int depends on the painter's own rules, so carry it through unchanged.
    // The result is four side amounts and not an area.
    virtual void StaticTextIndents(TdxBarItemControlDrawParams* params, int value, platform::TRect& indents);
    virtual int CaptionedSeparatorLineHeight();
    virtual int MenuSeparatorHeight();
    virtual void PaintSeparatorCaption(TdxBarSeparatorControlDrawParams* params, const platform::TRect& rect);
    virtual void PaintSeparatorItem(TdxBarSeparatorControlDrawParams* params, const platform::TRect& rect);
    // Receives neither item nor parameters, so it cannot vary the line by the item's state.
    // PaintSeparatorItem and PaintSeparatorCaption are the calls that have that information.
    virtual void PaintSeparatorLine(platform::TCanvas* canvas, const platform::TRect& rect);
    virtual platform::TColor ScreenTipTextColor();
    virtual platform::TColor ScreenTipTitleColor();
    // The height set aside here has to suit what PaintScreenTipSeparator draws, since the two are
    // overridden separately.
    virtual int ScreenTipSeparatorHeight();
    virtual void PaintScreenTipBackground(platform::TCanvas* canvas, const platform::TRect& rect);
    virtual void PaintScreenTipSeparator(platform::TCanvas* canvas, const platform::TRect& rect);

    // Lets the dock site of a docked bar window paint its background under
    // the rectangle.
    void PaintDockBehindBar(IdxBarPaintWindow* window, platform::HDC dc, const platform::TRect& rect,
                            const platform::TRect& originRect, platform::HBRUSH brush, platform::TColor color);
    // The rectangle less the edit border widths of the paint type.
    void ContentRectOfKind(int paintType, const platform::TRect& rect, platform::TRect& result);
    // The width of the column a quick customization window keeps beside its
    // icons (its text size as an item's height); 0 for other windows.
    int AdjustedTextSize(IdxBarPaintWindow* window);

private:
    // A menu row's description, caption and shortcut.
    void PaintMenuItemText(TdxBarButtonLikeControlDrawParams* params, const platform::TRect& rect);
};

// A bar with no border, docked at the bottom and filling its row.
bool IsStatusBarStyled(TdxBar* bar);
// The text of a line of a combo's list: its current text for index -1, its
// entry at the index, and nothing for an index past its entries.
std::string ComboItemText(TdxBarItem* combo, int index);

// The class entry a manager creates a painter from.
template <class P>
TdxBarPainterClass BarPainterClassOf() {
    // The entry holds the class's identity, a creator and a matching deleter, so new and delete
    // stay paired. For TdxBarPainter the creator returns new TdxBarPainter() and ignores the
    // look-and-feel class it is handed. A P without a StaticClass of its own would inherit its
    // base's and be registered under that identity. The deleter works through a base pointer, so
    // destroying a derived painter relies on a virtual destructor. The lambdas capture nothing,
    // which lets them convert to plain function pointers.
    return {&P::StaticClass(), [](foundation::TcxLookAndFeelPainterClass) -> TdxBarPainter* { return new P(); },
            [](TdxBarPainter* painter) { delete painter; }};
}

}  // namespace bars
