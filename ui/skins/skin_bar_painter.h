// The skinned bar painter: draws bar windows, dock sites, menus and items
// from the "Bars" elements of the skin that a bar manager's look-and-feel
// names, and hands over to the base painter wherever the element it needs is
// absent. The skin is asked for at every call through the painter registry,
// so a reloaded skin is seen at once.
#pragma once

#include <memory>

#include "ui/bars/painters/bar_painter.h"
#include "ui/foundation/painters/custom_painter.h"
#include "ui/skins/skin_types.h"

namespace skins {

// Forward declarations are enough because this header names these classes only in pointers,
// references and a unique_ptr. Code that looks inside one of them, or destroys it, must include
// its full definition.
class TdxSkinElement;
class TdxSkinElementCacheList;
class TdxSkinInfo;

// The edit, static and screen tip overrides share one pattern. They ask SkinInfo(), or one element
// of it, draw with the static element helpers or with skinPainter_, and otherwise call the
// TdxBarPainter method of the same name. SkinInfo() and skinPainter_ can each be null and are
// tested separately, so a new override needs a test for whichever of them it uses.
class TdxBarSkinPainter : public platform::Derive<TdxBarSkinPainter, bars::TdxBarPainter>,
                          public bars::IdxBarFadingPainter {
public:
    using HDC = platform::HDC;
    using HBRUSH = platform::HBRUSH;
    using TColor = platform::TColor;
    using TRect = platform::TRect;
    using TSize = platform::TSize;
    using IdxBarPaintWindow = bars::IdxBarPaintWindow;
    using IdxBarPaintItem = bars::IdxBarPaintItem;
    using TdxBarButtonLikeControlDrawParams = bars::TdxBarButtonLikeControlDrawParams;
    using TdxBarEditLikeControlDrawParams = bars::TdxBarEditLikeControlDrawParams;
    using TdxBarStaticLikeControlDrawParams = bars::TdxBarStaticLikeControlDrawParams;

    // `skinPainter` is the look-and-feel painter of the skin; not owned.
    explicit TdxBarSkinPainter(foundation::TcxLookAndFeelPainterClass skinPainter);
    // Has to be defined where TdxSkinElementCacheList is a complete type. Defaulted in this
    // header, it would make the unique_ptr in cache_ delete an incomplete class, which does not
    // compile.
    ~TdxBarSkinPainter() override;

    // The qualified call runs the base implementation directly, without virtual dispatch, so it
    // cannot come back to this override.
    long QueryInterface(foundation::TInterfaceID iid, void** object) override {
        return TcxIUnknownObject::QueryInterface(iid, object);
    }
    // Both counting methods answer -1 and count nothing. Holding an interface of the painter
    // therefore does not keep it alive, and releasing the interface does not destroy it, so
    // whoever holds one must let go of it before the painter's owner deletes the painter.
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }

    // Can be null, and a caller has to test it as the edit methods do: the colour getters then
    // fall back to the base painter's colour, and some paint methods leave the skinned part
    // undrawn.
    foundation::TcxLookAndFeelPainterClass SkinPainter() const { return skinPainter_; }
    // The lookup table registered for the skin painter; null when it is not.
    TdxSkinInfo* SkinInfo() const;
    // cache_ is dereferenced without a test, so it must be set before the first call. The
    // reference is non-const although the method is const, which lets const code change the cache.
    // It stays valid only as long as the painter lives.
    TdxSkinElementCacheList& ElementCache() const { return *cache_; }

    // ---- The fading-painter interface -----------------------------------------
    bool ImagesNeedOpaqueAlpha() override { return true; }
    void DrawMarkImage(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int markState) override;
    void DrawItemImage(TdxBarButtonLikeControlDrawParams* params) override;

    // ---- Element choice -------------------------------------------------------
    TdxSkinElement* WindowElement(IdxBarPaintWindow* window) const;
    TdxSkinElement* TextElement(IdxBarPaintWindow* window) const;
    TdxSkinElement* CustomizeElement(IdxBarPaintWindow* window, bool asHorizontal = false) const;
    TdxSkinElement* GripElement(IdxBarPaintWindow* window) const;
    // (0, 0) without the element; its minimum size when set, else its frame size.
    static TSize ElementSize(TdxSkinElement* element);

