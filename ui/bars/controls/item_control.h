// The view object of one item link shown in one bar window. It keeps no
// item data: each time it is asked it reads the item, the link and the
// manager, and from them measures itself per view level, divides itself
// into parts and tracks the part under the mouse, fills the draw parameters
// its window's painter draws from, runs the item when clicked, supplies the
// hint and fades its hot look. The kinds' controls override its operations,
// which are declared in their fixed slot order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/gdi/gdi_types.h"
#include "platform/user/types.h"
#include "ui/bars/access/held_helper.h"
#include "ui/bars/controls/bar_hint_owner.h"
#include "ui/bars/items/item_control_view_info.h"
#include "ui/bars/items/item_links.h"
#include "ui/bars/items/item_types.h"
#include "ui/bars/painters/bar_paint_sources.h"
#include "ui/foundation/fading/fader.h"

namespace platform {
class TCanvas;
class TCustomImageList;
class TFont;
}  // namespace platform

namespace bars {

class TdxBarControlHost;
class TdxBarItemControlDrawParams;
class TdxCachedImageOptions;

// Text orientations DrawInRect passes on: 0 horizontal, 1 menu rows.
using TdxBarItemDrawKind = int;

class TdxBarItemControl : public platform::Derive<TdxBarItemControl, foundation::TcxIUnknownObject>,
                          public foundation::IdxFadingObject,
                          public IdxBarHintOwner,
                          public IdxBarPaintItem,
                          public IdxBarViewInfoControl {
public:
    using CreateArg = TdxBarItemLink*;
    explicit TdxBarItemControl(TdxBarItemLink* link);
    // Stops its fade, leaves the manager's and the window's selection and
    // the hint, and drops the weak links to itself.
    ~TdxBarItemControl() override;

    long QueryInterface(foundation::TInterfaceID iid, void** object) override {
        return TcxIUnknownObject::QueryInterface(iid, object);
    }
    int _AddRef() override { return -1; }
    int _Release() override { return -1; }

    // ---- Virtual operations, in slot order -----------------------------------
    bool CanFade() override { return false; }
    void FadingRepaint() override { Repaint(); }
    void FadingBegin(foundation::IdxFadingElementData* data) override { fadingData_ = data; }
    void FadingEnd() override { fadingData_ = nullptr; }
    void GetFadingImages(std::unique_ptr<foundation::TdxGPImage>& cold, std::unique_ptr<foundation::TdxGPImage>& hot,
                         int& fadeInFrames, int& fadeInDelay, int& fadeOutFrames, int& fadeOutDelay) override;
    bool GetHintText(bool& refused, std::string& hint, std::string& shortCut) override;
    TdxBarCustomHintViewInfo* CreateHintViewInfo(const std::string& hint, const std::string& shortCut) override;
    bool GetEnabled() override;
    platform::TPoint CalcHintPosition(const platform::TPoint& cursor, int height) override;
    virtual foundation::TdxFader* GetFader();
    virtual void BeginGroupChanged();
    virtual void CaptionChanged();
    virtual void EnabledChanged();
    virtual void GlyphChanged();
    virtual void HotGlyphChanged() {}
    virtual void LargeGlyphChanged();
    virtual void RefreshParts();
    virtual void PaintStyleChanged() {}
    virtual void ParentShown(bool visible) { (void)visible; }
    virtual void PressedChanged();
    virtual void SetInView(bool visible) { (void)visible; }
    virtual void ItemLayoutChanged();
    virtual void WidthChanged();
    virtual void BarRefreshed() {}
    virtual bool IsButtonLike() { return false; }
    virtual bool ClicksItem() { return true; }
    virtual bool IsOwnManagerItem();
    virtual bool CanDeactivateFor(TdxBarManager* manager) { (void)manager; return CanCloseParent(); }
    virtual bool CanCloseParent() { return true; }
    virtual bool CanSelectByMouse() { return CanSelect(); }
    virtual bool CanSelect();
    virtual void UpdateHotPart(platform::POINT point);
    virtual void ControlClick(bool byMouse, bool flag);
    virtual void ControlActivate(bool immediately, bool byMouse);
    virtual void ControlInactivate(bool immediately);
    virtual void Press(bool byMouse, bool flag) { (void)byMouse; (void)flag; }
    virtual void Click(bool byMouse);
    virtual void ParentMouseDown(bool isSelected, bool& handled);
    virtual bool IsSelected();
    virtual bool WantsKey(unsigned key) { (void)key; return false; }
    virtual TdxBarItemViewLevels GetPossibleViewLevels();
    virtual TdxBarViewStructure GetViewStructure();
    virtual TdxBarViewStructure GetDefaultViewStructure() { return 0; }
    virtual int GetViewSize();
    virtual int GetPaintType();
    virtual int GetPartCount() { return 1; }
    virtual bool IsAutoGrayed() { return false; }
    virtual std::string GetCaption();
    virtual int GetCaptionOffset() { return 0; }
    virtual TdxBarItemControlDrawParams* CreateDrawParams();
    virtual platform::TBitmap* GetGlyph();
    virtual int GetImageIndexOfItem();
    virtual platform::TCustomImageList* GetImagesFor(int viewSize);
    virtual platform::TCustomImageList* GetImages();
    virtual std::string GetHint();
    virtual void GetHintAndShortCut(std::string& hint, std::string& shortCut);
    virtual platform::TCustomImageList* GetHotImages();
    virtual platform::TBitmap* GetLargeGlyph();
    virtual int GetLargeImageIndex();
    virtual platform::TCustomImageList* GetLargeImages();
    virtual TdxBarMenuItemSize GetMenuItemSize();
    virtual TdxBarPainter* GetPainter();
    virtual int GetShortCut();
    virtual int GetMenuItemIndent();
    virtual void CalcDrawParams(bool full);
    virtual void CalcParts();
    virtual void StyleChanged();
    virtual void CalcStyleMetrics();
    virtual void DrawContent(const platform::TRect& rect, TdxBarItemDrawKind kind) { (void)rect; (void)kind; }
    virtual bool PaintsOnBarBuffer() { return true; }
    // Selects the style font (or `font`) into the canvas; `saved` keeps the
    // font it replaced, null when nothing was selected.
    virtual void SelectStyleFont(platform::TFont* font, std::unique_ptr<platform::TFont>& saved);
    virtual void RestoreStyleFont(std::unique_ptr<platform::TFont>& saved);
    virtual TCustomdxBarControl* GetChildWindow() { return nullptr; }
    virtual platform::TRect GetInnerEditRect() { return {}; }
    virtual int GetCaptionWidth();
    virtual bool GetImageInfo(int viewSize, bool hot, TdxBarGlyphSource& source);
    virtual int GetImageIndex(int viewSize);
    virtual platform::TSize GetGlyphSize(int viewSize, bool hot);
    virtual platform::TRect GetTextIndents(int kind);
    virtual int CalcTextAreaWidth();
    virtual int GetControlAreaWidth() { return 0; }
    virtual int GetIconAreaWidth();
    virtual int GetTextIndent();
    virtual int GetHeight();
    virtual int GetWidth();
    virtual int CalcSmallWidth();
    virtual int CalcLargeWidth();
    virtual int CalcMenuHeight();
    virtual int CalcMenuWidth();
    virtual int GetMinHeight() { return 1; }
    virtual int GetMinWidth() { return 1; }
    virtual int CalcLargeHeight();
    virtual int CalcSmallHeight();
    virtual int CalcHeight();
    virtual int CalcWidth();
    virtual bool HasBarHint();
    virtual bool WantsOwnerBounds();
    virtual bool WantsMouse() { return CanSelect() || ClicksItem(); }
    virtual bool OwnsWindow(platform::HWND handle);
    virtual bool ClosesMenusOnClick() { return true; }
    virtual bool HasDropDown() { return false; }
    virtual bool HasOwnEditFrame() { return false; }
    virtual bool OpensSubMenu() { return false; }
    virtual bool IgnoredWhenCustomizing() { return false; }
    virtual platform::TBitmap* GetCustomizingGlyph() { return nullptr; }
    virtual bool IsOnMainMenu() { return false; }
    virtual bool IsVertical();
    virtual bool NeedsMouseCapture() { return false; }
    virtual void BeginSizing(platform::POINT point) { (void)point; }
    virtual bool IsSizingPoint(platform::POINT point) { (void)point; return false; }
    virtual void EndSizing(bool apply) { (void)apply; }
    virtual void DoSizing(platform::POINT point) { (void)point; }
    virtual bool IsWindowed() { return false; }
    virtual bool IsDroppedDown() { return false; }
    virtual void Repaint();

    // ---- Dynamic operations, called by the window -------------------------------
    virtual void DblClick() {}
    virtual bool WantsDblClick();
    virtual void KeyDown(unsigned& key, unsigned shift) { (void)key; (void)shift; }
    virtual void KeyUp(unsigned& key, unsigned shift) { (void)key; (void)shift; }
    virtual void KeyPress(char& key) { (void)key; }
    virtual void MouseDown(int button, unsigned shift, int x, int y) { (void)button; (void)shift; (void)x; (void)y; }
    virtual void MouseEnter(unsigned shift, int x, int y) { (void)shift; UpdateHotPart({x, y}); }
    virtual void MouseLeave() { UpdateHotPart({-1, -1}); }
    virtual void MouseMove(unsigned shift, int x, int y) { (void)shift; UpdateHotPart({x, y}); }
    virtual void MouseUp(int button, unsigned shift, int x, int y) { (void)button; (void)shift; (void)x; (void)y; }

    // Drops the cached glyph and, when asked, the widths per view level and
    // the measured sizes.
    virtual void DropCachedImage(bool viewLevelSizes);
    // Drops the sizes and the caption width measured so far.
    void DropMeasuredSizes();

    // ---- Services ---------------------------------------------------------------
    TdxBarItemLink* ItemLink() const { return link_; }
    TdxBarItem* Item() const;
    // The window that shows the control.
    TCustomdxBarControl* Parent() const { return parent_; }
    TdxBarControlHost* Host() const;
    TdxBarManager* BarManager() const;
    TdxBarManager* LinkManager() const;
    bool Active() const { return active_; }
    bool Pressed() const { return pressed_; }
    bool SelectedByMouse() const { return selectedByMouse_; }
    void SetSelectedByMouse(bool value) { selectedByMouse_ = value; }
    bool StartsRecentGroup() const { return startsRecentGroup_; }
    void SetStartsRecentGroup(bool value) { startsRecentGroup_ = value; }
    void SetNonRecent(bool value) { nonRecent_ = value; }
    bool LastInRow() const { return lastInRow_; }
    void SetLastInRow(bool value) { lastInRow_ = value; }
    int HotPartIndex() const { return hotPart_; }
    const std::vector<platform::TRect>& Parts() const { return parts_; }
    TdxBarItemControlDrawParams* DrawParams() const { return drawParams_.get(); }
    // While the item paints, the parameters worked out at the paint's start
    // hold for all of it.
    bool PaintsWithDrawParams() const { return paintsWithDrawParams_; }
    TdxBarItemControlViewInfo* ViewInfo();
    TdxCachedImageOptions* GlyphCache() const { return glyphCache_.get(); }
    int TextSize() const { return textSize_; }
    // -1 outside the item, the first part holding the point, 100 inside the
    // item but in no part.
    int PartAtPos(platform::POINT point) const;
    const platform::RECT& ItemBounds() const;
    void DrawInRect(platform::TCanvas* canvas, const platform::TRect& rect, TdxBarItemDrawKind kind);
    void SetPressed(bool value);
    TdxBarItemAlign RealAlign();
    int HeightWithMinimum();
    int WidthWithMinimum();
    // Both at once: a layout needs both, and checking the kept sizes costs
    // more than reading them.
    platform::TSize SizeWithMinimum();
    int WidthAtViewLevel(int level) override;
    bool IsMouseDownInside();
    // The window's canvas, or the one a paint into a given canvas uses.
    platform::TCanvas* Canvas() const;
    // Whether the window is a toolbar, a quick customization window or a
    // submenu.
    int WindowKind() const;
    bool InSubMenu() const { return WindowKind() == wkSubMenu; }
    bool OnToolbar() const { return WindowKind() == wkToolbar; }
    // Whether an image exists at the view size.
    bool HasImage(int viewSize);
    bool IsParentCustomizing() const;

    // ---- What the painter reads ---------------------------------------------------
    IdxBarPaintWindow* PaintWindow() override;
    TdxBarManager* PaintManager() override { return BarManager(); }
    platform::HBRUSH OwnBrush() override { return backgroundBrush_; }
    platform::TColor StyleTextColor() override;
    platform::TColor StyleBackColor() override;
    bool IsEnabled() override { return GetEnabled(); }
    bool IsNonRecent() override { return nonRecent_; }
    bool IsHighlighted() override { return IsSelected(); }
    int TextIndent() override { return GetTextIndent(); }
    bool ImageInfo(int viewSize, TdxBarGlyphSource& source) override { return GetImageInfo(viewSize, false, source); }
    platform::TSize ImageSize() override;
    platform::TSize LargeGlyphSize() override;
    bool ShowsGlyphAsIs() override;
    bool IsAutoGrayed(int paintType) override { (void)paintType; return IsAutoGrayed(); }
    platform::TRect ImageBounds() override;
    void SetImageBounds(const platform::TRect& bounds) override;
    TdxBarItemControl* GlyphCacheControl() override { return this; }
    void DropCachedImage() override;
    bool ChangesRecentGroup() override { return StartsRecentGroup(); }
    void BeginRowBackground() override;
    void EndRowBackground() override;
    platform::TRect PaintItemBounds() override { return ItemBounds(); }
    bool PaintOnMainMenu() override { return IsOnMainMenu(); }
    foundation::IdxFadingElementData* PaintFadingData() override { return fadingData_; }

    // ---- What the view info reads ---------------------------------------------------
    std::string ControlClassName() override;
    TdxViewLevelSet PossibleViewLevels() override { return GetPossibleViewLevels(); }
    TdxViewLevelSet LinkViewLevels() override;
    bool LinkDistributed() override;
    void SetLinkDistributed(bool value) override;
    bool LinkDistributedChanged() override;
    int LinkPosition() override;
    bool LinkBeginsGroup() override;
    int LinkButtonGroup() override;
    void ViewInfoFreed(TdxBarItemControlViewInfo* viewInfo) override;

    // The helper that answers for the control in the keyboard navigation
    // and to accessibility clients: made on first use, held while the
    // control lives.
    TdxBarAccessibilityHelper* AccessibilityHelper();

protected:
    bool GetInterface(foundation::TInterfaceID iid, void** object) override;
    // The helper of this kind of control.
    virtual TdxBarAccessibilityHelper* CreateAccessibilityHelper();
    // Relayout: the window's rebuild.
    void Relayout();
    void SetActiveCanvas(platform::TCanvas* canvas) { activeCanvas_ = canvas; }
    void SetParts(std::vector<platform::TRect> parts) { parts_ = std::move(parts); }
    bool HasFadingData() const { return fadingData_ != nullptr; }
    foundation::IdxFadingElementData* FadingData() const { return fadingData_; }
    // Whether large images are used at the view size.
    bool UsesLargeImages(int viewSize);
    // The height of "Qq" with the canvas font.
    int LargeTextHeight();
    // The width a menu row gives its shortcut text, 0 when it shows none.
    int GetShortCutTextWidth();

private:
    // What the control measured last, kept until something it was
    // measured from changes.
    struct MeasuredSizes;
    MeasuredSizes& Measured();
    // The view level whose kept sizes hold now (those kept for other
    // circumstances dropped), -1 where sizes are not kept.
    int KeptSizesLevel();

    std::unique_ptr<MeasuredSizes> measured_;
    platform::TCanvas* activeCanvas_ = nullptr;
    platform::HBRUSH backgroundBrush_ = nullptr;
    std::unique_ptr<TdxCachedImageOptions> glyphCache_;
    bool startsRecentGroup_ = false;
    foundation::IdxFadingElementData* fadingData_ = nullptr;
    bool active_ = false;
    TdxBarItemLink* link_;
    bool lastInRow_ = false;
    bool nonRecent_ = false;
    TCustomdxBarControl* parent_;
    bool pressed_ = false;
    bool selectedByMouse_ = false;
    int textSize_ = 0;
    std::unique_ptr<TdxBarItemControlDrawParams> drawParams_;
    bool paintsWithDrawParams_ = false;
    int hotPart_ = -1;
    std::vector<platform::TRect> parts_;
    std::unique_ptr<TdxBarItemControlViewInfo> viewInfo_;
    platform::TRect imageBounds_{};
    TdxBarHeldHelper accessibilityHelper_;
};

}  // namespace bars
