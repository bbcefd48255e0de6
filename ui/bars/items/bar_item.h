// The bar item: one command of the bars, registered with one bar manager and
// shown at any number of places through its links. It keeps what all
// places share (caption, hint, images, enabled and visible state, category,
// merge rules, styles, the bound action and the click event), tells its
// links and their controls of every change, and runs the click.
#pragma once

#include <memory>
#include <string>

#include "platform/base/geometry.h"
#include "platform/forms/color_names.h"
#include "platform/rtl/event.h"
#include "platform/rtl/shortcut.h"
#include "ui/bars/core/bar_component.h"
#include "ui/bars/core/item_styles_data.h"
#include "ui/bars/items/item_types.h"

namespace platform {
class TBasicAction;
class TBitmap;
class TCanvas;
class TCustomImageList;
class TCustomIniFile;
}  // namespace platform

namespace foundation {
class TcxObjectLink;
class TcxStyle;
}  // namespace foundation

namespace bars {

class TdxBarScreenTip;

// The look a style index resolves to: unassigned values keep what the
// canvas has.
struct TdxBarItemStyleValues {
    platform::TBitmap* Bitmap = nullptr;
    platform::TColor Color = 0x20000000;
    platform::TFont* Font = nullptr;
    platform::TColor TextColor = 0x20000000;
};

// Which bar windows to rebuild, by window kind (bit n for kind n).
using TdxBarWindowKinds = std::uint8_t;
constexpr TdxBarWindowKinds AllWindowKinds = 0x07;
constexpr TdxBarWindowKinds SubMenuWindows = 0x04;

class TdxBarItem : public platform::Derive<TdxBarItem, TdxBarComponent> {
public:
    // Registers with the owner's manager (the owner itself, the manager of
    // the owner, else the first live manager).
    explicit TdxBarItem(platform::TComponent* owner);
    ~TdxBarItem() override;
    void BeforeDestruction() override;
    void Assign(platform::TPersistent* source) override;
    void AssignTo(platform::TPersistent* target) override;
    void Loaded() override;
    void Notification(platform::TComponent* component, platform::TOperation operation) override;
    void SetName(const std::string& name) override;
    platform::TComponent* GetParentComponent() const override;
    bool HasParent() const override { return category_ >= 0; }
    // Raises the platform's invalid-cast error for anything but a manager.
    void SetParentComponent(platform::TComponent* parent) override;

    // ---- Published properties -------------------------------------------------
    platform::TBasicAction* Action() const;
    void SetAction(platform::TBasicAction* action);
    TdxBarItemAlign Align() const { return align_; }
    void SetAlign(TdxBarItemAlign value);
    const std::string& Caption() { return GetCaption(); }
    void SetCaption(const std::string& value) { SetCaptionValue(value); }
    void SetCategory(int value);
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& value);
    int HelpContext() const { return helpContext_; }
    void SetHelpContext(int value) { helpContext_ = value; }
    const std::string& Hint() { return GetHint(); }
    void SetHint(const std::string& value) {
        hint_ = value;
        hintFollows_ = false;
    }
    const std::string& KeyTip() const { return keyTip_; }
    void SetKeyTip(const std::string& value) { keyTip_ = value; }
    TdxBarItemMergeKind MergeKind() const { return mergeKind_; }
    void SetMergeKind(TdxBarItemMergeKind value) { mergeKind_ = value; }
    int MergeOrder() const { return mergeOrder_; }
    void SetMergeOrder(int value) { mergeOrder_ = value < 0 ? 0 : value; }
    foundation::TcxStyle* Style() const;
    void SetStyle(foundation::TcxStyle* value);
    TdxBarScreenTip* ScreenTip() { return GetScreenTip(); }
    void SetScreenTip(TdxBarScreenTip* value);
    platform::TNotifyEvent OnDestroy;
    platform::TNotifyEvent OnCreate;
    platform::TNotifyEvent OnClick;