    // ---- The state tables -----------------------------------------------------
    static TdxSkinElementState MarkState(int markState);
    // The tables are static and see nothing but their arguments, so a state can be worked out
    // before it is known whether the skin has the element. The draw helpers then deal with a
    // missing element.
    static TdxSkinElementState CaptionButtonState(int buttonState);
    static TdxSkinElementState MDIButtonState(int state);
    static TdxSkinElementState ItemState(bool inMenu, bool enabled, bool selected, bool down, bool pressed);
    static TdxSkinElementState GlyphFrameState(bool selected, bool down, bool pressedLook, bool droppedDown);
    // PaintEditSelection passes nothing but the enabled flag, so a pressed or dropped-down edit
    // gets the same highlight as any other enabled one.
    static TdxSkinElementState EditSelectionState(bool enabled);

    // ---- Drawing an element: false (nothing drawn) without one ---------------
    static bool DrawElement(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state = esNormal,
                            int imageIndex = 0);
    // Only the content area shows in the rectangle.
    static bool DrawContent(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state = esNormal,
                            int imageIndex = 0);
    // Only the border ring shows.
    static bool DrawRing(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state = esNormal,
                         int imageIndex = 0);
    // An arrow part at least as wide as its image's side margins, ending at
    // the rectangle's right edge.
    static bool DrawRightMargin(HDC dc, TdxSkinElement* element, const TRect& rect, TdxSkinElementState state);

    // ---- Look answers ---------------------------------------------------------
    bool WantsDoubleBuffer() override { return true; }
    // This answer and the other inline constants of the group do not ask the skin. They stay the
    // same while an element is absent and the base painter does the drawing, so layout built on
    // them does not change with the skin.
    bool GlyphFlatFlag() override { return true; }
    bool IsFlatStyle() override { return true; }
    bool ArrowsUseTextColor() override { return true; }
    bool HasOwnDockBackground() override { return true; }
    bool CaptionHasBackground() override { return true; }
    bool QuickCustomizeFloatingLayout() override { return true; }
    // Constant like FrameWidthY, so a skin with a thicker or thinner frame element does not change
    // this answer.
    int FrameWidthX() override { return 2; }
    int FrameWidthY() override { return 2; }
    int DockRowSpacing() override { return 1; }
    int StatusBarTopBorderHeight(IdxBarPaintWindow* window) override;

    // ---- Bar windows, grips and separators -----------------------------------
    int GripSize(IdxBarPaintWindow* window) override;
    int GripAreaSize(IdxBarPaintWindow* window) override;
    void BarBorderWidths(bars::TdxBar* bar, bars::TdxBarDockingStyle style, TRect& widths) override;
    void DockedBarFrameWidths(IdxBarPaintWindow* window, TRect& widths) override;
    int BarSeparatorSize() override;
    void PaintBarSeparator(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush,
                           bool horizontal) override;
    void PaintDockedBarBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) override;
    void DrawDockBackgroundUnderBar(IdxBarPaintWindow* window, HDC dc, const TRect& rect, const TRect& originRect,
                                    HBRUSH brush, TColor color) override;
    void FillBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, const TRect& originRect,
                           HBRUSH brush, TColor color) override;
    void DrawDockBackground(bars::TdxDockControl* site, HDC dc, const TRect& destRect, const TRect& originRect,
                            const TRect& boundsRect, HBRUSH brush, TColor color) override;

    // ---- Floating frames and captions ------------------------------------------
    void PaintFloatingBorder(IdxBarPaintWindow* window, HDC dc, const TRect& windowRect, const TRect& rect,
                             bool active) override;
    void PaintFloatingCaption(IdxBarPaintWindow* window, HDC dc, const TRect& captionRect, const TRect& windowRect,
                              HBRUSH brush) override;
    void PaintCaptionBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) override;
    TColor CaptionTextColor(IdxBarPaintWindow* window) override;
    void FloatingCaptionTextLeft(IdxBarPaintWindow* window, int& x, TRect& captionRect) override;
    void PaintCloseButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) override;
    void PaintCaptionCustomizeButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect) override;

    // ---- Marks, MDI buttons, status bar ----------------------------------------
    void PaintMarkBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) override;
    void PaintMarkGlyphs(IdxBarPaintWindow* window, HDC dc, const TRect& rect) override;
    int MarkSize(IdxBarPaintWindow* window) override;
    void MarkRect(IdxBarPaintWindow* window, TRect& rect) override;
    void MarkBounds(IdxBarPaintWindow* window, TRect& rect) override;
    void InvalidateMark(IdxBarPaintWindow* window) override;
    void PaintMDIButton(IdxBarPaintWindow* window, int button, int state, HDC dc, const TRect& rect) override;
    void StatusBarContentOffsets(TRect& offsets) override;
    void PaintStatusBarTopBorder(IdxBarPaintWindow* window, HDC dc, const TRect& rect, HBRUSH brush) override;
    void PaintStatusBarBackground(IdxBarPaintWindow* window, HDC dc, const TRect& rect, const TRect& originRect,
                                  const TRect& frameRect, HBRUSH brush, TColor color) override;
    void SizeGripSize(IdxBarPaintWindow* window, TSize& size) override;
    void PaintSizeGrip(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state) override;

    // ---- Item text and colours (skin_bar_painter_items.cpp) -------------------
    TColor ItemTextSysColor(IdxBarPaintItem* item, bool selected, bool flat) override;
    void DisabledTextColorPair(IdxBarPaintItem* item, bool selected, bool flat, TColor& text,
                               TColor& shadow) override;
    bool ButtonTextSelected(IdxBarPaintItem* item) override;
    bool ArrowPartUsesBrush(bars::TdxBarItemControlDrawParams*) override { return false; }
    bool ItemDrawnSelected(bars::TdxBarItemControlDrawParams*) override { return false; }
    bool RepaintAfterDropDown() override { return false; }
    // Adds to the value passed in and does not replace it: a height of 20 becomes 25. A second
    // call on the same variable would add another 5, so it belongs once in each measurement.
    void AdjustItemHeight(int& height) override { height += 5; }
    // Adds in the same way as AdjustItemHeight: a width of 60 becomes 69.
    void AdjustItemWidth(int& width) override { width += 9; }

    // ---- Glyph frames, check marks, selected items -----------------------------
    void PaintGlyphFrame(IdxBarPaintItem* item, HDC dc, HBRUSH brush, bool needsBorder, const TRect& rect,
                         int paintType, bool glyphEmpty, bars::TdxBarGlyphStates states, bool split) override;
    void PaintCheckMark(IdxBarPaintItem* item, HDC dc, const TRect& glyphRect, int paintType, bool checked) override;
    void PaintMenuItemBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) override;
    void PaintArrowPartBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect,
                                  HBRUSH brush) override;

    // ---- Menus (skin_bar_painter_menus.cpp) -------------------------------------
    int PopupBorderWidth() override { return 1; }
    bool SubMenuHasIconStrip(bars::TdxBarItemControlDrawParams*, int) override { return true; }
    int SubMenuArrowIndent() override { return 1; }
    int SubMenuBeginGroupIndent() override;
    // Edit-like items use this too. EditPlainCaptionIndent returns it for an item in a menu, so a
    // change here moves the captions of edits together with the texts they line up with.
    int MenuItemTextIndent(bars::TdxBarItemControlDrawParams* params) override;
    int SubMenuGroupGap(IdxBarPaintWindow* subMenu) override;
    int MenuSeparatorHeight() override;
    void CalcSubMenuMetrics(platform::TCanvas* canvas, int textSize, int& menuArrowWidth, int& markSize) override;
    int DetachCaptionHeight(IdxBarPaintWindow* subMenu) override;
    void SubMenuDetachCaptionRect(IdxBarPaintWindow* subMenu, TRect& rect) override;
    void MenuSeparatorRect(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, const TRect& itemRect,
                           TRect& rect) override;
    void FillSubMenuBackground(IdxBarPaintWindow* subMenu, platform::TCanvas* canvas, const TRect& rect,
                               HBRUSH brush, TColor color) override;
    void PaintSubMenuBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) override;
    void PaintSubMenuClientBorder(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, HBRUSH brush) override;
    void PaintDetachCaption(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) override;
    void PaintMenuSeparator(IdxBarPaintWindow* subMenu, IdxBarPaintItem* item, platform::TCanvas* canvas,
                            const TRect& rect) override;
    void PaintSubMenuSeparator(platform::TCanvas* canvas, const TRect& rect) override;
    void PaintExpandChevrons(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, bool hot) override;
    void PaintExpandButtonFrame(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect) override;

    // ---- Edit-like items (skin_bar_painter_edits.cpp) ---------------------------
    TColor EditBackColor() override;
    TColor BarBrushColor(IdxBarPaintItem* item) override;
    TColor EditTextColor() override;
    TColor EditDisabledTextColor() override;
    // Several methods build on these widths. PaintEditFrame shrinks the edit rectangle by them,
    // and CustomButtonInsets and SpinButtonInsets start from them and then clear the left side. A
    // change here shifts the edit area and the button backgrounds together.
    void EditBorderWidths(int paintType, TRect& widths) override;
    bool EditCaptionHasBackground(TdxBarEditLikeControlDrawParams*) override { return false; }
    int EditPlainCaptionIndent(TdxBarEditLikeControlDrawParams* params) override;
    // Asks the virtual EditCaptionHasBackground instead of returning false itself, so a derived
    // painter that overrides that answer changes this one with it.
    bool EditInNonRecentBand(TdxBarEditLikeControlDrawParams* params) override {
        return EditCaptionHasBackground(params);
    }
    void PaintEditParts(TdxBarEditLikeControlDrawParams* params, int part) override;
    // The rectangle goes in as the outer edit area and comes back as the area inside the border.
    // It is reduced even when no frame is drawn, so the caller has to place the edit's content by
    // the returned value.
    void PaintEditFrame(TdxBarEditLikeControlDrawParams* params, TRect& rect) override;
    // Draws the highlight around the edit's content area, which is clipped out, and not over it.
    void PaintEditSelection(TdxBarEditLikeControlDrawParams* params, const TRect& rect) override;
    // A zeroWidth of 6 gives 6 + 11 = 17, the same as the fixed width of custom and spin buttons.
    // Unlike those two, the combo arrow grows with the value passed in.
    int ComboArrowWidthForText(IdxBarPaintWindow*, int zeroWidth) override { return zeroWidth + 11; }
    int ComboButtonGap(IdxBarPaintWindow*, const std::vector<TRect>&) override { return 0; }
    bool ComboButtonInFrame() override { return true; }
    void PaintComboButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) override;
    void PaintComboItem(bars::TdxBarItem* combo, platform::TCanvas* canvas, int index, const TRect& rect,
                        bool selected) override;
    void PaintDropDownListBorder(HDC dc, TColor color, const TRect& rect) override;
    // Fixed, with both arguments ignored, so neither the paint type nor the edit's height changes
    // the button's width. SpinButtonWidth gives the same 17.
    int CustomButtonWidth(int, const TRect&) override { return 17; }
    // The left inset is always 0 and only the other three sides come from the edit border, so the
    // background of the button reaches its left edge.
    void CustomButtonInsets(int paintType, TRect& insets) override;
    void PaintCustomButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect) override;
    void PaintCustomButtonFrame(TdxBarEditLikeControlDrawParams* params, const TRect& rect) override;
    // The base painter fills the layout first. The override then moves only the right edge of the
    // first rectangle, and only when the layout has an entry for the up button.
    void CalcItemPartRects(TdxBarEditLikeControlDrawParams* params, std::vector<TRect>& layout,
                           const TRect& rect) override;
    // Leaves the layout as it is. CalcItemPartRects has already ended the first rectangle at the
    // left edge of the up button, so no further correction of the text's right side is made here.
    void SpinTextRight(TdxBarEditLikeControlDrawParams*, std::vector<TRect>&) override {}
    void SpinButtonInsets(int paintType, TRect& insets) override;
    int SpinButtonWidth(int, const TRect&) override { return 17; }
    void PaintSpinButton(TdxBarEditLikeControlDrawParams* params, const TRect& rect, int button) override;
    void PaintSpinBackground(TdxBarEditLikeControlDrawParams* params, const TRect& rect) override;
    bool IsCalendarFlat() override { return true; }
    TColor CalendarHeaderColor() override;
    void PaintCalendarButton(bars::TdxBarItem* item, HDC dc, const TRect& rect, const std::string& text,
                             bool pushed) override;

    // ---- Static, separator, header, progress items and screen tips -------------
    void PaintStaticBackground(TdxBarStaticLikeControlDrawParams* params, const TRect& rect) override;
    // The rectangle is both input and result: after the skinned frame is drawn it holds the area
    // inside the frame, where the item's content belongs.
    void PaintControlFrame(TdxBarStaticLikeControlDrawParams* params, TRect& rect) override;
    // On a status bar with the skin's static element, the widths are that element's content
    // offsets and borderKind has no effect. PaintControlFrame takes its widths from here, so what
    // is measured and what is painted agree.
    void FrameWidthsOfKind(IdxBarPaintWindow* window, int borderKind, TRect& widths) override;
    void PaintSeparatorCaption(bars::TdxBarSeparatorControlDrawParams* params, const TRect& rect) override;
    bool HeaderArrowHighlighted(bars::TdxBarItemControlDrawParams*) override { return false; }
    void PaintHeaderBackground(TdxBarButtonLikeControlDrawParams* params, const TRect& rect) override;
    // A constant that includes the frame. If the skin's progress frame takes 1 at the top and 1 at
    // the bottom, 22 of the 24 are left inside it.
    int ProgressBarHeight() override { return 24; }
    // Shrinks the rectangle to the space inside the progress frame. It has to run before
    // PaintProgressSolid, because it fills the whole item background and would wipe out a bar
    // drawn earlier.
    void PaintProgressBackground(TdxBarStaticLikeControlDrawParams* params, TRect& rect) override;
    void PaintProgressSolid(TdxBarStaticLikeControlDrawParams* params, const TRect& rect, HBRUSH brush) override;
    bars::TdxBarCustomHintViewInfo* CreateHintViewInfo(bars::TdxBarManager* manager, const std::string& hint,
                                                       const std::string& shortCut,
                                                       platform::TComponent* screenTip) override;
    TColor ScreenTipTextColor() override;
    TColor ScreenTipTitleColor() override;
    // Depends on the same element as PaintScreenTipSeparator. Both use it when it is there and
    // both fall back to the base painter when it is not, so the reserved height matches the line
    // that is drawn. Keep the two conditions in step.
    int ScreenTipSeparatorHeight() override;
    void PaintScreenTipBackground(platform::TCanvas* canvas, const TRect& rect) override;
    void PaintScreenTipSeparator(platform::TCanvas* canvas, const TRect& rect) override;

    // Before an element that is absent or uses alpha is drawn over a window,
    // its dock site paints its background under the rectangle.
    void PaintDockBehind(IdxBarPaintWindow* window, HDC dc, const TRect& rect, TdxSkinElement* element);
    // The window's background in its cached bitmap, then onto the target at R.
    void ComposeBarBackground(IdxBarPaintWindow* window, HDC target, const TRect& rect, bool full);