    // The state the kinds publish.
    platform::TBitmap* Glyph() { return GetGlyph(); }
    void SetGlyph(platform::TBitmap* value);
    // The glyphs and the style slots are made when first asked for: most
    // items (menu entries made at run time) never have them.
    platform::TBitmap* LargeGlyph() const;
    void SetLargeGlyph(platform::TBitmap* value);
    int ImageIndex() { return GetImageIndex(); }
    void SetImageIndex(int value) { SetImageIndexValue(value); }
    int LargeImageIndex() const { return largeImageIndex_; }
    void SetLargeImageIndex(int value) { SetLargeImageIndexValue(value); }
    TdxBarGlyphLayout GlyphLayout() const { return glyphLayout_; }
    TdxBarPaintStyle PaintStyle() const { return paintStyle_; }
    void SetPaintStyle(TdxBarPaintStyle value);
    platform::TShortCut ShortCut() const { return shortCut_; }
    void SetShortCut(platform::TShortCut value);
    bool ShowCaption() const { return showCaption_; }
    void SetShowCaption(bool value);
    bool UnclickAfterDoing() const { return unclickAfterDoing_; }
    void SetUnclickAfterDoing(bool value) { unclickAfterDoing_ = value; }
    int Width() { return GetWidth(); }
    void SetWidth(int value) { SetWidthValue(value); }
    bool CanSelect() const { return canSelect_; }
    void SetCanSelect(bool value) { canSelect_ = value; }
    platform::TObject* UserData() const { return userData_; }
    void SetUserData(platform::TObject* value) { userData_ = value; }

    // ---- Links --------------------------------------------------------------------
    int LinkCount() const { return static_cast<int>(links_.size()); }
    // Null outside the range.
    TdxBarItemLink* Links(int index) const;
    TdxBarItemLink* FirstLink() const { return Links(0); }
    // The first link whose control is active.
    TdxBarItemLink* ActiveLink() const;
    void FreeAllLinks();

    // ---- Design-time selection --------------------------------------------------
    // Deleting the selected item without deleting items takes its links
    // away and keeps the item; the designer decides on the item itself.
    bool CanDeleteSelection(bool deleteItems) override;
    void FreeAsSelection(IdxBarSelectableItem*& reference, bool deleteItems) override;
    // Its controls show whether it is selected.
    void SelectionChanged() override;
    // A command run on the link being customized (another item's) is copied
    // into this item's link when it has only one: with several, no link
    // stands for the item.
    void ExecuteCustomizationAction(int command) override;
    // Answered through the link that stands for the item (SelectionLink):
    // the component owning that link's list, the next shown item of that
    // list, and the customizing-popup commands for the link.
    platform::TPersistent* GetSelectableParent() override;
    IdxBarSelectableItem* GetNextSelectableItem() override;
    unsigned GetSupportedOperations() override;
    // The link the design controller last selected when it is one of this
    // item's, else the first; null without links.
    TdxBarItemLink* SelectionLink() const;

    // The link whose control is running the click (set by the control).
    TdxBarItemLink* ClickItemLink() const { return clickItemLink_; }
    void SetClickItemLink(TdxBarItemLink* link) { clickItemLink_ = link; }

    // ---- Questions ------------------------------------------------------------------
    bool CanBeShownNow() { return CanBeShownWhile(IsCustomizingOrDesigning()); }
    // Whether the run-time customization lists the item: it is never shown
    // when its Visible is ivNever.
    bool IsListedForUser() { return Visible() != ivNever; }
    // One of the manager's image lists changed: an item showing an image of
    // that kind of list draws it anew.
    void ImagesChanged(TdxBarImageKind kind);
    // The same for a manager known to be customizing or designing, or not.
    bool CanBeShownWhile(bool customizingOrDesigning);
    // The caption without its first "&" and its first "...".
    std::string DisplayCaption();
    void ResolveStyle(int styleIndex, TdxBarItemStyleValues& values) const;
    static bool MergePartners(TdxBarItem* a, TdxBarItem* b);
    bool ImageAssigned();
    static bool ImageAssigned(platform::TCustomImageList* images, int index);
    int IndexInManager() const;
    void SetIndexInManager(int position);
    void NotifyDesigner();
    TdxBarItemStylesData* StylesData() const;
    bool IsCheckingDefaults() const { return checkingDefaults_; }
    bool IsLoading() const { return HasState(platform::csLoading); }
    // Whether the manager is customizing or designing.
    bool IsCustomizingOrDesigning() const;
    // Whether the item is a separator (asked of every shown link by a
    // rebuild, so kept once known).
    bool IsSeparatorItem() const;