protected:
    bool GetInterface(foundation::TInterfaceID iid, void** object) override;

private:
    // The fading draws of an item on a bar: true when the item's fade drew.
    bool PaintItemFade(IdxBarPaintItem* item, HDC dc, const TRect& rect, bool split);
    bool PaintArrowFade(TdxBarButtonLikeControlDrawParams* params, const TRect& rect);
    void PaintCaptionButton(IdxBarPaintWindow* window, HDC dc, const TRect& rect, int state, int glyph);
    // "PopupMenu" over the whole menu and the band beside the side strip,
    // in the rectangle; the band in its colours for rows not recently used.
    void FillMenu(IdxBarPaintWindow* subMenu, HDC dc, const TRect& rect, bool nonRecent);
    // The content of "PopupMenu" under a transparent separator.
    void PaintMenuBackgroundUnder(HDC dc, const TRect& rect);

    // A plain pointer that is tested for null before each use in the edit and progress drawing.
    // Its colour answers can also be clDefault, which counts as no colour and leads to the base
    // painter's value.
    foundation::TcxLookAndFeelPainterClass skinPainter_;
    // Belongs to this painter alone. The unique_ptr also makes the painter non-copyable, so two
    // painters cannot end up sharing one cache.
    std::unique_ptr<TdxSkinElementCacheList> cache_;
};

// Sets the bar managers' skin painter class to the skinned one; and back to
// the standard painter.
void RegisterSkinBarPainter();
void UnregisterSkinBarPainter();

}  // namespace skins