    // ---- Virtual operations, in slot order ------------------------------------------
    virtual int GetWidth() { return width_; }
    virtual void SetWidthValue(int value);
    virtual void BarManagerChanged() {}
    // Kind 0 a bar, 1 a submenu; false with the text to show.
    virtual bool CanPlaceOn(TdxBarItemPlace place, TdxBar* bar, std::string& refusal);
    virtual bool SupportsPaintStyle() { return false; }
    virtual bool ExecutesOnKey() { return true; }
    virtual int GetActionImageIndex() { return GetImageIndex(); }
    virtual void SetActionImageIndex(int value) { SetImageIndexValue(value); }
    // The control class registered for the item's class (for a rotated
    // window too); null when none is.
    virtual const platform::TClassInfo* ControlClassFor(bool rotated);
    virtual int CaptionPlacement() { return 0; }
    // The links the item owns (sub-items, a button's drop-down menu).
    virtual TdxBarItemLinks* GetItemLinks() { return nullptr; }
    virtual int CustomizingKind() { return 1; }
    // The item's row in the customization form's list of commands, drawn by
    // the form's painter for the manager's look.
    virtual void PaintCustomizingEntry(platform::TCanvas* canvas, const platform::TRect& rect, bool selected);
    virtual void FillCustomizingBackground(platform::TCanvas* canvas, const platform::TRect& rect);
    virtual bool AcceleratorActive(TdxBarItemLink* link);
    virtual void ControlHidden(TdxBarItemControl* control) { (void)control; }
    virtual bool HasDisplayableContent() { return true; }
    virtual bool CanMergeWith(TdxBarItem* item) { (void)item; return false; }
    virtual bool ProcessShortCut(platform::TShortCut shortCut);
    virtual bool UsesStyleColor() { return false; }
    virtual bool WantsHiddenNotice() { return false; }
    virtual void BarRemoved(int operation, TdxBar* bar) { (void)operation; (void)bar; }
    virtual void RefreshControls();
    virtual void SetLargeImageIndexValue(int value);
    virtual void InvalidateControls();
    virtual void RebuildWindows(TdxBarWindowKinds kinds);
    virtual bool HasHotImage() { return false; }
    virtual bool HasLargeImage();
    virtual const std::string& GetCaption() { return caption_; }
    virtual platform::TBitmap* GetGlyph();
    virtual const std::string& GetHint();
    virtual int GetImageIndex() { return imageIndex_; }
    virtual TdxBarScreenTip* GetScreenTip() { return screenTip_; }
    virtual bool IsCaptionStored();
    virtual void SetCaptionValue(const std::string& value);
    virtual void SetImageIndexValue(int value);
    virtual void CaptionChanged();
    virtual void EnabledChanged();
    virtual void GlyphChanged();
    virtual void HotGlyphChanged();
    virtual void LargeGlyphChanged();
    virtual void PaintStyleChanged() {}
    virtual void ShortCutChanged();
    virtual void VisibleChanged();
    virtual void WidthChanged();
    virtual void RestoreNestedLayout(platform::TCustomIniFile& file, const std::string& section);
    virtual void ReadNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry);
    virtual void ReadNestedRecentUse(platform::TCustomIniFile& file, const std::string& section);
    virtual void WriteNestedLinks(platform::TCustomIniFile& file, const std::string& section, bool registry);
    virtual std::string GetNewItemCaption();
    virtual std::string GetExtraText() { return {}; }
    virtual platform::TCustomImageList* GetImages();

    // ---- Dynamic operations ----------------------------------------------------------
    virtual void ActionChange(platform::TBasicAction* action, bool checkDefaults);
    virtual const platform::TClassInfo& GetActionLinkClass();
    virtual void ClickByKey();
    // Nothing when disabled; the manager's OnClickItem, then ExecuteClick.
    // Either may free the item.
    virtual void Click();
    virtual void ExecuteClick();

    // ---- The component's state -------------------------------------------------------
    bool GetEnabled() override;
    void SetEnabled(bool value) override;
    void SetVisible(TdxBarItemVisible value) override;

    // Sends the component's change notification to the lists holding it.
    void Changed(bool structure = false);

protected:
    // The action link while an action is bound.
    TdxBarItemActionLink* ActionLink() const { return actionLink_.get(); }
    bool IsDestroyingItem() const { return HasState(platform::csDestroying); }
    // Calls `change` on the controls of links that do not override `flag`
    // (every link for 0).
    void NotifyControls(void (TdxBarItemControl::*change)(), TdxBarUserDefines flag = 0);
    void DropControlImages(bool viewLevelSizes, TdxBarUserDefines flag = 0);

    std::string caption_;
    // While hintFollows_ is set the hint is the caption as shown followed by
    // the "|" part this holds; it is put together when first read.
    std::string hint_;
    bool hintFollows_ = false;
    int imageIndex_ = -1;
    int largeImageIndex_ = -1;
    TdxBarPaintStyle paintStyle_ = psStandard;
    TdxBarGlyphLayout glyphLayout_ = glTop;
    bool showCaption_ = true;
    int width_ = 0;

private:
    friend class TdxBarItemLink;
    friend class TdxBarItemActionLink;
    void StyleChanged(TdxBarStyleChangeKind kind);
    void LinkAdded(TdxBarItemLink* link);
    void LinkRemoved(TdxBarItemLink* link);
    bool LinksOnUnlockedToolbar() const;
    void FreeLinksInOneUpdate();
    void ComposeHint();

    std::unique_ptr<TdxBarItemActionLink> actionLink_;
    TdxBarItemAlign align_ = iaLeft;
    std::string description_;
    int helpContext_ = 0;
    std::string keyTip_;
    TdxBarItemMergeKind mergeKind_ = mkAdd;
    int mergeOrder_ = 0;
    TdxBarScreenTip* screenTip_ = nullptr;
    std::unique_ptr<platform::TBitmap> glyph_;
    mutable std::unique_ptr<platform::TBitmap> largeGlyph_;
    platform::TShortCut shortCut_ = 0;
    bool unclickAfterDoing_ = true;
    bool canSelect_ = true;
    platform::TObject* userData_ = nullptr;
    // Most items are shown at one or two places.
    platform::TSmallList<TdxBarItemLink*, 2> links_;
    mutable std::unique_ptr<TdxBarItemStylesData> stylesData_;
    TdxBarItemLink* clickItemLink_ = nullptr;
    bool checkingDefaults_ = false;
    mutable signed char separator_ = -1;
};

// The manager's item of that name (case-insensitive), null for none.
TdxBarItem* FindItemByName(const TdxBarManager* manager, std::string_view name);

// Inline: merging and unmerging a long menu binds and unbinds link after
// link.
inline void TdxBarItem::LinkAdded(TdxBarItemLink* link) {
    // An item has a link or two: a plain walk, without a search's setup.
    for (const TdxBarItemLink* held : links_)
        if (held == link) return;
    links_.push_back(link);
}

inline void TdxBarItem::LinkRemoved(TdxBarItemLink* link) {
    if (clickItemLink_ == link) clickItemLink_ = nullptr;
    // A link is held once (LinkAdded), mostly the last one added.
    if (!links_.empty() && links_.back() == link)
        links_.pop_back();
    else
        links_.erase_all(link);
}

}  // namespace bars
